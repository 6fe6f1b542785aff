/*
 * Fills the JsonInfo record from text and keeps the accepted text in the local store. Init must
 * run first: it loads the joined group's name and the stored values, on which ReadyJson then
 * builds. ReadyJson applies the document's defaults and after them the values of one A/B group, so
 * the group wins where both name a field. Both routes end in CoverData, which finds the field by
 * name, converts the text to the field's type and stores it.
 */
#include "config/JsonMgr.h"

#include <type_traits>

#include "base/Log.h"
#include "base/NetFormat.h"
#include "base/NetParse.h"
#include "base/Paths.h"
#include "base/Random.h"
#include "base/StringFormat.h"
#include "engine/services/Analytics.h"
#include "frame/LocalSave.h"
#include "frame/Util.h"

namespace {

constexpr const char* kDefaultValues = "DefaultValues";
constexpr const char* kGroupPrefix = "ABtests.";

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // An empty search text matches at every position, so the loop below would not end.
    if (from.empty()) return text;
    size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        // The search resumes behind the inserted text, so a replacement that contains the search
        // text is not replaced again.
        pos += to.size();
    }
    return text;
}

}  // namespace

void JsonMgr::Init() {
    IsJsonRead = false;
    // The group name has to be in memory before ReadyJson runs, since an empty name there means
    // the player has yet to be drawn.
    m_abtName = LocalSave::GetString(JOIN_ABT_NAME_KEY, "");
    InitData("DefaultValues.AB_test_users", "100");
    InitData("DefaultValues.farm_build_enable", "true");
    InitData("DefaultValues.tip_enable", "true");
    InitData("DefaultValues.check_internet", "false");
    InitData("DefaultValues.new_balance", "true");
    InitData("DefaultValues.extra_upgrade_enable", "true");
    InitData("DefaultValues.achievement_enable", "true");
    InitData("DefaultValues.floor_prestige_enable", "true");
    InitData("DefaultValues.floor_card_enable", "true");
    InitData("DefaultValues.new_prestige_enable", "false");
    InitData("DefaultValues.prestige_limit", "true");
}

void JsonMgr::InitData(const std::string& key, const std::string& defaultValue) {
    // Stored text takes the same conversion as document text, so an unreadable entry leaves the
    // built-in value in place. On a first start this also writes the default to the store.
    CoverData(key, LocalSave::GetString(GetSaveKey(key), defaultValue));
}

std::string JsonMgr::GetSaveKey(const std::string& key) {
    // The key "DefaultValues.tip_enable" is stored as "DefaultValues.tip_enable_CurKey".
    return base::Format("{0}_{1}", key, CUR_KEY);
}

void JsonMgr::SetJoinABTName(const std::string& value) {
    m_abtName = value;
    LocalSave::SetString(JOIN_ABT_NAME_KEY, value);
}

void JsonMgr::CoverData(const std::string& key, const std::string& value) {
    // Fields are looked up by bare name, so "DefaultValues.tip_enable" becomes "tip_enable".
    const std::string name = ReplaceAll(key, "DefaultValues.", "");
    // This name has no field in JsonInfo and is skipped without logging an error.
    if (name == "panel_size") return;
    const JsonInfo::Field* field = JsonInfo::FindField(name);
    if (!field) {
        base::Log::Error("Can't find key: " + name);
        return;
    }
    const bool applied = std::visit(
        [&](auto member) -> bool {
            using T = std::remove_reference_t<decltype(jsonInfo.*member)>;
            // Conversion goes into a temporary, so text that fails to parse leaves the field's
            // present value untouched.
            T converted{};
            if constexpr (std::is_same_v<T, float>) {
                if (!Util::TryFloatParse(value, converted)) return false;
            } else if constexpr (std::is_same_v<T, bool>) {
                if (!base::TryParseBool(value, converted)) return false;
            } else if constexpr (std::is_same_v<T, int>) {
                if (!base::TryParseInt(value, converted)) return false;
            } else if constexpr (std::is_same_v<T, std::string>) {
                converted = value;
            } else {
                base::Log::Error(base::Format("Cover fail key:{0}, type:{1}, value:{2}", name,
                                              frame_detail::TypeName<T>(), value));
                return false;
            }
            jsonInfo.*member = converted;
            return true;
        },
        field->ptr);
    // Only text that converted is stored, under the full path and in its original spelling, which
    // Init reads back at the next start.
    if (applied) LocalSave::SetString(GetSaveKey(key), value);
}

std::string JsonMgr::ChildPath(const std::string& parent, const std::string& name) {
    // Names that would read as path syntax are bracketed and quoted.
    const bool special = name.find_first_of(".' /\"[]()\t\n\r\f\b\\") != std::string::npos;
    // A plain name is joined with a dot, and at the top level it stands alone.
    if (!special) return parent.empty() ? name : parent + "." + name;
    // A name such as "a.b" below "ABtests" becomes ABtests['a.b'], without a dot before the
    // bracket. Quotes and backslashes inside the name are escaped so that they do not end the
    // quoted part early.
    std::string quoted = "['";
    for (char c : name) {
        if (c == '\'' || c == '\\') quoted.push_back('\\');
        quoted.push_back(c);
    }
    quoted += "']";
    return parent + quoted;
}

std::string JsonMgr::ValueText(const nlohmann::ordered_json& value) {
    switch (value.type()) {
        case nlohmann::ordered_json::value_t::string:
            return value.get<std::string>();
        case nlohmann::ordered_json::value_t::boolean:
            return value.get<bool>() ? "True" : "False";
        case nlohmann::ordered_json::value_t::number_integer:
            return base::ToText(value.get<int64_t>());
        // The parser gives non-negative integers this type, and the large ones would not fit into
        // int64_t.
        case nlohmann::ordered_json::value_t::number_unsigned:
            return std::to_string(value.get<uint64_t>());
        case nlohmann::ordered_json::value_t::number_float:
            return base::ToText(value.get<double>());
        case nlohmann::ordered_json::value_t::null:
            return "";
        default:
            // Objects and arrays are written out as JSON text indented by two spaces.
            return value.dump(2);
    }
}

void JsonMgr::SaveJToken(const Token& token) {
    if (!token.value || !token.value->is_object()) return;
    for (auto it = token.value->begin(); it != token.value->end(); ++it)
        CoverData(ChildPath(token.path, it.key()), ValueText(it.value()));
}

void JsonMgr::SaveABTValue(const Token& group) {
    if (!group.value || !group.value->is_object()) return;
    for (auto it = group.value->begin(); it != group.value->end(); ++it) {
        // The group's path is swapped for the defaults' path: "ABtests.NoCards.floor_card_enable"
        // becomes "DefaultValues.floor_card_enable". The group's value thus lands in the same
        // field and under the same store key as the default it overrides.
        const std::string path =
            ReplaceAll(ChildPath(group.path, it.key()), group.path, kDefaultValues);
        CoverData(path, ValueText(it.value()));
    }
}

// No random draw takes place here: the remote value decides. Without that value, or when it
// matches no group in the list, the result is empty and the player stays undecided.
std::optional<JsonMgr::Token> JsonMgr::RandomAB(const std::vector<Token>& list) const {
    const std::optional<std::string> joinPanel =
        engine::Analytics::Get().GetRemoteValue("JoinPanel");
    if (!joinPanel) return std::nullopt;
    for (const Token& group : list)
        if (ReplaceAll(group.path, kGroupPrefix, "") == *joinPanel) return group;
    return std::nullopt;
}

void JsonMgr::ReadyJson(const std::string& json) {
    base::Log::Info("【JsonMgr】Read");
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check catches.
    const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        base::Log::Error(
            "【JsonMgr】the configuration document is not a JSON object; nothing applied");
        return;
    }
    // The defaults come first, for players outside the test as well. The draw below then uses the
    // document's AB_test_users, and group values can override what was set here.
    if (auto it = doc.find(kDefaultValues); it != doc.end())
        SaveJToken(Token{kDefaultValues, &*it});

    if (m_abtName == "Null") return;
    if (m_abtName.empty()) {
        // The draw gives 0 to 99. With AB_test_users at 30, draws 0 to 29 pass and 30 to 99 are
        // shut out; at 100 everyone passes. A refusal is stored as "Null" and is final, while a
        // pass is not stored until a group is chosen.
        const int r = base::Random::Range(0, 100);
        if (jsonInfo.AB_test_users < static_cast<float>(r + 1)) {
            SetJoinABTName("Null");
            base::Log::Info("can't Join");
            return;
        }
    }

    std::string section = "ABtests";
    auto groups = doc.find(section);
    // The section is accepted under either of two spellings.
    if (groups == doc.end()) {
        section = "ABTests";
        groups = doc.find(section);
    }
    if (groups == doc.end() || !groups->is_object()) {
        base::Log::Warning("JSON:Not Found---ABtests");
        return;
    }

    std::vector<Token> collected;
    for (auto it = groups->begin(); it != groups->end(); ++it) {
        // The token points into doc, so it can be used only until this call returns.
        Token group{ChildPath(section, it.key()), &it.value()};
        // A player who already has a group gets its values again on each read, because the
        // defaults applied above have just overwritten them.
        if (group.path == m_abtName) {
            SaveABTValue(group);
            return;
        }
        collected.push_back(std::move(group));
    }
    // A stored group that the document no longer lists leaves the player on the defaults; no
    // second group is picked.
    if (collected.empty() || !m_abtName.empty()) return;
    const std::optional<Token> chosen = RandomAB(collected);
    if (!chosen) return;
    SetJoinABTName(chosen->path);
    const std::string groupName = ReplaceAll(chosen->path, kGroupPrefix, "");
    engine::Analytics::Get().DesignEvent(
        base::Format("JoinPanel:{0}", base::Paths::Version() + ":" + groupName));
    base::Log::Info(base::Format("【JoinPanel_{0}_Panel】", chosen->path));
    SaveABTValue(*chosen);
}
