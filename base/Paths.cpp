/*
 * Works out the game's directories from environment variables, the executable's place and
 * build-time constants. The data and assets directories are settled on first use and then kept in
 * one shared state, which the setters overwrite; the cache directory is worked out again on each
 * call.
 */
#include "base/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace base {
namespace {
struct PathState {
    std::string dataDir;
    std::string assetsDir;
};
PathState& State() {
    static PathState s;
    return s;
}

std::string DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return (fs::path(xdg) / "brightmill").string();
    const char* home = std::getenv("HOME");
    if (home && *home) return (fs::path(home) / ".local" / "share" / "brightmill").string();
    return (fs::current_path() / "brightmill-data").string();
}

std::string DefaultCacheDir() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && *xdg) return (fs::path(xdg) / "brightmill").string();
    const char* home = std::getenv("HOME");
    if (home && *home) return (fs::path(home) / ".cache" / "brightmill").string();
    // Unlike the data directory there is no fallback to the current directory; MadeCache::Open
    // refuses an empty path and stays closed.
    return {};
}

std::string DefaultAssetsDir() {
    const char* env = std::getenv("BRIGHTMILL_ASSETS");
    if (env && *env) return env;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // The installed layout, relative to the binary: <prefix>/bin -> <prefix>/share/...
        const fs::path installed =
            (exe.parent_path() / BRIGHTMILL_INSTALLED_ASSETS).lexically_normal();
        // The refdata folder inside must exist too, so an unrelated directory at that path is not
        // taken for the assets.
        if (fs::is_directory(installed / "refdata", ec)) return installed.string();
    }
    // A binary of the build tree plays on the checkout's assets.
    return BRIGHTMILL_SOURCE_ASSETS;
}
}  // namespace

std::string Paths::DataDir() {
    PathState& s = State();
    // Empty stands for not settled yet, so SetDataDir with an empty string brings the default back
    // on the next call.
    if (s.dataDir.empty()) s.dataDir = DefaultDataDir();
    return s.dataDir;
}

void Paths::SetDataDir(const std::string& dir) { State().dataDir = dir; }

std::string Paths::CacheDir() { return DefaultCacheDir(); }

bool Paths::EnsureDir(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Asks for the end state, since create_directories also returns false for a directory that was
    // already there.
    return fs::is_directory(dir, ec);
}

std::string Paths::Join(const std::string& a, const std::string& b) { return (fs::path(a) / b).string(); }

std::string Paths::AssetsDir() {
    PathState& s = State();
    if (s.assetsDir.empty()) s.assetsDir = DefaultAssetsDir();
    return s.assetsDir;
}

void Paths::SetAssetsDir(const std::string& dir) { State().assetsDir = dir; }

std::string Paths::Version() { return BRIGHTMILL_VERSION; }

}  // namespace base
