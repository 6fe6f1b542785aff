// Number parsing on any text: what parses writes back as a text that parses to the same
// value, a number from outside is only ever taken within its range, and a seed is digits.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "base/NetFormat.h"
#include "base/NetParse.h"
#include "base/NumberArg.h"

// Each parser gets the same bytes and is checked on its own; a text it refuses skips that check.
// The return value is 0 throughout, because a failed promise ends the process inside Require.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    int32_t i32 = 0;
    if (base::TryParseInt(text, i32)) {
        int32_t again = 0;
        fuzz::Require(base::TryParseInt(std::to_string(i32), again) && again == i32, "int round trip");
    }
    int64_t i64 = 0;
    if (base::TryParseInt64(text, i64)) {
        int64_t again = 0;
        fuzz::Require(base::TryParseInt64(std::to_string(i64), again) && again == i64, "long round trip");
    }
    double d = 0;
    // NaN never equals itself, so comparing it after the round trip would fail; infinities are
    // left out as well.
    if (base::TryParseDouble(text, d) && std::isfinite(d)) {
        double again = 0;
        fuzz::Require(base::TryParseDouble(base::FormatNumber(d, "R"), again) && again == d,
                      "double round trip through its R text");
    }
    float f = 0;
    if (base::TryParseFloat(text, f) && std::isfinite(f)) {
        float again = 0;
        fuzz::Require(base::TryParseFloat(base::FormatNumber(f, "R"), again) && again == f,
                      "float round trip through its R text");
    }
    // No promise about the value is checked here; the call only has to come back.
    bool b = false;
    base::TryParseBool(text, b);

    for (const base::NumberArg& limits :
         {base::NumberArg{0, 36'288'000, true}, base::NumberArg{-100'000, 100'000},
          base::NumberArg{0, 253402300799.0}}) {
        if (const auto v = limits.Parse(text)) {
            fuzz::Require(std::isfinite(*v) && *v >= limits.min && *v <= limits.max, "within range");
            fuzz::Require(!limits.whole || *v == std::floor(*v), "whole when asked");
        }
    }
    // Leading zeros go before the comparison because to_string writes none: "007" gives seed 7 and
    // digits "7", while "000" has no other digit and is compared as "0". A sign or a space in an
    // accepted text would fail here.
    if (const auto seed = base::NumberArg::ParseSeed(text)) {
        const size_t first = text.find_first_not_of('0');
        const std::string_view digits = first == std::string_view::npos ? "0" : text.substr(first);
        fuzz::Require(std::to_string(*seed) == digits, "a seed is its digits");
    }
    base::Log::Clear();
    return 0;
}
