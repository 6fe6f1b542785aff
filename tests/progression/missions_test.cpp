// Missions: how the three slots are filled, the records table missions read, the random
// missions' targets and rewards, progress from the bus, claiming and refilling.
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "base/Random.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "frame/LocalSave.h"
#include "frame/Send.h"
#include "progression/missions/MissionMgr.h"
#include "refdata/RefMission.h"
#include "support/GameTest.h"
#include "support/MsgRecorder.h"

namespace {

// Checks the mission manager from outside. Tests put rows into the RefMission cache and set an
// income, then Init fills three slots, first from the table and then with random kinds. Progress
// arrives as MissionValueAdd messages or as coin changes, and a claim through CompleteMission pays
// the reward and refills the slots. Results are read back from the slots, from LocalSave and from
// recorded messages. Rows and income must be in place before Init, because the first fill depends
// on both.
class MissionTest : public GameTest {
  protected:
    // The fixed seed makes the draws from base::Random repeat on each run. Mission set-up is left
    // to the tests, since each needs its own rows before Init.
    void SetUp() override {
        GameTest::SetUp();
        base::Random::Seed(11);
        CurrencyMgr::Instance().Init();
    }
    static void AddMission(int id, MissionType type, int factory, int condition, int reward = 10) {
        RefMission r;
        r.MissionId = id;
        r.MissionType = type;
        r.FactorId = factory;
        r.Condition = condition;
        r.RewardValue = reward;
        r.Desc = "Mission " + std::to_string(id);
        RefMission::cacheMap.Set(id, r);
    }
    static void SetIncome(double perSecond) { FactoryMgr::Instance().secondIncome = perSecond; }
    static MissionMgr& mgr() { return MissionMgr::Instance(); }
    // Looks the slot up again on each call, so a check made after a claim sees the mission that
    // holds the slot by then.
    static MissionInfo& Slot(int i) { return *mgr().GetMissionInfo(i); }
    // The message carries kind, value and id in this order. For ReachFloor the id is the factory
    // whose record changes.
    static void Progress(MissionType type, double value, int id) {
        Send::SendMsg(SendType::MissionValueAdd, type, value, id);
    }
};

TEST_F(MissionTest, ANewGameFillsTheSlots) {
    using T = MissionType;
    struct Case {
        const char* name;
        std::vector<std::tuple<int, T, int>> rows;  // id, type, factory
        double income;
        // Expected table row per slot; 0 means the slot holds a random mission or nothing.
        std::vector<int> dataIDs;
        std::vector<std::set<T>> types;  // allowed kinds per slot
    };
    const Case cases[] = {
        {"three table kinds",
         {{1, T::UnlockFactory, 0}, {2, T::ReachFloor, 1}, {3, T::ReachFloorAny, 0}},
         0,
         {1, 2, 3},
         {{T::UnlockFactory}, {T::ReachFloor}, {T::ReachFloorAny}}},
        // Slot 1 would take row 2, but slot 0 holds its kind; without income only PlayTime is
        // left for slot 1, and nothing for slot 2.
        {"one kind, no income",
         {{1, T::ReachFloor, 1}, {2, T::ReachFloor, 2}, {3, T::UnlockFactory, 0}},
         0,
         {1, 0, 0},
         {{T::ReachFloor}, {T::PlayTime}, {T::Null}}},
        {"one kind, with income",
         {{1, T::ReachFloor, 1}, {2, T::ReachFloor, 2}},
         50,
         {1, 0, 0},
         {{T::ReachFloor}, {T::PlayTime, T::Earn, T::Spend}, {T::PlayTime, T::Earn, T::Spend}}},
        {"no table", {}, 0, {0, 0, 0}, {{T::PlayTime}, {T::Null}, {T::Null}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run in one test body, so each needs a fresh engine and an empty store;
        // otherwise rows and saved slots of the case before would leak into the new game.
        engine::ResetEngine();
        engine::Prefs::Get().OpenInMemory();
        for (const auto& [id, type, factory] : c.rows) AddMission(id, type, factory, 5);
        SetIncome(c.income);
        mgr().Init();
        ASSERT_EQ(mgr().curMissionList.size(), 3u);
        // Kinds seen so far in this case. insert returns false in its second member when a kind
        // comes up again, which breaks the rule of one slot per kind.
        std::set<T> held;
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Slot(i).DataID(), c.dataIDs[i]);
            EXPECT_TRUE(c.types[i].count(Slot(i).MissionType()))
                << base::EnumName(Slot(i).MissionType());
            // Empty slots are exempt from the rule: with no table and no income, slots 1 and 2 are
            // both Null.
            if (Slot(i).MissionType() != T::Null) {
                EXPECT_TRUE(held.insert(Slot(i).MissionType()).second) << "two slots of one kind";
                EXPECT_GT(Slot(i).TargetValue(), 0);
            } else {
                EXPECT_EQ(Slot(i).TargetValue(), 0);
            }
        }
        // Rows in no slot must stay Idle. In the second case row 3 is Idle although its kind is
        // free: row 2 is next in line and blocks it. The zeros in dataIDs match no row, as the ids
        // start at 1.
        for (const auto& data : mgr().missionDataList) {
            const bool offered =
                std::count(c.dataIDs.begin(), c.dataIDs.end(), data->refMission->MissionId) > 0;
            EXPECT_EQ(data->MissionState(), offered ? MissionState::Doing : MissionState::Idle);
            EXPECT_EQ(
                LocalSave::GetInt("MissionState_" + std::to_string(data->refMission->MissionId)),
                static_cast<int>(data->MissionState()));
        }
    }
}

TEST_F(MissionTest, ATableMissionReadsRecordsKeptBeforeItWasOffered) {
    AddMission(1, MissionType::ReachFloor, 1, 3, 7);
    AddMission(2, MissionType::ReachFloor, 3, 5, 9);
    mgr().Init();
    ASSERT_EQ(Slot(0).DataID(), 1);
    ASSERT_NE(Slot(1).MissionType(), MissionType::ReachFloor)
        << "row 2 waits: slot 0 holds its kind";

    // Row 2 is in no slot yet, but the record is stored all the same, under a key made of the kind
    // and the factory.
    Progress(MissionType::ReachFloor, 5, 3);  // factory 3 reaches position 5
    Progress(MissionType::ReachFloor, 2, 3);  // records never go down
    EXPECT_EQ(LocalSave::GetString("ReachFloor_3"), "5");
    EXPECT_FALSE(Slot(0).CanComplete()) << "factory 1's record is still 0";
    Progress(MissionType::ReachFloor, 3, 1);
    EXPECT_EQ(Slot(0).CurValue(), 3);
    ASSERT_TRUE(Slot(0).CanComplete());
    EXPECT_EQ(mgr().completeCount, 1);

    // Created only now, so the messages sent by the progress above are not counted.
    MsgRecorder rec({SendType::MissionComplete, SendType::MissionTip});
    Slot(0).CompleteMission();
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 7);
    EXPECT_EQ(mgr().GetMissionData(1)->MissionState(), MissionState::Complete);
    // Row 2 takes the freed slot and is done at once: factory 3 reached 5 long ago.
    ASSERT_EQ(Slot(0).DataID(), 2);
    EXPECT_EQ(Slot(0).CurValue(), 5);
    EXPECT_TRUE(Slot(0).CanComplete());
    ASSERT_EQ(rec.Count(SendType::MissionComplete), 1u);
    // The first argument is the slot that was claimed, 0, and not the row id, which was 1.
    EXPECT_EQ(MsgArg<int>(rec.Last(SendType::MissionComplete)->args, 0), 0);
    EXPECT_EQ(mgr().completeCount, 1) << "the count is unchanged, so no badge message";
    EXPECT_EQ(rec.Count(SendType::MissionTip), 0u);
}

// One draw r from 1 to 4 sets both numbers: the reward is r + 4, the target r + 4 for PlayTime and
// income x (r + 1) x 600 for Earn and Spend.
TEST_F(MissionTest, RandomMissionsFollowTheirFormulas) {
    // No table: the slots only ever hold random missions; claim them over and over.
    SetIncome(100);
    mgr().Init();
    std::set<std::tuple<MissionType, double, int>> seen;
    // 600 claims in all, enough draws for the checks at the end to meet each reward and each kind.
    for (int round = 0; round < 200; ++round) {
        for (int i = 0; i < 3; ++i) {
            MissionInfo& slot = Slot(i);
            const MissionType type = slot.MissionType();
            // The draw itself is not visible, so it is worked back from the reward: a reward of 6
            // means r = 2.
            const int r = slot.Reward() - 4;
            ASSERT_GE(r, 1);
            ASSERT_LE(r, 4);
            if (type == MissionType::PlayTime)
                ASSERT_EQ(slot.TargetValue(), r + 4);
            else
                ASSERT_EQ(slot.TargetValue(), 100.0 * (r + 1) * 10 * 60) << base::EnumName(type);
            // Must be noted before the claim, which puts a new mission into the slot.
            seen.emplace(type, slot.TargetValue(), slot.Reward());
            // Finish it through the messages that count it.
            if (type == MissionType::PlayTime)
                Progress(MissionType::PlayTime, slot.TargetValue(), 0);
            if (type == MissionType::Earn) CurrencyMgr::Instance().AddCoin(slot.TargetValue());
            // A negative amount is a payment, and this is what Spend counts.
            if (type == MissionType::Spend) CurrencyMgr::Instance().AddCoin(-slot.TargetValue());
            ASSERT_TRUE(slot.CanComplete()) << base::EnumName(type);
            slot.CompleteMission();
        }
    }
    EXPECT_TRUE(seen.count({MissionType::Earn, 180000.0, 6})) << "r = 2 at income 100";
    std::set<int> rewards;
    std::set<MissionType> kinds;
    for (const auto& [type, target, reward] : seen) {
        rewards.insert(reward);
        kinds.insert(type);
    }
    EXPECT_EQ(rewards, (std::set<int>{5, 6, 7, 8}));
    EXPECT_EQ(kinds, (std::set<MissionType>{MissionType::PlayTime, MissionType::Earn,
                                            MissionType::Spend}));
}

TEST_F(MissionTest, ProgressCountsEveryGainAndPaymentAndSurvivesARestart) {
    SetIncome(10);
    mgr().Init();
    // Three slots and three random kinds mean that each kind is present, but in an order that is
    // drawn. The -1 lets the asserts below stop the test before a bad index is used.
    int earn = -1, spend = -1;
    for (int i = 0; i < 3; ++i) {
        if (Slot(i).MissionType() == MissionType::Earn) earn = i;
        if (Slot(i).MissionType() == MissionType::Spend) spend = i;
    }
    ASSERT_GE(earn, 0);
    ASSERT_GE(spend, 0);
    CurrencyMgr::Instance().AddCoin(1234.4);  // a collection
    CurrencyMgr::Instance().AddCoin(50);      // a reward
    CurrencyMgr::Instance().AddCoin(-300);    // a payment
    // 1234.4 + 50 counts as 1284, without the fraction, and the payment of 300 takes nothing off.
    // The smallest Earn target at income 10 is 10 x 2 x 600 = 12000, so the value is still short
    // of it.
    EXPECT_EQ(Slot(earn).CurValue(), 1284);
    EXPECT_EQ(Slot(spend).CurValue(), 300);
    EXPECT_EQ(LocalSave::GetString("MissionCur_" + std::to_string(earn)), "1284");

    // The target was drawn at random, so it has to come back from the store and not be drawn
    // again.
    const double target = Slot(earn).TargetValue();
    mgr().ResetAll();  // as after a restart: everything from the store
    EXPECT_EQ(Slot(earn).MissionType(), MissionType::Earn);
    EXPECT_EQ(Slot(earn).CurValue(), 1284);
    EXPECT_EQ(Slot(earn).TargetValue(), target);
}

TEST_F(MissionTest, ClaimingRefillsItsSlotAndEveryOtherEmptySlot) {
    AddMission(1, MissionType::ReachFloor, 1, 1, 6);
    AddMission(2, MissionType::ReachFloor, 2, 4);
    AddMission(3, MissionType::ReachFloor, 3, 4);
    mgr().Init();  // no income: table 1, PlayTime, empty
    ASSERT_EQ(Slot(0).DataID(), 1);
    ASSERT_EQ(Slot(1).MissionType(), MissionType::PlayTime);
    ASSERT_EQ(Slot(2).MissionType(), MissionType::Null);

    // This only sets the number; slot 2 is filled by the claim further down.
    SetIncome(20);  // the factories earn now
    Progress(MissionType::ReachFloor, 1, 1);
    ASSERT_TRUE(Slot(0).CanComplete());
    Slot(0).CompleteMission();
    EXPECT_EQ(Slot(0).DataID(), 2) << "the next table mission";
    // ReachFloor is held by slot 0 and PlayTime by slot 1, which leaves Earn and Spend for slot 2.
    const MissionType refilled = Slot(2).MissionType();
    EXPECT_TRUE(refilled == MissionType::Earn || refilled == MissionType::Spend)
        << base::EnumName(refilled);
    EXPECT_EQ(Slot(1).MissionType(), MissionType::PlayTime) << "a running mission is left alone";
    // A slot emptied while nothing was left is refilled at the next start too.
    EXPECT_EQ(LocalSave::GetInt("MissionDataID_0"), 2);
    // The refilled slots are saved as well: a table mission by its row id, a random one by its
    // kind.
    EXPECT_EQ(LocalSave::GetInt("MissionType_2"), static_cast<int>(refilled));
}

TEST_F(MissionTest, TheBadgeCountsMissionsReadyToClaim) {
    AddMission(1, MissionType::UnlockFactory, 0, 2);
    AddMission(2, MissionType::ReachFloorAny, 0, 12);
    mgr().Init();
    MsgRecorder rec({SendType::MissionTip, SendType::MissionValueChange});
    Progress(MissionType::UnlockFactory, 2, 2);
    EXPECT_EQ(mgr().completeCount, 1);
    Progress(MissionType::ReachFloorAny, 12, 0);
    EXPECT_EQ(mgr().completeCount, 2);
    // The condition of 12 was already met, so 13 changes the value but not the number of missions
    // ready.
    Progress(MissionType::ReachFloorAny, 13, 0);
    EXPECT_EQ(rec.Count(SendType::MissionTip), 2u) << "sent only when the count changes";
    EXPECT_EQ(rec.Count(SendType::MissionValueChange), 3u);
    // Kinds not tied to one factory are stored under the bare kind name, even though the message
    // carried an id.
    EXPECT_EQ(LocalSave::GetString("UnlockFactory"), "2");
    EXPECT_EQ(LocalSave::GetString("ReachFloorAny"), "13");
}

}  // namespace
