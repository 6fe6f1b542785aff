#pragma once
// The analytics service with remote configuration, as a local substitute: design and
// business events are appended as JSON lines to analytics.jsonl in the data directory;
// remote values come from remote_config.json there (or are set by scripts), and the
// "values updated" event fires shortly after start-up, also when the file is absent.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Analytics {
public:
    static Analytics& Get();

    // Starts logging to <dataDir>/analytics.jsonl and reads <dataDir>/remote_config.json.
    void Open(const std::string& dataDir);
    void Close();

    void DesignEvent(std::string_view name, const nlohmann::json& fields = nlohmann::json::object());
    void BusinessEvent(std::string_view currency, int amount, std::string_view itemType, std::string_view itemId,
                       std::string_view cartType);

    // Remote configuration.
    std::optional<std::string> GetRemoteValue(std::string_view name) const;
    void SetRemoteValue(const std::string& name, const std::string& value);
    // Sets the value and keeps it in remote_config.json, so that later runs on the same
    // data directory receive it too (as a real service keeps delivering a player's values).
    // False when the file cannot be written (the value is still set for this run).
    bool StoreRemoteValue(const std::string& name, const std::string& value);
    // Subscribes to "remote values updated"; fired once, `updateDelay` seconds of frames
    // after Open (the loop's frames advance it through Tick).
    void OnValuesUpdated(std::function<void()> handler);
    void Tick(float deltaTime);
    float updateDelay = 0.4f;

    // Events logged since Open (tests and scripts).
    size_t eventCount() const { return eventCount_; }
    const std::string& lastEventName() const { return lastEvent_; }

    static void Reset();

private:
    void Append(const nlohmann::json& line);
    std::string logPath_;
    std::string dataDir_;
    nlohmann::json remote_ = nlohmann::json::object();
    std::vector<std::function<void()>> handlers_;
    float sinceOpen_ = 0.0f;
    bool fired_ = false;
    bool open_ = false;
    size_t eventCount_ = 0;
    std::string lastEvent_;
};

}  // namespace engine
