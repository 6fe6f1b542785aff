#pragma once
// The key-value preference store: ints, floats and strings by key, kept apart by kind
// (reading an int key as a float gives the default). Backed by SQLite in WAL mode; every
// write is committed before it returns, so a process killed at any moment reopens with
// every written value intact. Reads are served from memory.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Prefs {
public:
    enum class Kind { None = 0, Int = 1, Float = 2, String = 3 };

    static Prefs& Get();
    Prefs() = default;
    ~Prefs() { Close(); }
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // Opens the store file; a file that cannot be opened or is not a store is moved aside
    // to "<path>.corrupt-<unix time>" (never deleted), an error is logged and a fresh store
    // is started. Returns false only when not even a fresh store could be made (then the
    // store lives in memory for this run).
    bool Open(const std::string& path);
    void OpenInMemory();
    void Close();
    const std::string& path() const { return path_; }

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;
    Kind KindOf(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes between BeginBatch and EndBatch are committed together, as one transaction:
    // many writes cost about one, and a process killed in between reopens with none of them.
    // Batches nest; the outermost EndBatch commits. Reads see every write at once.
    void BeginBatch();
    void EndBatch();

    // Every key in key order: (key, kind, value as text).
    void ForEachSorted(const std::function<void(const std::string&, Kind, const std::string&)>& fn) const;
    size_t size() const { return values_.size(); }

    static void Reset();  // tests: close and forget everything

private:
    struct Value {
        Kind kind = Kind::None;
        int i = 0;
        float f = 0;
        std::string s;
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view k) const { return std::hash<std::string_view>{}(k); }
    };
    bool OpenFile(const std::string& path);
    bool Prepare();
    void LoadAll();
    void Persist(std::string_view key, const Value& v);
    void Unpersist(std::string_view key);
    void Finalize();

    std::unordered_map<std::string, Value, Hash, std::equal_to<>> values_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* del_ = nullptr;
    std::string path_;
    bool writeErrorLogged_ = false;
    int batchDepth_ = 0;
};

}  // namespace engine
