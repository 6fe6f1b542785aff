// The driver's script parser on any text, line by line: a command's arguments, quoted back
// and read again, are the same arguments; numbers in them are refused or taken in range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "app/ScriptLine.h"
#include "base/NumberArg.h"

namespace {

// Writes arg as one quoted word for ScriptLine::Parse: a quote or backslash gets a backslash in
// front, so a"b becomes "a\"b". A newline becomes a backslash and an n, which keeps the command on
// one line.
std::string Quote(const std::string& arg) {
    std::string out = "\"";
    for (const char c : arg) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    constexpr base::NumberArg kSeconds{0, 604'800};
    size_t start = 0;
    // The end itself is included, so that empty input and the empty piece after a last newline are
    // parsed too: "a\n" gives "a", then "" at start 2, and start 3 ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const ScriptLine line = ScriptLine::Parse(text.substr(start, end - start));
        start = end + 1;
        if (line.kind != ScriptLine::Kind::Command) {
            fuzz::Require(line.kind == ScriptLine::Kind::Nothing || !line.error.empty(),
                          "an error says what is wrong");
            continue;
        }
        // The name is quoted like the arguments, so one with spaces or quotes in it must survive
        // too.
        std::string again = Quote(line.name);
        for (const std::string& a : line.args) again += " " + Quote(a);
        const ScriptLine reread = ScriptLine::Parse(again);
        fuzz::Require(reread.kind == ScriptLine::Kind::Command && reread.name == line.name &&
                          reread.args == line.args,
                      "quoted arguments read back the same");
        for (const std::string& a : line.args)
            if (const auto v = kSeconds.Parse(a)) fuzz::Require(*v >= 0 && *v <= 604'800, "in range");
    }
    return 0;
}
