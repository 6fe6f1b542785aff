// The simulator on the packaged content: the greedy bot meets the pacing targets of the
// first world, nobody playing earns nothing, and a fixed run plays out exactly as the
// recorded one did.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

// The CSV's columns agree with the simulator's own records: the longest wait of the rows is
// the world's longest wait, managers are only ever added, and nobody playing hires nobody.
TEST_F(SimulatorTest, TheMinuteRowsCarryTheWaitsAndTheManagersHired) {
    struct Case {
        const char* strategy;
        bool plays;
    } cases[] = {{"greedy", true}, {"idle", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strategy);
        const std::string csv = ::testing::TempDir() + "brightmill-sim-" + c.strategy + ".csv";
        SimOptions options;
        options.hours = 0.5;
        options.strategy = c.strategy;
        options.csv = csv;
        Simulator sim(options);
        std::ostringstream out, err;
        ASSERT_EQ(sim.Run(out, err), 0) << err.str();

        std::ifstream in(csv);
        std::string line;
        ASSERT_TRUE(std::getline(in, line));
        EXPECT_EQ(line,
                  "minute,cash,income_per_second,pending,diamonds,floors_unlocked,world,"
                  "purchases,managers_hired,longest_wait");
        int rows = 0, lastHired = 0;
        double longestWait = 0;
        while (std::getline(in, line)) {
            std::vector<std::string> cells;
            std::stringstream ss(line);
            for (std::string cell; std::getline(ss, cell, ',');) cells.push_back(cell);
            ASSERT_EQ(cells.size(), 10u) << line;
            const int hired = std::stoi(cells[8]);
            EXPECT_GE(hired, lastHired) << line;
            lastHired = hired;
            longestWait = std::max(longestWait, std::stod(cells[9]));
            ++rows;
        }
        EXPECT_EQ(rows, 30);
        ASSERT_EQ(sim.worlds().size(), 1u);
        if (c.plays) {
            EXPECT_GT(lastHired, 0);
            EXPECT_GT(longestWait, 0);
            EXPECT_DOUBLE_EQ(longestWait, sim.worlds()[0].longestWait);
        } else {
            EXPECT_EQ(lastHired, 0);
            EXPECT_EQ(longestWait, 0);
        }
        std::remove(csv.c_str());
    }
}

// Thirteen simulated hours take the greedy bot through all five worlds to the steady end
// state. The recording was written by the simulator before its tick was made faster; any
// change in what the economy computes (a product paid a step late, a price rounded
// differently, a draw taken out of order) shows up as the first minute that differs.
TEST_F(SimulatorTest, AFixedRunWritesTheRecordedMinuteByMinuteCsv) {
    const std::filesystem::path recorded =
        std::filesystem::path(BRIGHTMILL_SOURCE_DIR) / "tests/app/fixtures/greedy_seed1_13h.csv";
    const std::filesystem::path written = std::filesystem::temp_directory_path() /
                                          ("brightmill-sim-" + std::to_string(getpid()) + ".csv");
    SimOptions options;
    options.hours = 13.0;
    options.seed = 1;
    options.csv = written.string();
    Simulator sim(options);
    std::ostringstream out, err;
    ASSERT_EQ(sim.Run(out, err), 0) << err.str();

    std::ifstream want(recorded), got(written);
    ASSERT_TRUE(want) << recorded;
    ASSERT_TRUE(got) << written;
    std::string wantLine, gotLine;
    int line = 0;
    while (std::getline(want, wantLine)) {
        ++line;
        ASSERT_TRUE(std::getline(got, gotLine)) << "the run stops at line " << line;
        ASSERT_EQ(gotLine, wantLine) << "first difference at line " << line;
    }
    EXPECT_FALSE(std::getline(got, gotLine)) << "extra line " << line + 1 << ": " << gotLine;
    EXPECT_EQ(line, 13 * 60 + 1) << "a header and one row per minute";
    std::filesystem::remove(written);
}
