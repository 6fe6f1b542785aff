// Floor cards: the four candidates of a floor, turning and claiming them, and what the
// claimed card does to the floor.
#include <algorithm>
#include "economy/EconomyFixture.h"

#include "engine/prefs/Prefs.h"

// Sets up floor cards, which let an upper floor make another floor's product at a bonus.
// FloorCardMgr hands out one slot per floor of positions 6 to 10; CheckCanUseCardID fills its
// candidates, RandomCard turns them and Use saves the choice, which the floor takes up when it
// loads. The tests call StartEconomy themselves, so that some can write saved cards first.
class FloorCardTest : public EconomyTest {
  protected:
    // World 102 holds factory 4 alone, so factory 3 ends its world although a higher factory
    // exists.
    void SetUp() override {
        EconomyTest::SetUp();
        Flags().floor_card_enable = true;
        AddWorld(101, 1, 3);
        AddWorld(102, 4, 4);
        AddFactories(1, 4);
        AddSpeeds(1.0f);
    }
    // Fills the list anew and keeps its order. The floor must have a slot: positions 1 to 5 give
    // null, which is used here unchecked.
    static std::vector<int> Cards(int floorID) {
        FloorCardInfo* slot = FloorCardMgr::Instance().GetInfo(floorID);
        slot->CheckCanUseCardID();
        std::vector<int> ids;
        for (const FloorCardData& c : slot->cardList) ids.push_back(c.cardID);
        return ids;
    }
};

TEST_F(FloorCardTest, CandidatesComeFromTheNextFloorAndTheNeighbouringFactory) {
    StartEconomy();
    // The order is the floor itself, the next floor, then the same two positions in the
    // neighbouring factory. The bonuses checked below go by this order.
    EXPECT_EQ(Cards(16), (std::vector<int>{16, 17, 26, 27}));
    EXPECT_EQ(Cards(20), (std::vector<int>{20, 11, 30, 21}))
        << "the top floor wraps to its ground floor";
    EXPECT_EQ(Cards(36), (std::vector<int>{36, 37, 26, 27}))
        << "the last factory of a world looks back";
    EXPECT_EQ(FloorCardMgr::Instance().GetInfo(15), nullptr) << "positions 1-5 have no cards";
    FloorCardInfo* slot = FloorCardMgr::Instance().GetInfo(16);
    slot->CheckCanUseCardID();
    const float bonus[] = {0.0f, 0.2f, 0.4f, 0.6f};
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(slot->cardList[static_cast<size_t>(i)].profit, bonus[i]);
}

TEST_F(FloorCardTest, AFloorNeverBorrowsTheProductTheFloorBelowBorrowed) {
    StartEconomy();
    FloorCardInfo* sixteen = FloorCardMgr::Instance().GetInfo(16);
    sixteen->Use({26, 0.4f, true});
    EXPECT_EQ(Cards(17), (std::vector<int>{17, 18, 27, 28}));
    sixteen->Use({27, 0.6f, true});
    // Floor 16 now makes 27, so 27 drops out for floor 17 and 16, the product given up, takes its
    // place.
    EXPECT_EQ(Cards(17), (std::vector<int>{17, 18, 16, 28}));
    EXPECT_EQ(engine::Prefs::Get().GetInt("16_FloorCardID"), 27);
    EXPECT_FLOAT_EQ(engine::Prefs::Get().GetFloat("16_FloorCardProfit"), 0.6f);
}

TEST_F(FloorCardTest, TurningCardsUntilNoneIsLeft) {
    StartEconomy();
    FloorCardInfo* slot = FloorCardMgr::Instance().GetInfo(18);
    slot->CheckCanUseCardID();
    std::vector<int> turned;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(slot->CanPickAgain());
        FloorCardData* c = slot->RandomCard();
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->open);
        turned.push_back(c->cardID);
    }
    EXPECT_FALSE(slot->CanPickAgain()) << "one free card and three by ads: the ad button hides";
    EXPECT_EQ(slot->RandomCard(), nullptr);
    // Cards turn in random order, so they are sorted before comparing; four different IDs show
    // that none came twice.
    std::sort(turned.begin(), turned.end());
    EXPECT_EQ(turned, (std::vector<int>{18, 19, 28, 29}));
}

TEST_F(FloorCardTest, AClaimedCardChangesTheProductAndTheGain) {
    engine::Prefs::Get().SetInt("17_FloorCardID", 27);
    engine::Prefs::Get().SetFloat("17_FloorCardProfit", 0.4f);
    engine::Prefs::Get().SetInt("18_FloorCardID", 999);  // no such floor: own product
    engine::Prefs::Get().SetFloat("18_FloorCardProfit", 0.6f);
    StartEconomy();
    Unlock(17);
    Unlock(18);
    const RefFloor& row27 = *RefFloor::cacheMap.Find(27);
    EXPECT_EQ(Floor(17).productTypeID, row27.ProductTypeID);
    EXPECT_EQ(Floor(17).productID, row27.ProductID);
    // Only the product comes from floor 27. The gain stays floor 17's own 1e17, raised by 0.4 to
    // 1.4e17.
    EXPECT_NEAR(Floor(17).gain / 1e17, 1.4, 1e-6);
    EXPECT_EQ(Floor(18).productTypeID, RefFloor::cacheMap.Find(18)->ProductTypeID);
    EXPECT_NEAR(Floor(18).gain / 1e18, 1.6, 1e-6) << "the bonus still applies";
    EXPECT_FALSE(base::Log::Contains("FloorCardProfit")) << "the largest bonus is no damage";
    Flags().floor_card_enable = false;
    EXPECT_NE(Floor(17).cardInfo, nullptr) << "a slot taken stays with the floor";
}
