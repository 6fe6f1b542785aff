#pragma once
// Options of `brightmill sim`.
#include <cstdint>
#include <string>

struct SimOptions {
    double hours = 24.0;
    std::string strategy = "greedy";  // greedy | idle
    uint64_t seed = 1;
    std::string csv;      // one row per simulated minute
    std::string dataDir;  // empty: an in-memory store
};
