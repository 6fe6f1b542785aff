/*
 * Formats numbers as .NET-style text and rounds or saturates doubles to integers. Apart from a few
 * direct integer texts, a number first becomes a Digits record, is then rounded to the length the
 * format needs, and is finally laid out as characters. A format of one letter plus optional digits
 * takes the standard path, any other non-empty format the custom path, and an empty one gives the
 * default text. Layout code does not round, so rounding must come first. The Append functions add
 * to the caller's string, and a rejected format returns false before anything is written.
 */
#include "base/NetFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

#include "base/Log.h"

namespace base {
namespace {

// A number as a run of significant decimal digits: value = 0.d1d2d3... × 10^scale.
// Fixed formats of huge doubles ("F2" of 1e308) need a few hundred digits.
struct Digits {
    // The longest case is F or P on the largest double: 309 integer digits plus at most 101
    // decimals (99, and two more for P), 410 in all. Raising kMaxPrecision means checking this
    // bound again.
    static constexpr int kCapacity = 440;
    // ASCII digits without a terminator; just the first count entries mean anything.
    char d[kCapacity];
    int count = 0;  // no leading zeros; trailing zeros trimmed
    // Position of the decimal point relative to the first digit: 1234.5 is "12345" with scale 4,
    // 0.05 is "5" with scale -1. Zero is held as count 0 and scale 0, and the layout code relies
    // on that pair.
    int scale = 0;
    bool negative = false;
    bool floating = false;  // floating-point numbers keep the sign of a zero
};

// The widest precision accepted in standard formats; .NET allows more, but no game text
// asks for anything near this and it bounds the digit buffer.
constexpr int kMaxPrecision = 99;

// --- Digit generation -------------------------------------------------------------------

// Reads the text of std::to_chars (fixed or scientific) into digits.
void DigitsFromChars(const char* first, const char* last, Digits& n) {
    // Leading zeros are not stored, but those after the point still move the scale. "0.00120"
    // stores "12" with no integer digits and two zeros after the point, so the scale is -2 and the
    // value reads 0.12 × 10^-2.
    const char* p = first;
    n.negative = false;
    if (p < last && *p == '-') {
        n.negative = true;
        ++p;
    }
    int count = 0;
    int intDigits = 0;
    int zerosAfterPoint = 0;
    bool seenPoint = false;
    bool leading = true;
    for (; p < last; ++p) {
        const char c = *p;
        if (c == '.') {
            seenPoint = true;
            continue;
        }
        if (c == 'e' || c == 'E') break;
        if (leading && c == '0') {
            if (seenPoint) ++zerosAfterPoint;
            continue;
        }
        leading = false;
        // A digit beyond the capacity is dropped, yet it still counts as an integer digit below,
        // so the magnitude stays right.
        if (count < Digits::kCapacity) n.d[count++] = c;
        if (!seenPoint) ++intDigits;
    }
    int exponent = 0;
    if (p < last) {
        ++p;
        bool negExp = false;
        if (p < last && (*p == '+' || *p == '-')) negExp = *p++ == '-';
        for (; p < last; ++p) exponent = exponent * 10 + (*p - '0');
        if (negExp) exponent = -exponent;
    }
    while (count > 0 && n.d[count - 1] == '0') --count;
    n.count = count;
    n.scale = count == 0 ? 0 : intDigits - zerosAfterPoint + exponent;
}

// Reads "[-]d[.ddd]e±XX", the scientific text of std::to_chars; the hot path of every
// money text, so it avoids the general reader's per-character decisions.
void DigitsFromScientific(const char* first, const char* last, Digits& n) {
    // Needs the text of a finite number, since it takes the first digit and the 'e' for granted.
    // "1.5e+03" gives the digits "15" and scale 4. There is no capacity check because the callers
    // pass at most 64 characters.
    const char* p = first;
    n.negative = *p == '-';
    if (n.negative) ++p;
    int count = 0;
    n.d[count++] = *p++;
    if (p < last && *p == '.') {
        ++p;
        while (p < last && *p != 'e') n.d[count++] = *p++;
    }
    ++p;  // 'e'
    const bool negExp = *p == '-';
    ++p;
    int exponent = 0;
    for (; p < last; ++p) exponent = exponent * 10 + (*p - '0');
    if (negExp) exponent = -exponent;
    while (count > 0 && n.d[count - 1] == '0') --count;
    n.count = count;
    // One digit stands before the point in scientific text, while Digits puts the point before the
    // first digit, hence the + 1. A zero arrives as the single digit '0', is trimmed away and gets
    // scale 0.
    n.scale = count == 0 ? 0 : exponent + 1;
}

// Digits for custom formats: 15 significant digits (7 for float) as .NET computes them, or
// the shortest round-trip digits for magnitudes where 15 would lose integer digits.
void CustomDigits(double v, Digits& n) {
    // A precision of 14 decimals means 15 significant digits. This hides binary noise: 0.1 + 0.2
    // becomes 3.00000000000000e-01, which trims to the single digit "3".
    char buf[64];
    const auto r = std::fabs(v) >= 1e15
                       ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific)
                       : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    DigitsFromScientific(buf, r.ptr, n);
    n.floating = true;
    // The sign bit is read directly so that -0.0 counts as negative.
    n.negative = std::signbit(v);
}

// The float is widened just for the seven-digit case, which is exact and changes no digit. The
// large case must stay a float, or the shortest text would be that of the double and come out
// longer.
void CustomDigits(float v, Digits& n) {
    char buf[64];
    const auto r = std::fabs(v) >= 1e7f
                       ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific)
                       : std::to_chars(buf, buf + sizeof buf, static_cast<double>(v),
                                       std::chars_format::scientific, 6);
    DigitsFromScientific(buf, r.ptr, n);
    n.floating = true;
    n.negative = std::signbit(v);
}

void IntegerDigits(int64_t v, Digits& n) {
    // Negating in unsigned arithmetic also works for the smallest int64_t, whose magnitude does
    // not fit the signed type.
    const uint64_t u = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    const auto r = std::to_chars(n.d, n.d + Digits::kCapacity, u);
    int count = static_cast<int>(r.ptr - n.d);
    // The scale is taken before the trailing zeros go: 1200 ends up as "12" with scale 4.
    n.scale = count;
    if (u == 0) {
        count = 0;
        n.scale = 0;
    }
    while (count > 0 && n.d[count - 1] == '0') --count;
    n.count = count;
    n.negative = v < 0;
    n.floating = false;
}

// Correctly rounded digits of a floating value: `decimals` after the point (fixed) or
// `significant` digits in all (scientific); exactly one of them is >= 0.
template <typename T>
void ExactDigits(T v, int decimals, int significant, Digits& n) {
    // Large enough for the longest fixed text plus sign and point. The result of to_chars is not
    // checked, so the precision must already be limited by the caller.
    char buf[Digits::kCapacity + 16];
    const auto r = decimals >= 0
                       ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals)
                       : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific,
                                       significant - 1);
    DigitsFromChars(buf, r.ptr, n);
    n.floating = true;
    n.negative = std::signbit(v);
}

// Shortest digits that read back as the same value of type T, so a float and the double widened
// from it can give different digits.
template <typename T>
void ShortestDigits(T v, Digits& n) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    DigitsFromScientific(buf, r.ptr, n);
    n.floating = true;
    n.negative = std::signbit(v);
}

// Rounds to `pos` digits, halves up on the decimal digits (the "custom format" rounding).
void RoundDigits(Digits& n, int pos) {
    // Works on decimal text: "25" cut to one digit becomes "3". A negative pos drops everything
    // without rounding up, while pos 0 can still carry, so 0.5 with no digits kept becomes "1" at
    // scale 1.
    int i = 0;
    while (i < pos && i < n.count) ++i;
    if (i == pos && i < n.count && n.d[i] >= '5') {
        while (i > 0 && n.d[i - 1] == '9') --i;
        if (i > 0) {
            ++n.d[i - 1];
        } else {
            // Every kept digit was a 9, or none was kept, so the carry creates a new leading
            // digit: "996" cut to two digits at scale 1 becomes "1" at scale 2, which is 9.96
            // turned into 10.
            ++n.scale;
            n.d[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && n.d[i - 1] == '0') --i;
    }
    if (i == 0) {
        // An integer rounded to zero loses its sign; a floating value keeps it, so that "-0" can
        // be printed.
        if (!n.floating) n.negative = false;
        n.scale = 0;
    }
    n.count = i;
}

// --- Output pieces ----------------------------------------------------------------------

void AppendExponent(std::string& out, int value, char expChar, int minDigits, bool plusSign) {
    // A minus is written for negative values whatever plusSign says. Shorter exponents are padded
    // with zeros, so 5 with two digits is "05".
    out += expChar;
    if (value < 0) {
        out += '-';
        value = -value;
    } else if (plusSign) {
        out += '+';
    }
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    const int len = static_cast<int>(r.ptr - buf);
    if (len < minDigits) out.append(static_cast<size_t>(minDigits - len), '0');
    out.append(buf, r.ptr);
}

// The "G" layout: plain digits, or d.ddE+XX when the scale leaves [-3, maxDigits].
void AppendGeneral(std::string& out, const Digits& n, int maxDigits, char expChar) {
    // 0.0001 has scale -3 and stays plain; 0.00001 has scale -4 and becomes 1E-05. Scientific
    // layout is the same code with the point forced behind the first digit.
    int digPos = n.scale;
    bool scientific = false;
    if (digPos > maxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    int cur = 0;
    if (digPos > 0) {
        do {
            // Zeros fill in when the trimmed digits run out before the point, as in 1200 stored as
            // "12".
            out += cur < n.count ? n.d[cur++] : '0';
        } while (--digPos > 0);
    } else {
        out += '0';
    }
    // digPos is below zero here just for values such as 0.05, where that many zeros separate the
    // point from the first digit.
    if (cur < n.count || digPos < 0) {
        out += '.';
        while (digPos < 0) {
            out += '0';
            ++digPos;
        }
        out.append(n.d + cur, n.d + n.count);
    }
    if (scientific) AppendExponent(out, n.scale - 1, expChar, 2, true);
}

// The "F" / "N" layout: integer digits (grouped by three when asked), then `decimals`.
void AppendFixed(std::string& out, const Digits& n, int decimals, bool groups) {
    // Digits past the last decimal are simply cut off, so the caller must have rounded to the same
    // number of decimals.
    int digPos = n.scale;
    int cur = 0;
    if (digPos > 0) {
        for (int i = 0; i < digPos; ++i) {
            out += cur < n.count ? n.d[cur++] : '0';
            // left is the number of integer digits still to come. For 1234 it is 3 after the first
            // digit, which gives "1,234".
            const int left = digPos - 1 - i;
            if (groups && left > 0 && left % 3 == 0) out += ',';
        }
    } else {
        out += '0';
    }
    if (decimals > 0) {
        out += '.';
        // A negative scale means zeros between the point and the first digit: 0.0012 with four
        // decimals writes two zeros, then "12". The minimum keeps them within the requested
        // decimals.
        if (digPos < 0) {
            const int zeros = std::min(-digPos, decimals);
            out.append(static_cast<size_t>(zeros), '0');
            decimals -= zeros;
        }
        for (; decimals > 0; --decimals) out += cur < n.count ? n.d[cur++] : '0';
    }
}

// Writes digitsTotal significant digits, with no point when that is one, and an exponent of at
// least three digits: 1500 with seven digits is 1.500000E+003. Zero has scale 0, so its exponent
// is set to 0 rather than computed as -1.
void AppendScientific(std::string& out, const Digits& n, int digitsTotal, char expChar) {
    int cur = 0;
    out += cur < n.count ? n.d[cur++] : '0';
    if (digitsTotal != 1) out += '.';
    for (int i = 1; i < digitsTotal; ++i) out += cur < n.count ? n.d[cur++] : '0';
    AppendExponent(out, n.count == 0 ? 0 : n.scale - 1, expChar, 3, true);
}

// --- Custom formats ---------------------------------------------------------------------

// "‰" in UTF-8.
bool IsPerMille(std::string_view f, size_t i) {
    // The sign takes three bytes, so a caller that finds it must skip two more after the first.
    return i + 2 < f.size() && f[i] == '\xE2' && f[i + 1] == '\x80' && f[i + 2] == '\xB0';
}

// Start of the section to use: 0 positive, 1 negative, 2 zero; section 0 when absent.
size_t FindSection(std::string_view f, int section) {
    // Returns an offset into f, not an index. An empty or missing section also yields 0: in "0;;x"
    // the negative section falls back to the first, while the zero section starts at "x".
    // Semicolons in quotes or after a backslash do not separate sections.
    if (section == 0) return 0;
    size_t src = 0;
    while (src < f.size()) {
        const char ch = f[src++];
        switch (ch) {
            case '\'':
            case '"':
                while (src < f.size() && f[src] != '\0' && f[src++] != ch) {
                }
                break;
            case '\\':
                if (src < f.size() && f[src] != '\0') ++src;
                break;
            case ';':
                if (--section != 0) break;
                if (src < f.size() && f[src] != '\0' && f[src] != ';') return src;
                return 0;
            case '\0':
                return 0;
            default:
                break;
        }
    }
    return 0;
}

// Formats made only of '0', '#' and one '.' ("0", "0000", "#0.0", "##.##", "0.00") are the
// game's everyday ones. They give the same text as the general layout below, computed in one
// pass: all integer digits (zero-padded to the '0's before the point), then the fraction up
// to its last significant digit, at least to the last '0' after the point.
bool AppendSimple(std::string& out, Digits& n, std::string_view f) {
    // The whole format is scanned before n or out is touched, so returning false leaves both
    // intact for the general layout.
    int digitCount = 0;
    int decimalPos = -1;
    int firstZero = -1;
    int lastZero = 0;
    for (const char ch : f) {
        if (ch == '0') {
            // Counts the placeholders to the left of the first '0'. The integer part must be
            // padded from that place up to the point.
            if (firstZero < 0) firstZero = digitCount;
            lastZero = ++digitCount;
        } else if (ch == '#') {
            ++digitCount;
        } else if (ch == '.' && decimalPos < 0) {
            decimalPos = digitCount;
        } else {
            return false;
        }
    }
    if (decimalPos < 0) decimalPos = digitCount;
    if (n.count != 0) {
        // Keeps the integer digits plus one digit for each placeholder after the point. For 0.25
        // and "#0.0" that is 0 + 3 - 2 = 1 digit, giving "3" at scale 0 and the text "0.3".
        RoundDigits(n, n.scale + digitCount - decimalPos);
    } else {
        if (!n.floating) n.negative = false;
        n.scale = 0;
    }
    const int minInt = firstZero >= 0 && firstZero < decimalPos ? decimalPos - firstZero : 0;
    const int minFrac = lastZero > decimalPos ? lastZero - decimalPos : 0;
    const int intDigits = std::max(n.scale, 0);
    const int sigFrac = std::max(n.count - n.scale, 0);
    const int fracDigits = std::max(minFrac, sigFrac);

    // The caller limits the format to 64 characters, so the padding and fraction it can demand fit
    // next to the longest integer part.
    char buf[Digits::kCapacity + 64];
    int len = 0;
    for (int i = intDigits; i < minInt; ++i) buf[len++] = '0';
    for (int i = 0; i < intDigits; ++i) buf[len++] = i < n.count ? n.d[i] : '0';
    if (fracDigits > 0) {
        buf[len++] = '.';
        for (int j = 0; j < fracDigits; ++j) {
            // With a negative scale the index starts below zero and yields the zeros after the
            // point: 0.05 with "0.00" has indexes -1 and 0, printing '0' and then '5'.
            const int index = n.scale + j;
            buf[len++] = index >= 0 && index < n.count ? n.d[index] : '0';
        }
    }
    // A negative floating value that rounds to zero prints "-0" with "0", but nothing at all with
    // "#".
    if (n.negative && (n.scale != 0 || len > 0)) out += '-';
    out.append(buf, static_cast<size_t>(len));
    return true;
}

// Two passes over the chosen section: the first counts placeholders and collects scaling, grouping
// and exponent flags, the second writes. Both must skip quotes, escapes and exponents alike, or
// the counted placeholders would not match the written ones. n is scaled and rounded in place.
void AppendCustom(std::string& out, Digits& n, std::string_view f) {
    if (f.size() <= 64 && AppendSimple(out, n, f)) return;
    // Reads past the end as a terminator, so the look-ahead below needs no bounds checks.
    auto at = [&f](size_t i) -> char { return i < f.size() ? f[i] : '\0'; };

    size_t section = FindSection(f, n.count == 0 ? 2 : (n.negative ? 1 : 0));
    int digitCount, decimalPos, firstDigit, lastDigit, scaleAdjust, thousandPos;
    int thousandCount = 0;
    bool thousandSeps, scientific;
    size_t src;
    char ch;
    while (true) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = 0x7FFFFFFF;
        lastDigit = 0;
        scientific = false;
        thousandPos = -1;
        thousandSeps = false;
        scaleAdjust = 0;
        src = section;
        while ((ch = at(src++)) != '\0' && ch != ';') {
            switch (ch) {
                case '#':
                    ++digitCount;
                    break;
                case '0':
                    if (firstDigit == 0x7FFFFFFF) firstDigit = digitCount;
                    ++digitCount;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) decimalPos = digitCount;
                    break;
                case ',':
                    // Commas directly before the point divide by a thousand each; a comma between
                    // digits asks for grouping. In "0,," both sit at digit position 1, so the
                    // count is 2 and the scale drops by 6: 1234567 prints as "1". A comma before
                    // the first placeholder or after the point has no effect.
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            if (thousandPos == digitCount) {
                                ++thousandCount;
                                break;
                            }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%':
                    scaleAdjust += 2;
                    break;
                case '\'':
                case '"':
                    while (at(src) != '\0' && at(src++) != ch) {
                    }
                    break;
                case '\\':
                    if (at(src) != '\0') ++src;
                    break;
                case 'E':
                case 'e':
                    // An E starts an exponent only when zeros follow, with or without a sign.
                    // Those zeros are skipped here so that they do not count as digit
                    // placeholders.
                    if (at(src) == '0' ||
                        ((at(src) == '+' || at(src) == '-') && at(src + 1) == '0')) {
                        while (at(++src) == '0') {
                        }
                        scientific = true;
                    }
                    break;
                default:
                    if (IsPerMille(f, src - 1)) {
                        scaleAdjust += 3;
                        src += 2;
                    }
                    break;
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            // No placeholder followed the last comma before the point, so it scales. Otherwise it
            // stood between digits and means grouping.
            if (thousandPos == decimalPos) {
                scaleAdjust -= thousandCount * 3;
            } else {
                thousandSeps = true;
            }
        }
        if (n.count != 0) {
            n.scale += scaleAdjust;
            // Scientific layout keeps as many significant digits as there are placeholders;
            // otherwise rounding stops at the last decimal place.
            RoundDigits(n, scientific ? digitCount : n.scale + digitCount - decimalPos);
            // A value that rounds to nothing moves to the zero section: 0.001 with "0.0;-0.0;zero"
            // prints "zero". The counts belong to the old section, so the scan runs again; it ends
            // there because the count is now zero, and the scaling is not applied twice.
            if (n.count == 0) {
                const size_t zeroSection = FindSection(f, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            if (!n.floating) n.negative = false;
            n.scale = 0;
        }
        break;
    }

    // Both limits are now positions relative to the point, positive on its left. For "#0.00" they
    // become 1 and -2: zeros are forced from the units place to the second decimal.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos, adjust;
    if (scientific) {
        digPos = decimalPos;
        adjust = 0;
    } else {
        // digPos is the position of the next digit. A positive adjust counts integer digits beyond
        // the placeholders, a negative one counts placeholders with no digit to show.
        digPos = std::max(n.scale, decimalPos);
        adjust = n.scale - decimalPos;
    }
    src = section;

    // Positions (counted from the point) after which a group separator goes, last first.
    std::vector<int> sepPos;
    int sepCtr = -1;
    if (thousandSeps) {
        // The width that matters is the larger of the real integer digits and the forced zeros.
        // Seven digits give separators at 3 and 6.
        const int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        const int numDigits = std::max(firstDigit, totalDigits);
        for (int total = 3; numDigits > total; total += 3) sepPos.push_back(total);
        sepCtr = static_cast<int>(sepPos.size()) - 1;
    }
    auto groupAfterDigit = [&]() {
        // Must run after a digit is written and before digPos is lowered. With 1234567, digPos is
        // 7 after the '1', which matches separator 6.
        if (thousandSeps && digPos > 1 && sepCtr >= 0 && digPos == sepPos[sepCtr] + 1) {
            out += ',';
            --sepCtr;
        }
    };

    // Remembered so that a minus can be put in front later: scale 0 covers values such as -0.5 as
    // well as zero, and whether anything gets printed is not known yet.
    const size_t start = out.size();
    // A separate negative section brings its own sign. Section 0 means the format has none, so the
    // minus is added here.
    if (n.negative && section == 0 && n.scale != 0) out += '-';
    bool decimalWritten = false;
    int cur = 0;
    while ((ch = at(src++)) != '\0' && ch != ';') {
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // Surplus integer digits all go out at the first placeholder or point, so literals
            // before it, like a currency sign, stay in front of the whole number.
            while (adjust > 0) {
                out += cur < n.count ? n.d[cur++] : '0';
                groupAfterDigit();
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                char c;
                if (adjust < 0) {
                    ++adjust;
                    // 7 with "#,000" has three placeholders without a digit: the '#' at position 4
                    // prints nothing, positions 3 and 2 print zeros, and the result is "007".
                    c = digPos <= firstDigit ? '0' : '\0';
                } else {
                    // Once the digits are used up, zeros continue just as far as the last '0' in
                    // the format: 1.5 with "0.00#" is "1.50".
                    c = cur < n.count ? n.d[cur++] : (digPos > lastDigit ? '0' : '\0');
                }
                if (c != '\0') {
                    out += c;
                    groupAfterDigit();
                }
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;
                // The point is left out when neither a forced zero nor a remaining digit would
                // follow it.
                if (lastDigit < 0 || (decimalPos < digitCount && cur < n.count)) {
                    out += '.';
                    decimalWritten = true;
                }
                break;
            case '%':
                out += '%';
                break;
            case ',':
                break;
            case '\'':
            case '"':
                while (at(src) != '\0' && at(src) != ch) out += at(src++);
                if (at(src) != '\0') ++src;
                break;
            case '\\':
                if (at(src) != '\0') out += at(src++);
                break;
            case 'E':
            case 'e': {
                if (scientific) {
                    bool plusSign = false;
                    int minDigits = 0;
                    // A '+' shows the sign of either direction; a '-' or no sign shows just a
                    // minus on negative exponents.
                    if (at(src) == '0') {
                        ++minDigits;
                    } else if (at(src) == '+' && at(src + 1) == '0') {
                        plusSign = true;
                    } else if (at(src) == '-' && at(src + 1) == '0') {
                    } else {
                        out += ch;
                        break;
                    }
                    while (at(++src) == '0') ++minDigits;
                    minDigits = std::min(minDigits, 10);
                    // The digits before the point take up part of the magnitude: 1234 with
                    // "00.0E+0" has scale 4 and two such places, so the exponent is 2 and the text
                    // "12.3E+2".
                    AppendExponent(out, n.count == 0 ? 0 : n.scale - decimalPos, ch, minDigits,
                                   plusSign);
                    // A later exponent in the same section is then copied as plain text, together
                    // with its sign and zeros.
                    scientific = false;
                } else {
                    out += ch;
                    if (at(src) == '+' || at(src) == '-') out += at(src++);
                    while (at(src) == '0') out += at(src++);
                }
                break;
            }
            default:
                if (IsPerMille(f, src - 1)) {
                    out.append("\xE2\x80\xB0");
                    src += 2;
                } else {
                    out += ch;
                }
                break;
        }
    }
    // A negative number that rounded to zero keeps its sign unless nothing was printed.
    if (n.negative && section == 0 && n.scale == 0 && out.size() > start) out.insert(start, 1, '-');
}

// --- Standard formats -------------------------------------------------------------------

// A standard format is one ASCII letter and an optional precision (digits only).
bool ParseStandard(std::string_view f, char& letter, int& precision) {
    // "F2" passes, while "0.00" and "Fx" fail and are treated as custom formats. A lone letter
    // leaves precision at -1, meaning not given. The outputs are not set on every failure, so they
    // may be read only after true.
    if (f.empty()) return false;
    const char c = f[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    precision = -1;
    if (f.size() == 1) {
        letter = c;
        return true;
    }
    int p = 0;
    for (size_t i = 1; i < f.size(); ++i) {
        if (f[i] < '0' || f[i] > '9') return false;
        // Stops growing once it reaches a million, so a long run of digits cannot overflow;
        // callers then clamp the value.
        if (p < 1000000) p = p * 10 + (f[i] - '0');
    }
    letter = c;
    precision = p;
    return true;
}

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

void AppendSign(std::string& out, const Digits& n) {
    if (n.negative) out += '-';
}

// Lays out digits already rounded for F, N, P, E (or G with maxDigits) formats.
void AppendStandard(std::string& out, const Digits& n, char letter, int precision, int maxDigits) {
    switch (Upper(letter)) {
        case 'F':
            AppendSign(out, n);
            AppendFixed(out, n, precision, false);
            break;
        case 'N':
            AppendSign(out, n);
            AppendFixed(out, n, precision, true);
            break;
        case 'P':
            AppendSign(out, n);
            AppendFixed(out, n, precision, true);
            out += " %";
            break;
        case 'E':
            AppendSign(out, n);
            // The letter goes through unchanged, so "e2" writes a small 'e'. The precision counts
            // decimals, and the digit before the point adds one.
            AppendScientific(out, n, precision + 1, letter);
            break;
        default:  // G, R
            AppendSign(out, n);
            AppendGeneral(out, n, maxDigits, letter == 'g' || letter == 'r' ? 'e' : 'E');
            break;
    }
}

int DefaultPrecision(char letter) {
    switch (Upper(letter)) {
        case 'E':
            return 6;
        case 'F':
        case 'N':
        case 'P':
            return 2;
        default:
            return -1;
    }
}

template <typename T>
bool AppendFloatStandard(std::string& out, T v, char letter, int precision) {
    constexpr bool kDouble = std::is_same_v<T, double>;
    const char u = Upper(letter);
    // Letters such as D and X, which apply to integers alone, are refused here while out is still
    // untouched.
    if (u != 'F' && u != 'N' && u != 'P' && u != 'E' && u != 'G' && u != 'R') return false;
    if (precision > kMaxPrecision) precision = kMaxPrecision;
    if (precision < 0) precision = DefaultPrecision(letter);
    Digits n;
    int maxDigits = 0;
    switch (u) {
        case 'F':
        case 'N':
            ExactDigits(v, precision, -1, n);
            break;
        case 'P':
            // Multiplying by 100 is done by moving the scale, which avoids a rounding error. Two
            // more decimals are needed first: 0.256 with P1 is rounded to three decimals and then
            // shown as "25.6 %". Zero keeps scale 0.
            ExactDigits(v, precision + 2, -1, n);
            if (n.count != 0) n.scale += 2;
            break;
        case 'E':
            ExactDigits(v, -1, precision + 1, n);
            break;
        default:
            if (u == 'R' || precision <= 0) {
                if (!kDouble && u == 'G') {
                    // float keeps the classic 7-digit "G" (see ToText(float)).
                    ExactDigits(v, -1, 7, n);
                    // A float zero loses its minus under "G", whereas a double keeps it.
                    if (n.count == 0) n.negative = false;
                    maxDigits = 7;
                } else {
                    ShortestDigits(v, n);
                    // The limit decides between plain and scientific layout. Using the digit count
                    // alone would turn 1000, which has one digit, into 1E+03.
                    maxDigits = std::max(n.count, kDouble ? 17 : 9);
                }
            } else {
                ExactDigits(v, -1, precision, n);
                maxDigits = precision;
            }
            break;
    }
    AppendStandard(out, n, letter, precision, maxDigits);
    return true;
}

bool AppendIntegerStandard(std::string& out, int64_t v, bool is32, char letter, int precision) {
    const char u = Upper(letter);
    if (precision > kMaxPrecision) precision = kMaxPrecision;
    if (u == 'D') {
        // Padding goes between sign and digits, so -5 with D3 is "-005". The unsigned magnitude
        // again covers the smallest int64_t.
        const uint64_t mag = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, mag);
        if (v < 0) out += '-';
        const int len = static_cast<int>(r.ptr - buf);
        if (precision > len) out.append(static_cast<size_t>(precision - len), '0');
        out.append(buf, r.ptr);
        return true;
    }
    if (u == 'X') {
        // Two's complement of the value's own width: (-1).ToString("X") is FFFFFFFF for int.
        const uint64_t bits =
            is32 ? static_cast<uint32_t>(static_cast<int32_t>(v)) : static_cast<uint64_t>(v);
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, bits, 16);
        const int len = static_cast<int>(r.ptr - buf);
        if (precision > len) out.append(static_cast<size_t>(precision - len), '0');
        // to_chars writes small hex letters, so they are raised for 'X' and kept for 'x'.
        for (const char* p = buf; p < r.ptr; ++p) out += letter == 'X' ? Upper(*p) : *p;
        return true;
    }
    if (u != 'F' && u != 'N' && u != 'P' && u != 'E' && u != 'G') return false;
    // Without a precision the integer is printed in full and does not switch to an exponent.
    if (u == 'G' && precision <= 0) {
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        out.append(buf, r.ptr);
        return true;
    }
    if (precision < 0) precision = DefaultPrecision(letter);
    Digits n;
    IntegerDigits(v, n);
    int maxDigits = 0;
    switch (u) {
        case 'F':
        case 'N':
            // An integer has no digits after the point, so nothing is lost here; the decimals are
            // filled with zeros by the layout.
            RoundDigits(n, n.scale + precision);
            break;
        case 'P':
            // 5 has scale 1 and becomes scale 3, so P2 prints "500.00 %".
            if (n.count != 0) n.scale += 2;
            RoundDigits(n, n.scale + precision);
            break;
        case 'E':
            RoundDigits(n, precision + 1);
            break;
        default:
            // 12345 with G3 rounds to "123" at scale 5. That exceeds the limit of 3, so it prints
            // as 1.23E+04.
            RoundDigits(n, precision);
            maxDigits = precision;
            break;
    }
    AppendStandard(out, n, letter, precision, maxDigits);
    return true;
}

void LogBadFormat(std::string_view format) {
    std::string line = "Format specifier was invalid: \"";
    line.append(format);
    line += '"';
    Log::Error(line);
}

// Checks for non-finite values before parsing, because the digit readers cannot handle "nan" or
// "inf". As a result such a value succeeds even with a letter that would otherwise be refused.
template <typename T>
bool AppendFloat(std::string& out, T v, std::string_view format) {
    if (format.empty()) {
        AppendText(out, v);
        return true;
    }
    // NaN and the infinities print their symbol whatever the format asks for.
    if (!std::isfinite(v)) {
        AppendText(out, v);
        return true;
    }
    char letter;
    int precision;
    if (ParseStandard(format, letter, precision))
        return AppendFloatStandard(out, v, letter, precision);
    Digits n;
    CustomDigits(v, n);
    AppendCustom(out, n, format);
    return true;
}

// A 32-bit value arrives widened; is32 keeps its real width for the one format that depends on it,
// hexadecimal.
bool AppendInteger(std::string& out, int64_t v, bool is32, std::string_view format) {
    if (format.empty()) {
        AppendText(out, v);
        return true;
    }
    char letter;
    int precision;
    if (ParseStandard(format, letter, precision)) {
        return AppendIntegerStandard(out, v, is32, letter, precision);
    }
    Digits n;
    IntegerDigits(v, n);
    AppendCustom(out, n, format);
    return true;
}

// Turns a refused format into an error line and the default text, so the caller still gets a
// readable number. The AppendNumber functions report false instead and do not log.
template <typename T>
std::string FormatOrDefault(T v, std::string_view format) {
    std::string out;
    if (!AppendNumber(out, v, format)) {
        LogBadFormat(format);
        out = ToText(v);
    }
    return out;
}

}  // namespace

// --- Rounding ---------------------------------------------------------------------------

double RoundHalfEven(double value) {
    // Half of a tie ends in .25 or .75 and so is not itself a tie: 2.5 gives 1.25, 1, then 2, and
    // 3.5 gives 1.75, 2, then 4. NaN and the infinities fail the comparison and pass through
    // std::round.
    const double r = std::round(value);
    // std::round takes halves away from zero; step back to the even neighbour on a tie.
    if (std::fabs(value - std::trunc(value)) == 0.5) return 2.0 * std::round(value / 2.0);
    return r;
}

// 2.5 becomes 3 and -2.5 becomes -3.
double RoundHalfAway(double value) {
    return std::round(value);
}

namespace {
template <typename I>
I SaturatingFromWhole(double whole) {
    // NaN fails both range checks below and would reach the cast, which C++ leaves undefined for
    // values outside the target type.
    if (std::isnan(whole)) return 0;
    // The bounds below are exact doubles: -2^31 / -2^63 and 2^31 / 2^63.
    constexpr double lo = static_cast<double>(std::numeric_limits<I>::min());
    // The largest int64_t has no exact double, so the upper limit is one above it and the test is
    // >=. 3e9 as int32_t gives 2147483647.
    constexpr double hi = -lo;
    if (whole < lo) return std::numeric_limits<I>::min();
    if (whole >= hi) return std::numeric_limits<I>::max();
    return static_cast<I>(whole);
}
}  // namespace

// Ties go to the even neighbour, so 2.5 and 1.5 both become 2. Out-of-range values stop at the
// type's limits and NaN becomes 0.
int32_t ConvertToInt32(double value) {
    return SaturatingFromWhole<int32_t>(RoundHalfEven(value));
}
int64_t ConvertToInt64(double value) {
    return SaturatingFromWhole<int64_t>(RoundHalfEven(value));
}
// Drops the fraction towards zero, so 2.9 gives 2 and -2.9 gives -2, with the same limits as the
// conversions above.
int32_t TruncToInt32(double value) {
    return SaturatingFromWhole<int32_t>(std::trunc(value));
}
int64_t TruncToInt64(double value) {
    return SaturatingFromWhole<int64_t>(std::trunc(value));
}

// --- Formats ----------------------------------------------------------------------------

bool AppendNumber(std::string& out, double value, std::string_view format) {
    return AppendFloat(out, value, format);
}
bool AppendNumber(std::string& out, float value, std::string_view format) {
    return AppendFloat(out, value, format);
}
bool AppendNumber(std::string& out, int64_t value, std::string_view format) {
    return AppendInteger(out, value, false, format);
}
// Differs from the 64-bit version just for X: -1 prints eight F digits here and sixteen there.
bool AppendNumber(std::string& out, int32_t value, std::string_view format) {
    return AppendInteger(out, value, true, format);
}

std::string FormatNumber(double value, std::string_view format) {
    return FormatOrDefault(value, format);
}
std::string FormatNumber(float value, std::string_view format) {
    return FormatOrDefault(value, format);
}
std::string FormatNumber(int64_t value, std::string_view format) {
    return FormatOrDefault(value, format);
}
std::string FormatNumber(int32_t value, std::string_view format) {
    return FormatOrDefault(value, format);
}

// --- Default texts ----------------------------------------------------------------------

void AppendText(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return;
    }
    Digits n;
    ShortestDigits(value, n);
    AppendSign(out, n);
    AppendGeneral(out, n, std::max(n.count, 17), 'E');
}

// Seven significant digits, so neighbouring floats can share a text and reading it back may not
// restore the value: 16777216 prints as 1.677722E+07. Zero is printed without a sign.
void AppendText(std::string& out, float value) {
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return;
    }
    Digits n;
    ExactDigits(static_cast<double>(value), -1, 7, n);
    if (n.count == 0) n.negative = false;
    AppendSign(out, n);
    AppendGeneral(out, n, 7, 'E');
}

void AppendText(std::string& out, int64_t value) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}

std::string ToText(double value) {
    std::string out;
    AppendText(out, value);
    return out;
}
std::string ToText(float value) {
    std::string out;
    AppendText(out, value);
    return out;
}
std::string ToText(int32_t value) {
    std::string out;
    // Widened explicitly so that the int64_t overload does the work.
    AppendText(out, static_cast<int64_t>(value));
    return out;
}
std::string ToText(int64_t value) {
    std::string out;
    AppendText(out, value);
    return out;
}
// Capitalised as .NET writes its Boolean values.
std::string ToText(bool value) {
    return value ? "True" : "False";
}

}  // namespace base
