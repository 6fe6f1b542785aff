#pragma once
// A length of time in 100-nanosecond ticks, shaped like .NET's TimeSpan, for the countdown
// texts of build timers ("1:05:09").
#include <cstdint>
#include <string>

namespace base {

class TimeSpan {
  public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerMinute = kTicksPerSecond * 60;
    static constexpr int64_t kTicksPerHour = kTicksPerMinute * 60;
    static constexpr int64_t kTicksPerDay = kTicksPerHour * 24;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    // Whole ticks, truncated toward zero (as .NET Core does). NaN gives zero and lengths
    // beyond the tick range saturate, where .NET would throw.
    static TimeSpan FromSeconds(double seconds);

    constexpr int64_t Ticks() const { return ticks_; }
    // Components, each carrying the sign of the span (as .NET's Days, Hours...).
    constexpr int Days() const { return static_cast<int>(ticks_ / kTicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
    double TotalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
    double TotalHours() const { return static_cast<double>(ticks_) / kTicksPerHour; }

    // The whole hours (Days × 24 + Hours, no leading zero), ":", then the span formatted
    // "mm\:ss" (two-digit minutes and seconds, no sign): 3909 s -> "1:05:09", 59 s ->
    // "0:00:59", 100 h -> "100:00:00".
    std::string HoursMinutesSecondsText() const;

    friend constexpr bool operator==(TimeSpan a, TimeSpan b) = default;

  private:
    int64_t ticks_ = 0;
};

}  // namespace base
