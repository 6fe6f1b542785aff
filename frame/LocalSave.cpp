/*
 * Passes typed reads and writes to the key-value store and reports values to the cloud save along
 * the way. The plain getters return what the store gives; the overloads with a range send that
 * through Checked, and numbers kept as text are first parsed by CheckedText. With saveData a
 * getter also hands CloudSaveMgr the text of the value it returns, so a default or a corrected
 * number is what gets enrolled. The setters apply no range, so a number outside its owner's range
 * is caught only at the next checked read.
 */
#include "frame/LocalSave.h"

#include <cmath>
#include <optional>
#include <type_traits>

#include "base/Log.h"
#include "base/NetFormat.h"
#include "base/NetParse.h"
#include "engine/prefs/Prefs.h"
#include "frame/CloudSaveMgr.h"
#include "frame/SaveText.h"

namespace {
engine::Prefs& Store() { return engine::Prefs::Get(); }

// The checked value of a number read under key (`text` is how the store holds it).
template <typename T>
T Checked(const std::string& key, T value, std::string_view text, T defaultValue,
          const SaveRange& range) {
    SaveRange::Verdict verdict = SaveRange::Verdict::Kept;
    const T result = static_cast<T>(
        range.Apply(static_cast<double>(value), static_cast<double>(defaultValue), verdict));
    // Returns the original rather than result, because the trip through double rounds an int64_t
    // beyond 2^53: 9007199254740993 would come back as 9007199254740992.
    if (verdict == SaveRange::Verdict::Kept) return value;
    // The Default verdict also covers finite numbers, such as an unknown id, so the value itself
    // decides between the error line and the warning.
    if (!std::isfinite(static_cast<double>(value)))
        base::Log::Error(key + " " + std::string(text) + " Error:not a finite number");
    else
        base::Log::Warning(key + " holds " + std::string(text) + ", using " + base::ToText(result));
    return result;
}

// A number kept as text: parsed (a failure gives the default and the parser's complaint),
// then checked. A key of another kind reads as absent, as the store's own reads do.
template <typename T>
T CheckedText(const std::string& key, T defaultValue, const SaveRange& range) {
    // This path logs nothing, and the default is returned without passing through the range.
    if (Store().KindOf(key) != engine::Prefs::Kind::String) return defaultValue;
    const std::string text = Store().GetString(key);
    T v{};
    base::ParseFailure failure = base::ParseFailure::None;
    bool parsed = false;
    // Used only to word the failure line; the parser is picked by T at compile time, so an int64_t
    // is parsed as an integer and not by way of double.
    base::NetType type = base::NetType::Double;
    if constexpr (std::is_same_v<T, int64_t>) {
        parsed = base::TryParseInt64(text, v, failure);
        type = base::NetType::Int64;
    } else {
        parsed = base::TryParseDouble(text, v, failure);
    }
    if (!parsed) {
        base::Log::Error(key + " " + text + " Error:" +
                         std::string(base::ParseFailureText(failure, type)));
        return defaultValue;
    }
    return Checked(key, v, text, defaultValue, range);
}
}  // namespace

std::string LocalSave::IntText(int v) { return std::to_string(v); }
std::string LocalSave::FloatText(float v) { return SaveText::Float(v); }

int LocalSave::GetInt(const std::string& key, int defaultValue, bool saveData) {
    const int v = Store().GetInt(key, defaultValue);
    // When the key is absent v is the default, so the key is enrolled with the default's text.
    if (saveData) CloudSaveMgr::Instance().AddSaveData(SaveDataType::S_Int, key, IntText(v));
    return v;
}

float LocalSave::GetFloat(const std::string& key, float defaultValue, bool saveData) {
    const float v = Store().GetFloat(key, defaultValue);
    if (saveData) CloudSaveMgr::Instance().AddSaveData(SaveDataType::S_Float, key, FloatText(v));
    return v;
}

std::string LocalSave::GetString(const std::string& key, const std::string& defaultValue, bool saveData) {
    std::string v = Store().GetString(key, defaultValue);
    if (saveData) CloudSaveMgr::Instance().AddSaveData(SaveDataType::S_String, key, v);
    return v;
}

bool LocalSave::GetBool(const std::string& key, bool defaultValue, bool saveData) {
    const bool v = Store().GetInt(key, defaultValue ? 1 : 0) == 1;
    // Enrolled as S_Bool although the store holds an int, because the text is True or False and
    // not digits.
    if (saveData) CloudSaveMgr::Instance().AddSaveData(SaveDataType::S_Bool, key, BoolText(v));
    return v;
}

int LocalSave::GetInt(const std::string& key, int defaultValue, const SaveRange& range,
                      bool saveData) {
    const int stored = Store().GetInt(key, defaultValue);
    // With Between(0, 25) a stored 30 gives 25: the caller and the cloud entry get 25, while the
    // store keeps 30 until the owner writes again.
    const int v = Checked(key, stored, IntText(stored), defaultValue, range);
    if (saveData)
        CloudSaveMgr::Instance().AddSaveData(SaveDataType::S_Int, key, IntText(v), range,
                                             defaultValue);
    return v;
}

float LocalSave::GetFloat(const std::string& key, float defaultValue, const SaveRange& range,
                          bool saveData) {
    const float stored = Store().GetFloat(key, defaultValue);
    const float v = Checked(key, stored, FloatText(stored), defaultValue, range);
    if (saveData)
        CloudSaveMgr::Instance().AddSaveData(SaveDataType::S_Float, key, FloatText(v), range,
                                             defaultValue);
    return v;
}

double LocalSave::GetNumber(const std::string& key, double defaultValue, const SaveRange& range,
                            bool saveData) {
    const double v = CheckedText(key, defaultValue, range);
    if (saveData) {
        // The document carries the stored text while it is sound, else the number used.
        const std::string stored = Store().GetString(key);
        const std::optional<double> same = SaveText::ParseDouble(stored);
        // Comparing the parsed text with v shows whether the range changed the number. With
        // Count() and default 0, a stored "-5" gives v = 0, which differs from -5, so the text of
        // 0 is sent; a text that does not parse also falls back to the text of v.
        CloudSaveMgr::Instance().AddSaveData(SaveDataType::S_String, key,
                                             same && *same == v ? stored : base::ToText(v),
                                             range, defaultValue);
    }
    return v;
}

int64_t LocalSave::GetLong(const std::string& key, int64_t defaultValue, const SaveRange& range) {
    return CheckedText(key, defaultValue, range);
}

bool LocalSave::HasKey(const std::string& key) { return Store().HasKey(key); }

void LocalSave::SetInt(const std::string& key, int value) {
    CloudSaveMgr::Instance().SaveData(key, IntText(value));
    Store().SetInt(key, value);
}

void LocalSave::SetFloat(const std::string& key, float value) {
    CloudSaveMgr::Instance().SaveData(key, FloatText(value));
    Store().SetFloat(key, value);
}

void LocalSave::SetString(const std::string& key, const std::string& value) {
    CloudSaveMgr::Instance().SaveData(key, value);
    Store().SetString(key, value);
}

void LocalSave::SetBool(const std::string& key, bool value) {
    // The two copies differ in form: true goes to the cloud as True and to the store as 1, the
    // value GetBool compares with.
    CloudSaveMgr::Instance().SaveData(key, BoolText(value));
    Store().SetInt(key, value ? 1 : 0);
}
