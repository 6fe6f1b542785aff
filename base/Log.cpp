/*
 * Keeps log lines in memory for later searches and passes them on to the console and, once opened,
 * a file. Everything goes through Write and one shared state, made on first use. The loggers are
 * spdlog's single-threaded kind and the list has no lock, so logging belongs on one thread.
 */
#include "base/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <deque>
#include <memory>

namespace base {
namespace {

constexpr size_t kMaxKeptLines = 200000;

struct LogState {
    std::vector<LogLine> lines;
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    bool echo = true;

    LogState() {
        lines.reserve(1024);
        console = spdlog::stderr_color_st("brightmill");
        console->set_pattern("%^%L%$ %v");
    }
};

LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    // At 200000 lines the oldest 50000 go at once, so the costly shift happens once in 50000
    // writes rather than on each.
    if (s.lines.size() >= kMaxKeptLines) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxKeptLines / 4);
    s.lines.push_back(LogLine{level, std::string(text)});
    // The text is passed as an argument, so braces in it are not read as a format.
    if (s.echo) s.console->log(ToSpd(level), "{}", text);
    if (s.file) s.file->log(ToSpd(level), "{}", text);
}

void Log::OpenFile(const std::string& path) {
    LogState& s = State();
    try {
        s.file.reset();
        spdlog::drop("brightmill-file");
        // spdlog throws when a name is registered twice, so the old logger is dropped first. The
        // false appends to an existing file.
        s.file = spdlog::basic_logger_st("brightmill-file", path, false);
        s.file->set_pattern("%Y-%m-%d %H:%M:%S.%e %l %v");
        s.file->flush_on(spdlog::level::info);
    } catch (const spdlog::spdlog_ex& e) {
        // The file logger is cleared before the error is logged, so that message reaches only
        // memory and console.
        s.file.reset();
        Error(std::string("Cannot open log file ") + path + ": " + e.what());
    }
}

void Log::CloseFile() {
    State().file.reset();
    spdlog::drop("brightmill-file");
}

void Log::SetEcho(bool echo) { State().echo = echo; }

const std::vector<LogLine>& Log::Lines() { return State().lines; }

bool Log::Contains(std::string_view fragment) { return Count(fragment) > 0; }

bool Log::Contains(LogLevel level, std::string_view fragment) {
    for (const LogLine& l : State().lines)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

// Counts matching lines, not occurrences: a line with the fragment twice adds one.
size_t Log::Count(std::string_view fragment) {
    size_t n = 0;
    for (const LogLine& l : State().lines)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

void Log::Clear() { State().lines.clear(); }

}  // namespace base
