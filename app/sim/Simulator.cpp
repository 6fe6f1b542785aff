/*
 * Plays the economy by running the real managers in simulated time and timing how long each world
 * takes. Run boots them, then for each simulated second steps the clock and the factories, lets
 * the bot act and checks whether the world is complete. The bot reports back through two callbacks
 * that write to the last entry of worlds_, so Run must add the first record before the loop.
 * Record times are simulated seconds since the run began, while the managers are given Unix time
 * by base::Clock. The tables at the end are printed from the records and from the managers' final
 * state.
 */
#include "app/sim/Simulator.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "app/GameWiring.h"
#include "app/sim/EconomyStartup.h"
#include "app/sim/GreedyBot.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/NetFormat.h"
#include "base/NetParse.h"
#include "base/Paths.h"
#include "base/Random.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "economy/offline/OfflineMgr.h"
#include "engine/core/EngineReset.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Analytics.h"
#include "frame/AcNumMgr.h"
#include "progression/achievements/AchievementData.h"
#include "progression/achievements/AchievementInfo.h"
#include "progression/achievements/AchievementMgr.h"
#include "progression/managers/CEOMgr.h"
#include "progression/research/UpgradeMgr.h"

namespace {
// 2026-01-01 00:00:00 UTC, unless the data directory's game says otherwise.
constexpr double kStartClock = 1767225600.0;
// Has to agree with engine::Time::fixedDeltaTime(), since their product is how far the clock moves
// for one count of `second`: at 0.02 s a step, 50 steps make one second.
constexpr int kStepsPerSecond = 50;

std::string Clock(double seconds) {
    const int64_t s = static_cast<int64_t>(seconds);
    std::ostringstream o;
    o << s / 3600 << ':' << std::setw(2) << std::setfill('0') << (s / 60) % 60 << ':'
      << std::setw(2) << std::setfill('0') << s % 60;
    return o.str();
}

// The return value counts open floors in every world, while the two outputs cover the current
// world alone. With 12 floors open elsewhere and 3 of 20 open here, it returns 15 and sets inWorld
// to 3 and worldTotal to 20.
int UnlockedFloors(int& inWorld, int& worldTotal) {
    const FactoryMgr& m = FactoryMgr::Instance();
    int all = 0;
    inWorld = worldTotal = 0;
    for (const auto& f : m.factoryDic) {
        const bool here = m.IsThisWorld(f->factoryID);
        for (const auto& floor : f->floorDic) {
            const bool open = floor->Lv() > 0;
            all += open;
            if (here) {
                ++worldTotal;
                inWorld += open;
            }
        }
    }
    return all;
}

int HiredManagers() {
    int hired = 0;
    for (const CEOInfo* c : CEOMgr::Instance().infoList) hired += c->Lv() > 0;
    return hired;
}
}  // namespace

// The seed, clock and store are set before the tables and managers, so whatever those read while
// starting comes from this run's settings. On false the reason is already in `err`.
bool Simulator::Boot(std::ostream& err) {
    engine::ResetEngine();
    base::Log::Clear();
    // With echo off, log lines stay in memory; Run prints the errors among them at the end, and
    // the Clear above keeps older lines out of that count.
    base::Log::SetEcho(false);
    base::Random::Seed(options_.seed);
    base::Clock::SetManual(kStartClock);
    if (options_.dataDir.empty()) {
        engine::Prefs::Get().OpenInMemory();
    } else {
        base::Paths::SetDataDir(options_.dataDir);
        if (!base::Paths::EnsureDir(options_.dataDir)) {
            err << "Cannot create the data directory " << options_.dataDir << "\n";
            return false;
        }
        engine::Prefs::Get().Open(base::Paths::Join(options_.dataDir, "prefs.db"));
        engine::Analytics::Get().Open(options_.dataDir);
        // Carry on from the game's own time line: the sim starts where its last pause was.
        const std::string stamp = engine::Prefs::Get().GetString(OfflineMgr::OFFLINE_DATE_KEY, "0");
        int64_t last = 0;
        // The clock moves only forward from kStartClock: a missing, unreadable or earlier stamp
        // leaves it there. A stamp of 1767229200 starts the run one hour later.
        if (base::TryParseInt64(stamp, last) && last > kStartClock)
            base::Clock::SetManual(static_cast<double>(last));
    }
    if (!EconomyStartup::LoadTables()) {
        err << "The reference tables are missing (refdata/floor under " << base::Paths::AssetsDir()
            << ")\n";
        return false;
    }
    EconomyStartup::ApplyConfig();
    EconomyStartup::InitManagers();
    OfflineMgr::Instance().OnPause(false);  // the start of play
    return true;
}

// Needs a record in worlds_. Both waits must be taken before lastPurchase is overwritten. In a
// world begun at 600 with paid purchases at 630 and 700, firstPurchase is 30 and longestWait is
// 70. A free purchase ends a wait too, but does not set firstPurchase.
void Simulator::OnPurchase(double now, double cost) {
    WorldRecord& w = worlds_.back();
    if (w.firstPurchase < 0 && cost > 0) w.firstPurchase = now - w.start;
    w.longestWait = std::max(w.longestWait, now - w.lastPurchase);
    minuteLongestWait_ = std::max(minuteLongestWait_, now - w.lastPurchase);
    w.lastPurchase = now;
    ++w.purchases;
}

// The old record ends at the same second the new one starts, so the worlds' times join without a
// gap. Setting lastPurchase to `now` makes the first wait count from the world's start instead of
// from second 0.
void Simulator::OnNextWorld(double now, int toWorld) {
    worlds_.back().end = now;
    WorldRecord next;
    next.world = toWorld;
    next.start = now;
    next.lastPurchase = now;
    worlds_.push_back(next);
}

void Simulator::CheckFinished(double now) {
    WorldRecord& w = worlds_.back();
    // Keeps the first second at which the world was seen complete; later calls must not move it.
    if (w.finished >= 0) return;
    const FactoryMgr& m = FactoryMgr::Instance();
    for (const auto& f : m.factoryDic)
        if (m.IsThisWorld(f->factoryID) && !f->IsFinished()) return;
    w.finished = now;
}

// Reads the managers as they stand, so it has to run before the engine is reset. Two research rows
// at levels 3 and 0 print as "research levels 3 over 2 rows".
void Simulator::Summary(std::ostream& out) const {
    const int hired = HiredManagers();
    int ceoLevels = 0;
    for (const CEOInfo* c : CEOMgr::Instance().infoList) ceoLevels += c->Lv();
    int research = 0, researchRows = 0;
    for (const auto& [type, list] : UpgradeMgr::Instance().upgradeDic)
        for (const UpgradeInfo* u : list) {
            research += u->Lv();
            ++researchRows;
        }
    int claimed = 0, goals = 0;
    for (const auto& [world, info] : AchievementMgr::Instance().infoDic)
        for (const auto& goal : info->dataList) {
            ++goals;
            claimed += goal->State() == AchievementState::Complete;
        }
    out << "managers hired " << hired << "/" << CEOMgr::Instance().infoList.size() << " (levels "
        << ceoLevels << "), research levels " << research << " over " << researchRows
        << " rows, achievements claimed " << claimed << "/" << goals << ", diamonds "
        << CurrencyMgr::Instance().Diamond() << "\n";
}

// Returns 2 when booting fails or the CSV file cannot be opened, otherwise 0; errors logged during
// play are printed but do not change the result.
int Simulator::Run(std::ostream& out, std::ostream& err) {
    if (!Boot(err)) return 2;
    FactoryMgr& factories = FactoryMgr::Instance();
    const CurrencyMgr& cash = CurrencyMgr::Instance();
    const AcNumMgr& num = AcNumMgr::Instance();
    WorldRecord first;
    first.world = factories.CurWorldID();
    worlds_.push_back(first);

    std::ofstream csv;
    if (!options_.csv.empty()) {
        csv.open(options_.csv);
        if (!csv) {
            err << "Cannot write " << options_.csv << "\n";
            return 2;
        }
        // longest_wait: the longest time without a purchase (seconds) among the purchases of
        // this minute, 0 when none was made; a wait is counted in the minute it ends.
        csv << "minute,cash,income_per_second,pending,diamonds,floors_unlocked,world,purchases,"
               "managers_hired,longest_wait\n";
    }

    // Declared outside the loop because both callbacks capture it by reference and stamp their
    // events with its current value.
    int64_t second = 0;
    GreedyBot bot;
    // An exact match: with other text the bot is never ticked and the factories run without
    // purchases.
    const bool greedy = options_.strategy == "greedy";
    bot.onPurchase = [&](double cost) { OnPurchase(static_cast<double>(second), cost); };
    bot.onNextWorld = [&](int, int to) { OnNextWorld(static_cast<double>(second), to); };

    // Rounded to whole seconds, the unit of the loop: 0.0005 hours is 1.8 s and runs as 2.
    const int64_t totalSeconds = static_cast<int64_t>(std::llround(options_.hours * 3600.0));
    const float step = engine::Time::fixedDeltaTime();
    const auto wallStart = std::chrono::steady_clock::now();
    out << "brightmill sim: " << options_.hours << " h, strategy " << options_.strategy << ", seed "
        << options_.seed << ", world " << factories.CurWorldID() << "\n";
    // Counting from 1 makes `second` the number of seconds completed once the inner steps are
    // done, so the row written at 60 is minute 1.
    for (second = 1; second <= totalSeconds; ++second) {
        for (int i = 0; i < kStepsPerSecond; ++i) {
            base::Clock::Advance(step);
            factories.m_Update();
        }
        if (greedy) bot.Tick(second);
        // Checked after the bot's turn, so a world whose last floor the bot has just opened is
        // finished in this same second.
        CheckFinished(static_cast<double>(second));
        if (csv && second % 60 == 0) {
            int inWorld = 0, worldTotal = 0;
            const int floors = UnlockedFloors(inWorld, worldTotal);
            csv << second / 60 << ',' << base::FormatNumber(cash.Gold(), "R") << ','
                << base::FormatNumber(factories.secondIncome, "R") << ',';
            // Sums Coin() over all of factoryDic, not just the factories of the current world.
            double pending = 0;
            for (const auto& f : factories.factoryDic) pending += f->Coin();
            csv << base::FormatNumber(pending, "R") << ',' << cash.Diamond() << ',' << floors << ','
                << factories.CurWorldID() << ',' << bot.purchases() << ',' << HiredManagers() << ','
                << minuteLongestWait_ << '\n';
            minuteLongestWait_ = 0;
        }
        if (second % 3600 == 0) {
            int inWorld = 0, worldTotal = 0;
            UnlockedFloors(inWorld, worldTotal);
            out << "hour " << std::setw(3) << second / 3600 << "  cash " << std::setw(8)
                << num.ACNum(cash.Gold()) << "  income " << std::setw(8)
                << num.ACNum(factories.secondIncome) << "/s  floors " << std::setw(2) << inWorld
                << "/" << worldTotal << "  world " << factories.CurWorldID() << "\n";
        }
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double simulated = static_cast<double>(totalSeconds);

    out << "\nworld   time      first paid buy  longest wait  purchases\n";
    for (const WorldRecord& w : worlds_) {
        // The last world has no portal: it is done when its last floor opens.
        const bool done = w.end >= 0 || w.finished >= 0;
        // A world that was left ends at `end`, a completed last world at `finished`, and an open
        // one at the end of the run. One started at 3600 and still open after 7200 s shows
        // 1:00:00+.
        const double took = (w.end >= 0 ? w.end : done ? w.finished : simulated) - w.start;
        // For an open world the stretch since its last purchase counts as well: with a longestWait
        // of 300, a last purchase at 5000 and a run of 7200 s, the wait is 2200 s, shown as
        // 0:36:40.
        const double wait = std::max(w.longestWait, done ? 0.0 : simulated - w.lastPurchase);
        // (the wait after the last floor of the last world opened does not count)
        out << w.world << "     " << std::setw(9) << Clock(took) << (done ? " " : "+") << "  "
            << std::setw(14) << (w.firstPurchase < 0 ? std::string("-") : Clock(w.firstPurchase))
            << "  " << std::setw(12) << Clock(wait) << "  " << w.purchases
            << (done ? "" : "  (not finished)") << "\n";
    }
    Summary(out);
    out << std::fixed << std::setprecision(2) << "simulated " << Clock(simulated) << " in " << wall
        << " s: real-time factor " << std::setprecision(0) << (wall > 0 ? simulated / wall : 0.0)
        << "\n";
    int errorLines = 0;
    // The count goes up for each error line, but only the first five are printed: eight errors
    // give five lines and then the total.
    for (const base::LogLine& l : base::Log::Lines())
        if (l.level == base::LogLevel::Error && ++errorLines <= 5) err << "log: " << l.text << "\n";
    if (errorLines > 5) err << "log: " << errorLines << " error lines in all\n";

    // Leave the store as a player would (focus lost) when it is a real data directory: the
    // game's own save steps, so that the real game opens every count where the run left it.
    if (!options_.dataDir.empty()) {
        // The pause is recorded before the save steps run, and both come before the reset below,
        // while the managers still hold the run's state.
        OfflineMgr::Instance().OnPause(true);
        GameWiring::Run(FocusLossSaveSteps());
    }
    engine::ResetEngine();
    return 0;
}
