/*
 * Counts each pulse and writes it to the log; the count is one static shared by the callers until
 * Reset zeroes it.
 */
#include "engine/services/Haptics.h"

#include "base/Log.h"

namespace engine {
namespace {
size_t& Count() {
    static size_t n = 0;
    return n;
}
}  // namespace

void Haptics::Pulse(HapticKind kind) {
    ++Count();
    base::Log::Info(kind == HapticKind::Light ? "Haptic pulse: light" : "Haptic pulse: medium");
}
size_t Haptics::pulseCount() { return Count(); }
void Haptics::Reset() { Count() = 0; }

}  // namespace engine
