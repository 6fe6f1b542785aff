/*
 * Declares the simulator's command-line options, which parsing writes into the caller's
 * SimOptions, and runs the simulation from them, holding the lock of the data directory if one was
 * named.
 */
#include "app/sim/SimCommand.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

#include "app/CliChecks.h"
#include "app/sim/Simulator.h"
#include "base/InstanceLock.h"
#include "base/Paths.h"

namespace {
// From 36 seconds to a year of play.
constexpr base::NumberArg kHours{0.01, 8760};
}  // namespace

// CLI11 keeps references to the fields of options, so that object must still exist when the
// command line is parsed.
CLI::App* AddSimCommand(CLI::App& cli, SimOptions& options) {
    CLI::App* sim = cli.add_subcommand(
        "sim", "Play the economy at thousands of times real speed, without a window");
    sim->add_option("--hours", options.hours, "Simulated hours")
        ->required()
        ->check(NumberCheck(kHours));
    sim->add_option("--strategy", options.strategy,
                    "greedy (an attentive player) or idle (nobody plays)")
        ->check(CLI::IsMember({"greedy", "idle"}));
    sim->add_option("--seed", options.seed, "Seed of every random draw")->check(SeedCheck());
    sim->add_option("--csv", options.csv, "Write one row per simulated minute to this file");
    sim->add_option("--data-dir", options.dataDir,
                    "Play on this data directory's store (default: in memory)");
    return sim;
}

int RunSimCommand(const SimOptions& options) {
    // A simulation on a data directory plays that folder's game: not while a game runs on it.
    std::unique_ptr<base::InstanceLock> lock;
    if (!options.dataDir.empty()) {
        base::Paths::EnsureDir(options.dataDir);
        std::string error;
        // The lock is declared outside this block so that the directory stays held until Run
        // returns. Without a data directory it stays null and nothing is locked.
        lock = base::InstanceLock::Acquire(options.dataDir, error);
        if (!lock) {
            std::cerr << error << "\n";
            return 3;
        }
    }
    Simulator sim(options);
    return sim.Run(std::cout, std::cerr);
}
