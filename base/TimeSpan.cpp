#include "base/TimeSpan.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace base {

TimeSpan TimeSpan::FromSeconds(double seconds) {
    if (std::isnan(seconds)) return TimeSpan();
    const double ticks = std::trunc(seconds * static_cast<double>(kTicksPerSecond));
    // 2^63 as a double; anything at or beyond it is out of range.
    constexpr double kLimit = 9223372036854775808.0;
    if (ticks >= kLimit) return TimeSpan(std::numeric_limits<int64_t>::max());
    if (ticks < -kLimit) return TimeSpan(std::numeric_limits<int64_t>::min());
    return TimeSpan(static_cast<int64_t>(ticks));
}

std::string TimeSpan::HoursMinutesSecondsText() const {
    const int64_t hours = static_cast<int64_t>(Days()) * 24 + Hours();
    // The custom "mm" and "ss" parts print magnitudes; the sign only shows in the hours.
    const int minutes = std::abs(Minutes());
    const int secs = std::abs(Seconds());
    std::string out = std::to_string(hours);
    out += ':';
    out += static_cast<char>('0' + minutes / 10);
    out += static_cast<char>('0' + minutes % 10);
    out += ':';
    out += static_cast<char>('0' + secs / 10);
    out += static_cast<char>('0' + secs % 10);
    return out;
}

}  // namespace base
