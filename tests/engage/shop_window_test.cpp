// The shop window: what its cards show, buying time warps and boosts with diamonds, diamond
// packs and ad removal through the local store and the wait window, and the top bar's
// borrowed close button.
#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "engage/EngageWindowFixture.h"
#include "engage/iap/IAPData.h"
#include "engine/ui/ScrollRect.h"

namespace {

// Parent of the card groups and also the content node that the scroll view moves.
constexpr const char* kGroups = "ShopWindow/Root/Scroll/groups";

// Builds the path of a node inside a numbered card, counting from 0: Card("IAP", 2, "BG") gives
// "ShopWindow/Root/Scroll/groups/IAP/plane/item2/BG". The ad removal cards have names instead of
// numbers, so their paths are written out where they are needed.
std::string Card(const std::string& group, int i, const std::string& child) {
    return std::string(kGroups) + "/" + group + "/plane/item" + std::to_string(i) + "/" + child;
}

// Adds an earning factory to the shop and store set up by EngageWindowTest. The income of 10 a
// second is the basis of the time warp figures in the tests: 3600 seconds give 36000, shown as
// "36K".
class ShopWindowTest : public EngageWindowTest {
  protected:
    void SetUp() override {
        EngageWindowTest::SetUp();
        Unlock(1);  // the bottom buttons show once the factory earns
        Factories().secondIncome = 10.0;
    }
    // Reaches an exact balance by adding the difference, which is negative when the player holds
    // more: going from 99 to 20 adds -79.
    static void SetDiamonds(double n) { CurrencyMgr::Instance().AddDiamond(n - Diamonds()); }
    // Takes the expected price from the store itself, so the rows do not repeat its texts. The id
    // must be one the store knows, since the result is dereferenced unchecked.
    static std::string StorePrice(const char* id) {
        return engine::PurchaseStore::Get().WithID(id)->localizedPriceString;
    }
};

TEST_F(ShopWindowTest, CardsShowTheItemsOfEachGroup) {
    Open("ShopWindow");
    struct Row {
        std::string group;
        int item;
        const char* title;
        const char* mul;  // nullptr: the label is not shown
        std::string price;
        const char* icon;
    };
    // Boost cards join two tables: the Value of the shop row is the index of the boost, whose
    // Multiple and IconStr give the label and the icon. Shop row 4 has Value 2, so it shows "x2.5"
    // and "boost_x5".
    const std::vector<Row> rows = {
        // Time warps: the cash of Value seconds of the current income (10 a second).
        {"TimeWarp", 0, "36K", "1 Hour", "30", "timewarp_1"},
        {"TimeWarp", 1, "144K", "4 Hours", "100", "timewarp_2"},
        {"Boost", 0, "Sugar Rush", "x2", "20", "boost_x2"},
        {"Boost", 1, "Sweet Frenzy", "x2.5", "60", "boost_x5"},
        // Diamond packs: the count as money text and the store's own price once it is ready.
        {"IAP", 0, "200", nullptr, StorePrice("iap1"), "diamond_13"},
        {"IAP", 2, "1.15K", nullptr, StorePrice("iap3"), "diamond_15"},
        {"IAP", 5, "13K", nullptr, StorePrice("iap6"), "diamond_18"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.group + " " + std::to_string(r.item));
        EXPECT_EQ(TextAt(Card(r.group, r.item, "BG/txtCount")), r.title);
        // Visibility is checked for every row, but the text is read only where a label is
        // expected.
        EXPECT_EQ(Active(Card(r.group, r.item, "BG/bg/txtMul")), r.mul != nullptr);
        if (r.mul) {
            EXPECT_EQ(TextAt(Card(r.group, r.item, "BG/bg/txtMul")), r.mul);
        }
        EXPECT_EQ(TextAt(Card(r.group, r.item, "BG/btnBuy/txtCount")), r.price);
        EXPECT_EQ(SpriteAt(Card(r.group, r.item, "BG/bg/icon (1)")), r.icon);
    }
    // One card per source row: two warps, two boosts, six packs (not the ad removals).
    EXPECT_EQ(Node(Card("TimeWarp", 2, "BG")), nullptr);
    EXPECT_EQ(Node(Card("Boost", 2, "BG")), nullptr);
    EXPECT_TRUE(Active(Card("IAP", 5, "BG")));
    // With item5 present and item6 missing, the group holds its six packs and the ad removals have
    // not slipped in among them.
    EXPECT_EQ(Node(Card("IAP", 6, "BG")), nullptr);
    EXPECT_EQ(TextAt(std::string(kGroups) + "/NoAds/plane/noads/BG/btnBuy/txtCount"),
              StorePrice("noads"));
    EXPECT_EQ(TextAt(std::string(kGroups) + "/NoAds/plane/noadsplus/BG/btnBuy/txtCount"),
              StorePrice("noadsplus"));

    // The income is read again whenever the shop opens.
    Mgr().CloseWindow("ShopWindow");
    RunSeconds(0.4f);
    // 0.5 a second over 3600 seconds is 1800, hence "1.8K" below.
    Factories().secondIncome = 0.5;
    Open("ShopWindow");
    EXPECT_EQ(TextAt(Card("TimeWarp", 0, "BG/txtCount")), "1.8K");
}

// The refused purchases are one diamond short, 99 of 100 and 59 of 60, while the boost is bought
// with exactly its price of 20. Together they pin down the limit: a balance equal to the price is
// enough.
TEST_F(ShopWindowTest, BuyingWithDiamondsPaysDeliversOrRefuses) {
    Open("ShopWindow");
    struct Case {
        const char* name;
        std::string button;
        double diamonds;
        double diamondsAfter;
        double goldGain;
        float totalMul;
        const char* toast;
        bool fliesCash;
    };
    // The order of the rows matters. The boost bought in the third case is still running in the
    // fourth, so the refused purchase there expects a multiplier of 2 and not 1.
    const Case cases[] = {
        {"time warp", Card("TimeWarp", 0, "BG/btnBuy"), 100, 70, 36000, 1.0f, "Get 36K Cash!",
         true},
        {"time warp, too few diamonds", Card("TimeWarp", 1, "BG/btnBuy"), 99, 99, 0, 1.0f,
         "Not enough diamonds", false},
        {"boost", Card("Boost", 0, "BG/btnBuy"), 20, 0, 0, 2.0f, "Get Sugar Rush Boost!", false},
        {"boost, too few diamonds", Card("Boost", 1, "BG/btnBuy"), 59, 59, 0, 2.0f, "Not enough diamonds",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetDiamonds(c.diamonds);
        // Gold is read right before the click and compared with no frames run in between, so the
        // factory's own income does not mix with the gain.
        const double gold = Gold();
        // A new recorder for each case, in place before the click, so the count covers this
        // purchase alone.
        MsgRecorder rec({SendType::ShowFlyCoin});
        Click(c.button);
        EXPECT_DOUBLE_EQ(Diamonds(), c.diamondsAfter);
        EXPECT_DOUBLE_EQ(Gold() - gold, c.goldGain);
        EXPECT_FLOAT_EQ(BoostMgr::Instance().totalMul, c.totalMul);
        EXPECT_EQ(ToastText(), c.toast);
        // Must be an ASSERT: the block below dereferences the last recorded message, which has to
        // exist.
        ASSERT_EQ(rec.Count(SendType::ShowFlyCoin), c.fliesCash ? 1u : 0u);
        if (c.fliesCash) {
            const MsgArgs& args = rec.Last(SendType::ShowFlyCoin)->args;
            EXPECT_EQ(MsgArg<CurrencyType>(args, 0), CurrencyType::Cash);
            // The cash flies from the card, not from the button: the first parent() is BG, the
            // second the item node.
            EXPECT_EQ(MsgArg<glm::vec3>(args, 1), Node(c.button)->parent()->parent()->position());
            EXPECT_EQ(MsgArg<int>(args, 2), 20);
        }
        // Also keeps one case's toast from being read as the next one's.
        RunSeconds(2.5f);  // the toast goes
    }
    // The bought boost runs: its timer is an hour long.
    EXPECT_TRUE(BoostMgr::Instance().GetTimer(BoostType::Boost_x2)->inUse);
}

// Each case pairs a different way into the shop with a different way out. While the shop is open
// the top bar shows its close button in place of the gear, and every way out has to undo that,
// including those that do not go through the top bar.
TEST_F(ShopWindowTest, TheTopBarClosesTheShopAndGetsItsGearBackHoweverTheShopCloses) {
    const char* gear = "TopDataWindow/Root/up/btnSetting";
    const char* topClose = "TopDataWindow/Root/up/btnClose";
    struct Case {
        const char* name;
        const char* opener;
        const char* closer;  // nullptr: Escape
    };
    const Case cases[] = {
        {"diamond +, top bar close", "TopDataWindow/Root/up/BG/Diamond/BtnAdd", topClose},
        {"cash +, shop close", "TopDataWindow/Root/up/BG/Coin/BtnAdd",
         "ShopWindow/Root/BG/btnClose"},
        {"shop button, Escape", "MainWindow/Root/BG/Buttons/BtnShop", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Press(c.opener);
        RunSeconds(0.4f);
        ASSERT_TRUE(IsOpen("ShopWindow"));
        EXPECT_TRUE(Active(topClose));
        EXPECT_FALSE(Active(gear));
        if (c.closer)
            Press(c.closer);
        else
            KeyFrame("Escape");
        RunSeconds(0.4f);
        EXPECT_FALSE(IsOpen("ShopWindow"));
        EXPECT_FALSE(Active(topClose));
        EXPECT_TRUE(Active(gear));
        // The right buttons are not enough: the top bar must also have dropped the name of the
        // window it was to close.
        EXPECT_TRUE(Top().closeWindowName.empty());
    }
}

// Diamonds and their flying effect come at different moments. On success the 200 diamonds are
// added when the store answers, with the wait window still open, and the effect is sent only once
// the player closes that window. A failed or deferred purchase brings neither.
TEST_F(ShopWindowTest, ADiamondPackGoesThroughTheWaitWindow) {
    using Outcome = engine::PurchaseStore::Outcome;
    struct Case {
        const char* name;
        Outcome outcome;
        // 0.2 s is enough for the store's answer, which takes a few frames; 5.2 s passes the wait
        // window's five-second delay.
        float wait;  // seconds before the button is pressed
        const char* text;
        const char* button;
        double gain;
        bool flies;
    };
    const Case cases[] = {
        {"complete", Outcome::Complete, 0.2f, "Purchase successful", "OK", 200, true},
        {"fail", Outcome::Fail, 0.2f, "Purchase failed", "OK", 0, false},
        // A deferred purchase gets no answer: the window offers to close after 5 s.
        {"defer", Outcome::Defer, 5.2f, "Waiting...", "Close", 0, false},
    };
    Open("ShopWindow");
    const std::string buy = Card("IAP", 0, "BG/btnBuy");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the click, so that it applies to the purchase the click starts.
        engine::PurchaseStore::Get().SetOutcome(c.outcome);
        const double diamonds = Diamonds();
        MsgRecorder rec({SendType::ShowFlyCoin});
        Click(buy);
        ASSERT_TRUE(IsOpen("IAPWaitWindow"));
        EXPECT_EQ(TextAt("IAPWaitWindow/BG/txtDesc"), "Waiting...");
        EXPECT_FALSE(Active("IAPWaitWindow/BG/btnClose"));
        RunSeconds(c.wait);
        EXPECT_EQ(TextAt("IAPWaitWindow/BG/txtDesc"), c.text);
        EXPECT_EQ(TextAt("IAPWaitWindow/BG/btnClose/Text"), c.button);
        // Checked before the close button is pressed, which shows that the diamonds do not depend
        // on closing the window.
        EXPECT_DOUBLE_EQ(Diamonds() - diamonds, c.gain);
        EXPECT_EQ(rec.Count(SendType::ShowFlyCoin), 0u);  // not before the player closes

        Press("IAPWaitWindow/BG/btnClose");
        RunSeconds(0.3f);
        EXPECT_FALSE(IsOpen("IAPWaitWindow"));
        ASSERT_EQ(rec.Count(SendType::ShowFlyCoin), c.flies ? 1u : 0u);
        if (c.flies) {
            const MsgArgs& args = rec.Last(SendType::ShowFlyCoin)->args;
            EXPECT_EQ(MsgArg<CurrencyType>(args, 0), CurrencyType::Diamond);
            // The parent of BG is the item node, so here too the effect starts at the card.
            EXPECT_EQ(MsgArg<glm::vec3>(args, 1), Node(Card("IAP", 0, "BG"))->parent()->position());
            EXPECT_EQ(MsgArg<int>(args, 2), 20);
        }
    }
}

TEST_F(ShopWindowTest, AdRemovalCardsFollowWhatIsOwned) {
    const std::string noAds = std::string(kGroups) + "/NoAds";
    // Buys a card and closes the wait window again. The three frames give the store time to
    // answer. A failed ASSERT leaves only this lambda, and the test itself goes on.
    auto buy = [](const std::string& card) {
        Click(card + "/BG/btnBuy");
        RunFrames(3);
        ASSERT_EQ(TextAt("IAPWaitWindow/BG/txtDesc"), "Purchase successful");
        Press("IAPWaitWindow/BG/btnClose");
        RunSeconds(0.3f);
    };
    Open("ShopWindow");
    buy(noAds + "/plane/noads");
    // The smaller removal marks its own card as owned and leaves Plus on sale, so a player can
    // still move up.
    EXPECT_EQ(Kel::KelAdManager::Instance().removeADType, RemoveADType::Inter);
    EXPECT_FALSE(Active(noAds + "/plane/noads/BG/btnBuy"));
    EXPECT_TRUE(Active(noAds + "/plane/noads/BG/imgOwned"));
    EXPECT_TRUE(Active(noAds + "/plane/noadsplus/BG/btnBuy"));

    buy(noAds + "/plane/noadsplus");
    EXPECT_EQ(Kel::KelAdManager::Instance().removeADType, RemoveADType::Plus);
    // With Plus owned the whole group goes, at once and without reopening the shop.
    EXPECT_FALSE(Active(noAds));
    // Still gone the next time the shop opens; the packs stay.
    Mgr().CloseWindow("ShopWindow");
    RunSeconds(0.4f);
    Open("ShopWindow");
    EXPECT_FALSE(Active(noAds));
    EXPECT_TRUE(Active(Card("IAP", 0, "BG/btnBuy")));
}

// A launch whose store could not be reached.
class ShopWindowNoStoreTest : public ShopWindowTest {
  protected:
    // The flag must be set before the base SetUp, which hands it to the store just before
    // IAPManager::Init. Changing it afterwards has no effect; a test then has to call SetAvailable
    // itself.
    void SetUp() override {
        storeAvailable = false;
        ShopWindowTest::SetUp();
    }
};

TEST_F(ShopWindowNoStoreTest, OpeningRetriesTheStoreOnceAndShowsItsPrices) {
    ASSERT_FALSE(IAPManager::Instance().IsInitialized());
    // Must come before the window opens, because opening is what triggers the retry.
    engine::PurchaseStore::Get().SetAvailable(true);  // reachable again
    // Calls OpenWindow directly because Open would also run 0.4 seconds, enough for the store to
    // answer, and the built-in texts would be gone before they could be checked.
    Mgr().OpenWindow("ShopWindow");
    // Until it answers the cards keep the built-in texts, trailing space and all.
    EXPECT_EQ(TextAt(Card("IAP", 2, "BG/btnBuy/txtCount")), "$9.99 ");
    RunSeconds(0.4f);
    EXPECT_TRUE(IAPManager::Instance().IsInitialized());
    // The missing trailing space is the evidence here: it shows that the text now comes from the
    // store, although the amount is the same.
    EXPECT_EQ(TextAt(Card("IAP", 2, "BG/btnBuy/txtCount")), "$9.99");
    EXPECT_EQ(TextAt(std::string(kGroups) + "/NoAds/plane/noads/BG/btnBuy/txtCount"), "$4.99");
    EXPECT_TRUE(base::Log::Contains("【IAPInit】second init success!"));
}

// The store stays unreachable throughout, so both the first start and the retry made by Open fail.
// The purchase is then refused inside the click: the text is checked with no frames run.
TEST_F(ShopWindowNoStoreTest, ABuyWhileTheStoreIsDownFailsAtOnce) {
    Open("ShopWindow");
    const double diamonds = Diamonds();
    Click(Card("IAP", 0, "BG/btnBuy"));
    // The retry on opening failed as well; a second one is not made.
    EXPECT_EQ(TextAt("IAPWaitWindow/BG/txtDesc"), "Purchase failed");
    // The refusal counts as an answer, so the close button is there without the five-second wait.
    EXPECT_TRUE(Active("IAPWaitWindow/BG/btnClose"));
    EXPECT_TRUE(base::Log::Contains("Purchase FAIL. Not initialized."));
    EXPECT_DOUBLE_EQ(Diamonds(), diamonds);
}

TEST_F(ShopWindowTest, OpensScrolledToTheTop) {
    Open("ShopWindow");
    auto* scroll = Node("ShopWindow/Root/Scroll")->GetComponent<engine::ScrollRect>();
    // Makes sure the scroll view really moves the groups node; otherwise the position checked at
    // the end would say nothing about the cards.
    ASSERT_EQ(scroll->content, Node(kGroups)->rect());
    // Moves the content well away from the top, so the 0 at the end can only come from reopening.
    // The scroll pointer is used again after the close, so the test relies on the window keeping
    // its nodes while closed.
    scroll->SetContentPosition({0.0f, 900.0f});
    Mgr().CloseWindow("ShopWindow");
    RunSeconds(0.4f);
    Open("ShopWindow");
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition().y, 0.0f);
}

}  // namespace
