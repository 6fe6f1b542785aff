/*
 * Fills numbered placeholders in a format string with arguments of mixed types. Arguments are
 * wrapped as FormatArg, either directly in the call or in a list built at run time, and are
 * printed as their default text or with the format after the colon. A malformed string is logged:
 * Format then returns it unchanged, while AppendFormat returns false and adds nothing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/EnumText.h"
#include "base/Log.h"
#include "base/StringFormat.h"

namespace fmttest {
enum class Kind { Earn = 1, Spend = 2 };
BM_ENUM_NAMES(Kind, Earn, Spend)
}  // namespace fmttest

namespace {

TEST(StringFormat, PlaceholdersAlignmentAndEscapes) {
    EXPECT_EQ(base::Format("{0}", 5), "5");
    EXPECT_EQ(base::Format("Stage {0} - {1}", 3, "MAX"), "Stage 3 - MAX");
    EXPECT_EQ(base::Format("{1}{0}{1}", "a", std::string("b")), "bab");
    EXPECT_EQ(base::Format("[{0,5}]", 42), "[   42]");
    EXPECT_EQ(base::Format("[{0,-5}]", 42), "[42   ]");
    // The width is a minimum. Longer text is not cut, and a negative width puts the padding on the
    // right.
    EXPECT_EQ(base::Format("[{0,2}]", 12345), "[12345]");
    EXPECT_EQ(base::Format("+{0:0%}", 0.4), "+40%");
    EXPECT_EQ(base::Format("FloorUnlock:{0:0000}", 12), "FloorUnlock:0012");
    EXPECT_EQ(base::Format("PrestigeUp:{0:0000}_{1:000}", 31, 2), "PrestigeUp:0031_002");
    EXPECT_EQ(base::Format("[{0,6:0.0}]", 3.14159), "[   3.1]");
    EXPECT_EQ(base::Format("[{0,-6:X}]", 255), "[FF    ]");
    // Spaces may follow the index and surround the width, but one before the index makes the
    // format malformed.
    EXPECT_EQ(base::Format("{0 }|{0 , 3 }", 7), "7|  7");
    EXPECT_EQ(base::Format("{{0}}"), "{0}");
    // Braces pair up from the left: "{{" gives a literal brace, then "{0}" is the placeholder, and
    // the last two close as a literal.
    EXPECT_EQ(base::Format("{{{0}}}", 7), "{7}");
    EXPECT_EQ(base::Format("a}}b{{"), "a}b{");
    EXPECT_EQ(base::Format("{0}_{1}", "DefaultValues.tip_enable", "CurKey"),
              "DefaultValues.tip_enable_CurKey");
    // The argument is two characters in six bytes, so a width of 3 adds one space. Counting bytes
    // would add none.
    EXPECT_EQ(base::Format("[{0,3}]", "\xE7\x8E\xB0\xE9\x87\x91"), "[ \xE7\x8E\xB0\xE9\x87\x91]")
        << "alignment counts characters, not bytes";
}

TEST(StringFormat, ArgumentTypesPrintTheirDefaultTexts) {
    EXPECT_EQ(base::Format("{0}", true), "True");
    EXPECT_EQ(base::Format("{0}", 0.3f), "0.3");
    EXPECT_EQ(base::Format("{0}", static_cast<double>(0.3f)), "0.30000001192092896");
    EXPECT_EQ(base::Format("x{0}", 2.5f), "x2.5");
    EXPECT_EQ(base::Format("{0}", int64_t{1709769600123}), "1709769600123");
    EXPECT_EQ(base::Format("{0}", 'c'), "c");
    EXPECT_EQ(base::Format("{0}/{1}", fmttest::Kind::Spend, static_cast<fmttest::Kind>(9)),
              "Spend/9");
    EXPECT_EQ(base::Format("{0:0.00}", "text"), "text") << "text ignores a format";
    EXPECT_EQ(base::Format("{0:0}", false), "False");
    EXPECT_EQ(base::Format("no placeholders"), "no placeholders");
}

TEST(StringFormat, RuntimeListKeepsItsOwnCopies) {
    std::vector<base::FormatArg> args;
    {
        std::string amount = "12.5K";
        // The string dies at the end of this block while the list lives on, so the argument has to
        // own its text and not just point to it.
        args.emplace_back(amount);
        args.emplace_back(std::string("Cash"));
        args.emplace_back(3);
    }
    EXPECT_EQ(base::Format("Get {0} {1} x{2}!", args), "Get 12.5K Cash x3!");
    const base::FormatArg copy = args[0];
    EXPECT_EQ(copy.ToString(), "12.5K");
    EXPECT_TRUE(copy.IsText());
    EXPECT_FALSE(args[2].IsText());
}

TEST(StringFormat, MalformedFormatsComeBackUnchangedAndAreLogged) {
    base::Log::SetEcho(false);
    const std::vector<const char*> malformed = {
        "{1}",    "{0", "}", "a } b", "{a}", "{ 0}", "{0,}", "{0,-}", "{0:0{}", "{-1}",
        "{0:D2}",  // a double rejects "D"
    };
    for (const char* format : malformed) {
        // Emptying the log for each format ties the message found below to that format and not to
        // the previous one.
        base::Log::Clear();
        // The one argument has index 0, which makes "{1}" an error although its syntax is fine.
        EXPECT_EQ(base::Format(format, 1.5), format);
        EXPECT_TRUE(base::Log::Contains(base::LogLevel::Error, "Format error")) << format;
    }
    base::Log::Clear();
    EXPECT_EQ(base::Format("Get {0} Cash!", std::vector<base::FormatArg>{}), "Get {0} Cash!");
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Error, "argument list"));

    std::string out = "keep";
    const base::FormatArg arg(1);
    // "{0}" is valid and comes first, so its text must not remain in the output once "{1}" fails.
    EXPECT_FALSE(base::AppendFormat(out, "{0}{1}", std::span<const base::FormatArg>(&arg, 1)));
    EXPECT_EQ(out, "keep") << "nothing is appended on an error";
}

}  // namespace
