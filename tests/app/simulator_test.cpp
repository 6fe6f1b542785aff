// The simulator on the packaged content: the greedy bot meets the pacing targets of the
// first world, and nobody playing earns nothing.
#include <sstream>

#include "app/sim/Simulator.h"
#include "support/GameTest.h"

using SimulatorTest = GameTest;

// Runs the simulator for a fixed number of game hours and checks its exit code, its report and its
// per-world records. One test bounds the pace of the default strategy, the other shows that the
// idle strategy makes no purchase.
TEST_F(SimulatorTest, TheGreedyBotFinishesTheFirstWorldAtThePlannedPace) {
    SimOptions options;
    // Three hours is also the upper limit for the first world, 3 * 3600 = 10800 s.
    options.hours = 3.0;
    Simulator sim(options);
    std::ostringstream out, err;
    ASSERT_EQ(sim.Run(out, err), 0) << err.str();
    const std::string report = out.str();
    EXPECT_NE(report.find("hour   3"), std::string::npos) << report;
    EXPECT_NE(report.find("real-time factor"), std::string::npos);
    // Fatal, because records 0 and 1 are indexed below.
    ASSERT_GE(sim.worlds().size(), 2u) << report;
    const Simulator::WorldRecord& first = sim.worlds()[0];
    EXPECT_EQ(first.world, 101);
    EXPECT_GE(first.firstPurchase, 0.0);
    EXPECT_LE(first.firstPurchase, 30.0) << "the first purchase within 30 s";
    EXPECT_GE(first.end, 3600.0) << "the first world takes 1 to 3 hours";
    EXPECT_LE(first.end, 3 * 3600.0);
    EXPECT_LE(first.longestWait, 15 * 60.0) << "never more than 15 minutes without a purchase";
    EXPECT_EQ(sim.worlds()[1].world, 102);
}

TEST_F(SimulatorTest, LeftAloneTheGameBuysNothing) {
    SimOptions options;
    options.hours = 0.25;
    options.strategy = "idle";
    Simulator sim(options);
    std::ostringstream out, err;
    ASSERT_EQ(sim.Run(out, err), 0) << err.str();
    // A single record means the second world was never reached.
    ASSERT_EQ(sim.worlds().size(), 1u);
    EXPECT_EQ(sim.worlds()[0].purchases, 0);
    EXPECT_NE(out.str().find("(not finished)"), std::string::npos);
}
