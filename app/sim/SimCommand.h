#pragma once
// The `sim` subcommand of the command line: the economy simulator.
#include "app/sim/SimOptions.h"

namespace CLI {
class App;
}

// Adds `sim` and its options to the command line; returns the subcommand.
CLI::App* AddSimCommand(CLI::App& cli, SimOptions& options);
// Runs the simulator; the exit code of the process.
int RunSimCommand(const SimOptions& options);
