// The production cycle of a floor: products, conveyor rides, payment into the factory, tap
// accelerations, the speed boost, and the scene messages of the factory on screen.
#include "economy/EconomyFixture.h"
#include "support/MsgRecorder.h"

using ProductionTest = EconomyTest;

// Runs floors through simulated time and checks when coins arrive. At speed 1 a product takes 1 s
// to make and 1 s to ride, and pays the factory on arrival. The tests step to just before or just
// after such a moment, so their step lengths and expected coins belong together. Taps, the speed
// boost and a level-up then change this timing or the amount, and one test checks which messages a
// factory off screen still sends.
TEST_F(ProductionTest, OneProductPerCyclePaidOnArrival) {
    StandardWorld(1);
    StartEconomy();
    Unlock(1);
    FactoryInfo& factory = Factory(1);
    EXPECT_DOUBLE_EQ(Floor(1).GetSecondIncome(), 10.0) << "speed 1: gain per second = gain";
    EXPECT_DOUBLE_EQ(factory.secondIncome, 10.0);
    StepSeconds(0.98f);
    EXPECT_DOUBLE_EQ(factory.Coin(), 0.0);
    StepSeconds(1.1f);  // the first product is made at 1 s and rides 1 s
    EXPECT_DOUBLE_EQ(factory.Coin(), 10.0);
    // At about 10.1 s the products made at seconds 1 to 9 have arrived, which makes 90; the
    // tolerance is one product.
    StepSeconds(8.0f);
    EXPECT_NEAR(factory.Coin(), 90.0, 10.0);
    EXPECT_LE(Floor(1).productList.size(), 2u) << "products are reused";
}

TEST_F(ProductionTest, AFloorMakesAtMostOneProductPerStep) {
    StandardWorld(1);
    AddSpeeds(500.0f);  // 0.002 s per product, far below the step
    StartEconomy();
    Unlock(1);
    // A step is 0.02 s, time enough for ten products at this speed. With one per step, the 1 s
    // ride holds back the last 50 of 100.
    Steps(100);
    // 100 products started; those of the last 50 steps are still riding.
    EXPECT_NEAR(Factory(1).Coin(), 50 * 10.0, 10.0);
}

TEST_F(ProductionTest, TapsStackToDoubleSpeedAndExpireAfterTwoSeconds) {
    StandardWorld(1);
    StartEconomy();
    Unlock(1);
    FloorInfo& f = Floor(1);
    // Each tap takes one of 12 slots and adds 1/12 to the speed, so full slots give 1 + 12/12 = 2.
    for (int i = 0; i < 13; ++i) f.Acc();
    EXPECT_EQ(f.accStep, 12) << "the 13th tap finds no free slot";
    EXPECT_FLOAT_EQ(f.accSpeed, 2.0f);
    EXPECT_DOUBLE_EQ(Factory(1).secondIncome, 20.0) << "the factory total follows every tap change";
    StepSeconds(1.9f);
    EXPECT_EQ(f.accStep, 12);
    // The taps came at the same moment, so they run out together once 2 s have passed.
    StepSeconds(0.2f);
    EXPECT_EQ(f.accStep, 0);
    EXPECT_FLOAT_EQ(f.accSpeed, 1.0f);
    f.Acc();
    EXPECT_NEAR(f.accSpeed, 1.0f + 1.0f / 12.0f, 1e-6);
}

TEST_F(ProductionTest, SpeedBoostDoublesProductionAndRidesButNotTaps) {
    StandardWorld(1);
    StartEconomy();
    Unlock(1);
    Send::SendMsg(SendType::OpenBoost);
    FloorInfo& f = Floor(1);
    EXPECT_DOUBLE_EQ(f.GetSecondIncome(), 20.0);
    f.Acc();
    StepSeconds(1.02f);  // two products made, the first delivered after 0.5 s of riding
    EXPECT_DOUBLE_EQ(Factory(1).Coin(), 10.0);
    // Counted at boosted speed, 1.02 s would be 2.04 s and the tap already gone.
    EXPECT_EQ(f.accStep, 1) << "the tap timer runs at game speed";
    StepSeconds(1.0f);
    EXPECT_EQ(f.accStep, 0);
}

TEST_F(ProductionTest, OnlyTheFactoryOnScreenSendsSceneMessages) {
    StandardWorld(2);
    StartEconomy();
    Unlock(1);
    Unlock(11);
    MsgRecorder rec({SendType::ProduceProgress, SendType::ProductMoveProgress, SendType::FloorEarn,
                     SendType::FactoryCoinChange, SendType::AddAchievement,
                     SendType::FloorAccChange});
    // Both floors make products at 1 s and 2 s, which gives the four achievement messages, and the
    // first of each arrives at 2 s.
    StepSeconds(2.1f);
    Floor(11).Acc();
    ASSERT_FALSE(rec.log.empty());
    for (const auto& e : rec.log) {
        // Sent for every factory, and its first argument is an achievement type, not an id.
        if (e.type == SendType::AddAchievement) continue;
        EXPECT_EQ(MsgArg<int>(e.args, 0), 1) << SendTypeName(e.type) << " of a floor not on screen";
    }
    EXPECT_EQ(rec.Count(SendType::FloorAccChange), 0u);
    EXPECT_GE(rec.Count(SendType::AddAchievement), 4u)
        << "products of every factory count for achievements";
    EXPECT_EQ(MsgRecorder::Signature(rec.Last(SendType::ProduceProgress)->args), "int,float");
    EXPECT_EQ(MsgRecorder::Signature(rec.Last(SendType::ProductMoveProgress)->args),
              "int,int,float");
    EXPECT_EQ(MsgRecorder::Signature(rec.Last(SendType::FloorEarn)->args), "int,double");
    EXPECT_EQ(MsgRecorder::Signature(rec.Last(SendType::FactoryCoinChange)->args), "int");
    const auto& ach = rec.Last(SendType::AddAchievement)->args;
    EXPECT_EQ(MsgRecorder::Signature(ach), "AchievementType,string,int");
    // Both floors finish products in the same rhythm, so either one may have sent the last
    // message.
    EXPECT_TRUE(MsgArg<std::string>(ach, 1) == "1_1" || MsgArg<std::string>(ach, 1) == "5_1");
    EXPECT_DOUBLE_EQ(Factory(2).Coin(), 1e11) << "factory 2 earns without announcing it";
}

TEST_F(ProductionTest, ALevelUpDuringARidePaysTheNewGain) {
    StandardWorld(1);
    StartEconomy();
    Unlock(1);
    StepSeconds(1.5f);  // a product is riding
    Floor(1).Upgrade(true, false, false);
    StepSeconds(0.6f);
    // The gain is read on arrival: the product was made at level 1, worth 10, but pays 17.
    EXPECT_DOUBLE_EQ(Factory(1).Coin(), 17.0);
}

namespace {
// Stands in for the factory scene: it follows every ride, which makes the floor add up
// each riding product's seconds on every step instead of working arrivals out ahead.
struct RideWatcher {
    int seen = 0;
    void Move(const MsgArgs&) { ++seen; }
    void Watch(bool on) {
        if (on)
            Send::Listen<&RideWatcher::Move>(SendType::ProductMoveProgress, this);
        else
            Send::Unlisten<&RideWatcher::Move>(SendType::ProductMoveProgress, this);
    }
};
}  // namespace

// Whether the scene watches or not, every product arrives at the same step. The run
// changes the speed in the middle of rides every way the game can (the boost starting and
// ending, taps, level-ups that change the gain and the production speed, a slower
// conveyor), then crawls: a ride then takes 2000 s (100,000 steps), longer than the
// stretch a floor works out ahead. The scene watches never, always, around the early
// changes, and until the very step before a long ride ends.
TEST_F(ProductionTest, WatchedOrNotEveryProductArrivesAtTheSameStep) {
    constexpr int kSteps = 125000;
    auto play = [this](int watchFrom, int watchTo) {
        TearDown();
        SetUp();
        StandardWorld(1);
        AddSpeeds(2.49f);
        for (const auto& [lv, speed] : {std::pair{2, 1.7f}, std::pair{3, 0.01f}}) {
            RefProduceSpeed row;
            row.Lv = lv;
            row.Speed = speed;  // at level 3, one product in 100 s
            RefProduceSpeed::cacheMap.Set(lv, row);
        }
        StartEconomy();
        Unlock(1);
        FloorInfo& f = Floor(1);
        RideWatcher scene;
        std::vector<double> coins;
        for (int step = 0; step < kSteps; ++step) {
            if (step == watchFrom) scene.Watch(true);
            if (step == watchTo) scene.Watch(false);
            switch (step) {
                case 37:
                    Send::SendMsg(SendType::OpenBoost);
                    break;
                case 61:
                    f.Acc(), f.Acc(), f.Acc();
                    break;
                case 90:
                    f.conveyorSpeedMul = 0.37f;
                    break;
                case 100:
                    FactoryMgr::Instance().boostTime = 299.5f;
                    break;  // ends at 125
                case 140:
                    f.Upgrade(true, false, false);
                    break;
                case 190:
                    f.Upgrade(true, false, false);
                    break;
                case 200:
                    f.conveyorSpeedMul = 5e-4f;
                    break;
                default:
                    break;
            }
            Steps(1);
            coins.push_back(Factory(1).Coin());
        }
        EXPECT_EQ(watchTo > watchFrom, scene.seen > 0);
        scene.Watch(false);
        return coins;
    };
    const std::vector<double> unwatched = play(0, 0);
    // The first product made while crawling arrives 100,000 steps after it set off.
    int longRideEnds = 0;
    for (int i = 100200; i < kSteps && !longRideEnds; ++i)
        if (unwatched[i] != unwatched[i - 1]) longRideEnds = i;
    ASSERT_GT(longRideEnds, 0) << "a ride longer than a stretch ends within the run";

    const struct {
        const char* name;
        int from, to;  // steps watched: [from, to)
    } watches[] = {
        {"always", 0, kSteps},
        {"around the early changes", 30, 150},
        {"until the step before a long ride ends", longRideEnds - 40000, longRideEnds},
    };
    for (const auto& w : watches) {
        SCOPED_TRACE(w.name);
        const std::vector<double> coins = play(w.from, w.to);
        ASSERT_EQ(coins.size(), unwatched.size());
        for (size_t i = 0; i < coins.size(); ++i)
            ASSERT_EQ(coins[i], unwatched[i]) << "after step " << i;
    }
}
