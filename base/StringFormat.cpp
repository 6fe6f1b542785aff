/*
 * Expands numbered placeholders in a single pass over the format. AppendFormat alternates between
 * copying literal text and reading one placeholder, lets the chosen FormatArg append its own text,
 * then pads that text in place. An error cuts the output back to its starting length, logs the
 * reason and ends the call; the Format overloads build on this and return the format itself in
 * that case.
 */
#include "base/StringFormat.h"

#include "base/Log.h"

namespace base {
namespace {

// Checked after each digit, so index and width stay below 10000000 while they are read and cannot
// overflow an int.
constexpr int kMaxIndexOrWidth = 1000000;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "é" counts once for its
// two bytes.
size_t CountCodePoints(std::string_view s) {
    size_t n = 0;
    for (const char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

void LogFormatError(std::string_view reason, std::string_view format) {
    std::string line = "Format error: ";
    line += reason;
    line += " \"";
    line += format;
    line += '"';
    Log::Error(line);
}

}  // namespace

bool AppendFormat(std::string& out, std::string_view format, std::span<const FormatArg> args) {
    const size_t start = out.size();
    const size_t len = format.size();
    size_t pos = 0;
    auto fail = [&](std::string_view reason) {
        out.resize(start);
        LogFormatError(reason, format);
        return false;
    };
    constexpr std::string_view kBadFormat = "Input string was not in a correct format.";

    while (true) {
        // Literal text up to the next placeholder.
        while (pos < len) {
            const char ch = format[pos];
            if (ch == '}') {
                if (pos + 1 < len && format[pos + 1] == '}') {
                    out += '}';
                    pos += 2;
                    continue;
                }
                return fail(kBadFormat);
            }
            if (ch == '{') {
                if (pos + 1 < len && format[pos + 1] == '{') {
                    out += '{';
                    pos += 2;
                    continue;
                }
                break;
            }
            out += ch;
            ++pos;
        }
        // Stopping short of the end means a single "{" was found, which the next step skips.
        if (pos == len) return true;

        // "{" index [spaces] ["," [spaces] ["-"] width [spaces]] [":" format] "}"
        ++pos;
        // No space is allowed between the brace and the index, so "{ 0}" fails.
        if (pos == len || !IsDigit(format[pos])) return fail(kBadFormat);
        int index = 0;
        while (pos < len && IsDigit(format[pos])) {
            index = index * 10 + (format[pos++] - '0');
            if (index >= kMaxIndexOrWidth) return fail(kBadFormat);
        }
        while (pos < len && format[pos] == ' ') ++pos;
        bool leftAlign = false;
        int width = 0;
        if (pos < len && format[pos] == ',') {
            ++pos;
            while (pos < len && format[pos] == ' ') ++pos;
            if (pos < len && format[pos] == '-') {
                leftAlign = true;
                ++pos;
            }
            if (pos == len || !IsDigit(format[pos])) return fail(kBadFormat);
            while (pos < len && IsDigit(format[pos])) {
                width = width * 10 + (format[pos++] - '0');
                if (width >= kMaxIndexOrWidth) return fail(kBadFormat);
            }
            while (pos < len && format[pos] == ' ') ++pos;
        }
        std::string_view itemFormat;
        if (pos < len && format[pos] == ':') {
            const size_t formatStart = ++pos;
            // The item format ends at the first "}", so it can hold no brace; "{0:}" leaves it
            // empty, the same as "{0}".
            while (pos < len && format[pos] != '}') {
                if (format[pos] == '{') return fail(kBadFormat);
                ++pos;
            }
            itemFormat = format.substr(formatStart, pos - formatStart);
        }
        if (pos == len || format[pos] != '}') return fail(kBadFormat);
        ++pos;
        if (static_cast<size_t>(index) >= args.size()) {
            return fail(
                "Index (zero based) must be greater than or equal to zero and less than the size "
                "of the argument list.");
        }

        // Remembers where the item begins, both to measure it and to insert padding before it.
        const size_t itemStart = out.size();
        if (!args[index].AppendTo(out, itemFormat)) return fail("Format specifier was invalid.");
        const size_t shown = CountCodePoints(std::string_view(out).substr(itemStart));
        // Width is a minimum: longer text is not cut. With "{0,5}" and the text "12", shown is 2
        // and three spaces go in front.
        if (shown < static_cast<size_t>(width)) {
            const size_t pad = static_cast<size_t>(width) - shown;
            if (leftAlign) {
                out.append(pad, ' ');
            } else {
                out.insert(itemStart, pad, ' ');
            }
        }
    }
}

std::string Format(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    if (!AppendFormat(out, format, args)) return std::string(format);
    return out;
}

std::string Format(std::string_view format, const std::vector<FormatArg>& args) {
    return Format(format, std::span<const FormatArg>(args));
}

}  // namespace base
