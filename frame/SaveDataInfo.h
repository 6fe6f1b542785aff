#pragma once
// One key of the cloud save document: its store kind, the key and its value as text
// (ints as digits, floats in the en-US default form, bools "True"/"False", strings as is),
// and for numbers what a game can hold there.
#include <optional>
#include <string>

#include "frame/SaveRange.h"

enum class SaveDataType { S_Int = 0, S_Float = 1, S_String = 2, S_Bool = 3 };

struct SaveDataInfo {
    SaveDataType type = SaveDataType::S_String;
    std::string key;
    std::string value;
    // The range the owner reads the key with (a string key with a range holds a number),
    // and the owner's default, which is always acceptable.
    std::optional<SaveRange> range;
    double fallback = 0.0;

    // Replaces the text; with saveLocal also writes the store by the entry's kind and tells
    // whether it did. A text that does not parse for the kind, or a number outside its
    // range (a document is outside input: nothing in it is stretched to fit), is not
    // written, is logged, and leaves the entry's text as it was, so that the document keeps
    // describing the store.
    bool SetValue(const std::string& text, bool saveLocal);
};
