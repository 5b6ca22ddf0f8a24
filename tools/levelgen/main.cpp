// levelgen: writes the 300 puzzle level documents.
//
//   levelgen [OUTPUT_DIR] [--summary]
//
// OUTPUT_DIR defaults to assets/levels/json/. The output depends only on this
// program: every level has fixed seeds, so a second run writes the same bytes.
// --summary prints one line per level (layout, rows, bubbles, kits, colours,
// moves, specials).

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "Level.h"

int main(int argc, char** argv) {
    std::string dir = "assets/levels/json/";
    bool summary = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--summary") {
            summary = true;
        } else if (arg == "--help" || arg == "-h") {
            std::printf("usage: levelgen [OUTPUT_DIR] [--summary]\n");
            return 0;
        } else {
            dir = arg;
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "levelgen: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    std::set<std::string> layouts;
    for (int level = 1; level <= levelgen::kLevelCount; ++level) {
        const levelgen::LevelDoc doc = levelgen::GenerateLevel(level, layouts, levelgen::Tuned{});
        if (doc.field.Count() == 0 || doc.kits.empty()) {
            std::fprintf(stderr, "levelgen: level %d came out empty or without a kit\n", level);
            return 1;
        }
        const std::filesystem::path path = std::filesystem::path(dir) / levelgen::LevelFileName(level);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << levelgen::DocumentText(doc);
        out.close();
        if (!out) {
            std::fprintf(stderr, "levelgen: cannot write %s\n", path.string().c_str());
            return 1;
        }
        if (summary) {
            std::string specials;
            for (const std::string& s : doc.specials) specials += (specials.empty() ? "" : ",") + s;
            std::printf("%3d %-12s rows %2d bubbles %3d kits %d colours %zu clear %3d moves %3d %s\n", level,
                        doc.shape.c_str(), doc.field.Rows(), doc.field.Count(), static_cast<int>(doc.kits.size()),
                        doc.palette.size(), doc.toClear, doc.moves, specials.c_str());
        }
    }
    std::printf("levelgen: wrote %d levels to %s\n", levelgen::kLevelCount, dir.c_str());
    return 0;
}
