#pragma once
// A number given to the game from outside (a command-line option, a driver script
// argument) and the range it must lie in. Text is read the way the game reads numbers
// (NetParse, en-US); NaN, infinities, values outside the range and, for whole numbers,
// fractions are refused with a message that says what was expected:
//
//   constexpr base::NumberArg kFrames{0, 1e7, true};
//   if (auto n = kFrames.Parse(text)) Run(*n); else return kFrames.Refusal(text);
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace base {

class NumberArg {
  public:
    constexpr NumberArg(double minimum, double maximum, bool wholeOnly = false)
        : min(minimum), max(maximum), whole(wholeOnly) {}

    // The value, when `text` is a finite number within [min, max] (and whole if asked).
    std::optional<double> Parse(std::string_view text) const;
    // "a whole number from 0 to 10000000"
    std::string Expected() const;
    // "expected a whole number from 0 to 10000000, found 1e20"
    std::string Refusal(std::string_view found) const;

    // A random seed: 0 to 2^64 - 1, written in decimal digits only (no sign, no exponent).
    static std::optional<uint64_t> ParseSeed(std::string_view text);

    double min;
    double max;
    bool whole;
};

}  // namespace base
