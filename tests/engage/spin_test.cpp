// The spin wheel: the weighted draw and the prizes.
#include <cmath>
#include <map>

#include "base/Random.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "engage/spin/SpinMgr.h"
#include "refdata/RefSpin.h"
#include "support/GameTest.h"

namespace {

// Checks SpinMgr against small RefSpin tables built inside each test. A test adds its rows first
// and calls Init after them, and only then reads the total weight, draws or asks for records. One
// test draws many indexes and compares their shares with the weights; the other takes single
// records, has them pay and watches the two balances.
class SpinTest : public GameTest {
  protected:
    static void AddRow(int index, RewardType type, int value, int probability) {
        RefSpin r;
        r.Index = index;
        r.RewardType = type;
        r.Value = value;
        r.Probability = probability;
        RefSpin::cacheMap.Set(index, r);
    }
    static SpinMgr& mgr() { return SpinMgr::Instance(); }
};

TEST_F(SpinTest, DrawsFollowTheWeights) {
    // Table order differs from key order on purpose; weight 0 is never drawn.
    AddRow(5, RewardType::Coin, 60, 50);
    AddRow(2, RewardType::Diamond, 10, 30);
    AddRow(9, RewardType::Diamond, 50, 0);
    AddRow(1, RewardType::Coin, 300, 15);
    AddRow(7, RewardType::Diamond, 100, 5);
    mgr().Init();
    // 50 + 30 + 0 + 15 + 5 = 100, so each weight reads as a percentage in the shares expected
    // below.
    ASSERT_EQ(mgr().totalProbability, 100);

    base::Random::Seed(2024);
    constexpr int kDraws = 200000;
    std::map<int, int> counts;
    for (int i = 0; i < kDraws; ++i) ++counts[mgr().GetSpinIndex()];
    const std::map<int, double> expected = {{5, 0.50}, {2, 0.30}, {1, 0.15}, {7, 0.05}};
    EXPECT_EQ(counts.count(9), 0u);
    EXPECT_EQ(counts.size(), expected.size());
    for (const auto& [index, share] : expected) {
        SCOPED_TRACE(index);
        // Five standard deviations of a binomial share.
        const double tolerance = 5.0 * std::sqrt(share * (1 - share) / kDraws);
        // A share of 0.50 may stray by about 0.0056 here, and one of 0.05 by about 0.0024.
        EXPECT_NEAR(static_cast<double>(counts[index]) / kDraws, share, tolerance);
    }
}

TEST_F(SpinTest, APrizeIsPaidFromTheIncomeWhenTheWheelStops) {
    AddRow(1, RewardType::Coin, 60, 1);
    AddRow(2, RewardType::Diamond, 25, 1);
    AddRow(3, RewardType::Item, 4, 1);
    mgr().Init();
    CurrencyMgr::Instance().Init();
    FactoryMgr::Instance().secondIncome = 12.5;
    EXPECT_DOUBLE_EQ(mgr().GetSpinInfo(1)->GetRewardValue(), 750);
    FactoryMgr::Instance().secondIncome = 20;  // the income moved while the wheel turned
    mgr().GetSpinInfo(1)->GetReward();
    // The amount is worked out again when it is paid: 60 x 20 = 1200, not the 60 x 12.5 = 750 read
    // a moment earlier.
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 1200);
    mgr().GetSpinInfo(2)->GetReward();
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 25);
    // An item reports 1 although its row's Value is 4, and paying it moves neither balance.
    EXPECT_EQ(mgr().GetSpinInfo(3)->GetRewardValue(), 1);
    mgr().GetSpinInfo(3)->GetReward();
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 1200);
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 25);
    EXPECT_EQ(mgr().GetSpinInfo(4), nullptr);
}

}  // namespace
