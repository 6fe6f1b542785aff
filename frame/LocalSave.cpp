/*
 * Forwards reads and writes to the preferences store and mirrors enrolled keys as text in
 * CloudSaveMgr. A write reaches the cloud copy only if the key was read with saveData earlier in
 * the run, because SaveData ignores unknown keys.
 */
#include "frame/LocalSave.h"

#include "engine/prefs/Prefs.h"
#include "frame/CloudSaveMgr.h"
#include "frame/SaveText.h"

namespace {
engine::Prefs& Store() { return engine::Prefs::Get(); }
}  // namespace

std::string LocalSave::IntText(int v) { return std::to_string(v); }
// Uses SaveText, whose ParseFloat reads the text back when a document is restored.
std::string LocalSave::FloatText(float v) { return SaveText::Float(v); }

int LocalSave::GetInt(const std::string& key, int defaultValue, bool saveData) {
    const int v = Store().GetInt(key, defaultValue);
    // Registers the value actually returned, so a key absent from the store enters the document
    // with its default.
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
    // The text comes from v, not from the stored int, so a stored 5 is registered as "False".
    if (saveData) CloudSaveMgr::Instance().AddSaveData(SaveDataType::S_Bool, key, BoolText(v));
    return v;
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
    CloudSaveMgr::Instance().SaveData(key, BoolText(value));
    // The store gets 1 or 0 while the document holds "True" or "False"; SaveDataInfo::SetValue
    // converts back on restore.
    Store().SetInt(key, value ? 1 : 0);
}
