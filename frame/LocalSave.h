#pragma once
// The only gateway to the key-value store. Ints, floats and strings natively; bools as
// int 1/0; doubles and longs as decimal text (written by their owners). A read with
// saveData enrols the key in the cloud save document (CloudSaveMgr); every later write of
// an enrolled key updates the document's copy first, then the store.
//
// Every stored number the game acts on is read through a range (SaveRange): an absent key
// gives the default; text that does not parse, or a number that is not finite, gives the
// default and an error line; a number outside the range gives what the range says and a
// warning. Nothing is written back: the owner's next write replaces the stored value.
//
//     m_lv = LocalSave::GetInt(key, 0, SaveRange::Between(0, 25), true);
//     m_income = LocalSave::GetNumber(key, 0.0, SaveRange::Count());
#include <cstdint>
#include <string>
#include <string_view>

#include "frame/SaveRange.h"

class LocalSave {
public:
    static int GetInt(const std::string& key, int defaultValue = 0, bool saveData = false);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f, bool saveData = false);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "", bool saveData = false);
    // True exactly when the stored int equals 1 (the default stands for 1 or 0).
    static bool GetBool(const std::string& key, bool defaultValue = false, bool saveData = false);
    static bool HasKey(const std::string& key);

    // --- checked reads (with saveData the range joins the cloud registration, so that a
    // restore applies the same rule) ---------------------------------------------------------
    static int GetInt(const std::string& key, int defaultValue, const SaveRange& range,
                      bool saveData = false);
    static float GetFloat(const std::string& key, float defaultValue, const SaveRange& range,
                          bool saveData = false);
    // A number kept as decimal text (money, amounts).
    static double GetNumber(const std::string& key, double defaultValue, const SaveRange& range,
                            bool saveData = false);
    // A long kept as decimal text (time stamps).
    static int64_t GetLong(const std::string& key, int64_t defaultValue, const SaveRange& range);

    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void SetBool(const std::string& key, bool value);

    // Text forms used by the cloud document.
    static std::string IntText(int v);
    static std::string FloatText(float v);
    static std::string BoolText(bool v) { return v ? "True" : "False"; }
};
