#pragma once
// Calendar dates as the "en-US" culture writes them.
#include <cstdint>
#include <string>

namespace base {

// The short date "M/d/yyyy" (month and day without leading zeros) of a Unix time, in the
// local time zone as base::Clock reports it: "3/7/2024".
std::string ShortDateText(int64_t unixSeconds);
// The same at a given offset from UTC in seconds (east positive).
std::string ShortDateText(int64_t unixSeconds, int64_t offsetSeconds);

}  // namespace base
