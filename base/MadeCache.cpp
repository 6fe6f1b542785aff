/*
 * Keeps byte strings on disk under text ids, in one folder per program build. Open picks the
 * build's folder, trims old ones and records the path in one shared state; an empty path there is
 * what closed means, and Load and Store test for it first. Store lays out a whole entry in memory
 * and hands it to AtomicFile, while Load reads the whole file and checks each part in the same
 * order before giving back the payload. Checksum names the entry files, verifies payloads and
 * replaces a build id the linker did not write.
 */
#include "base/MadeCache.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/AtomicFile.h"
#include "base/Log.h"

namespace fs = std::filesystem;

namespace base {
namespace {

// An entry file: magic, then the id's length and the id, the payload's length and
// checksum, then the payload.
constexpr char kMagic[8] = {'B', 'M', 'C', 'A', 'C', 'H', 'E', '1'};

struct State {
    std::string folder;
    bool writeFailureLogged = false;
};
State& S() {
    static State s;
    return s;
}

std::string Hex(const unsigned char* bytes, size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

std::string Hex64(uint64_t v) {
    unsigned char bytes[8];
    // Highest byte first, so the text reads like the number and has 16 digits with its leading
    // zeros: 0x1f gives "000000000000001f".
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(v >> (56 - 8 * i));
    return Hex(bytes, 8);
}

// The GNU build id note of the main program, as the linker wrote it.
int FindBuildId(struct dl_phdr_info* info, size_t, void* data) {
    auto* out = static_cast<std::string*>(data);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_NOTE) continue;
        const auto* p = reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
        const unsigned char* end = p + ph.p_memsz;
        while (p + sizeof(ElfW(Nhdr)) <= end) {
            const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(p);
            // Name and descriptor are each padded to 4 bytes, so the step to the next note uses
            // rounded sizes (5 becomes 8, 20 stays 20) while the id itself is copied with its
            // unrounded size.
            const size_t name = (note->n_namesz + 3) & ~size_t{3};
            const size_t desc = (note->n_descsz + 3) & ~size_t{3};
            const unsigned char* body = p + sizeof(ElfW(Nhdr));
            if (body + name + desc > end) break;
            // The 4 bytes compared include the name's closing zero byte.
            if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 &&
                std::memcmp(body, "GNU", 4) == 0) {
                *out = Hex(body + name, note->n_descsz);
                return 1;
            }
            p = body + name + desc;
        }
    }
    return 1;  // only the main program, which comes first
}

// Reads a regular file whole. On false, `out` may hold a partly filled buffer, so callers must not
// use it. A read that returns 0 before the size from fstat is reached means the file shrank, and
// counts as a failure.
bool ReadFile(const std::string& path, std::string& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) {
        out.resize(static_cast<size_t>(st.st_size));
        size_t done = 0;
        while (ok && done < out.size()) {
            const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0)
                ok = false;
            else
                done += static_cast<size_t>(n);
        }
    }
    ::close(fd);
    return ok;
}

// The entry's file is named after a hash of its id; the id inside tells collisions apart.
std::string EntryPath(std::string_view id) {
    return S().folder + "/" + Hex64(MadeCache::Checksum(id)) + ".bin";
}

// Lowest byte first whatever the machine's own order: 258 is written as 02 01 and six zero bytes.
// GetU64 must mirror this.
void PutU64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}
bool GetU64(std::string_view in, size_t& at, uint64_t& v) {
    // Subtracting only after the first test keeps the unsigned difference from wrapping. `at`
    // moves on success only.
    if (at > in.size() || in.size() - at < 8) return false;
    v = 0;
    for (int i = 0; i < 8; ++i) v |= uint64_t{static_cast<unsigned char>(in[at + i])} << (8 * i);
    at += 8;
    return true;
}

// Keeps the kKeptBuilds most recently used build folders.
void Prune(const fs::path& root) {
    std::error_code ec;
    std::vector<std::pair<fs::file_time_type, fs::path>> builds;
    for (const auto& e : fs::directory_iterator(root, ec))
        if (e.is_directory(ec)) builds.emplace_back(e.last_write_time(ec), e.path());
    // Loose files in the root are neither counted nor removed.
    if (builds.size() <= static_cast<size_t>(MadeCache::kKeptBuilds)) return;
    std::sort(builds.begin(), builds.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    // The list is sorted newest first, so with ten folders those at index 8 and 9 go.
    for (size_t i = MadeCache::kKeptBuilds; i < builds.size(); ++i)
        fs::remove_all(builds[i].second, ec);
}

}  // namespace

uint64_t MadeCache::Checksum(std::string_view bytes) {
    // Four independent lanes of multiply-and-mix over 8-byte words, then the tail.
    constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;
    uint64_t lane[4] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull,
                        0x082EFA98EC4E6C89ull};
    const char* p = bytes.data();
    size_t n = bytes.size();
    while (n >= 32) {
        for (uint64_t& l : lane) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            l = (l ^ w) * kMul;
            l ^= l >> 29;
            p += 8;
        }
        n -= 32;
    }
    // Starting from the length makes it part of the result as well as the bytes. For 70 bytes the
    // lanes take two blocks of 32 and the loop below takes the last 6 one at a time.
    uint64_t h = bytes.size();
    for (uint64_t l : lane) h = (h ^ l) * kMul;
    while (n > 0) {
        h = (h ^ static_cast<unsigned char>(*p++)) * kMul;
        --n;
    }
    // Multiplication carries changes only towards higher bits; this folds the upper half back into
    // the lower.
    h ^= h >> 32;
    return h;
}

const std::string& MadeCache::BuildId() {
    // Worked out once, on the first call; the fallback has to read the whole executable.
    static const std::string id = [] {
        std::string found;
        dl_iterate_phdr(&FindBuildId, &found);
        if (!found.empty()) return found;
        std::string exe;
        if (!ReadFile("/proc/self/exe", exe)) return std::string("0000000000000000");
        return Hex64(Checksum(exe));
    }();
    return id;
}

bool MadeCache::Open(const std::string& dir) {
    // Closing first means that each failing return below leaves the cache closed, even if another
    // folder was open before.
    Close();
    if (dir.empty()) return false;
    const fs::path root(dir);
    const fs::path folder = root / BuildId();
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The folder is tested itself because create_directories also returns false when it already
    // exists.
    if (!fs::is_directory(folder, ec)) {
        Log::Warning("The cache folder " + folder.string() +
                     " cannot be made; everything is made afresh");
        return false;
    }
    // Used now: the folder counts as the newest when older ones are removed.
    fs::last_write_time(folder, fs::file_time_type::clock::now(), ec);
    Prune(root);
    S().folder = folder.string();
    S().writeFailureLogged = false;
    return true;
}

void MadeCache::Close() {
    S().folder.clear();
}

bool MadeCache::IsOpen() {
    return !S().folder.empty();
}

const std::string& MadeCache::Folder() {
    return S().folder;
}

std::optional<std::string> MadeCache::Load(std::string_view id) {
    if (!IsOpen()) return std::nullopt;
    const std::string path = EntryPath(id);
    std::string file;
    if (!ReadFile(path, file)) return std::nullopt;  // not made yet
    auto damaged = [&](const char* why) -> std::optional<std::string> {
        Log::Warning("Cache entry " + std::string(id) + " (" + path + ") is damaged: " + why +
                     "; making it again");
        return std::nullopt;
    };
    size_t at = sizeof(kMagic);
    if (file.size() < at || std::memcmp(file.data(), kMagic, sizeof(kMagic)) != 0)
        return damaged("not an entry");
    uint64_t idSize = 0, size = 0, sum = 0;
    // After a successful GetU64 `at` is within the file, so the subtraction cannot wrap, and a
    // huge length is refused before it is added to `at`.
    if (!GetU64(file, at, idSize) || idSize > file.size() - at) return damaged("cut short");
    // Two ids with the same hash share one file, so the one stored last replaces the other, which
    // then misses here.
    if (std::string_view(file).substr(at, idSize) != id) return damaged("another entry's name");
    at += idSize;
    if (!GetU64(file, at, size) || !GetU64(file, at, sum)) return damaged("cut short");
    // The payload must reach exactly to the end: extra bytes fail just as missing ones do.
    if (size != file.size() - at) return damaged("wrong length");
    if (Checksum(std::string_view(file).substr(at)) != sum) return damaged("wrong checksum");
    // Drops everything before the payload in place. With a 5-byte id that is 8 + 8 + 5 + 8 + 8 =
    // 37 bytes.
    file.erase(0, at);
    return file;
}

void MadeCache::Store(std::string_view id, std::string_view bytes) {
    if (!IsOpen()) return;
    std::string file(kMagic, sizeof(kMagic));
    // 24 is the three 8-byte numbers: id length, payload length and checksum.
    file.reserve(file.size() + id.size() + bytes.size() + 24);
    PutU64(file, id.size());
    file += id;
    PutU64(file, bytes.size());
    PutU64(file, Checksum(bytes));
    file += bytes;
    std::string error;
    // The write comes first in the condition, so it is still tried after an earlier failure was
    // logged; only the warning is held back, until the next Open.
    if (AtomicFile::WriteUnsynced(EntryPath(id), file, error) || S().writeFailureLogged) return;
    S().writeFailureLogged = true;
    Log::Warning("Cannot keep " + std::string(id) + " in the cache folder " + S().folder + ": " +
                 error);
}

}  // namespace base
