/*
 * Turns a layout's JSON object into the fields of a WindowInfo, checking every value before it is
 * stored. Read hands each key to a small reader that either writes its target and returns true or
 * leaves it untouched and returns false. A refusal is logged and sets the damaged flag, but
 * reading goes on, so one pass reports every bad value.
 */
#include "ui/framework/WindowInfo.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <string>

#include "base/Log.h"

namespace {
using nlohmann::json;

// Reference pixels, seconds and group numbers no window comes near.
constexpr double kMaxOffset = 1e6;
constexpr double kMaxAnimTime = 60.0;
constexpr int64_t kMaxGroup = 1000;

void Bad(const std::string& source, const char* key, const json& v) {
    base::Log::Error("Layout " + source + ": windowInfo." + key + " has a bad value " + v.dump());
}

// Accepts two or three numbers, and z becomes 0 when left out: [10, 20] gives (10, 20, 0).
bool ReadVec3(const json& v, glm::vec3& out) {
    if (!v.is_array() || v.size() < 2 || v.size() > 3) return false;
    for (const json& c : v)
        if (!c.is_number() || std::abs(c.get<double>()) > kMaxOffset) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 0.0f};
    return true;
}

// The caller passes the highest enumerator as last, so extending an enum means raising that number
// in Read. A fraction such as 2.0 is refused.
template <typename E>
bool ReadEnum(const json& v, int last, E& out) {
    if (!v.is_number_integer()) return false;
    const int64_t i = v.get<int64_t>();
    if (i < 0 || i > last) return false;
    out = static_cast<E>(i);
    return true;
}

bool ReadFlag(const json& v, bool& out) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}
}  // namespace

void WindowInfo::Read(const json& info, const std::string& source) {
    if (!info.is_object()) return;
    auto field = [&](const char* key, auto&& read) {
        auto it = info.find(key);
        // An absent key is no error and keeps its default.
        if (it != info.end() && !read(*it)) {
            Bad(source, key, *it);
            damaged = true;
        }
    };
    field("windowType", [&](const json& v) { return ReadEnum(v, 3, windowType); });
    field("openAnimType", [&](const json& v) { return ReadEnum(v, 5, openAnimType); });
    field("closeAnimType", [&](const json& v) { return ReadEnum(v, 5, closeAnimType); });
    field("animTime", [&](const json& v) {
        // Written as a negated range so that a NaN would be refused too.
        if (!v.is_number() || !(v.get<double>() >= 0 && v.get<double>() <= kMaxAnimTime))
            return false;
        animTime = v.get<float>();
        return true;
    });
    field("closeOnEmpty", [&](const json& v) { return ReadFlag(v, closeOnEmpty); });
    field("mask", [&](const json& v) { return ReadFlag(v, mask); });
    field("defaultPos", [&](const json& v) { return ReadVec3(v, defaultPos); });
    field("openPos", [&](const json& v) { return ReadVec3(v, openPos); });
    field("group", [&](const json& v) {
        // The range is checked on 64 bits before the value is narrowed to int.
        if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > kMaxGroup)
            return false;
        group = v.get<int>();
        return true;
    });
    field("fullScreen", [&](const json& v) { return ReadFlag(v, fullScreen); });
    field("escape", [&](const json& v) {
        // An empty path is refused; a window without a close control leaves the key out.
        if (!v.is_string() || v.get<std::string>().empty()) return false;
        escape = v.get<std::string>();
        return true;
    });
}
