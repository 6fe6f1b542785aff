#pragma once
// One stored preference: its kind and its value. Ints, floats and strings are kept apart:
// a value is read back only as the kind it was written with.
#include <functional>
#include <map>
#include <string>

namespace engine {

enum class PrefKind { None = 0, Int = 1, Float = 2, String = 3 };

struct StoredValue {
    PrefKind kind = PrefKind::None;
    int i = 0;
    float f = 0.0f;
    std::string s;

    bool operator==(const StoredValue&) const = default;
};

// Rows of a store file by key, in key order.
using StoredRows = std::map<std::string, StoredValue, std::less<>>;

}  // namespace engine
