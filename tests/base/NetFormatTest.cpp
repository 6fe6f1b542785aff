/*
 * Pins down how numbers become text and how they are rounded. Custom patterns round floating
 * values on decimal text cut to 15 digits for double and 7 for float, while integers keep all
 * their digits and standard formats such as "F2" use the exact binary value. FormatNumber returns
 * text even for a bad format, AppendNumber reports failure instead, and ToText takes no format.
 * Two tests compare results over random values: one reads whole numbers back through the parser,
 * the other holds the quick path against the general one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "base/Log.h"
#include "base/NetFormat.h"
#include "base/NetParse.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Holding the input as double means that integer literals in the table, such as 5 or 1000, still
// take the floating path. Integer overloads have their own test.
struct DoubleCase {
    double value;
    const char* format;
    const char* expected;
};

// Expected texts are what .NET (Core 3.0 and later) prints for the same value and format.
TEST(NetFormat, CustomFormatsOfDoubles) {
    // Rows worth tracing: two trailing commas divide by a million, so 1234567890 with "0,,"
    // becomes 1234.56789 and prints 1235. The per mille sign multiplies by 1000, so 0.0125 becomes
    // 12.5 and prints 13. With "0;(0)" a negative uses the second section, which supplies its own
    // marking, so -5 prints "(5)" without a minus sign.
    const std::vector<DoubleCase> cases = {
        // "0": whole number, halves away from zero on the decimal text.
        {0.0, "0", "0"},
        {0.4, "0", "0"},
        {0.5, "0", "1"},
        {1.5, "0", "2"},
        {2.5, "0", "3"},
        {-0.5, "0", "-1"},
        {-2.5, "0", "-3"},
        {-0.4, "0", "-0"},  // .NET Core keeps the sign of a negative that rounds to zero
        {-0.0, "0", "-0"},
        {999.5, "0", "1000"},
        {1234.5, "0", "1235"},
        // 15 significant digits first: 0.49999999999999994 reads as 0.500000000000000.
        {0.49999999999999994, "0", "1"},
        {1e40, "0", "10000000000000000000000000000000000000000"},
        {kNaN, "0", "NaN"},
        {kInf, "0", "Infinity"},
        {-kInf, "##.##", "-Infinity"},
        // Zero padding.
        {5, "00", "05"},
        {123, "00", "123"},
        {-3, "00", "-03"},
        {9.5, "00", "10"},
        {7, "000", "007"},
        {1000, "000", "1000"},
        {12, "0000", "0012"},
        {12345, "0000", "12345"},
        {0, "0000", "0000"},
        {-12, "0000", "-0012"},
        // Two decimals: 2.675 and 1.005 are just below the half in binary but not in 15 digits.
        {2.675, "0.00", "2.68"},
        {1.005, "0.00", "1.01"},
        {0.125, "0.00", "0.13"},
        {0, "0.00", "0.00"},
        {5, "0.00", "5.00"},
        {1234.5678, "0.00", "1234.57"},
        {-0.001, "0.00", "-0.00"},
        // "#0" and "#0.0".
        {0, "#0", "0"},
        {0.4, "#0", "0"},
        {0.5, "#0", "1"},
        {999.5, "#0", "1000"},
        {-5000, "#0", "-5000"},
        {12.3, "#0", "12"},
        {0, "#0.0", "0.0"},
        {0.05, "#0.0", "0.1"},
        {0.04, "#0.0", "0.0"},
        {12.25, "#0.0", "12.3"},
        {999.95, "#0.0", "1000.0"},
        {-1.25, "#0.0", "-1.3"},
        // "##.##": no leading zero, trailing zeros and a bare point dropped.
        {0, "##.##", ""},
        {0.5, "##.##", ".5"},
        {1.0, "##.##", "1"},
        {1.0005, "##.##", "1"},
        {1.234, "##.##", "1.23"},
        {1.235, "##.##", "1.24"},
        {999.999, "##.##", "1000"},
        {12.3, "##.##", "12.3"},
        {0.005, "##.##", ".01"},
        {0.001, "##.##", ""},
        {-0.001, "##.##", ""},  // nothing printed, so no sign either
        {-1.5, "##.##", "-1.5"},
        {100, "##.##", "100"},
        // "0%": times 100 on the decimal text, then "%".
        {0.4, "0%", "40%"},
        {0.285, "0%", "29%"},
        {1, "0%", "100%"},
        {3, "0%", "300%"},
        {0.004, "0%", "0%"},
        {0.005, "0%", "1%"},
        {-0.1, "0%", "-10%"},
        // The rest of the custom syntax.
        {1234567, "#,##0", "1,234,567"},
        {1234.5, "#,##0.00", "1,234.50"},
        {999, "#,##0", "999"},
        {1234567890, "0,,", "1235"},
        {12345, "0.###E+0", "1.235E+4"},
        {0.00012, "0.0E+00", "1.2E-04"},
        {3, "\"Stage\" 0", "Stage 3"},
        {5, "'#'0", "#5"},
        {5, "\\#0", "#5"},
        {-5, "0;(0)", "(5)"},
        {5, "0;(0)", "5"},
        {0, "0;(0);zero", "zero"},
        {0.0125, "0\xE2\x80\xB0", "13\xE2\x80\xB0"},
    };
    for (const DoubleCase& c : cases) {
        EXPECT_EQ(base::FormatNumber(c.value, c.format), c.expected)
            << c.value << " with \"" << c.format << "\"";
    }
}

TEST(NetFormat, CustomFormatsOfFloatsUseSevenDigits) {
    struct FloatCase {
        float value;
        const char* format;
        const char* expected;
    };
    // The digit limit applies before the pattern is filled. 0.3f is cut to 0.3000000, so nine
    // decimals print only zeros after the 3. 16777216 has eight digits and still prints whole,
    // because it is 2 to the 24th and must not lose its last digit.
    const std::vector<FloatCase> cases = {
        {0.4f, "0%", "40%"},    {0.15f, "0%", "15%"},
        {0.285f, "0%", "29%"},  // 0.2849999964f is 0.2850000 in seven digits
        {0.1f, "0.00", "0.10"}, {0.3f, "0.000000000", "0.300000000"},
        {1.5f, "#0", "2"},      {16777216.0f, "0", "16777216"},
        {-0.4f, "0", "-0"},
    };
    for (const FloatCase& c : cases) {
        EXPECT_EQ(base::FormatNumber(c.value, c.format), c.expected)
            << c.value << " with \"" << c.format << "\"";
    }
    // The same value as a double keeps its binary tail.
    EXPECT_EQ(base::FormatNumber(static_cast<double>(0.3f), "0.000000000"), "0.300000012");
}

TEST(NetFormat, CustomFormatsOfIntegersAreExact) {
    struct IntCase {
        int64_t value;
        const char* format;
        const char* expected;
    };
    // Going through double would turn 9007199254740993, which is 2 to the 53rd plus one, into a
    // number ending in 992. The smallest int64 has no positive counterpart, so its digits cannot
    // be had by plain negation in the signed type.
    const std::vector<IntCase> cases = {
        {5, "0000", "0005"},
        {-7, "00", "-07"},
        {0, "#", ""},
        {0, "0", "0"},
        {1234567, "#,##0", "1,234,567"},
        {5, "0%", "500%"},
        {12, "0.00", "12.00"},
        {1, "00", "01"},
        {std::numeric_limits<int64_t>::min(), "0", "-9223372036854775808"},
        {9007199254740993, "0", "9007199254740993"},  // not representable as a double
    };
    for (const IntCase& c : cases) {
        EXPECT_EQ(base::FormatNumber(c.value, c.format), c.expected)
            << c.value << " with \"" << c.format << "\"";
    }
    // Plain int and unsigned arguments must resolve to an integer overload without a cast.
    EXPECT_EQ(base::FormatNumber(12, "0000"), "0012");
    EXPECT_EQ(base::FormatNumber(7u, "000"), "007");
}

TEST(NetFormat, StandardFormats) {
    EXPECT_EQ(base::FormatNumber(1234.5678, "F2"), "1234.57");
    // The double nearest 2.675 lies slightly below it, so exact rounding goes down to 2.67,
    // whereas the custom pattern "0.00" prints 2.68 for the same value.
    EXPECT_EQ(base::FormatNumber(2.675, "F2"), "2.67");  // standard formats are exact
    EXPECT_EQ(base::FormatNumber(-0.001, "F1"), "-0.0");
    EXPECT_EQ(base::FormatNumber(1234.5678, "N2"), "1,234.57");
    EXPECT_EQ(base::FormatNumber(-1234567.0, "N0"), "-1,234,567");
    EXPECT_EQ(base::FormatNumber(0.1234, "P1"), "12.3 %");
    // The exponent has at least three digits with "E" but two with "G", and the letter's case
    // carries over to the output.
    EXPECT_EQ(base::FormatNumber(1234.5678, "E3"), "1.235E+003");
    EXPECT_EQ(base::FormatNumber(1234.5678, "e2"), "1.23e+003");
    EXPECT_EQ(base::FormatNumber(1234.5678, "G3"), "1.23E+03");
    EXPECT_EQ(base::FormatNumber(1234.5678, "G"), "1234.5678");
    EXPECT_EQ(base::FormatNumber(0.1, "R"), "0.1");
    EXPECT_EQ(base::FormatNumber(42, "D5"), "00042");
    EXPECT_EQ(base::FormatNumber(-42, "D5"), "-00042");
    EXPECT_EQ(base::FormatNumber(255, "X"), "FF");
    EXPECT_EQ(base::FormatNumber(255, "x4"), "00ff");
    // Hex output of a negative shows its two's complement at the width of the argument type: eight
    // digits for int, sixteen for int64_t. Widening the int first would change the text.
    EXPECT_EQ(base::FormatNumber(-1, "X"), "FFFFFFFF");
    EXPECT_EQ(base::FormatNumber(int64_t{-1}, "X"), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(base::FormatNumber(1234567, "N0"), "1,234,567");
    EXPECT_EQ(base::FormatNumber(12345, "E2"), "1.23E+004");
    EXPECT_EQ(base::FormatNumber(12345, "G3"), "1.23E+04");
    EXPECT_EQ(base::FormatNumber(5, "F1"), "5.0");
    EXPECT_EQ(base::FormatNumber(5, "P0"), "500 %");
}

TEST(NetFormat, InvalidStandardFormatLogsAndFallsBackToDefaultText) {
    base::Log::SetEcho(false);
    // The log is shared by the whole program, so it is emptied first; a message left by an earlier
    // test could otherwise satisfy the check below.
    base::Log::Clear();
    // "D" belongs to integers, so a double rejects it and FormatNumber hands back the same text as
    // ToText.
    EXPECT_EQ(base::FormatNumber(1.5, "D2"), "1.5");
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Error, "\"D2\""));
    EXPECT_EQ(base::FormatNumber(7, "Q"), "7");
    std::string out = "x";
    // AppendNumber does not fall back to default text: it returns false and leaves the string as
    // it was, so a caller can tell that nothing was added.
    EXPECT_FALSE(base::AppendNumber(out, 2.0, "X"));
    EXPECT_EQ(out, "x");
}

TEST(NetFormat, AppendNumberAppends) {
    std::string out = "Gold:";
    EXPECT_TRUE(base::AppendNumber(out, 1234.5, "0"));
    // "##.##" writes no leading zero, so 0.25 adds ".25" right after "1235". No separator is put
    // between appended numbers.
    EXPECT_TRUE(base::AppendNumber(out, 0.25, "##.##"));
    EXPECT_EQ(out, "Gold:1235.25");
}

TEST(NetFormat, DefaultTextOfDoubleIsShortestRoundTrip) {
    // The digits are the fewest that read back to the same double. 0.3f widened to double
    // therefore needs 0.30000001192092896, although the float alone prints 0.3. In these rows
    // plain notation reaches from 0.0001 up to 1e16, and an exponent appears at 1e-5 and 1e17.
    const std::vector<std::pair<double, const char*>> cases = {
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333333"},
        {static_cast<double>(0.3f), "0.30000001192092896"},
        {50.0, "50"},
        {-2.5, "-2.5"},
        {0.0, "0"},
        {-0.0, "-0"},
        {1e-4, "0.0001"},
        {1e-5, "1E-05"},
        {1e15, "1000000000000000"},
        {1e16, "10000000000000000"},
        {1e17, "1E+17"},
        {123456789012345678.0, "1.2345678901234568E+17"},
        {12345678901234568.0, "12345678901234568"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
        {std::numeric_limits<double>::denorm_min(), "5E-324"},
        {kNaN, "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(base::ToText(value), expected) << value;
}

TEST(NetFormat, DefaultTextOfFloatIsClassicSevenDigitGeneral) {
    // Seven significant digits decide both the rounding and the switch to an exponent: 9999999
    // still prints plainly, 1e7 becomes "1E+07", and 123456789 is cut to 1.234568E+08. Negative
    // zero loses its sign here, unlike in the double version, so the two cannot share one code
    // path unchanged.
    const std::vector<std::pair<float, const char*>> cases = {
        {0.1f, "0.1"},
        {2.0f, "2"},
        {2.5f, "2.5"},
        {0.15f, "0.15"},
        {0.3f, "0.3"},
        {100.0f, "100"},
        {3.14159265f, "3.141593"},
        {9999999.0f, "9999999"},
        {1e7f, "1E+07"},
        {123456789.0f, "1.234568E+08"},
        {1e-4f, "0.0001"},
        {1e-5f, "1E-05"},
        {-1.5f, "-1.5"},
        {-0.0f, "0"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(base::ToText(value), expected) << value;
}

TEST(NetFormat, DefaultTextOfIntegersAndBools) {
    EXPECT_EQ(base::ToText(0), "0");
    EXPECT_EQ(base::ToText(-5), "-5");
    EXPECT_EQ(base::ToText(std::numeric_limits<int32_t>::min()), "-2147483648");
    EXPECT_EQ(base::ToText(std::numeric_limits<int64_t>::max()), "9223372036854775807");
    // A bool converts to int implicitly, so without separate handling these would print 1 and 0.
    EXPECT_EQ(base::ToText(true), "True");
    EXPECT_EQ(base::ToText(false), "False");
}

// A whole balance written with "0" must read back to the very same double, whatever its
// size, and never carry an exponent or separators.
TEST(NetFormat, WholeNumbersRoundTripThroughZeroFormat) {
    // A fixed seed repeats the same values from run to run, so a failing number can be examined
    // again.
    std::mt19937_64 rng(20240307);
    // The hand-picked values sit around the points where digits run out: 15 nines, 2 to the 53rd
    // plus one (which as a double is already rounded to 2 to the 53rd), an exact power of two, and
    // the largest double.
    std::vector<double> values = {1e15,
                                  1e40,
                                  1.2345678901234567e20,
                                  std::ldexp(1.0, 70),
                                  std::numeric_limits<double>::max(),
                                  9007199254740993.0,
                                  999999999999999.0};
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(0, 300);
    for (int i = 0; i < 2000; ++i) {
        // The mantissa stays below 10 and the exponent at or below 300, so the product stays
        // finite. Rounding matters for the small exponents; large doubles are whole already.
        values.push_back(std::round(mantissa(rng) * std::pow(10.0, exponent(rng))));
    }
    for (double v : values) {
        for (double signedV : {v, -v}) {
            const std::string text = base::FormatNumber(signedV, "0");
            // The characters are checked before the text is parsed, because TryParseDouble also
            // accepts exponents and commas. A text such as "1E+40" would pass the round trip
            // alone.
            ASSERT_EQ(text.find_first_not_of("-0123456789"), std::string::npos) << text;
            double back = 0;
            ASSERT_TRUE(base::TryParseDouble(text, back)) << text;
            // The comparison is exact, with no tolerance: a neighbouring double counts as a
            // failure.
            ASSERT_EQ(back, signedV) << text;
        }
    }
    // Digits beyond those needed to identify the double are filled with zeros, so
    // 123456789012345678 ends in 680.
    EXPECT_EQ(base::FormatNumber(123456789012345678.0, "0"), "123456789012345680");
}

// Everyday formats take a shortcut; an empty quoted literal ("''") prints nothing but sends
// the same format down the general path, so both must agree everywhere.
TEST(NetFormat, EverydayFormatsAgreeWithTheGeneralLayout) {
    const char* formats[] = {"0", "00",  "0000", "#0",     "#0.0", "##.##", "0.00",
                             "#", ".##", "0.#0", "00.###", "#.#",  "."};
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-8, 20);
    // 0.0049 and 0.005 lie on both sides of the half at two decimals, and 999.995 carries into a
    // new leading digit. Negative zero and -0.5 test whether both paths agree on when to print a
    // sign.
    std::vector<double> values = {0.0, -0.0, 0.5, -0.5, 0.005, 0.0049, 999.995, 1e15, 1e300};
    for (int i = 0; i < 3000; ++i) values.push_back(mantissa(rng) * std::pow(10.0, exponent(rng)));
    for (const char* f : formats) {
        // Appending the literal keeps the expected output the same, so the general path serves as
        // the reference and no table of texts is needed.
        const std::string general = std::string(f) + "''";
        for (double v : values) {
            ASSERT_EQ(base::FormatNumber(v, f), base::FormatNumber(v, general)) << v << " " << f;
            // Floats are compared separately because they are cut to fewer digits before the
            // pattern is applied.
            const float fv = static_cast<float>(v);
            ASSERT_EQ(base::FormatNumber(fv, f), base::FormatNumber(fv, general)) << fv << " " << f;
        }
        for (int64_t v : {int64_t{0}, int64_t{7}, int64_t{-42}, int64_t{123456789}}) {
            ASSERT_EQ(base::FormatNumber(v, f), base::FormatNumber(v, general)) << v << " " << f;
        }
    }
}

TEST(NetFormat, RoundingHelpers) {
    struct Case {
        double value;
        double halfEven;
        double halfAway;
    };
    // These helpers round the binary value, not its decimal text, so 0.49999999999999994 gives 0
    // here but "1" with the "0" format. The same row catches the shortcut of adding 0.5 and taking
    // the floor, since that sum rounds up to 1. In 4503599627370495.5 the tie is still
    // representable, and both rules reach the even neighbour above.
    const std::vector<Case> cases = {
        {0.5, 0, 1},
        {1.5, 2, 2},
        {2.5, 2, 3},
        {-1.5, -2, -2},
        {-2.5, -2, -3},
        {2.4999, 2, 2},
        {2.5000001, 3, 3},
        {0.49999999999999994, 0, 0},
        {4503599627370495.5, 4503599627370496, 4503599627370496},
        {1e300, 1e300, 1e300},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base::RoundHalfEven(c.value), c.halfEven) << c.value;
        EXPECT_EQ(base::RoundHalfAway(c.value), c.halfAway) << c.value;
    }
    // Negative zero compares equal to zero, so the sign has to be tested on its own.
    EXPECT_TRUE(std::signbit(base::RoundHalfEven(-0.5)));  // Math.Round(-0.5) is -0

    // The Convert functions round ties to even, so 2.5 gives 2 and 3.5 gives 4, while the Trunc
    // functions drop the fraction. Values outside the range stop at the nearest limit and NaN
    // gives 0; a plain cast would be undefined for them.
    EXPECT_EQ(base::ConvertToInt64(2.5), 2);
    EXPECT_EQ(base::ConvertToInt64(3.5), 4);
    EXPECT_EQ(base::ConvertToInt64(1e30), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(base::ConvertToInt64(kNaN), 0);
    EXPECT_EQ(base::ConvertToInt32(-2.5), -2);
    EXPECT_EQ(base::TruncToInt32(-2.7), -2);
    EXPECT_EQ(base::TruncToInt32(3e9), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(base::TruncToInt32(-3e9), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(base::TruncToInt64(59.9), 59);
}

}  // namespace
