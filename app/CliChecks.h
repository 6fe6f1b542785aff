#pragma once
// Checks of command-line numbers for CLI11: a value from outside the game is refused with
// a message saying what was expected (and CLI11's non-zero exit) instead of being taken as
// NaN, an infinity, a wrapped negative seed or a number no run can use.
//
//   cli.add_option("--clock", clock)->check(NumberCheck(kClock));
#include <CLI/CLI.hpp>

#include "base/NumberArg.h"

CLI::Validator NumberCheck(base::NumberArg limits);
CLI::Validator SeedCheck();
