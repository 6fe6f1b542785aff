// Numbers from outside the game (command-line options, driver arguments) are refused with a
// message saying what was expected, before anything runs on them: no NaN clock stored as a
// date, no frame count that overflows, no wait that never ends.
#include <sstream>

#include "app/GameApp.h"
#include "app/ScriptDriver.h"
#include "support/GameProcessTest.h"
#include "support/GameTest.h"

namespace {

using OutsideNumbersTest = GameProcessTest;

// Runs the game as a separate process for each bad option. A case passes when the process ends
// with a failure code, without crashing, and prints the expected refusal.
TEST_F(OutsideNumbersTest, CommandLineNumbersOutOfRangeAreRefusedWithWhatWasExpected) {
    // The message ends with the value as it was typed, so the cases add it themselves: "--clock
    // 1e30" must give "... found 1e30".
    const std::string clock = "expected a number from 0 to 253402300799, found ";
    const std::string seed = "expected a whole number from 0 to 18446744073709551615, found ";
    const std::string hours = "expected a number from 0.01 to 8760, found ";
    // This refusal does not repeat the value, so one text serves for a size too small, a size too
    // large and a size with letters after it.
    const std::string window = "--window: expected WxH, each a whole number from 100 to 16384";
    struct Case {
        std::string args;
        std::string refusal;
    } cases[] = {
        {"--clock nan", "--clock: " + clock + "nan"},
        {"--clock inf", "--clock: " + clock + "inf"},
        {"--clock 1e30", "--clock: " + clock + "1e30"},
        {"--clock -5", "--clock: " + clock + "-5"},
        {"--seed -1", "--seed: " + seed + "-1"},
        {"--seed 1e30", "--seed: " + seed + "1e30"},
        {"--seed 18446744073709551616", "--seed: " + seed + "18446744073709551616"},
        {"--window 5x5", window},
        {"--window 99999999999x100", window},
        {"--window 540x960abc", window},
        {"sim --hours nan", "--hours: " + hours + "nan"},
        {"sim --hours 0", "--hours: " + hours + "0"},
        {"sim --hours 1e9", "--hours: " + hours + "1e9"},
        {"sim --hours 1 --seed -3", "--seed: " + seed + "-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // A script that would run, so that only the refused option can stop it.
        std::ofstream(dir_ / "quit.bms") << "quit\n";
        // rfind with position 0 matches at the start of the text alone, so it asks whether the
        // arguments begin with "sim". Those cases get no --script; the others get the quit script.
        const Run run = Game(c.args + " --data-dir '" + (dir_ / "data").string() + "'" +
                             (c.args.rfind("sim", 0) == 0 ? "" : " --script '" + (dir_ / "quit.bms").string() + "'"));
        EXPECT_FALSE(run.crashed);
        EXPECT_NE(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find(c.refusal), std::string::npos) << run.output;
        // A script that runs to its end prints "ok", so its absence shows that the option was
        // refused before the script was played.
        EXPECT_EQ(run.output.find("\nok"), std::string::npos) << "nothing ran: " << run.output;
    }
    // The edges themselves are taken.
    const Run edge = Game("--clock 0 --seed 18446744073709551615 --data-dir '" + (dir_ / "data").string() +
                          "' --script '" + (dir_ / "quit.bms").string() + "'");
    // Uses the quit script left by the loop. Both ends of the seed and clock ranges must be
    // inclusive where tried: clock 0 and the largest seed, one below the refused
    // 18446744073709551616.
    EXPECT_EQ(edge.exitCode, 0) << edge.output;
}

using DriverNumbersTest = GameTest;

// Runs one bad line at a time through the driver inside the test process. The refusal must name
// the kind of value, the range and what was found.
TEST_F(DriverNumbersTest, ScriptNumbersOutOfRangeFailTheLineWithWhatWasExpected) {
    struct Case {
        const char* line;
        const char* refusal;
    } cases[] = {
        {"frames 1e20", "not a frame count: expected a whole number from 0 to 36288000, found 1e20"},
        {"frames 2.5", "not a frame count: expected a whole number from 0 to 36288000, found 2.5"},
        {"frames -1", "not a frame count: expected a whole number from 0 to 36288000, found -1"},
        {"wait 1e308", "not a number of seconds: expected a number from 0 to 604800, found 1e308"},
        {"wait nan", "not a number of seconds: expected a number from 0 to 604800, found nan"},
        {"wait Infinity", "not a number of seconds: expected a number from 0 to 604800, found Infinity"},
        {"until-window MainWindow 1e9", "not a number of seconds: expected a number from 0 to 3600, found 1e9"},
        {"clock = nan", "not a Unix time: expected a number from 0 to 253402300799, found nan"},
        {"clock = 1e30", "not a Unix time: expected a number from 0 to 253402300799, found 1e30"},
        {"clock +inf", "not a number of seconds: expected a number from 0 to 253402300799, found inf"},
        {"clock +253402300799", "the clock would leave its range: a number from 0 to 253402300799"},
        {"clock -1767225601", "the clock would leave its range: a number from 0 to 253402300799"},
        {"drag 0 0 1e30 0", "not a point: expected a number from -100000 to 100000, found 1e30"},
        {"drag nan 0 10 10", "not a point: expected a number from -100000 to 100000, found nan"},
        {"drag 0 0 10 10 1e9", "not a duration: expected a number from 0 to 60, found 1e9"},
        {"click-at 540 inf", "not a point: expected a number from -100000 to 100000, found inf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A new app and driver for each case, so no state of theirs carries over from one refused
        // line to the next.
        GameApp app{GameOptions{}};
        std::ostringstream out;
        std::istringstream in(std::string(c.line) + "\n");
        ScriptDriver driver(app, out);
        // Run gives 1 when a line fails.
        EXPECT_EQ(driver.Run(in), 1);
        EXPECT_EQ(out.str(), std::string("FAIL line 1: ") + c.line + ": " + c.refusal + "\n");
        // Matters most for the clock lines. Some amounts are valid by themselves but not once
        // added: 1767225600 + 253402300799 is above the upper limit, and 1767225600 - 1767225601
        // is -1. The sum has to be checked before the clock is set.
        EXPECT_DOUBLE_EQ(base::Clock::Now(), 1767225600.0) << "the clock did not move";
    }
}

}  // namespace
