/*
 * Checks the key-value store against real files: values keep their kind and content across a
 * reopen, a file that is no database is set aside, and a writer killed at random moments loses
 * nothing it was told had been written. Tests work in their own temporary directory and remove it
 * at the end. The kill test forks a child that writes and reports progress over a pipe, while the
 * parent keeps a model of what the store must hold.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "base/Log.h"
#include "engine/prefs/Prefs.h"

namespace fs = std::filesystem;
using engine::Prefs;

namespace {
fs::path TempDir(const std::string& name) {
    fs::path d = fs::temp_directory_path() / ("brightmill-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}
}  // namespace

TEST(Prefs, KindsAreKeptApartAndValuesSurviveReopen) {
    base::Log::SetEcho(false);
    const fs::path dir = TempDir("kinds");
    const std::string file = (dir / "prefs.db").string();
    {
        Prefs p;
        ASSERT_TRUE(p.Open(file));
        p.SetInt("i", 7);
        p.SetFloat("f", 0.1f);
        p.SetString("s", "1e40 and 现金不多");
        EXPECT_EQ(p.GetFloat("i", -1.0f), -1.0f) << "an int key read as a float gives the default";
        EXPECT_EQ(p.GetInt("f", -1), -1);
        EXPECT_EQ(p.GetString("i", "d"), "d");
        p.SetInt("s2", 1);
        p.DeleteKey("s2");
    }
    Prefs q;
    ASSERT_TRUE(q.Open(file));
    EXPECT_EQ(q.GetInt("i"), 7);
    // Compared with exact equality, because 0.1f has no exact binary form and a trip through
    // rounded decimal text could change it.
    EXPECT_EQ(q.GetFloat("f"), 0.1f) << "floats keep their exact bits";
    EXPECT_EQ(q.GetString("s"), "1e40 and 现金不多");
    EXPECT_FALSE(q.HasKey("s2"));
    EXPECT_EQ(q.KindOf("f"), Prefs::Kind::Float);
    fs::remove_all(dir);
}

TEST(Prefs, ForeignFileIsMovedAsideNeverOverwritten) {
    base::Log::SetEcho(false);
    base::Log::Clear();
    const fs::path dir = TempDir("corrupt");
    const fs::path file = dir / "prefs.db";
    {
        std::ofstream out(file, std::ios::binary);
        out << "this is not a database, but somebody's precious notes\n";
    }
    Prefs p;
    EXPECT_TRUE(p.Open(file.string()));
    p.SetInt("fresh", 1);
    bool found = false;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        // Accepts the renamed main file only; a write-ahead log set aside with the same prefix
        // would hold different content.
        if (name.rfind("prefs.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos) {
            std::ifstream in(e.path());
            std::string line;
            std::getline(in, line);
            EXPECT_EQ(line, "this is not a database, but somebody's precious notes");
            found = true;
        }
    }
    EXPECT_TRUE(found) << "the old file is kept under a new name";
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Error, "could not be read"));
    fs::remove_all(dir);
}

// A writer process is killed in the middle of a burst of writes, many times over; after each
// kill the reopened store holds every value whose write had returned, and nothing torn.
namespace {
// Cycles through 40 keys, so later writes overwrite earlier ones: write 85 goes to key5, as did
// writes 5 and 45.
std::string KeyOf(long long i) { return "key" + std::to_string(i % 40); }
// Each write number gives its own text of varying length, so stale and half-written values can be
// told apart: write 27 is 127 times the letter b followed by 27.
std::string ValueOf(long long i) {
    return std::string(100 + i % 300, static_cast<char>('a' + i % 26)) + std::to_string(i);
}
}  // namespace

TEST(Prefs, KilledWriterLosesNothingThatWasWritten) {
    base::Log::SetEcho(false);
    const fs::path dir = TempDir("kill");
    const std::string file = (dir / "prefs.db").string();
    std::mt19937 rng(1234);
    std::map<std::string, std::string> expected;
    long long next = 0;  // first write of the coming round
    for (int round = 0; round < 25; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            Prefs p;
            p.Open(file);
            for (long long i = next;; ++i) {
                p.SetString(KeyOf(i), ValueOf(i));
                // The number goes out only after SetString returned, so what the parent reads
                // never runs ahead of the store. A write this small to a pipe is atomic, so the
                // kill cannot leave half a number.
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(1);  // acknowledged after it returned
            }
        }
        // The parent must drop its own write end, or the read loop below would never see end of
        // file once the child is dead.
        close(fds[1]);
        // Waits between 2 and about 22 milliseconds, so the kill lands at a different point of the
        // burst from round to round.
        usleep(2000 + rng() % 20000);
        kill(pid, SIGKILL);
        // Starting at next - 1 covers a round killed before its first report: no write is then
        // taken as acknowledged, and the one in flight is next itself.
        long long acked = next - 1, got = 0;
        while (read(fds[0], &got, sizeof got) == sizeof got) acked = got;
        close(fds[0]);
        waitpid(pid, nullptr, 0);
        for (long long i = next; i <= acked; ++i) expected[KeyOf(i)] = ValueOf(i);

        // Only write acked + 1 can have been in flight: it either landed whole or not at all.
        const long long inFlight = acked + 1;
        Prefs check;
        ASSERT_TRUE(check.Open(file)) << "round " << round;
        bool inFlightLanded = false;
        for (const auto& [key, value] : expected) {
            const std::string stored = check.GetString(key, "<missing>");
            if (stored == value) continue;
            const bool landed = key == KeyOf(inFlight) && stored == ValueOf(inFlight);
            EXPECT_TRUE(landed) << "round " << round << ": " << key << " lost or torn";
            inFlightLanded = inFlightLanded || landed;
        }
        // The loop above visits only keys already in the model. Early on, the write in flight may
        // be the first for its key, so it has to be looked up separately.
        if (!expected.count(KeyOf(inFlight)) && check.GetString(KeyOf(inFlight), "") == ValueOf(inFlight))
            inFlightLanded = true;
        if (inFlightLanded) expected[KeyOf(inFlight)] = ValueOf(inFlight);
        // A write that landed is added to the model and skipped; one that did not is tried again
        // as the first write of the next round. Either way the model matches the disk before the
        // next fork.
        next = inFlightLanded ? inFlight + 1 : inFlight;
    }
    EXPECT_GT(next, 100) << "the writer got through enough writes for the test to mean something";
    fs::remove_all(dir);
}
