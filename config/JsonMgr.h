#pragma once
// The configuration record and where its values come from, in this order: the built-in
// values, the values the last run stored, the packaged configuration document's defaults,
// and the values of the one A/B group the player joins (decided once, for good).
//
//     if (JsonMgr::Instance().GetJsonInfo().floor_card_enable) ...
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/JsonInfo.h"
#include "frame/Singleton.h"

class JsonMgr : public Singleton<JsonMgr> {
  public:
    static constexpr const char* JOIN_ABT_NAME_KEY = "JoinABTName";
    static constexpr const char* CUR_KEY = "CurKey";

    // A value of the configuration document with its path ("DefaultValues.tip_enable",
    // "ABtests.NoCards"), the way store keys and group names are made from it.
    struct Token {
        std::string path;
        const nlohmann::ordered_json* value = nullptr;
    };

    bool IsJsonRead = false;

    // Start-up: the stored group, then every field from its stored text or built-in value.
    void Init();
    void InitData(const std::string& key, const std::string& defaultValue);
    // Applies one value: `key` is a field's path; the value is stored when it converts.
    void CoverData(const std::string& key, const std::string& value);
    static std::string GetSaveKey(const std::string& key);

    // Reads a configuration document: its defaults, then the player's A/B group.
    void ReadyJson(const std::string& json);
    void SaveJToken(const Token& token);
    void SaveABTValue(const Token& group);
    // The group the analytics service names in its remote value "JoinPanel".
    std::optional<Token> RandomAB(const std::vector<Token>& list) const;

    JsonInfo& GetJsonInfo() { return jsonInfo; }
    const JsonInfo& GetJsonInfo() const { return jsonInfo; }

    // "" = not decided yet, "Null" = not taking part, else the joined group's path.
    const std::string& JoinABTName() const { return m_abtName; }
    void SetJoinABTName(const std::string& value);

    // A property's path below `parent`, written as the document's paths are written.
    static std::string ChildPath(const std::string& parent, const std::string& name);
    // The text form of a document value (strings as they are, True / False, numbers).
    static std::string ValueText(const nlohmann::ordered_json& value);

  private:
    JsonInfo jsonInfo;
    std::string m_abtName;
};
