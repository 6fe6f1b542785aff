#pragma once
// Composite formatting as .NET's string.Format: "{0}", "{1}", "{0,5}" (right-aligned in five
// characters), "{0,-5}" (left-aligned), "{0:0%}", "{0,8:#0.0}", "{{" and "}}" for braces.
//
//     base::Format("Stage {0} - {1}", 3, "MAX")          -> "Stage 3 - MAX"
//     base::Format("FloorUnlock:{0:0000}", 12)           -> "FloorUnlock:0012"
//     base::Format("Get {0} Cash!", args)                // args: std::vector<FormatArg>
//
// It never throws: a malformed format or a placeholder without its argument logs an error
// and the format text is returned unchanged. Alignment counts characters (UTF-8 code
// points), not bytes.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/FormatArg.h"

namespace base {

// Appends the formatted text; on an error logs, appends nothing and returns false.
bool AppendFormat(std::string& out, std::string_view format, std::span<const FormatArg> args);

std::string Format(std::string_view format, std::span<const FormatArg> args);
std::string Format(std::string_view format, const std::vector<FormatArg>& args);

namespace detail {
template <typename A>
FormatArg ArgForCall(const A& arg) {
    // Strings are viewed, not copied: they live until the call returns.
    if constexpr (std::is_same_v<A, std::string>) {
        return FormatArg::View(arg);
    } else {
        return FormatArg(arg);
    }
}
}  // namespace detail

template <typename... A>
std::string Format(std::string_view format, const A&... args) {
    const std::array<FormatArg, sizeof...(A)> list{detail::ArgForCall(args)...};
    return Format(format, std::span<const FormatArg>(list));
}

}  // namespace base
