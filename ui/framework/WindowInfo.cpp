/*
 * Fills a window's settings from JSON, checking the kind of each value before it is stored. Read
 * hands each key it finds to a small reader that returns false for a bad value; the field then
 * keeps what it had, Bad logs the value, and reading goes on with the next key. windowType has to
 * be read before closable, whose default depends on it.
 */
#include "ui/framework/WindowInfo.h"

#include <nlohmann/json.hpp>

#include <string>

#include "base/Log.h"

namespace {
using nlohmann::json;

void Bad(const std::string& source, const char* key, const json& v) {
    base::Log::Error("Layout " + source + ": windowInfo." + key + " has a bad value " + v.dump());
}

// Takes two or three numbers: [10, 20] gives (10, 20, 0). out is written after the checks, so a
// bad array leaves it untouched.
bool ReadVec3(const json& v, glm::vec3& out) {
    if (!v.is_array() || v.size() < 2 || v.size() > 3) return false;
    for (const json& c : v)
        if (!c.is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 0.0f};
    return true;
}

// last is the highest value accepted, so a new enumerator at the end needs a higher number at the
// calls in Read. A value such as 2.0 is refused, because JSON holds it as a float.
template <typename E>
bool ReadEnum(const json& v, int last, E& out) {
    if (!v.is_number_integer()) return false;
    const int i = v.get<int>();
    if (i < 0 || i > last) return false;
    out = static_cast<E>(i);
    return true;
}
}  // namespace

void WindowInfo::Read(const json& info, const std::string& source) {
    // Anything but an object, null included, is passed over without a log entry.
    if (!info.is_object()) {
        closable = windowType == WindowType::Modal;
        return;
    }
    auto field = [&](const char* key, auto&& read) {
        auto it = info.find(key);
        if (it != info.end() && !read(*it)) Bad(source, key, *it);
    };
    field("windowType", [&](const json& v) { return ReadEnum(v, 3, windowType); });
    field("openAnimType", [&](const json& v) { return ReadEnum(v, 5, openAnimType); });
    field("closeAnimType", [&](const json& v) { return ReadEnum(v, 5, closeAnimType); });
    field("animTime", [&](const json& v) {
        if (!v.is_number() || v.get<float>() < 0) return false;
        animTime = v.get<float>();
        return true;
    });
    field("closeOnEmpty", [&](const json& v) {
        if (!v.is_boolean()) return false;
        closeOnEmpty = v.get<bool>();
        return true;
    });
    field("mask", [&](const json& v) {
        if (!v.is_boolean()) return false;
        mask = v.get<bool>();
        return true;
    });
    field("defaultPos", [&](const json& v) { return ReadVec3(v, defaultPos); });
    field("openPos", [&](const json& v) { return ReadVec3(v, openPos); });
    field("group", [&](const json& v) {
        if (!v.is_number_integer()) return false;
        group = v.get<int>();
        return true;
    });
    field("fullScreen", [&](const json& v) {
        if (!v.is_boolean()) return false;
        fullScreen = v.get<bool>();
        return true;
    });
    // Needs the final windowType: type 1 without a "closable" key gives true, and "closable":
    // false then turns it off.
    closable = windowType == WindowType::Modal;
    field("closable", [&](const json& v) {
        if (!v.is_boolean()) return false;
        closable = v.get<bool>();
        return true;
    });
}
