// The floor-card window: the face-down stage, the claim stage with the chosen card above the
// others and their bonuses, the ad that turns one more card, the claim and its callback, and
// the product models shown on turned cards.
#include "PanelFixture.h"

#include <set>

#include "economy/card/FloorCardData.h"
#include "economy/card/FloorCardInfo.h"
#include "economy/card/FloorCardWindow.h"

namespace {

class FloorCardWindowTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        StandardWorld(3);
        Flags().floor_card_enable = true;
        StartEconomy();
        FloorCardWindow::OpenWindow(16, [this](bool ad) {
            ++calls;
            watched = ad;
        });
        w = FloorCardWindow::Instance();
        ASSERT_NE(w, nullptr);
        win = w->node();
    }
    // The cards (id, bonus text) the claim stage shows, chosen card first.
    std::vector<std::pair<int, std::string>> Stage2() const {
        std::vector<std::pair<int, std::string>> out;
        auto add = [&](const FloorCardWindow::CardView& v) {
            if (!v.card) return;
            const bool bonus = v.txtBonus && v.txtBonus->node()->parent()->activeSelf();
            out.emplace_back(v.card->cardID, bonus ? v.txtBonus->text : std::string());
        };
        add(w->stage2Card);
        for (const auto& v : w->stage2Views) add(v);
        return out;
    }
    FloorCardWindow* w = nullptr;
    engine::Node* win = nullptr;
    int calls = 0;
    bool watched = false;
};

TEST_F(FloorCardWindowTest, TurnsOneCardThenOffersTheClaimWithEveryBonus) {
    ASSERT_TRUE(IsOpen("FloorCardWindow"));
    EXPECT_TRUE(ActiveAt(win, "Root/cardStage01"));
    EXPECT_FALSE(ActiveAt(win, "Root/cardStage02"));
    // Floor 16's cards: its own product, the floor above, the neighbouring factory's.
    std::set<std::pair<int, float>> cards;
    for (const FloorCardData& c : w->info->cardList) cards.insert({c.cardID, c.profit});
    EXPECT_EQ(cards, (std::set<std::pair<int, float>>{{16, 0.0f}, {17, 0.2f}, {26, 0.4f}, {27, 0.6f}}));
    for (const auto& v : w->stage1Views) EXPECT_TRUE(v.back->activeSelf());

    Press(win, "Root/cardStage01/cards/card3");
    ASSERT_TRUE(ActiveAt(win, "Root/cardStage02"));
    EXPECT_FALSE(ActiveAt(win, "Root/cardStage01"));
    const FloorCardData* chosen = w->selectCard;
    ASSERT_NE(chosen, nullptr);
    EXPECT_TRUE(chosen->open);
    // Chosen card above, the other three below in list order; bonuses above 0 as "+N%".
    const auto shown = Stage2();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].first, chosen->cardID);
    const std::map<int, std::string> bonus{{16, ""}, {17, "+20%"}, {26, "+40%"}, {27, "+60%"}};
    std::vector<int> others;
    for (const FloorCardData& c : w->info->cardList)
        if (&c != chosen) others.push_back(c.cardID);
    for (size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(shown[i].first);
        if (i > 0) {
            EXPECT_EQ(shown[i].first, others[i - 1]);
        }
        EXPECT_EQ(shown[i].second, bonus.at(shown[i].first));
    }
    // The chosen card is face up with its product model; the others stay face down.
    EXPECT_TRUE(w->stage2Card.front->activeSelf());
    ASSERT_EQ(w->stage2Card.models.size(), 1u);
    EXPECT_EQ(w->stage2Card.models.begin()->second->name(), FloorCardWindow::ModelName(*chosen) + "(Clone)");
    EXPECT_EQ(w->stage2Card.models.begin()->second->layer(), engine::Layers::UI);
    for (const auto& v : w->stage2Views) EXPECT_FALSE(v.front->activeSelf());
    // Pressing a face-down card in the claim stage does nothing.
    Press(win, "Root/cardStage02/cards/c1");
    EXPECT_EQ(w->selectCard, chosen);

    const int chosenID = chosen->cardID;
    const float chosenProfit = chosen->profit;
    Press(win, "Root/cardStage02/BtnLayout/btnClaim");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(watched);
    EXPECT_FALSE(IsOpen("FloorCardWindow"));
    EXPECT_EQ(w->info->FloorCardID(), chosenID);
    EXPECT_FLOAT_EQ(w->info->FloorCardProfit(), chosenProfit);
}

TEST_F(FloorCardWindowTest, AnAdTurnsAnotherCardUntilAllAreTurned) {
    Press(win, "Root/cardStage01/cards/card1");
    const FloorCardData* first = w->selectCard;
    EXPECT_TRUE(ActiveAt(win, "Root/cardStage02/BtnLayout/btnAds"));

    // A failed ad changes nothing.
    engine::AdBundle::Get().SetOutcome(engine::AdBundle::Outcome::Fail);
    Press(win, "Root/cardStage02/BtnLayout/btnAds");
    FinishAds();
    EXPECT_TRUE(ActiveAt(win, "Root/cardStage02"));

    engine::AdBundle::Get().SetOutcome(engine::AdBundle::Outcome::Complete);
    for (int ad = 1; ad <= 3; ++ad) {
        SCOPED_TRACE(ad);
        Press(win, "Root/cardStage02/BtnLayout/btnAds");
        FinishAds();
        // Back to the table with the turned cards still face up.
        ASSERT_TRUE(ActiveAt(win, "Root/cardStage01"));
        EXPECT_TRUE(w->stage1Views[0].front->activeSelf());
        // Pressing a turned card selects it and stays on the table.
        Press(win, "Root/cardStage01/cards/card1");
        EXPECT_EQ(w->selectCard, first);
        EXPECT_TRUE(ActiveAt(win, "Root/cardStage01"));
        const std::string next = "Root/cardStage01/cards/card" + std::to_string(ad + 1);
        Press(win, next.c_str());
        ASSERT_TRUE(ActiveAt(win, "Root/cardStage02"));
    }
    // Four cards turned: no ad button; every claim-stage card shows its product.
    EXPECT_FALSE(ActiveAt(win, "Root/cardStage02/BtnLayout/btnAds"));
    for (const auto& v : w->stage2Views) EXPECT_TRUE(v.front->activeSelf());
    // A turned card in the claim stage can be chosen instead.
    const FloorCardData* other = w->stage2Views[0].card;
    Press(win, "Root/cardStage02/cards/c1");
    EXPECT_EQ(w->selectCard, other);
    Press(win, "Root/cardStage02/BtnLayout/btnClaim");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(watched);
    EXPECT_EQ(w->info->FloorCardID(), other->cardID);
}

TEST_F(FloorCardWindowTest, ReopeningStartsFaceDownAndModelsAreReusedByName) {
    Press(win, "Root/cardStage01/cards/card1");
    FloorCardData* first = w->selectCard;
    const std::string firstModel = FloorCardWindow::ModelName(*first);
    // Turn every card by ads, then choose back and forth: each view makes a model once.
    engine::AdBundle::Get().SetOutcome(engine::AdBundle::Outcome::Complete);
    for (int k = 2; k <= 4; ++k) {
        Press(win, "Root/cardStage02/BtnLayout/btnAds");
        FinishAds();
        Press(win, ("Root/cardStage01/cards/card" + std::to_string(k)).c_str());
    }
    Press(win, "Root/cardStage02/cards/c1");
    w->SelectCard(first);
    const size_t made = ObjectPool::Instance().createdCount();
    for (int round = 0; round < 3; ++round) {
        Press(win, "Root/cardStage02/cards/c1");
        w->SelectCard(first);
    }
    EXPECT_EQ(ObjectPool::Instance().createdCount(), made);
    EXPECT_EQ(w->stage2Card.models.at(firstModel)->activeSelf(), true);

    Press(win, "Root/cardStage02/BtnLayout/btnClaim");
    FloorCardWindow::OpenWindow(16, nullptr);
    EXPECT_TRUE(ActiveAt(win, "Root/cardStage01"));
    for (const auto& v : w->stage1Views) {
        EXPECT_TRUE(v.back->activeSelf());
        for (const auto& [name, model] : v.models) EXPECT_FALSE(model->activeSelf()) << name;
    }
    for (const FloorCardData& c : w->info->cardList) EXPECT_FALSE(c.open);

    // A floor without a slot calls back at once and opens nothing.
    WindowMgr::Instance().CloseWindow<FloorCardWindow>();
    int straight = 0;
    FloorCardWindow::OpenWindow(12, [&](bool ad) { straight += ad ? 10 : 1; });
    EXPECT_EQ(straight, 1);
    EXPECT_FALSE(IsOpen("FloorCardWindow"));
}

// The card window has no close control: Escape must not close it, or the player could
// open it again from the lock panel and draw new cards for free.
TEST_F(FloorCardWindowTest, EscapeNeverClosesTheCardsInEitherStage) {
    const std::vector<int> dealt = [&] {
        std::vector<int> ids;
        for (const FloorCardData& c : w->info->cardList) ids.push_back(c.cardID);
        return ids;
    }();
    KeyFrame("Escape");
    RunSeconds(0.5f);
    EXPECT_TRUE(IsOpen("FloorCardWindow"));
    EXPECT_TRUE(ActiveAt(win, "Root/cardStage01"));
    Press(win, "Root/cardStage01/cards/card2");
    const FloorCardData* chosen = w->selectCard;
    KeyFrame("Escape");
    RunSeconds(0.5f);
    EXPECT_TRUE(IsOpen("FloorCardWindow"));
    EXPECT_TRUE(ActiveAt(win, "Root/cardStage02"));
    EXPECT_EQ(w->selectCard, chosen);
    EXPECT_EQ(calls, 0);
    std::vector<int> now;
    for (const FloorCardData& c : w->info->cardList) now.push_back(c.cardID);
    EXPECT_EQ(now, dealt);
}

}  // namespace
