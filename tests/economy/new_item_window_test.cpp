// The new-product window: one model per product, shown again from the window's own list,
// and the interstitial asked for on OK except for the first floor, an unlock that involved a
// rewarded ad, and with ads removed.
#include "PanelFixture.h"

#include "economy/floor/NewItemWindow.h"
#include "engage/KelAdManager.h"

namespace {

// Drives the new-product window the way the game does: ShowWindow with a product and its floor,
// then a press on OK. The window keeps the models it has made in itemList, and the tests compare
// that list with the pool's creation count to prove reuse. Whether OK leads to an ad is read from
// the ad bundle's counter once pending ads are finished.
class NewItemWindowTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        StandardWorld(2);
        StartEconomy();
        Kel::KelAdManager::Instance().Init();
        w = NewItemWindow::Instance();
        // A fatal failure in SetUp keeps the test body from running with a null window.
        ASSERT_NE(w, nullptr);
    }
    int ShownModels() const {
        int n = 0;
        // Reads each model's own flag, not that of its parents, so the count does not depend on
        // the window being open.
        for (engine::Node* m : w->itemList) n += m->activeSelf() ? 1 : 0;
        return n;
    }
    void OK() {
        Press(w->node(), "Root/btnOK");
        FinishAds();
    }
    NewItemWindow* w = nullptr;
};

TEST_F(NewItemWindowTest, EachProductGetsOneModelThatIsShownAgainWithoutThePool) {
    w->ShowWindow(1, 2, &Floor(2));
    ASSERT_TRUE(IsOpen("NewItemWindow"));
    ASSERT_EQ(w->itemList.size(), 1u);
    engine::Node* candy12 = w->itemList[0];
    EXPECT_EQ(candy12->name(), "Candy1_2(Clone)");
    EXPECT_EQ(candy12->parent()->name(), "Candy1");
    EXPECT_EQ(candy12->layer(), engine::Layers::UI);
    OK();

    w->ShowWindow(2, 3, &Floor(3));
    OK();
    const size_t made = ObjectPool::Instance().createdCount();
    // The same product again: the same object, every other model hidden.
    w->ShowWindow(1, 2, &Floor(12));
    EXPECT_EQ(w->itemList.size(), 2u);
    EXPECT_EQ(ObjectPool::Instance().createdCount(), made);
    EXPECT_TRUE(candy12->activeSelf());
    EXPECT_EQ(ShownModels(), 1);
    EXPECT_EQ(w->floorID, 12);
}

TEST_F(NewItemWindowTest, OKAsksForAnInterstitialOnlyWhereTheRulesAllow) {
    auto& bundle = engine::AdBundle::Get();
    // With no minimum gap between ads, a missing interstitial can only come from the rule under
    // test.
    bundle.interstitialGap = 0;
    struct Case {
        const char* what;
        int floor;
        bool adUnlock;
        bool floorReset;
        RemoveADType removal;
        bool interstitial;
    } cases[] = {
        {"an ordinary floor", 5, false, false, RemoveADType::None, true},
        {"the first floor of the game", 1, false, false, RemoveADType::None, false},
        {"an unlock that involved a rewarded ad", 6, true, false, RemoveADType::None, false},
        {"a floor with its reset flag", 7, false, true, RemoveADType::None, false},
        {"ads removed", 8, false, false, RemoveADType::Inter, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removal and both floor flags are set in every case, so nothing carries over from the one
        // before.
        Kel::KelAdManager::Instance().removeADType = c.removal;
        FloorInfo& f = Floor(c.floor);
        f.adUnlock = c.adUnlock;
        f.SetFloorReset(c.floorReset);
        // The counter runs on across the cases, so each one compares the difference.
        const int before = bundle.interstitialsShown;
        w->ShowWindow(1, 1, &f);
        OK();
        EXPECT_FALSE(IsOpen("NewItemWindow"));
        EXPECT_EQ(bundle.interstitialsShown - before, c.interstitial ? 1 : 0);
    }
}

// Escape is the OK button: the window closes with the interstitial its OK asks for, never
// around it.
TEST_F(NewItemWindowTest, EscapeClosesThroughOKWithItsInterstitial) {
    auto& bundle = engine::AdBundle::Get();
    bundle.interstitialGap = 0;
    const int before = bundle.interstitialsShown;
    w->ShowWindow(1, 1, &Floor(5));
    RunSeconds(0.5f);
    KeyFrame("Escape");
    FinishAds();
    EXPECT_FALSE(IsOpen("NewItemWindow"));
    EXPECT_EQ(bundle.interstitialsShown - before, 1);
}

}  // namespace
