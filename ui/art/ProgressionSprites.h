#pragma once
// The code-drawn sprites of the research, manager and achievement windows in the "UI"
// atlas. Names another sprite file registered first are left as they are.
//
//   research_price, research_efficiency, research_revenue, research_conveyor,
//   research_autocollect, research_boosttime, research_cost, research_gold,
//   research_freecash                                    cash research (round badges)
//   epic_price, epic_autocollect, epic_boosttime, epic_freecash, epic_cost, epic_gold
//                                                        diamond research (gem badges)
//   btn_gray                       the greyed face of an unaffordable button (sliced)
//   tab_on, tab_off                a window tab, raised and lowered (sliced)
//   list_well                      the sunken plate behind a scroll list (sliced)
//   row_shade                      a white rounded plate layouts tint for locks (sliced)
//   mark_max                       the gold plate of research at its top level (sliced)
//   ach_trophy, ach_done           an award's badge, and the stamp of a claimed one
//   ceo_hire, ceo_shade            the mystery face of the next hire, the shade of a
//                                  manager not hired yet
class ProgressionSprites {
  public:
    // Once per process; later calls change nothing.
    static void Register();
};
