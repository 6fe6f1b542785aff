// The rating prompt opens exactly at the trigger point.
#include "engage/RateMgr.h"
#include "frame/GameWiring.h"
#include "support/GameTest.h"

namespace {

// Checks when the rating prompt opens and through which hook; both hooks are lambdas that only
// record the call, so no window is built.
class RateTest : public GameTest {};

TEST_F(RateTest, OpensOnlyWhenFloorOneReachesLevelFifteen) {
    struct Case {
        int floor, lv;
        bool opens;
    };
    // Level 16 stays shut too: the rule is equality and not a minimum, so a call that jumps from
    // level 14 to 16 opens nothing.
    const Case cases[] = {{1, 14, false}, {1, 15, true}, {1, 16, false}, {2, 15, false}};
    for (const Case& c : cases) {
        int opened = 0;
        RateMgr::Instance().openWindow = [&] { ++opened; };
        RateMgr::Instance().ShowRateWindow(c.floor, c.lv);
        EXPECT_EQ(opened, c.opens ? 1 : 0) << "floor " << c.floor << " level " << c.lv;
    }
}

TEST_F(RateTest, WithoutItsOwnHookOpensRateWindowByName) {
    std::vector<std::string> opened;
    GameWiring::Instance().openWindow = [&](const std::string& name) { opened.push_back(name); };
    RateMgr::Instance().ShowRateWindow(1, 15);
    EXPECT_EQ(opened, std::vector<std::string>{"RateWindow"});
}

}  // namespace
