/*
 * Reads integers, floating numbers and bools from text and tells apart the two ways it can go
 * wrong. Format means that the text is not a number of that kind, Overflow that it is well formed
 * but outside the type's range. The output variable is written on success only, so the tests load
 * it with a marker beforehand. ParseFailureText turns the failure and the target type into a
 * message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "base/NetParse.h"

namespace {

TEST(NetParse, Integers) {
    struct Good {
        const char* text;
        int32_t value;
    };
    // White space is allowed around the number, tabs and line ends included, but not between sign
    // and digits. The smallest value is written as a subtraction because 2147483648 does not fit
    // in an int32_t.
    const std::vector<Good> good = {
        {"0", 0},
        {"42", 42},
        {" 42 ", 42},
        {"+7", 7},
        {"-7", -7},
        {"\t12\n", 12},
        {"007", 7},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
    };
    for (const Good& g : good) {
        // 99 is not an expected result in this table, so a parser that returned true without
        // writing the value would be caught.
        int32_t v = 99;
        EXPECT_TRUE(base::TryParseInt(g.text, v)) << '"' << g.text << '"';
        EXPECT_EQ(v, g.value) << '"' << g.text << '"';
    }
    struct Bad {
        const char* text;
        base::ParseFailure failure;
    };
    // Overflow requires well-formed text: a sign and digits without anything else. The 23-digit
    // row also exceeds int64, so the range check cannot simply parse into a wider integer and
    // compare.
    const std::vector<Bad> bad = {
        {"", base::ParseFailure::Format},
        {" ", base::ParseFailure::Format},
        {"1.5", base::ParseFailure::Format},
        {"1,000", base::ParseFailure::Format},
        {"abc", base::ParseFailure::Format},
        {"12a", base::ParseFailure::Format},
        {"- 5", base::ParseFailure::Format},
        {"+", base::ParseFailure::Format},
        {"0x10", base::ParseFailure::Format},
        {"1e3", base::ParseFailure::Format},
        {"1 2", base::ParseFailure::Format},
        {"2147483648", base::ParseFailure::Overflow},
        {"-2147483649", base::ParseFailure::Overflow},
        {"99999999999999999999999", base::ParseFailure::Overflow},
    };
    for (const Bad& b : bad) {
        int32_t v = 99;
        base::ParseFailure failure = base::ParseFailure::None;
        EXPECT_FALSE(base::TryParseInt(b.text, v, failure)) << '"' << b.text << '"';
        EXPECT_EQ(v, 99) << "the value is left alone on failure";
        EXPECT_EQ(failure, b.failure) << '"' << b.text << '"';
    }
}

TEST(NetParse, Int64Range) {
    int64_t v = 0;
    EXPECT_TRUE(base::TryParseInt64("9223372036854775807", v));
    EXPECT_EQ(v, std::numeric_limits<int64_t>::max());
    // The smallest int64 has a magnitude one above the largest, so digits gathered as a positive
    // int64 would overflow on this valid input.
    EXPECT_TRUE(base::TryParseInt64(" -9223372036854775808", v));
    EXPECT_EQ(v, std::numeric_limits<int64_t>::min());
    EXPECT_TRUE(base::TryParseInt64("1709769600", v));
    EXPECT_EQ(v, 1709769600);
    base::ParseFailure failure;
    EXPECT_FALSE(base::TryParseInt64("9223372036854775808", v, failure));
    EXPECT_EQ(failure, base::ParseFailure::Overflow);
    EXPECT_FALSE(base::TryParseInt64("1.0", v));
}

TEST(NetParse, Doubles) {
    struct Good {
        const char* text;
        double value;
    };
    // Commas are skipped once a digit has been seen and until the decimal point, without regard to
    // groups of three: "1,2,3" reads as 123 and "1," as 1. A digit on one side of the point is
    // enough. A magnitude too small to represent, such as 1e-400, succeeds as zero.
    const std::vector<Good> good = {
        {"12,345.5", 12345.5},
        {"1.5", 1.5},
        {" -2.25 ", -2.25},
        {".5", 0.5},
        {"5.", 5.0},
        {"1e3", 1000.0},
        {"1E-2", 0.01},
        {"+1.5e+2", 150.0},
        {"1,2,3", 123.0},
        {"1,", 1.0},
        {"0.1", 0.1},
        {"007.50", 7.5},
        {"10000000000000000303786028427003666890752", 1e40},
        {"1.7976931348623157E+308", std::numeric_limits<double>::max()},
        {"4.9E-324", std::numeric_limits<double>::denorm_min()},
        {"1e-400", 0.0},
        {"Infinity", std::numeric_limits<double>::infinity()},
        {" -infinity", -std::numeric_limits<double>::infinity()},
        {"+INFINITY", std::numeric_limits<double>::infinity()},
    };
    for (const Good& g : good) {
        double v = 99;
        EXPECT_TRUE(base::TryParseDouble(g.text, v)) << '"' << g.text << '"';
        EXPECT_EQ(v, g.value) << '"' << g.text << '"';
    }
    double v = 0;
    // NaN does not equal itself, so it cannot be a row in the table above.
    EXPECT_TRUE(base::TryParseDouble("nan", v));
    EXPECT_TRUE(std::isnan(v));
    EXPECT_TRUE(base::TryParseDouble("-1e-400", v));
    // Underflow keeps the sign, which an equality check alone would miss.
    EXPECT_TRUE(v == 0.0 && std::signbit(v));

    struct Bad {
        const char* text;
        base::ParseFailure failure;
    };
    // Several of these are accepted by the C library's strtod, among them "inf" and the
    // hexadecimal "0x1p3", so its result alone is not enough. Commas fail before the first digit
    // and after the point. Too large an exponent is Overflow, although too small a one succeeds.
    const std::vector<Bad> bad = {
        {"", base::ParseFailure::Format},         {"abc", base::ParseFailure::Format},
        {",5", base::ParseFailure::Format},       {"1.2.3", base::ParseFailure::Format},
        {"1e", base::ParseFailure::Format},       {"1e+", base::ParseFailure::Format},
        {"--1", base::ParseFailure::Format},      {"1 000", base::ParseFailure::Format},
        {"1.5,0", base::ParseFailure::Format},    {"$5", base::ParseFailure::Format},
        {"0x1p3", base::ParseFailure::Format},    {"1d", base::ParseFailure::Format},
        {".", base::ParseFailure::Format},        {"- 1", base::ParseFailure::Format},
        {"inf", base::ParseFailure::Format},      {"1e400", base::ParseFailure::Overflow},
        {"-1e400", base::ParseFailure::Overflow},
    };
    for (const Bad& b : bad) {
        double value = 99;
        base::ParseFailure failure = base::ParseFailure::None;
        EXPECT_FALSE(base::TryParseDouble(b.text, value, failure)) << '"' << b.text << '"';
        EXPECT_EQ(value, 99);
        EXPECT_EQ(failure, b.failure) << '"' << b.text << '"';
    }
}

TEST(NetParse, FloatsRoundOnceToSinglePrecision) {
    float v = 0;
    EXPECT_TRUE(base::TryParseFloat("0.1", v));
    EXPECT_EQ(v, 0.1f);
    // 16777217 lies exactly between two floats and goes to the even one, 16777216. The text must
    // be rounded straight to float: going through double can round twice and land on the wrong
    // neighbour for some inputs.
    EXPECT_TRUE(base::TryParseFloat("16777217", v));
    EXPECT_EQ(v, 16777216.0f);
    EXPECT_TRUE(base::TryParseFloat("3.4028235E+38", v));
    EXPECT_EQ(v, std::numeric_limits<float>::max());
    EXPECT_TRUE(base::TryParseFloat("0.5", v));
    EXPECT_EQ(v, 0.5f);
    base::ParseFailure failure;
    v = 7;
    // 3.5E+38 fits easily in a double, so the range has to be checked against float.
    EXPECT_FALSE(base::TryParseFloat("3.5E+38", v, failure));
    EXPECT_EQ(failure, base::ParseFailure::Overflow);
    EXPECT_EQ(v, 7.0f);
    EXPECT_FALSE(base::TryParseFloat("1.5f", v, failure));
    EXPECT_EQ(failure, base::ParseFailure::Format);
}

TEST(NetParse, Bools) {
    const std::vector<std::pair<const char*, bool>> good = {
        {"True", true},   {"true", true},     {"TRUE", true},   {" true ", true},
        {"False", false}, {"false\t", false}, {"fAlSe", false},
    };
    for (const auto& [text, expected] : good) {
        // Starting from the opposite value proves that the parser really wrote its result.
        bool v = !expected;
        EXPECT_TRUE(base::TryParseBool(text, v)) << '"' << text << '"';
        EXPECT_EQ(v, expected) << '"' << text << '"';
    }
    for (const char* text : {"1", "0", "yes", "", "tru", "True!", "T rue"}) {
        // The marker is true, so a parser that stored false on failure would be noticed.
        bool v = true;
        EXPECT_FALSE(base::TryParseBool(text, v)) << '"' << text << '"';
        EXPECT_TRUE(v);
    }
}

TEST(NetParse, FailureTexts) {
    using base::NetType;
    using base::ParseFailure;
    // The type changes the wording: overflow texts name it with the fitting article, "a Single"
    // but "an Int32", and a bad Boolean has a sentence of its own instead of the general one.
    EXPECT_EQ(base::ParseFailureText(ParseFailure::Format, NetType::Double),
              "Input string was not in a correct format.");
    EXPECT_EQ(base::ParseFailureText(ParseFailure::Overflow, NetType::Single),
              "Value was either too large or too small for a Single.");
    EXPECT_EQ(base::ParseFailureText(ParseFailure::Overflow, NetType::Int32),
              "Value was either too large or too small for an Int32.");
    EXPECT_EQ(base::ParseFailureText(ParseFailure::Format, NetType::Boolean),
              "String was not recognized as a valid Boolean.");
}

}  // namespace
