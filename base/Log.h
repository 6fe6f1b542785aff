#pragma once
// The game's logger: three levels, written to standard error and to brightmill.log in the
// data directory. Every line is also kept in memory so that scripts and tests can ask
// whether a line was logged since start-up.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Opens (appends to) the log file; until then lines go to standard error only.
    static void OpenFile(const std::string& path);
    static void CloseFile();
    // Standard error output can be silenced (tests, benchmarks); the memory keeps everything.
    static void SetEcho(bool echo);

    // Lines logged since the last Clear (bounded; the oldest lines go first).
    static const std::vector<LogLine>& Lines();
    static bool Contains(std::string_view fragment);
    static bool Contains(LogLevel level, std::string_view fragment);
    static size_t Count(std::string_view fragment);
    static void Clear();
};

}  // namespace base
