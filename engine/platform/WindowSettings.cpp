/*
 * Reads and writes the window's remembered state as a small JSON object. Load checks each value by
 * itself, so one bad entry doesn't cost the others, and Save leaves out what isn't set, which Load
 * then reads as not remembered.
 */
#include "engine/platform/WindowSettings.h"

#include <nlohmann/json.hpp>

#include "base/AtomicFile.h"
#include "base/Log.h"
#include "base/WholeFile.h"

namespace engine::platform {
namespace {

using nlohmann::json;

// A whole number within [lo, hi] under `key`, or nothing (with a warning when the key is
// there but its value is not such a number).
std::optional<int> WholeIn(const json& doc, const char* key, int lo, int hi, const std::string& path) {
    const auto it = doc.find(key);
    if (it == doc.end()) return std::nullopt;
    // A fraction such as 540.0 or a quoted "540" is not an integer to the JSON library and gets
    // the warning.
    if (it->is_number_integer()) {
        // Compared as 64 bits before narrowing, so 4294967396 is refused and not cut down to 100.
        const long long v = it->get<long long>();
        if (v >= lo && v <= hi) return static_cast<int>(v);
    }
    base::Log::Warning("Window settings " + path + ": " + key + " is " + it->dump() + ", expected a whole number from " +
                       std::to_string(lo) + " to " + std::to_string(hi) + "; not used");
    return std::nullopt;
}

}  // namespace

WindowSettings WindowSettings::Load(const std::string& path) {
    WindowSettings s;
    std::string text;
    // No warning here: on a first run there is no file yet.
    if (!base::WholeFile::Read(path, text)) return s;
    // With exceptions turned off, a parse error gives a discarded value, which fails the object
    // test just as an array would.
    const json doc = json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        base::Log::Warning("Window settings " + path + " are damaged; the window opens as it does the first time");
        return s;
    }
    const std::optional<int> x = WholeIn(doc, "x", -kMaxOffset, kMaxOffset, path);
    const std::optional<int> y = WholeIn(doc, "y", -kMaxOffset, kMaxOffset, path);
    const std::optional<int> w = WholeIn(doc, "width", kMinSide, kMaxSide, path);
    const std::optional<int> h = WholeIn(doc, "height", kMinSide, kMaxSide, path);
    // Position and size each need both halves; an x without a valid y is dropped.
    if (x && y) s.position = glm::ivec2(*x, *y);
    if (w && h) s.size = glm::ivec2(*w, *h);
    if (const auto it = doc.find("fullscreen"); it != doc.end()) {
        if (it->is_boolean())
            s.fullscreen = it->get<bool>();
        else
            base::Log::Warning("Window settings " + path + ": fullscreen is " + it->dump() +
                               ", expected true or false; not used");
    }
    return s;
}

bool WindowSettings::Save(const std::string& path) const {
    json doc = json::object();
    if (position) {
        doc["x"] = position->x;
        doc["y"] = position->y;
    }
    if (size) {
        doc["width"] = size->x;
        doc["height"] = size->y;
    }
    // Written even when false, unlike the optional pairs above.
    doc["fullscreen"] = fullscreen;
    std::string error;
    if (base::AtomicFile::Write(path, doc.dump() + "\n", error)) return true;
    base::Log::Warning("Cannot remember the window's place in " + path + ": " + error);
    return false;
}

}  // namespace engine::platform
