// Tips: the gift, guide and news clocks, their limits, the guide conditions and cool-downs,
// and what giving a record back does.
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/Random.h"
#include "config/JsonMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "engage/tips/TipGiftInfo.h"
#include "engage/tips/TipGuideInfo.h"
#include "engage/tips/TipMgr.h"
#include "engage/tips/TipNewsInfo.h"
#include "engine/core/Loop.h"
#include "frame/LocalSave.h"
#include "progression/research/UpgradeMgr.h"
#include "refdata/RefTipGift.h"
#include "refdata/RefTipGuide.h"
#include "refdata/RefTipNews.h"
#include "refdata/RefUpgrade.h"
#include "support/GameTest.h"
#include "support/MsgRecorder.h"

namespace {

// Runs the tip clocks frame by frame and records each ShowTip message to see which record came up
// and when. Tests add their table rows first and then call Init, because the groups work from
// those rows; SetUp leaves that call to them. Time is then run to just before and just after a
// limit, so a clock that is early or late fails. Recycle stands for the closing of a tip's window
// and frees the slot that holds back further tips.
class TipTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // A fixed seed makes the draws the same in each run.
        base::Random::Seed(5);
        JsonMgr::Instance().GetJsonInfo().tip_enable = true;
        FactoryMgr::Instance().secondIncome = 100;
        // The game's per-frame driver, while playing.
        engine::Loop::Get().AddPhase(engine::Loop::Phase::EndOfFrame,
                                     [] { TipMgr::Instance().m_Update(); });
        rec.emplace({SendType::ShowTip});
    }
    static void AddGift(int index, TipGiftType type) {
        RefTipGift r;
        r.Index = index;
        r.TipGiftType = type;
        r.Desc = "gift";
        RefTipGift::cacheMap.Set(index, r);
    }
    static void AddGuide(int index, TipGuideType type, float time) {
        RefTipGuide r;
        r.Index = index;
        r.TipGuideType = type;
        r.IconStr = "guide" + std::to_string(index);
        r.Time = time;
        RefTipGuide::cacheMap.Set(index, r);
    }
    static void AddNews(int index) {
        RefTipNews r;
        r.Index = index;
        r.Title = "news";
        RefTipNews::cacheMap.Set(index, r);
    }
    static TipMgr& tips() { return TipMgr::Instance(); }
    // The records shown so far, in order.
    std::vector<TipInfo*> Shown() const {
        // The pointers are those of the groups' own records, so a test can call Recycle on them or
        // watch their flags later. A record shown twice is listed twice.
        std::vector<TipInfo*> out;
        for (const auto& e : rec->log) out.push_back(MsgArg<TipInfo*>(e.args, 0));
        return out;
    }
    // The cast is unchecked: pass only records known to be gifts.
    static TipGiftType GiftType(TipInfo* t) {
        return static_cast<TipGiftInfo*>(t)->refTipGift->TipGiftType;
    }
    // Made after the fresh game of SetUp, so that it listens on that game's bus.
    std::optional<MsgRecorder> rec;
};

TEST_F(TipTest, NothingRunsWithTipsOffOrBeforeTheWorldEarns) {
    struct Case {
        const char* name;
        bool enabled;
        double income;
    };
    for (const Case& c : {Case{"tips off", false, 100}, Case{"no income", true, 0}}) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh game. The fixture's recorder listens on the earlier one's bus,
        // so the case makes its own and calls m_Update itself after each frame.
        engine::ResetEngine();
        engine::Prefs::Get().OpenInMemory();
        AddGift(1, TipGiftType::Cash);
        AddNews(1);
        AddGuide(1, TipGuideType::Mission, 10);
        JsonMgr::Instance().GetJsonInfo().tip_enable = c.enabled;
        FactoryMgr::Instance().secondIncome = c.income;
        MsgRecorder shown{SendType::ShowTip};
        tips().Init();
        // 600 seconds at 60 frames each, far beyond the first gift at 130 s and the guide's 10 s
        // cool-down.
        for (int i = 0; i < 60 * 600; ++i) {
            engine::Loop::Get().RunFrame(1.0f / 60);
            tips().m_Update();
        }
        EXPECT_EQ(shown.log.size(), 0u);
        EXPECT_EQ(tips().tipGift->curTime, 0);
        EXPECT_EQ(tips().tipNews->curTime, 0);
        EXPECT_FALSE(tips().tipGuide->infoList[0]->canUse) << "the cool-down did not run";
    }
}

TEST_F(TipTest, TwoGiftButtonsHoldTheGiftClocks) {
    AddGift(1, TipGiftType::Cash);
    AddGift(2, TipGiftType::GoldProduct);
    tips().Init();
    TipGift& gift = *tips().tipGift;

    // Stops 0.1 s short of the limit; the next step ends 0.1 s past it.
    RunSeconds(129.9f);
    EXPECT_TRUE(Shown().empty());
    RunSeconds(0.2f);
    ASSERT_EQ(Shown().size(), 1u) << "the first cash gift comes at 130 s";
    EXPECT_EQ(GiftType(Shown()[0]), TipGiftType::Cash);
    EXPECT_EQ(gift.curShowCount, 1);
    EXPECT_EQ(gift.giftTime, 120) << "later gifts every 120 s";

    RunSeconds(50.0f);  // 180 s: the gold product
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(GiftType(Shown()[1]), TipGiftType::GoldProduct);
    EXPECT_EQ(gift.curShowCount, 2);
    RunSeconds(600.0f);
    EXPECT_EQ(Shown().size(), 2u) << "no third gift while two are up";
    // The cash clock had run for about 50 s since the first gift. With both slots taken it is set
    // back to 0 and held there, not merely paused.
    EXPECT_EQ(gift.curTime, 0);
    EXPECT_EQ(gift.curGoldTime, 0);

    Shown()[1]->Recycle();  // the gold item window closes
    EXPECT_EQ(gift.curShowCount, 1);
    EXPECT_TRUE(Shown()[1]->canUse);
    // 60 s is short of both limits, 120 s for cash and 180 s for gold, so each clock can be read
    // before it fires.
    RunSeconds(60.0f);
    EXPECT_NEAR(gift.curTime, 60, 0.1) << "the clocks start from 0 again";
    EXPECT_NEAR(gift.curGoldTime, 60, 0.1);
}

TEST_F(TipTest, GoldProductResearchShortensTheWait) {
    struct Case {
        float profit;
        float wait;
    };
    // The wait drops by 50 s times the profit: 180 - 50 x 0.2 = 170 and 180 - 50 x 1.0 = 130.
    for (const Case& c : {Case{0.0f, 180}, Case{0.2f, 170}, Case{1.0f, 130}}) {
        SCOPED_TRACE(c.profit);
        engine::ResetEngine();
        engine::Prefs::Get().OpenInMemory();
        JsonMgr::Instance().GetJsonInfo().tip_enable = true;
        FactoryMgr::Instance().secondIncome = 100;
        RefUpgrade r;
        r.Index = 1;
        r.WorldID = 0;
        r.ProfitType = ProfitType::GoldProduct;
        r.Profit = c.profit;
        r.Max = 5;
        RefUpgrade::cacheMap.Set(1, r);
        // The saved level has to be there before UpgradeMgr's Init for the research to count as
        // bought once.
        LocalSave::SetInt("1_UpgradeLv", 1);
        UpgradeMgr::Instance().Init();
        AddGift(2, TipGiftType::GoldProduct);
        tips().Init();
        MsgRecorder shown{SendType::ShowTip};
        auto run = [&](float seconds) {
            // Adding a half rounds to the nearest frame, so a float product just under a whole
            // number does not lose one: 180.1 s becomes 10806 frames.
            for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) {
                engine::Loop::Get().RunFrame(1.0f / 60);
                tips().m_Update();
            }
        };
        run(180.1f);
        ASSERT_EQ(shown.log.size(), 1u) << "the first one always after 180 s";
        MsgArg<TipInfo*>(shown.log[0].args, 0)->Recycle();
        // The first gift came at 180 s, so 0.1 s of the new wait has already passed. This run ends
        // 0.1 s before the limit and the next one 0.3 s after it.
        run(c.wait - 0.2f);
        EXPECT_EQ(shown.log.size(), 1u);
        run(0.4f);
        EXPECT_EQ(shown.log.size(), 2u);
    }
}

TEST_F(TipTest, NewsWaitsWhileAGiftOrGuideIsUp) {
    AddGift(1, TipGiftType::Cash);
    AddNews(1);
    AddNews(2);
    tips().Init();
    RunSeconds(130.1f);
    ASSERT_EQ(Shown().size(), 1u);
    ASSERT_EQ(Shown()[0]->tipType, TipType::Gift);
    // A news item needs 180 s of its own clock, which would have been over by now had the gift not
    // held it at 130 s.
    RunSeconds(170.0f);  // 300 s in
    for (TipInfo* t : Shown()) EXPECT_EQ(t->tipType, TipType::Gift) << "news while a gift is up";
    EXPECT_NEAR(tips().tipNews->curTime, 130, 0.2) << "the news clock stood still";

    // With the gifts handed back the news clock goes on from 130 s: 49.8 s bring it near 179.8,
    // and 0.4 s more take it past 180.
    for (TipInfo* t : Shown()) t->Recycle();
    RunSeconds(49.8f);
    EXPECT_EQ(Shown().back()->tipType, TipType::Gift);
    RunSeconds(0.4f);
    ASSERT_EQ(Shown().back()->tipType, TipType::News);
    TipInfo* news = Shown().back();
    EXPECT_FALSE(news->canUse);
    news->Recycle();
    EXPECT_FALSE(news->canUse) << "a news item is shown once per run";
    EXPECT_EQ(tips().tipNews->curShowCount, 0);
    EXPECT_EQ(news->GetIconStr(true, 1), "iconNews");
}

TEST_F(TipTest, GuidesCoolDownAndNeedTheirSubject) {
    AddGuide(1, TipGuideType::Mission, 30);  // ready before the first turn
    AddGuide(2, TipGuideType::Shop, 200);    // ready only for the second
    AddGuide(3, TipGuideType::Upgrade, 10);  // no current factory: never a candidate
    AddGuide(4, TipGuideType::Spin, 0);      // no cool-down time: never usable
    tips().Init();
    TipGuide& guide = *tips().tipGuide;
    auto guideIndex = [](TipInfo* t) { return static_cast<TipGuideInfo*>(t)->refTipGuide->Index; };

    // The guides get a turn every 120 s. At the first, guide 2 still cools down, leaving guide 1
    // as the only candidate; at 240 s guide 2 is ready and guide 1 is still up.
    RunSeconds(120.1f);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(guideIndex(Shown()[0]), 1);
    RunSeconds(120.0f);
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(guideIndex(Shown()[1]), 2);
    EXPECT_EQ(guide.curShowCount, 2);
    RunSeconds(500.0f);
    EXPECT_EQ(Shown().size(), 2u) << "two guides are up";

    TipInfo* first = Shown()[0];
    first->Recycle();  // its window closes: 30 s of cool-down from now
    EXPECT_EQ(guide.curShowCount, 1);
    EXPECT_FALSE(first->canUse);
    // 29.8 s stay inside the 30 s cool-down and 0.4 s more end it. The cool-down began with
    // Recycle, not when the guide was shown.
    RunSeconds(29.8f);
    EXPECT_FALSE(first->canUse);
    RunSeconds(0.4f);
    EXPECT_TRUE(first->canUse);
    EXPECT_TRUE(guide.infoList[2]->canUse)
        << "guide 3 cooled down long ago; only its subject is missing";
    EXPECT_FALSE(guide.infoList[3]->canUse);
    // The first argument picks the icon: true gives the general tip mark, false the guide's own
    // IconStr.
    EXPECT_EQ(first->GetIconStr(true, 1), "tip!03");
    EXPECT_EQ(first->GetIconStr(false, 1), "guide1");
}

TEST_F(TipTest, GiftRewardsScaleWithTheIncome) {
    AddGift(1, TipGiftType::Cash);
    AddGift(2, TipGiftType::GoldProduct);
    tips().Init();
    struct Case {
        TipGiftType type;
        double factor;
        const char* icon;
    };
    // The cash factor is the float 0.3f widened to double. Dividing by a plain 0.3 would leave r
    // off a whole number by more than the 1e-9 allowed below.
    for (const Case& c : {Case{TipGiftType::Cash, static_cast<double>(0.3f), "chest_16"},
                          Case{TipGiftType::GoldProduct, 3.0, "upgradeGoldLollipop@2x"}}) {
        TipGiftInfo* gift = tips().tipGift->GetGiftTip(c.type);
        ASSERT_NE(gift, nullptr);
        EXPECT_EQ(gift->GetIconStr(true, 1), c.icon);
        std::set<double> draws;
        for (int i = 0; i < 400; ++i) {
            // Takes out the income of 100 and the factor, leaving the seconds drawn: 2000 x 3 =
            // 6000 for gold gives back r = 20.
            const double r = gift->GetRewardCount() / (100 * c.factor);
            ASSERT_NEAR(r, std::round(r), 1e-9);
            ASSERT_GE(r, 10);
            ASSERT_LE(r, 29);
            // Rounding keeps tiny differences between equal draws from counting as separate values
            // in the set.
            draws.insert(std::round(r));
        }
        // With 20 equally likely values, 400 draws miss one of them with a chance of only a few in
        // a hundred million.
        EXPECT_EQ(draws.size(), 20u) << "every r from 10 to 29 comes up";
    }
    EXPECT_EQ(tips().tipGift->GetGiftTip(TipGiftType::None), nullptr);
}

}  // namespace
