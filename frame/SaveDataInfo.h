#pragma once
// One key of the cloud save document: its store kind, the key and its value as text
// (ints as digits, floats in the en-US default form, bools "True"/"False", strings as is).
#include <string>

enum class SaveDataType { S_Int = 0, S_Float = 1, S_String = 2, S_Bool = 3 };

struct SaveDataInfo {
    SaveDataType type = SaveDataType::S_String;
    std::string key;
    std::string value;

    // Replaces the text; with saveLocal also writes the store by the entry's kind. A text
    // that does not parse for the kind is not written (the store keeps its value), although
    // the entry's text has been replaced.
    void SetValue(const std::string& text, bool saveLocal);
};
