#pragma once
// Haptic pulses. Phones vibrate; on the desktop a pulse is a log line (and a count that
// tests can read).
#include <cstddef>

namespace engine {

enum class HapticKind { Light = 0, Medium = 1 };

class Haptics {
public:
    static void Pulse(HapticKind kind);
    static size_t pulseCount();
    static void Reset();
};

}  // namespace engine
