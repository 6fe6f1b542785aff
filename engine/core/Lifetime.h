#pragma once
// Process-wide objects register how to tear themselves down, so that a test (and only a
// test) can destroy the whole game and start again from nothing. Teardown runs in reverse
// registration order.
#include <functional>

namespace engine {

class Lifetime {
public:
    static void AtTeardown(std::function<void()> teardown);
    static void TearDownAll();
};

}  // namespace engine
