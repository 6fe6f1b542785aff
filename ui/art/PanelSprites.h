#pragma once
// The code-drawn sprites of the floor and factory panels and the economy windows, in the
// "UI" atlas. Names another sprite file already registered are left as they are.
//
//   ranking1 … ranking10          prestige medals, one colour and number each
//   star_on, star_off             the floor's step stars
//   panel_scene                   dark rounded plate behind in-scene texts (sliced)
//   btn_level                     light candy button the panels tint green (sliced)
//   btn_prestige                  gold-and-purple prestige button (sliced)
//   fill_track, fill_bar          the floor's level bar (sliced)
//   coin_02, diamond_11           cash and diamond icons
//   icon_ad, icon_lock, icon_clock, iconBuilding_01@2x, icon_up, icon_tap
//   card_back, card_front, card_glow, card_ribbon    floor cards
//   rays                          the sun burst behind a new product
//   point_bg, point_yes           the new-world marks
//   portal_badge                  the new world's picture
class PanelSprites {
public:
    // Once per process; later calls change nothing.
    static void Register();
};
