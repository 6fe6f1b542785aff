/*
 * Holds one process-wide flag, off until set.
 */
#include "frame/DevShortcuts.h"

#include "engine/core/Lifetime.h"

namespace {
bool& Flag() {
    static bool enabled = false;
    return enabled;
}
}  // namespace

bool DevShortcuts::Enabled() { return Flag(); }

void DevShortcuts::SetEnabled(bool enabled) {
    // Turning on what is already on registers no second teardown step.
    if (enabled && !Flag()) engine::Lifetime::AtTeardown([] { Flag() = false; });
    Flag() = enabled;
}
