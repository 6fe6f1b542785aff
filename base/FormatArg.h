#pragma once
// One argument of a composite format ("{0}", "{1:0%}"): an int, long, float, double, bool,
// text or named enum, printed the way .NET's string.Format prints that type.
//
// Text from std::string is copied, so a list of arguments may be built first and used later
// (toast messages pass a runtime list). Text from const char* and std::string_view is only
// viewed: that text must outlive the argument. base::Format's variadic form never copies.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "base/EnumText.h"
#include "base/NetFormat.h"

namespace base {

class FormatArg {
  public:
    FormatArg(int32_t value) : value_(value) {}
    FormatArg(int64_t value) : value_(value) {}
    template <OtherInteger T>
    FormatArg(T value) : value_(static_cast<int64_t>(value)) {}
    FormatArg(float value) : value_(value) {}
    FormatArg(double value) : value_(value) {}
    FormatArg(bool value) : value_(value) {}
    FormatArg(char value) : value_(std::string(1, value)) {}
    FormatArg(const char* text) : value_(std::string_view(text ? text : "")) {}
    FormatArg(std::string_view text) : value_(text) {}
    FormatArg(const std::string& text) : value_(text) {}
    FormatArg(std::string&& text) : value_(std::move(text)) {}
    // An enum prints its name (or its number when it has none), as .NET prints enums.
    template <typename E>
    requires std::is_enum_v<E> FormatArg(E value) : value_(EnumName(value)) {}

    // A view of `text` without copying it, for arguments used at once.
    static FormatArg View(const std::string& text) { return FormatArg(std::string_view(text)); }

    bool IsText() const;
    // Appends the argument formatted with `format` (ignored for text and bool, which
    // have no format of their own). False for a numeric format .NET would reject.
    bool AppendTo(std::string& out, std::string_view format) const;
    // The default text ("{0}").
    std::string ToString() const;

  private:
    std::variant<int32_t, int64_t, float, double, bool, std::string_view, std::string> value_;
};

}  // namespace base
