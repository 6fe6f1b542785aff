#pragma once
// Where the game keeps its files: the user data and cache directories (XDG) and the
// packaged assets.
#include <string>

namespace base {

class Paths {
public:
    // $XDG_DATA_HOME/brightmill, default ~/.local/share/brightmill; overridable.
    static std::string DataDir();
    static void SetDataDir(const std::string& dir);
    // $XDG_CACHE_HOME/brightmill, default ~/.cache/brightmill: what the game makes for itself
    // and can make again (see MadeCache); empty when neither variable is set.
    static std::string CacheDir();
    // Creates the directory (and parents) when missing; false when that fails.
    static bool EnsureDir(const std::string& dir);
    static std::string Join(const std::string& a, const std::string& b);

    // Packaged assets: $BRIGHTMILL_ASSETS, else the installed data folder found from the
    // executable's own path (<prefix>/bin/brightmill -> <prefix>/share/brightmill/assets), else
    // the source tree's assets/ folder (a binary of the build tree).
    static std::string AssetsDir();
    static void SetAssetsDir(const std::string& dir);

    static std::string Version();
};

}  // namespace base
