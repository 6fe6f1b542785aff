/*
 * Loads a saved game from tab-separated text and replays it into a real preferences database. Read
 * checks every line and keeps the entries in file order; WriteTo then sets them one by one through
 * the process-wide Prefs, and Value looks up their raw text.
 */
#include "tests/support/StoreFixture.h"

#include <filesystem>
#include <fstream>

#ifndef BRIGHTMILL_SOURCE_DIR
#error "StoreFixture needs BRIGHTMILL_SOURCE_DIR, the source tree's root"
#endif

std::string StoreFixture::PathOf(std::string_view name) {
    return (std::filesystem::path(BRIGHTMILL_SOURCE_DIR) / "tests" / "fixtures" / name).string();
}

// Earlier entries are dropped first. After a bad line, the entries before it remain loaded.
bool StoreFixture::Read(const std::string& file, std::string& error) {
    entries_.clear();
    std::ifstream in(file);
    if (!in) {
        error = "cannot open " + file;
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        const size_t a = line.find('\t');
        // A missing first tab makes b npos too, so one check covers both. For key "Gold", kind
        // "int" and value "5", a is 4 and b is 8; further tabs belong to the value.
        const size_t b = a == std::string::npos ? a : line.find('\t', a + 1);
        if (b == std::string::npos) {
            error = file + ":" + std::to_string(number) + ": expected key, kind and value";
            return false;
        }
        Entry e{line.substr(0, a), engine::Prefs::Kind::None, line.substr(b + 1)};
        const std::string kind = line.substr(a + 1, b - a - 1);
        try {
            if (kind == "int") {
                e.kind = engine::Prefs::Kind::Int;
                (void)std::stoi(e.value);
            } else if (kind == "float") {
                e.kind = engine::Prefs::Kind::Float;
                (void)std::stof(e.value);
            } else if (kind == "string") {
                e.kind = engine::Prefs::Kind::String;
            }
        } catch (const std::exception&) {
            // A number that does not parse ends in the same error as an unknown kind. WriteTo
            // repeats these conversions without a catch, so they must be proven here.
            e.kind = engine::Prefs::Kind::None;
        }
        if (e.kind == engine::Prefs::Kind::None) {
            error = file + ":" + std::to_string(number) + ": not an int, float or string: " + line;
            return false;
        }
        entries_.push_back(std::move(e));
    }
    return true;
}

bool StoreFixture::WriteTo(const std::string& dataDir, std::string& error) const {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    const std::string path = (std::filesystem::path(dataDir) / "prefs.db").string();
    // Removes any old database, so that only the fixture's values end up in the store.
    std::filesystem::remove(path, ec);
    engine::Prefs& prefs = engine::Prefs::Get();
    if (!prefs.Open(path)) {
        error = "cannot make the store " + path;
        return false;
    }
    prefs.BeginBatch();
    for (const Entry& e : entries_) {
        switch (e.kind) {
            case engine::Prefs::Kind::Int: prefs.SetInt(e.key, std::stoi(e.value)); break;
            case engine::Prefs::Kind::Float: prefs.SetFloat(e.key, std::stof(e.value)); break;
            default: prefs.SetString(e.key, e.value); break;
        }
    }
    prefs.EndBatch();
    prefs.Close();
    return true;
}

// With duplicate keys the first entry wins.
std::string StoreFixture::Value(std::string_view key) const {
    for (const Entry& e : entries_)
        if (e.key == key) return e.value;
    return {};
}
