// The tip windows reached from the main screen's tip column: the cash gift (collect, or
// ten times as much through an ad), the golden candy's sale, the guide's OK / GO and the
// news; each gives its record back when it closes, and refuses a record of another kind.
#include <gtest/gtest.h>

#include <string>

#include "engage/tips/GoldItemWindow.h"
#include "engage/tips/TipBtnView.h"
#include "engage/tips/TipGiftWindow.h"
#include "engage/tips/TipGuideWindow.h"
#include "engage/tips/TipMgr.h"
#include "engage/tips/TipNewsWindow.h"
#include "engage/tips/TipPanel.h"
#include "engine/services/AdBundle.h"
#include "refdata/RefTipGift.h"
#include "refdata/RefTipGuide.h"
#include "refdata/RefTipNews.h"
#include "support/MsgRecorder.h"
#include "ui/MainScreenFixture.h"
#include "ui/art/TipSprites.h"

namespace {

// Follows a tip record from the main screen's column into its window and back to the group that
// owns it. The helpers send ShowTip for a record, tap the button that appears and wait for the
// window to open; the tests then press the window's own buttons. What they watch throughout is the
// group's curShowCount, which rises when a tip is shown and must fall again when its window
// closes, whether or not anything was paid. Rewards are drawn from the current income, so the
// tests read the drawn amount from the window and compare balances with it.
constexpr const char* kTipButton = "MainWindow/Root/Top/LeftPanel/Tip/tip/BtnInformation";

// The windows a guide's GO button opens, as stand-ins known by the same names.
class UpgradeWindow : public BaseWindowWrapper<UpgradeWindow> {};
class ShopWindow : public BaseWindowWrapper<ShopWindow> {};
class SpinWindow : public BaseWindowWrapper<SpinWindow> {};

class TipWindowTest : public MainScreenTest {
  protected:
    void SetUp() override {
        MainScreenTest::SetUp();
        TipSprites::Register();
        WindowMgr::Register<TipGiftWindow>();
        WindowMgr::Register<TipGuideWindow>();
        WindowMgr::Register<TipNewsWindow>();
        WindowMgr::Register<GoldItemWindow>();
        AddWindow<UpgradeWindow>(R"({"windowType": 1})");
        AddWindow<ShopWindow>(R"({"windowType": 1})");
        AddWindow<SpinWindow>(R"({"windowType": 1})");
        // The framework's buttons sound through the sound manager, as the game wires them.
        Mgr().playSound = [](const std::string& name) { SoundMgr::Instance().PlaySound(name); };

        RefTipGift cash, gold;
        cash.Index = 1;
        cash.TipGiftType = TipGiftType::Cash;
        cash.Desc = "A sack of coins!";
        gold.Index = 2;
        gold.TipGiftType = TipGiftType::GoldProduct;
        gold.Desc = "A golden candy.";
        RefTipGift::cacheMap.Set(1, cash);
        RefTipGift::cacheMap.Set(2, gold);
        const TipGuideType guides[] = {TipGuideType::Upgrade, TipGuideType::Research,
                                       TipGuideType::Shop, TipGuideType::Spin,
                                       TipGuideType::Mission};
        // The waits come out as 30, 40, 50, 60 and 70 seconds, so a guide that took another one's
        // time would be noticed.
        for (int i = 0; i < 5; ++i) {
            RefTipGuide g;
            g.Index = i + 1;
            g.TipGuideType = guides[i];
            g.IconStr = "guide_upgrade";
            g.Desc = "Guide " + std::to_string(i + 1);
            g.Time = 30.0f + 10.0f * static_cast<float>(i);
            RefTipGuide::cacheMap.Set(i + 1, g);
        }
        RefTipNews news;
        news.Index = 1;
        news.Title = "Sweet News";
        news.Desc = "Children love your lollipops.";
        RefTipNews::cacheMap.Set(1, news);

        // The switch and the tables are set before Init, which builds the groups' records that the
        // tests look up.
        JsonMgr::Instance().GetJsonInfo().tip_enable = true;
        TipMgr::Instance().Init();
        Unlock(1);  // the world earns: tips run and rewards are worth something
        // Rewards are multiples of the income. At zero they would all be zero, and the checks on
        // payment would pass with nothing paid.
        ASSERT_GT(Factories().secondIncome, 0.0);
    }
    // Later suites expect the windows they did not register to be missing.
    void TearDown() override {
        MainScreenTest::TearDown();
        engine::ComponentRegistry::Clear();
    }

    static TipMgr& Tips() { return TipMgr::Instance(); }
    static TipGiftInfo& Gift(TipGiftType type) { return *Tips().tipGift->GetGiftTip(type); }
    static TipGuideInfo& Guide(int index) {
        // Guide indexes start at 1 and the list at 0. The cast is unchecked and relies on this
        // group holding guide records.
        return *static_cast<TipGuideInfo*>(Tips().tipGuide->infoList[index - 1].get());
    }
    // A record shown in the column as its group shows it, then its button tapped.
    static void ShowAndTap(TipInfo& info) {
        // The message carries a pointer to the group's own record, not a copy, so the window later
        // changes the very object the tests inspect.
        Send::SendMsg(SendType::ShowTip, &info);
        RunFrames(1);
        Press(kTipButton);
        RunSeconds(0.4f);  // the open animation
    }
    // Where a control sits in UI world units once the canvas has laid it out.
    static glm::vec3 LaidOut(engine::Node* n) {
        // Goes up through all the ancestors, because the canvas that lays the control out may be
        // several levels above it.
        for (engine::Node* p = n; p; p = p->parent())
            if (auto* canvas = p->GetComponent<engine::Canvas>()) canvas->UpdateLayout();
        return n->position();
    }
    static void ShowGift(TipGiftType type) {
        // ShowAndTap merely sends the message, so the slot is counted here by hand. Without this
        // the count would have nothing to give back when the window closes.
        Tips().tipGift->ChangeShowCount(1);
        ShowAndTap(Gift(type));
    }
};

TEST_F(TipWindowTest, CashGiftShowsItsRewardAndTheCollectButtonComesAfterTwoSeconds) {
    ShowGift(TipGiftType::Cash);
    ASSERT_TRUE(IsOpen("TipGiftWindow"));
    TipGiftWindow& w = *TipGiftWindow::Instance();
    // 0.3 x the income of 10 to 29 seconds, a new draw per opening.
    const double income = Factories().secondIncome;
    // The small slack allows for rounding, since 0.3f is not exactly 0.3 and the factors may be
    // multiplied in another order. An income of 10 gives a range of about 30 to 87.
    EXPECT_GE(w.reward, income * 10 * 0.3f - 1e-9);
    EXPECT_LE(w.reward, income * 29 * 0.3f + 1e-9);
    EXPECT_EQ(TextAt("TipGiftWindow/Root/BG/title"), "Random gift");
    EXPECT_EQ(TextAt("TipGiftWindow/Root/BG/txtDesc"), "A sack of coins!");
    EXPECT_EQ(TextAt("TipGiftWindow/Root/BG/txtCount"), Money(w.reward));
    EXPECT_EQ(TextAt("TipGiftWindow/Root/BG/btnAD/txtCount"), Money(w.reward * 10));
    EXPECT_EQ(TextAt("TipGiftWindow/Root/BG/btnAD/layout/txtMul"), "x10");
    EXPECT_EQ(w.imgIcon->sprite->name, "chest_16");
    EXPECT_EQ(Main().tipPanel->activeCount, 0) << "the button hid when tapped";
    EXPECT_EQ(Tips().tipGift->curShowCount, 1) << "but its slot stays taken";

    EXPECT_FALSE(Active("TipGiftWindow/Root/BG/btnOK"));
    // ShowAndTap has already run 0.4 seconds, so this reaches about 1.8 of the 2 seconds and the
    // next step about 2.1.
    RunSeconds(1.4f);
    EXPECT_FALSE(Active("TipGiftWindow/Root/BG/btnOK"));
    RunSeconds(0.3f);
    EXPECT_TRUE(Active("TipGiftWindow/Root/BG/btnOK"));

    // Collect pays the reward once; the record goes back and frees its slot.
    MsgRecorder fly({SendType::ShowFlyCoin});
    const double before = Gold();
    // The reward and the button's position are read before the press, which closes the window.
    const double reward = w.reward;
    const glm::vec3 adButton = LaidOut(w.btnAD->node());
    const int clicks = Played("click");
    Press("TipGiftWindow/Root/BG/btnOK");
    EXPECT_NEAR(Gold(), before + reward, 0.5) << "balances are whole";
    EXPECT_EQ(Played("click"), clicks + 1);
    EXPECT_FALSE(IsOpen("TipGiftWindow"));
    EXPECT_EQ(Tips().tipGift->curShowCount, 0);
    ASSERT_EQ(fly.Count(SendType::ShowFlyCoin), 1u);
    const MsgArgs& args = fly.log[0].args;
    EXPECT_EQ(MsgArg<CurrencyType>(args, 0), CurrencyType::Cash);
    // The coins fly from the ad button although the collect button was the one pressed.
    EXPECT_EQ(MsgArg<glm::vec3>(args, 1), adButton);
    EXPECT_EQ(MsgArg<int>(args, 2), 10);
    RunSeconds(0.4f);

    // Once shown, the collect button is there at once for the next gift.
    ShowGift(TipGiftType::Cash);
    EXPECT_TRUE(Active("TipGiftWindow/Root/BG/btnOK"));
}

TEST_F(TipWindowTest, GiftClosedEarlyWaitsAgainAndClosingPaysNothing) {
    ShowGift(TipGiftType::Cash);
    // With the opening time this makes about 1.4 seconds, short of the two that reveal the button.
    RunSeconds(1.0f);
    const double before = Gold();
    Press("TipGiftWindow/Root/BG/btnClose");
    RunSeconds(0.4f);
    EXPECT_FALSE(IsOpen("TipGiftWindow"));
    EXPECT_DOUBLE_EQ(Gold(), before);
    EXPECT_EQ(Tips().tipGift->curShowCount, 0);
    RunSeconds(2.0f);
    // Reads the button's own flag, because a closed window would hide the button whatever the flag
    // said. By now about 3.8 seconds have passed since opening, so a wait left running would have
    // set it.
    EXPECT_FALSE(TipGiftWindow::Instance()->btnOK->node()->activeSelf())
        << "the wait stopped with the window";

    ShowGift(TipGiftType::Cash);
    EXPECT_FALSE(Active("TipGiftWindow/Root/BG/btnOK"));
    RunSeconds(2.1f);
    EXPECT_TRUE(Active("TipGiftWindow/Root/BG/btnOK"));
}

TEST_F(TipWindowTest, GiftAdPaysTenTimesOnlyWhenWatched) {
    ShowGift(TipGiftType::Cash);
    TipGiftWindow& w = *TipGiftWindow::Instance();
    const double before = Gold();

    // No ad loaded: the window stays and nothing is paid.
    AdsReady(false);
    Press("TipGiftWindow/Root/BG/btnAD");
    // Time passes so that a late payment or a late close would also show.
    RunSeconds(1.0f);
    EXPECT_TRUE(IsOpen("TipGiftWindow"));
    EXPECT_DOUBLE_EQ(Gold(), before);

    AdsReady(true);
    const double reward = w.reward;
    Press("TipGiftWindow/Root/BG/btnAD");
    WatchToEnd();
    EXPECT_NEAR(Gold(), before + reward * 10, 0.5);
    EXPECT_FALSE(IsOpen("TipGiftWindow"));
    EXPECT_EQ(Tips().tipGift->curShowCount, 0);
    // A gift can be shown again once it is given back, unlike the guide and news records further
    // down.
    EXPECT_TRUE(Gift(TipGiftType::Cash).canUse);
}

TEST_F(TipWindowTest, GoldenCandySellsForItsPriceAndAsksForAnInterstitial) {
    ShowGift(TipGiftType::GoldProduct);
    ASSERT_TRUE(IsOpen("GoldItemWindow"));
    GoldItemWindow& w = *GoldItemWindow::Instance();
    const double income = Factories().secondIncome;
    EXPECT_GE(w.reward, income * 30 - 1e-9);
    // The bounds are three times 10 and 29 seconds of income, with no further factor.
    EXPECT_LE(w.reward, income * 87 + 1e-9);
    EXPECT_EQ(TextAt("GoldItemWindow/Root/txtCount"), Money(w.reward));
    EXPECT_EQ(w.factoryID, Factories().CurFactoryID());

    MsgRecorder fly({SendType::ShowFlyCoin});
    const double before = Gold();
    const double reward = w.reward;
    const glm::vec3 window = LaidOut(w.node());
    const int costs = Played("cost");
    AdsReady(true);
    // The running total is noted first, so the check after the sale counts the one interstitial it
    // asked for.
    const int inters = engine::AdBundle::Get().interstitialsShown;
    Press("GoldItemWindow/Root/btnOK");
    EXPECT_NEAR(Gold(), before + reward, 0.5);
    EXPECT_EQ(Played("cost"), costs + 1);
    ASSERT_EQ(fly.Count(SendType::ShowFlyCoin), 1u);
    EXPECT_EQ(MsgArg<glm::vec3>(fly.log[0].args, 1), window);
    EXPECT_FALSE(IsOpen("GoldItemWindow"));
    // The window lets go of the record when it closes, so it holds no pointer to a tip it has
    // already given back.
    EXPECT_EQ(w.tipInfo, nullptr);
    EXPECT_EQ(Tips().tipGift->curShowCount, 0);
    EXPECT_EQ(engine::AdBundle::Get().interstitialsShown, inters + 1);
    // Lets the interstitial play to its end before the next tip is shown and tapped.
    RunSeconds(engine::AdBundle::Get().interstitialLength + 0.5f);

    // Closed without selling: nothing paid, the slot freed all the same.
    ShowGift(TipGiftType::GoldProduct);
    const double after = Gold();
    Press("GoldItemWindow/Root/btnClose");
    EXPECT_DOUBLE_EQ(Gold(), after);
    EXPECT_EQ(Tips().tipGift->curShowCount, 0);
}

TEST_F(TipWindowTest, GuideOkOrGoOpensTheWindowConcernedAndRestartsTheCoolDown) {
    struct Case {
        int index;
        const char* label;
        const char* opens;  // nullptr: nothing besides closing
    };
    // The indexes follow the guides array in SetUp. Research (2) leads to UpgradeWindow, while
    // Upgrade (1) and Mission (5) just close the tip.
    const Case cases[] = {{1, "OK", nullptr},
                          {2, "Go!", "UpgradeWindow"},
                          {3, "Go!", "ShopWindow"},
                          {4, "Go!", "SpinWindow"},
                          {5, "OK", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        TipGuideInfo& guide = Guide(c.index);
        // Set by hand so that the test need not play through the guide's wait.
        guide.canUse = true;
        guide.Use();  // shown by its group: counted, and ShowTip puts it on a button
        RunFrames(1);
        Press(kTipButton);
        RunSeconds(0.4f);
        ASSERT_TRUE(IsOpen("TipGuideWindow"));
        EXPECT_EQ(TextAt("TipGuideWindow/Root/BG/txtDesc"), "Guide " + std::to_string(c.index));
        EXPECT_EQ(TextAt("TipGuideWindow/Root/BG/btnOK/Text"), c.label);
        EXPECT_EQ(TipGuideWindow::Instance()->imgIcon->sprite->name, "guide_upgrade");
        EXPECT_EQ(Tips().tipGuide->curShowCount, 1);

        Press("TipGuideWindow/Root/BG/btnOK");
        EXPECT_FALSE(IsOpen("TipGuideWindow"));
        for (const char* w : {"UpgradeWindow", "ShopWindow", "SpinWindow"}) {
            // The null test comes first because a std::string must not be built from a null
            // pointer. All three windows are checked, so a guide that opened the wrong one fails
            // too.
            EXPECT_EQ(IsOpen(w), c.opens && std::string(c.opens) == w) << w;
            Mgr().CloseWindow(w);
        }
        EXPECT_EQ(Tips().tipGuide->curShowCount, 0);
        EXPECT_FALSE(guide.canUse);
        // Guide 1 is back at 30 seconds and guide 5 at 70.
        EXPECT_FLOAT_EQ(guide.curTime, guide.refTipGuide->Time) << "cooling down again";
        RunSeconds(0.4f);
    }
}

TEST_F(TipWindowTest, NewsShowsItsStoryAndStaysUsedUp) {
    TipNewsInfo& news = *static_cast<TipNewsInfo*>(Tips().tipNews->infoList[0].get());
    // The table has a single row, so the random draw can give no other story than this one.
    Tips().tipNews->RandomTip();  // the group's draw: used, counted, shown
    RunFrames(1);
    Press(kTipButton);
    RunSeconds(0.4f);
    ASSERT_TRUE(IsOpen("TipNewsWindow"));
    EXPECT_EQ(TextAt("TipNewsWindow/Root/BG/txtTitle"), "Sweet News");
    EXPECT_EQ(TextAt("TipNewsWindow/Root/BG/txtDesc"), "Children love your lollipops.");
    EXPECT_EQ(TipNewsWindow::Instance()->imgIcon->sprite->name, "iconNews");
    Press("TipNewsWindow/Root/BG/btnOK");
    EXPECT_FALSE(IsOpen("TipNewsWindow"));
    EXPECT_EQ(Tips().tipNews->curShowCount, 0);
    EXPECT_FALSE(news.canUse);
}

TEST_F(TipWindowTest, ARecordOfAnotherKindIsRefusedAndTheWindowStaysClosed) {
    TipGiftInfo& gift = Gift(TipGiftType::Cash);
    TipGuideInfo& guide = Guide(1);
    struct Case {
        const char* window;
        void (*open)(TipInfo&);
        TipInfo* record;
        const char* error;
    };
    // Each window has its own static OpenWindow, so lambdas without captures bring them to one
    // function pointer type. The gift record serves as the wrong kind for two windows, the guide
    // record for the third.
    const Case cases[] = {
        {"TipGiftWindow", [](TipInfo& i) { TipGiftWindow::OpenWindow(i); }, &guide,
         "tipGiftInfo cant be null"},
        {"TipNewsWindow", [](TipInfo& i) { TipNewsWindow::OpenWindow(i); }, &gift,
         "tipGiftInfo cant be null"},
        {"TipGuideWindow", [](TipInfo& i) { TipGuideWindow::OpenWindow(i); }, &gift,
         "tipGuideInfo cant be null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        // Two of the cases expect the same text, so a message left from the one before could hide
        // a missing error.
        base::Log::Clear();
        c.open(*c.record);
        EXPECT_TRUE(base::Log::Contains(base::LogLevel::Error, c.error));
        EXPECT_FALSE(IsOpen(c.window));
    }
    base::Log::Clear();
    // Stands outside the table because this window takes a pointer and a second argument. A null
    // record must be refused in the same way.
    GoldItemWindow::OpenWindow(nullptr, 1);
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Error, "tipGiftInfo cant be null"));
    EXPECT_FALSE(IsOpen("GoldItemWindow"));
}

TEST_F(TipWindowTest, TheFirstCashGiftComesAfter130SecondsOfEarningPlay) {
    // Runs the tip manager once a frame, so that the group's clock moves along with RunSeconds.
    engine::Loop::Get().AddPhase(engine::Loop::Phase::EndOfFrame, [] { Tips().m_Update(); });
    // This clock counts up: 125 + 4.5 = 129.5 is still short of 130, and one more second gives
    // 130.5. A guide record's curTime is instead set to its full Time when the cool-down starts.
    Tips().tipGift->curTime = 125.0f;  // most of the wait already played
    RunSeconds(4.5f);
    EXPECT_EQ(Main().tipPanel->activeCount, 0);
    RunSeconds(1.0f);
    ASSERT_EQ(Main().tipPanel->activeCount, 1);
    EXPECT_EQ(Main().tipPanel->viewList[0]->imgIcon->sprite->name, "chest_16");
    Press(kTipButton);
    RunSeconds(0.4f);
    EXPECT_TRUE(IsOpen("TipGiftWindow"));
}

}  // namespace
