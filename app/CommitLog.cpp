/*
 * Turns each batch of store changes into one block of text lines, and the outcome into a
 * one-letter line. Pending and Ended both write through Append, using the descriptor the
 * constructor opened and the destructor closes. A negative descriptor makes Append return at once,
 * so a failed open leaves the caller undisturbed.
 */
#include "app/CommitLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/Log.h"

CommitLog::CommitLog(const std::string& path) {
    // O_APPEND puts every write at the end of the file, so a later process adds to the records
    // already there.
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) base::Log::Error("Cannot open the commit log " + path + ": " + std::strerror(errno));
}

CommitLog::~CommitLog() {
    if (fd_ >= 0) ::close(fd_);
}

std::string CommitLog::Hex(const std::string& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2 + 1);
    // The loop variable is unsigned so that the shift gives an index from 0 to 15: byte 0xE9
    // becomes "e9".
    for (unsigned char c : bytes) {
        out.push_back(kDigits[c >> 4]);
        out.push_back(kDigits[c & 15]);
    }
    return out.empty() ? "-" : out;  // an empty text still makes a field
}

std::string CommitLog::ValueText(const engine::StoredValue& value) {
    switch (value.kind) {
        case engine::PrefKind::Int: return std::to_string(value.i);
        case engine::PrefKind::Float: {
            char buf[32];
            // Nine significant digits are enough to get a 32-bit float back exactly.
            std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value.f));
            return buf;
        }
        default: return value.s;
    }
}

void CommitLog::Append(const std::string& text) {
    if (fd_ < 0) return;
    // One write per record part: a kill can cut only the part being written.
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
        // An interrupted write is repeated from the same offset; other errors give up the rest of
        // this text.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

void CommitLog::Pending(const std::vector<Change>& changes) {
    std::string text = "P " + std::to_string(changes.size()) + "\n";
    for (const Change& c : changes) {
        switch (c.op) {
            // Key "ab" with the int 7 gives "S 6162 1 37", because the value's decimal text is
            // hex-encoded too.
            case Change::Op::Put:
                text += "S " + Hex(c.key) + " " + std::to_string(static_cast<int>(c.value.kind)) + " " +
                        Hex(ValueText(c.value)) + "\n";
                break;
            case Change::Op::Delete: text += "D " + Hex(c.key) + "\n"; break;
            case Change::Op::DeleteAll: text += "X\n"; break;
        }
    }
    Append(text);
}

void CommitLog::Ended(bool committed) { Append(committed ? "C\n" : "A\n"); }
