// levelgen: writes the 300 puzzle level documents.
//
//   levelgen [OUTPUT_DIR] [--tuning FILE | --no-tuning] [--generous] [--summary]
//
// OUTPUT_DIR defaults to assets/levels/json/. The output depends only on this
// program and the tuning file: every level has fixed seeds, so a second run
// writes the same bytes. The tuning file (default tools/levelgen/tuning.txt,
// read when present) holds the moves and star thresholds measured by the bot
// and which drawing of a level to use; levels it does not list keep the
// generator's estimates. --generous gives every level three times its
// estimated moves (plus 20), for measuring how many moves the bot needs. --summary prints one line per level (layout,
// rows, bubbles, kits, colours, moves, specials).

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "Level.h"
#include "Tuning.h"

int main(int argc, char** argv) {
    std::string dir = "assets/levels/json/";
    std::string tuningPath = "tools/levelgen/tuning.txt";
    bool summary = false, generous = false, tuningNamed = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--summary") {
            summary = true;
        } else if (arg == "--generous") {
            generous = true;
        } else if (arg == "--no-tuning") {
            tuningPath.clear();
        } else if (arg == "--tuning" && i + 1 < argc) {
            tuningPath = argv[++i];
            tuningNamed = true;
        } else if (arg == "--help" || arg == "-h") {
            std::printf("usage: levelgen [OUTPUT_DIR] [--tuning FILE | --no-tuning] [--generous] [--summary]\n");
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "levelgen: unknown option %s\n", arg.c_str());
            return 2;
        } else {
            dir = arg;
        }
    }
    std::map<int, levelgen::Tuned> tuning;
    if (!tuningPath.empty() && (tuningNamed || std::filesystem::exists(tuningPath))) {
        std::string error;
        if (!levelgen::ReadTuning(tuningPath, tuning, error)) {
            std::fprintf(stderr, "levelgen: %s\n", error.c_str());
            return 1;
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
        const auto found = tuning.find(level);
        levelgen::Tuned tuned = found == tuning.end() ? levelgen::Tuned{} : found->second;
        // Measuring keeps the level's drawing but not its measured moves.
        if (generous) tuned = levelgen::Tuned{0, {}, tuned.variant};
        levelgen::LevelDoc doc = levelgen::GenerateLevel(level, layouts, tuned);
        if (doc.field.Count() == 0 || doc.kits.empty()) {
            std::fprintf(stderr, "levelgen: level %d came out empty or without a kit\n", level);
            return 1;
        }
        if (generous) doc.moves = doc.moves * 3 + 20;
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
            std::printf("%3d %-12s %-8s tension %.2f rows %2d bubbles %3d kits %d colours %zu clear %3d moves %3d %s\n",
                        level, doc.shape.c_str(), levelgen::SchemeName(doc.scheme), doc.plan.tension, doc.field.Rows(),
                        doc.field.Count(), static_cast<int>(doc.kits.size()), doc.palette.size(), doc.toClear,
                        doc.moves, specials.c_str());
        }
    }
    std::printf("levelgen: wrote %d levels to %s%s\n", levelgen::kLevelCount, dir.c_str(),
                tuning.empty() ? "" : " (moves and stars from the tuning file where listed)");
    return 0;
}
