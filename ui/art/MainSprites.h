#pragma once
// The main screen's code-drawn sprites in the "UI" atlas: the bars, the counters' pills,
// the round buttons and their icons, badges, the reward and tip icons, the manager faces
// and farm buildings, and the ad overlay's pieces. Names another sprite file registered
// first are left as they are.
//
//   coin_02, diamond_11, coin_34, Bonus_5B, energy, ads06           money, rewards, ad mark
//   tip!03, chest_16, upgradeGoldLollipop@2x, iconNews               tip buttons
//   ceo_01 … ceo_10, iconBuilding_01@2x … iconBuilding_10@2x         managers, farm buildings
//   main_shop, main_task, main_collect, main_research, main_achievement, main_spin,
//   main_boost, main_farm, main_ceo, main_portal, main_arrow_left, main_arrow_right,
//   icon_gear, btn_plus, badge_red, main_up                                  buttons and badges
//   bar_top, bar_bottom, pill_counter, pill_timer, pill_newfloor, tip_bubble (sliced)
//   fly_glow, ad_screen, ad_bar_track, ad_bar_fill, rate_heart
class MainSprites {
  public:
    // Once per process; later calls change nothing.
    static void Register();
};
