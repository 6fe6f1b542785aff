// Writes the application icon in every hicolor size:
//   brightmill_icons OUTDIR NAME  ->  OUTDIR/<N>x<N>/apps/NAME.png
// The build runs it; `cmake --install` copies the result into the icon theme.
#include <filesystem>
#include <iostream>
#include <string>

#include "ui/art/AppIconArt.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: brightmill_icons OUTDIR NAME\n";
        return 2;
    }
    const fs::path root = argv[1];
    const std::string name = argv[2];
    for (const int size : AppIconArt::Sizes()) {
        const engine::Image icon = AppIconArt::Paint(size);
        const fs::path dir = root / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code ec;
        fs::create_directories(dir, ec);
        const fs::path file = dir / (name + ".png");
        if (ec || !stbi_write_png(file.c_str(), icon.width, icon.height, 4, icon.pixels.data(),
                                  icon.width * 4)) {
            std::cerr << "brightmill_icons: cannot write " << file << "\n";
            return 1;
        }
    }
    return 0;
}
