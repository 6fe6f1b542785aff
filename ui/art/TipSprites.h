#pragma once
// The tip windows' code-drawn sprites in the "UI" atlas: one round picture per kind of
// guide tip, as the guide table names them (guide_upgrade, guide_research,
// guide_achievement, guide_mission, guide_farm, guide_shop, guide_golditem, guide_spin),
// and the large golden candy of the gold-item window (gold_candy). The tip buttons' own
// icons come from the main screen's sprites.
class TipSprites {
  public:
    // Once per process; later calls change nothing.
    static void Register();
};
