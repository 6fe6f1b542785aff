#pragma once
// Where the game keeps its files: the user data directory (XDG) and the packaged assets.
#include <string>

namespace base {

class Paths {
public:
    // $XDG_DATA_HOME/brightmill, default ~/.local/share/brightmill; overridable.
    static std::string DataDir();
    static void SetDataDir(const std::string& dir);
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
