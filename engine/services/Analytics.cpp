/*
 * Counts events, appends them to a log while open, and holds remote values as a JSON object of
 * strings. Open sets the paths, restarts the update delay and merges the configuration file into
 * the values; Tick then counts up to the delay and calls the handlers. One lazily created instance
 * serves the callers of Get, and Reset drops it with its handlers and values.
 */
#include "engine/services/Analytics.h"

#include <fstream>
#include <memory>

#include "base/AtomicFile.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/WholeFile.h"

namespace engine {
namespace {
std::unique_ptr<Analytics>& Slot() {
    static std::unique_ptr<Analytics> a;
    return a;
}
}  // namespace

Analytics& Analytics::Get() {
    auto& s = Slot();
    if (!s) s = std::make_unique<Analytics>();
    return *s;
}

void Analytics::Reset() { Slot().reset(); }

void Analytics::Open(const std::string& dataDir) {
    logPath_ = dataDir + "/analytics.jsonl";
    dataDir_ = dataDir;
    open_ = true;
    sinceOpen_ = 0.0f;
    fired_ = false;
    std::string text;
    // A missing file ends Open here, with open_ already set, so Tick still fires the update.
    if (!base::WholeFile::Read(dataDir + "/remote_config.json", text)) return;
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        base::Log::Error("remote_config.json is not a JSON object; no remote values this run");
        return;
    }
    // Strings are kept bare and other values as their JSON text: 5 becomes "5" and true becomes
    // "true". Thus GetRemoteValue can read each entry as a string. Keys set earlier stay unless
    // the file has them too.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        remote_[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
}

void Analytics::Close() { open_ = false; }

void Analytics::Append(const nlohmann::json& line) {
    // Counted before the check, so events sent while closed count too.
    ++eventCount_;
    if (!open_ || logPath_.empty()) return;
    std::ofstream out(logPath_, std::ios::app);
    if (out) out << line.dump() << '\n';
}

void Analytics::DesignEvent(std::string_view name, const nlohmann::json& fields) {
    lastEvent_ = std::string(name);
    Append({{"time", base::Clock::Now()}, {"kind", "design"}, {"name", name}, {"fields", fields}});
}

void Analytics::BusinessEvent(std::string_view currency, int amount, std::string_view itemType,
                              std::string_view itemId, std::string_view cartType) {
    lastEvent_ = std::string(itemId);
    Append({{"time", base::Clock::Now()},
            {"kind", "business"},
            {"name", itemId},
            {"fields",
             {{"currency", currency}, {"amount", amount}, {"itemType", itemType}, {"cartType", cartType}}}});
}

std::optional<std::string> Analytics::GetRemoteValue(std::string_view name) const {
    auto it = remote_.find(std::string(name));
    if (it == remote_.end()) return std::nullopt;
    return it->get<std::string>();
}

void Analytics::SetRemoteValue(const std::string& name, const std::string& value) { remote_[name] = value; }

bool Analytics::StoreRemoteValue(const std::string& name, const std::string& value) {
    SetRemoteValue(name, value);
    if (dataDir_.empty()) return false;
    const std::string path = dataDir_ + "/remote_config.json";
    nlohmann::json doc = nlohmann::json::object();
    std::string text;
    if (base::WholeFile::Read(path, text)) {
        nlohmann::json old = nlohmann::json::parse(text, nullptr, false);
        // Keys already in the file are kept; a file that isn't a JSON object is replaced by one
        // holding just this value.
        if (!old.is_discarded() && old.is_object()) doc = std::move(old);
    }
    doc[name] = value;
    std::string error;
    if (base::AtomicFile::Write(path, doc.dump(2) + "\n", error)) return true;
    base::Log::Error("Analytics: cannot write " + path + ": " + error);
    return false;
}

void Analytics::OnValuesUpdated(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }

void Analytics::Tick(float deltaTime) {
    if (!open_ || fired_) return;
    sinceOpen_ += deltaTime;
    if (sinceOpen_ < updateDelay) return;
    // Set before the calls so that a handler calling Tick cannot fire them twice; the copy below
    // lets a handler subscribe another.
    fired_ = true;
    auto handlers = handlers_;
    for (auto& h : handlers) h();
}

}  // namespace engine
