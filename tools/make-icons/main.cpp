// Draws the game's icon at the hicolor theme's sizes, for installing:
//   make-icons OUTDIR   writes OUTDIR/<size>x<size>/com.lanternpop.game.png
#include <cstdio>
#include <filesystem>
#include <string>

#include "art/AppIcon.h"
#include "platform/Image.h"
#include "platform/Resources.h"

// Draws the icon afresh at each size instead of scaling one picture. The first failure ends the
// run with status 1, and smaller icons already written stay in place; a wrong argument count gives
// 2.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-icons OUTDIR\n");
        return 2;
    }
    for (int size : {48, 128, 256, 512}) {
        const std::string dir = std::string(argv[1]) + "/" + std::to_string(size) + "x" + std::to_string(size);
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        auto tex = AppIcon::Draw(size);
        std::string png, error;
        // The write is tried only after encoding succeeds, so a failed encode leaves no new PNG
        // behind.
        if (!lp::Image::EncodePNG(tex->pixels(), tex->width(), tex->height(), png, error) ||
            !lp::Storage::WriteFileAtomic(dir + "/com.lanternpop.game.png", png)) {
            std::fprintf(stderr, "make-icons: cannot write the %d pixel icon in %s: %s\n", size, dir.c_str(),
                         error.c_str());
            return 1;
        }
    }
    return 0;
}
