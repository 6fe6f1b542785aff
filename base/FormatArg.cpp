/*
 * Prints the value held in the variant by visiting it with one overload per stored type. Numbers
 * pass through AppendNumber, whose result tells whether the format was accepted; text and bool
 * ignore the format and always succeed.
 */
#include "base/FormatArg.h"

namespace base {

bool FormatArg::IsText() const {
    return std::holds_alternative<std::string_view>(value_) ||
           std::holds_alternative<std::string>(value_);
}

bool FormatArg::AppendTo(std::string& out, std::string_view format) const {
    struct Visitor {
        std::string& out;
        std::string_view format;
        bool operator()(int32_t v) const { return AppendNumber(out, v, format); }
        bool operator()(int64_t v) const { return AppendNumber(out, v, format); }
        bool operator()(float v) const { return AppendNumber(out, v, format); }
        bool operator()(double v) const { return AppendNumber(out, v, format); }
        bool operator()(bool v) const {
            out += v ? "True" : "False";
            return true;
        }
        bool operator()(std::string_view v) const {
            out += v;
            return true;
        }
        bool operator()(const std::string& v) const {
            out += v;
            return true;
        }
    };
    return std::visit(Visitor{out, format}, value_);
}

std::string FormatArg::ToString() const {
    std::string out;
    // The result can be ignored because the empty format asks for the default text.
    AppendTo(out, {});
    return out;
}

}  // namespace base
