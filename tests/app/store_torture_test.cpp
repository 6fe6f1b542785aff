// The store under random play: the real game plays a random script on one data directory
// and is killed (SIGKILL) at a random moment, again and again. After every kill the store
// on disk, read by SQLite itself, holds exactly the values of every transaction whose
// commit had returned, plus all or none of the one in flight; nothing was taken for damage.
// The game records its transactions in a commit log (--commit-log).
//
// BRIGHTMILL_TORTURE_SECONDS (default 40) and BRIGHTMILL_TORTURE_ROUNDS (kills) set how
// long it runs, whichever ends first; 0 is no limit. `make torture` runs it long.
// BRIGHTMILL_TORTURE_SEED picks the random play.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "app/CommitLog.h"
#include "support/GameProcess.h"

namespace fs = std::filesystem;

namespace {

// key -> (kind, value text as the commit log writes it)
using Model = std::map<std::string, std::pair<int, std::string>>;

double EnvNumber(const char* name, double fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atof(v) : fallback;
}

std::string Unhex(const std::string& hex) {
    if (hex == "-") return {};
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

struct Transaction {
    enum class End { Committed, Refused, Open } end = End::Open;
    std::vector<std::string> changes;  // the log's change lines
};

void Apply(const Transaction& t, Model& m) {
    for (const std::string& line : t.changes) {
        std::istringstream in(line);
        std::string op, key, value;
        int kind = 0;
        in >> op;
        if (op == "X") {
            m.clear();
        } else if (op == "D") {
            in >> key;
            m.erase(Unhex(key));
        } else {
            in >> key >> kind >> value;
            m[Unhex(key)] = {kind, Unhex(value)};
        }
    }
}

// The transactions of one run's log. A block cut short by the kill never began to commit.
std::vector<Transaction> ParseLog(const std::string& text) {
    std::vector<Transaction> out;
    std::istringstream in(text);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    if (!text.empty() && text.back() != '\n' && !lines.empty()) lines.pop_back();  // a torn last line
    for (size_t i = 0; i < lines.size();) {
        if (lines[i].rfind("P ", 0) != 0) {
            ADD_FAILURE() << "commit log out of step at line " << i << ": " << lines[i];
            break;
        }
        const size_t n = std::stoul(lines[i].substr(2));
        if (i + 1 + n > lines.size()) break;
        Transaction t;
        t.changes.assign(lines.begin() + static_cast<long>(i + 1), lines.begin() + static_cast<long>(i + 1 + n));
        i += 1 + n;
        if (i < lines.size()) {
            t.end = lines[i] == "C" ? Transaction::End::Committed : Transaction::End::Refused;
            ++i;
        }
        out.push_back(std::move(t));
    }
    return out;
}

// The store as SQLite reads it (read-only: the files stay as the killed game left them).
Model ReadStore(const fs::path& file) {
    Model m;
    if (!fs::exists(file)) return m;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db);
        sqlite3_close(db);
        return m;
    }
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key,kind,ival,fval,sval FROM prefs", -1, &q, nullptr) == SQLITE_OK) {
        int rc;
        while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
            engine::StoredValue v;
            v.kind = static_cast<engine::PrefKind>(sqlite3_column_int(q, 1));
            v.i = sqlite3_column_int(q, 2);
            v.f = static_cast<float>(sqlite3_column_double(q, 3));
            if (const auto* s = reinterpret_cast<const char*>(sqlite3_column_text(q, 4))) v.s = s;
            m[reinterpret_cast<const char*>(sqlite3_column_text(q, 0))] = {static_cast<int>(v.kind),
                                                                             CommitLog::ValueText(v)};
        }
        EXPECT_EQ(rc, SQLITE_DONE) << sqlite3_errmsg(db);
    }  // no table yet: the game was killed before its store was made
    sqlite3_finalize(q);
    sqlite3_close(db);
    return m;
}

std::string Difference(const Model& expected, const Model& found) {
    std::ostringstream out;
    int shown = 0;
    for (const auto& [key, v] : expected) {
        auto it = found.find(key);
        if (it == found.end() || it->second != v) {
            out << "  " << key << ": wrote \"" << v.second << "\", found "
                << (it == found.end() ? "nothing" : "\"" + it->second.second + "\"") << "\n";
            if (++shown == 5) return out.str();
        }
    }
    for (const auto& [key, v] : found)
        if (!expected.count(key) && shown++ < 5) out << "  " << key << ": never written, found \"" << v.second << "\"\n";
    return out.str();
}

// Random real play through the game's own controls, long enough to outlast the kill.
std::string RandomPlay(std::mt19937& rng) {
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::ostringstream s;
    s << "wait " << 1 + pick(4) << "\n";
    for (int i = 0; i < 600; ++i) {
        switch (pick(14)) {
            case 0: s << "try floor-unlock " << 1 + pick(2) << "\n"; break;
            case 1: s << "try tap NewItemWindow/Root/btnOK\n"; break;
            case 2:
            case 3: s << "try tap MainWindow/Root/BG/Buttons/BtnCollect\n"; break;
            case 4:
            case 5: s << "try floor-upgrade " << 1 + pick(10) << "\n"; break;
            case 6: s << "try floor-tap " << 1 + pick(10) << "\n"; break;
            case 7: s << "try tap OfflineWindow/Root/BG/btnClose\n"; break;
            case 8: s << "key Escape\n"; break;
            case 9: s << "focus lost\nclock +" << 60 + pick(7200) << "\nfocus gained\n"; break;
            case 10: s << "frames " << 1 + pick(30) << "\n"; break;
            case 11: s << (pick(8) == 0 ? "restart\n" : "wait 0.5\n"); break;
            default: s << "wait " << 0.1 * (1 + pick(30)) << "\n"; break;
        }
    }
    return s.str();
}

TEST(StoreTorture, KillsAtRandomMomentsOfPlayLoseNothingThatWasWritten) {
    const int maxRounds = static_cast<int>(EnvNumber("BRIGHTMILL_TORTURE_ROUNDS", 0));
    double seconds = EnvNumber("BRIGHTMILL_TORTURE_SECONDS", 40);
    if (seconds <= 0) seconds = maxRounds > 0 ? 1e9 : 40;
    const unsigned seed = static_cast<unsigned>(EnvNumber("BRIGHTMILL_TORTURE_SEED", 20260101));
    std::mt19937 rng(seed);
    const fs::path dir = fs::temp_directory_path() / ("brightmill-torture-" + std::to_string(getpid()));
    const fs::path data = dir / "data";
    fs::remove_all(dir);
    fs::create_directories(data);

    Model confirmed;
    long long committed = 0, inFlightLanded = 0;
    int rounds = 0;
    double clock = 1767225600;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end && (maxRounds <= 0 || rounds < maxRounds)) {
        SCOPED_TRACE("round " + std::to_string(rounds) + " (seed " + std::to_string(seed) + ")");
        const fs::path script = dir / "play.bms", log = dir / "commits.log";
        std::ofstream(script) << RandomPlay(rng);
        fs::remove(log);
        std::ostringstream clockText;
        clockText.precision(12);
        clockText << clock;
        {
            GameProcess game({"--headless", "--data-dir", data.string(), "--clock", clockText.str(), "--seed",
                              std::to_string(rng() % 1000), "--script", script.string(), "--commit-log", log.string()},
                             (dir / "game.out").string(), (dir / "game.err").string());
            ASSERT_TRUE(game.started());
            game.CloseInput();
            // Now and then during the start-up (the store's open), mostly during play.
            const int ms = rng() % 5 == 0 ? static_cast<int>(rng() % 150) : 150 + static_cast<int>(rng() % 2500);
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            game.Kill();
        }
        clock += 600 + rng() % 7200;

        std::ifstream in(log);
        const std::vector<Transaction> transactions = ParseLog(std::string(std::istreambuf_iterator<char>(in), {}));
        std::optional<Transaction> inFlight;
        for (const Transaction& t : transactions) {
            if (t.end == Transaction::End::Committed) {
                Apply(t, confirmed);
                ++committed;
            } else if (t.end == Transaction::End::Open) {
                inFlight = t;
            } else {
                ADD_FAILURE() << "the store refused a write on a healthy disk";
            }
        }
        const Model found = ReadStore(data / "prefs.db");
        if (found != confirmed) {
            Model landed = confirmed;
            if (inFlight) Apply(*inFlight, landed);
            ASSERT_TRUE(inFlight && found == landed)
                << "after " << committed << " committed transactions the store differs from what was written:\n"
                << Difference(confirmed, found);
            confirmed = landed;
            ++inFlightLanded;
        }
        for (const auto& e : fs::directory_iterator(data))
            ASSERT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << "a store taken for damage";
        ++rounds;
    }
    std::ifstream gameLog(data / "brightmill.log");
    const std::string logText(std::istreambuf_iterator<char>(gameLog), {});
    EXPECT_EQ(logText.find("could not be read"), std::string::npos);
    EXPECT_EQ(logText.find("cannot be written"), std::string::npos);
    EXPECT_GT(committed, 50) << "the game wrote enough for the torture to mean something";
    std::cout << "[ torture  ] " << rounds << " kills, " << committed << " committed transactions checked, "
              << inFlightLanded << " in flight at the kill and landed whole\n";
    fs::remove_all(dir);
}

}  // namespace
