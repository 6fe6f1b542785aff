#pragma once
// The only gateway to the key-value store. Ints, floats and strings natively; bools as
// int 1/0; doubles and longs as decimal text (written by their owners). A read with
// saveData enrols the key in the cloud save document (CloudSaveMgr); every later write of
// an enrolled key updates the document's copy first, then the store.
#include <string>
#include <string_view>

class LocalSave {
public:
    static int GetInt(const std::string& key, int defaultValue = 0, bool saveData = false);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f, bool saveData = false);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "", bool saveData = false);
    // True exactly when the stored int equals 1 (the default stands for 1 or 0).
    static bool GetBool(const std::string& key, bool defaultValue = false, bool saveData = false);
    static bool HasKey(const std::string& key);

    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void SetBool(const std::string& key, bool value);

    // Text forms used by the cloud document.
    static std::string IntText(int v);
    static std::string FloatText(float v);
    static std::string BoolText(bool v) { return v ? "True" : "False"; }
};
