/*
 * Serves the time from the system or from a manual value kept in one shared state, which the
 * setters switch between.
 */
#include "base/Clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace base {
namespace {
struct ClockState {
    bool manual = false;
    double manualNow = 0.0;
};
ClockState& State() {
    static ClockState s;
    return s;
}
}  // namespace

double Clock::Now() {
    const ClockState& s = State();
    if (s.manual) return s.manualNow;
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void Clock::SetManual(double unixSeconds) {
    // Read before the switch to manual, so that NaN freezes the clock at the time it was showing.
    const double current = State().manual ? State().manualNow : Now();
    State().manual = true;
    State().manualNow = std::isnan(unixSeconds) ? current
                                                : std::clamp(unixSeconds, 0.0, kLatestUnixSeconds);
}

// Also switches a system clock to manual. The limits still hold: moving back 10 from 4 gives 0.
void Clock::Advance(double seconds) {
    SetManual(Now() + seconds);
}

void Clock::UseSystem() { State().manual = false; }
bool Clock::IsManual() { return State().manual; }

int64_t Clock::LocalOffsetSeconds(int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
}

}  // namespace base
