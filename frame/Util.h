#pragma once
// Tolerant number parsing for stored texts and configuration values (en-US: a point as
// decimal separator, commas as group separators), and the "add if missing" component
// helper. A failed parse stores 0 and logs the text with the parser's complaint.
#include <cstdint>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

class Util {
public:
    static bool TryFloatParse(std::string_view str, float& value);
    static bool TryDoubleParse(std::string_view str, double& value);
    // Stored time stamps (decimal text of a long), with the same failure rule.
    static bool TryLongParse(std::string_view str, int64_t& value);

    template <typename T>
    static T* AddMissingComponent(engine::Node* go) {
        if (!go) return nullptr;
        return go->GetOrAddComponent<T>();
    }
};
