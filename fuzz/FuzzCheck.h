#pragma once
// What the harnesses share: a broken promise stops the run the way a crash does (libFuzzer
// keeps the input that caused it), and the game's log stays quiet and small.
#include <cstdio>
#include <cstdlib>

#include "base/Log.h"

namespace fuzz {

// Aborts with `what` when `ok` is false.
inline void Require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

// Once per process: no log echo on standard error.
inline void Quiet() {
    static const bool done = [] {
        base::Log::SetEcho(false);
        return true;
    }();
    (void)done;
}

}  // namespace fuzz
