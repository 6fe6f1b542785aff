#pragma once
// A saved game kept as text (tests/fixtures/*.store): one stored value a line, key, kind
// (int, float or string) and value separated by tabs, the way the driver's print-store
// prints them; lines starting with '#' are comments. Written into a fresh data directory,
// it is the store a player's game would open.
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/Prefs.h"

class StoreFixture {
  public:
    // The fixture file of that name in the source tree's tests/fixtures.
    static std::string PathOf(std::string_view name);

    // False with the file and line in `error` when the file cannot be read or a line is not
    // a stored value.
    bool Read(const std::string& file, std::string& error);
    // Writes every value into <dataDir>/prefs.db (made fresh); false when the store cannot
    // be written. The process's store is closed afterwards.
    bool WriteTo(const std::string& dataDir, std::string& error) const;
    // The value's text, empty when the fixture does not hold the key.
    std::string Value(std::string_view key) const;
    size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        std::string key;
        engine::Prefs::Kind kind;
        std::string value;
    };
    std::vector<Entry> entries_;
};
