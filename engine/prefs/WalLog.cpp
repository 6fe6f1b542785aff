#include "engine/prefs/WalLog.h"

#include <vector>

namespace engine {
namespace {
constexpr uint32_t kMagicLittle = 0x377f0682;
constexpr uint32_t kMagicBig = 0x377f0683;
constexpr uint32_t kFormatVersion = 3007000;

uint32_t Big32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
uint32_t Little32(const unsigned char* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

// The log's running checksum over n bytes (a multiple of 8), words in the byte order the
// magic number names.
void AddChecksum(const unsigned char* p, size_t n, bool bigEndian, uint32_t& s0, uint32_t& s1) {
    for (size_t i = 0; i + 8 <= n; i += 8) {
        const uint32_t x0 = bigEndian ? Big32(p + i) : Little32(p + i);
        const uint32_t x1 = bigEndian ? Big32(p + i + 4) : Little32(p + i + 4);
        s0 += x0 + s1;
        s1 += x1 + s0;
    }
}

bool ValidPageSize(uint32_t s) { return s >= 512 && s <= 65536 && (s & (s - 1)) == 0; }
}  // namespace

WalLog WalLog::Parse(std::string_view text) {
    WalLog log;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    log.empty = size == 0;
    if (log.empty) return log;
    if (size < kHeaderSize) {
        log.damage = "the write-ahead log is shorter than its header";
        return log;
    }
    const uint32_t magic = Big32(bytes);
    const bool bigEndian = magic == kMagicBig;
    uint32_t s0 = 0, s1 = 0;
    AddChecksum(bytes, 24, bigEndian, s0, s1);
    if ((magic != kMagicLittle && magic != kMagicBig) || Big32(bytes + 4) != kFormatVersion ||
        !ValidPageSize(Big32(bytes + 8)) || s0 != Big32(bytes + 24) || s1 != Big32(bytes + 28)) {
        log.damage = "the write-ahead log's header is damaged";
        return log;
    }
    log.headerValid = true;
    log.pageSize = Big32(bytes + 8);
    const uint32_t salt1 = Big32(bytes + 16), salt2 = Big32(bytes + 20);
    const size_t frameSize = kFrameHeaderSize + log.pageSize;
    auto belongs = [&](const unsigned char* f) { return Big32(f + 8) == salt1 && Big32(f + 12) == salt2; };

    std::vector<std::pair<uint32_t, size_t>> uncommitted;
    size_t offset = kHeaderSize;
    bool first = true;
    for (; offset + frameSize <= size; offset += frameSize, first = false) {
        const unsigned char* f = bytes + offset;
        const uint32_t page = Big32(f);
        if (!belongs(f) || page == 0) {
            // Frames that do not belong to the header right behind it were overwritten,
            // unless the log was restarted and its writer died before the first frame: a
            // restart adds one to the first salt, and the frames left are the previous
            // generation's (all in the main file already, or it would not have restarted).
            const bool previousGeneration = page != 0 && Big32(f + 8) + 1 == salt1;
            if (first && !previousGeneration) log.damage = "the write-ahead log's frames do not belong to its header";
            break;
        }
        uint32_t c0 = s0, c1 = s1;
        AddChecksum(f, 8, bigEndian, c0, c1);
        AddChecksum(f + kFrameHeaderSize, log.pageSize, bigEndian, c0, c1);
        if (c0 != Big32(f + 16) || c1 != Big32(f + 20)) break;
        s0 = c0;
        s1 = c1;
        uncommitted.emplace_back(page, offset + kFrameHeaderSize);
        if (const uint32_t commitSize = Big32(f + 4); commitSize != 0) {
            for (const auto& [p, at] : uncommitted) log.pages[p] = at;
            uncommitted.clear();
            log.databasePages = commitSize;
            ++log.commits;
        }
    }
    if (log.damage.empty()) {
        // Behind the valid prefix: a whole commit frame of this generation (it checks out
        // against the checksum its predecessor stores) means committed work is lost. A
        // write cut short by a full disk leaves only frames that do not check out.
        for (size_t at = offset + frameSize; at + frameSize <= size; at += frameSize) {
            const unsigned char* f = bytes + at;
            const unsigned char* before = f - frameSize;
            if (!belongs(f) || Big32(f + 4) == 0 || !belongs(before)) continue;
            uint32_t c0 = Big32(before + 16), c1 = Big32(before + 20);
            AddChecksum(f, 8, bigEndian, c0, c1);
            AddChecksum(f + kFrameHeaderSize, log.pageSize, bigEndian, c0, c1);
            if (c0 == Big32(f + 16) && c1 == Big32(f + 20)) {
                log.damage = "a committed part of the write-ahead log is damaged";
                break;
            }
        }
    }
    // Pages beyond the committed size are not part of the database.
    for (auto it = log.pages.begin(); it != log.pages.end();)
        it = it->first > log.databasePages ? log.pages.erase(it) : std::next(it);
    return log;
}

}  // namespace engine
