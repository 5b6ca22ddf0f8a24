// Level documents past what a level can hold, among the shipped ones: the
// game starts, and each is named in the log with its key and value.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "LevelDocs.h"
#include "board/MapData.h"
#include "common/TempDir.h"

namespace {

namespace fs = std::filesystem;
using leveldocs::Doc;
using leveldocs::Str;

TEST(OversizedLevels, TheGameStartsAndNamesEachInTheLog) {
    lp::test::TempDir dir;
    const fs::path assets = dir / "assets";
    // The game runs on a copy of the shipped assets, so overwriting levels 1 to 3 leaves the
    // source tree untouched.
    fs::copy(fs::path(LP_SOURCE_ASSETS), assets, fs::copy_options::recursive);
    auto write = [&](int level, const Doc& d) {
        lp::test::WriteText((assets / (MapData::ResourcePath(level) + ".json")).string(), d.Text());
    };
    Doc moves = Doc::Valid();
    // The largest 32-bit signed value still fits an int, so it is the 0 to 999 range that rejects
    // it.
    moves.Set("@remainingBubble", Str("2147483647"));
    write(1, moves);
    Doc far = Doc::Valid();
    // The log line expected below calls this one Bubble[3], so it relies on Doc::Valid() holding
    // exactly three bubbles.
    far.bubbles.push_back(Doc::Bubble(3, 200000000, 0));
    write(2, far);
    Doc many = Doc::Valid();
    many.bubbles.clear();
    // Each bubble gets its own cell, the last (i = 99999) at column 3, row 8333, so no two share a
    // place.
    for (int i = 0; i < 100000; ++i) many.bubbles.push_back(Doc::Bubble(i % 12, i / 12, 0));
    write(3, many);

    const std::string cmd = std::string(LP_BINARY) + " --headless --scene HomeScene --frames 30 --assets " +
                            assets.string() + " --data-dir " + (dir / "data") + " >/dev/null 2>" + (dir / "err");
    const int rc = std::system(cmd.c_str());
    const std::string log = dir.Read("err");
    // WEXITSTATUS means something only after a normal exit, hence WIFEXITED first; the log is
    // printed on failure.
    EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << log;
    // Matched as substrings: the third stops before the grid's capacity, leaving that number
    // unchecked.
    for (const char* line : {"level 1 (levels/json/Level_1_1): \"@remainingBubble\" is 2147483647, outside 0 to 999",
                             "level 2 (levels/json/Level_1_2): Bubble[3] \"@grid_y\" is 200000000, outside the rows",
                             "level 3 (levels/json/Level_1_3): \"Bubble\" has 100000 bubbles, more than the grid's"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
}

}  // namespace
