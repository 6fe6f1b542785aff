#pragma once
// Text forms and parsers of stored values (en-US): the cloud document keeps every value as
// text and a restore parses it back by the key's kind.
#include <optional>
#include <string>
#include <string_view>

namespace SaveText {
std::string Float(float v);
std::optional<int> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
std::optional<bool> ParseBool(std::string_view text);
}  // namespace SaveText
