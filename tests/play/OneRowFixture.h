#pragma once
// Level 1 as one full top row through the real game binary: the shipped
// assets with level 1 replaced, each run on fresh progress.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "board/LevelDocs.h"
#include "common/GameRun.h"
#include "common/TempDir.h"
#include "platform/Json.h"

namespace onerow {

// One full top row (row 8: even, so not shifted; 12 cells) in three colours
// in turn, so no shot completes a group; a kit keeps the level going.
inline leveldocs::Doc OneRowField() {
    leveldocs::Doc d = leveldocs::Doc::Valid();
    d.Set("@forcedFirstBubble", leveldocs::Str("1")).Set("@forcedSecondBubble", leveldocs::Str("1"));
    d.bubbles.clear();
    const int colours[3] = {0, 2, 3};
    for (int x = 0; x < 12; ++x) d.bubbles.push_back(leveldocs::Doc::Bubble(x, 8, colours[x % 3], x == 0 ? 51 : -1));
    return d;
}

class OneRowLevel : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        std::filesystem::copy(std::filesystem::path(LP_SOURCE_ASSETS), std::filesystem::path(dir / "assets"),
                              std::filesystem::copy_options::recursive);
        lp::test::WriteText(dir / "assets/levels/json/Level_1_1.json", OneRowField().Text());
    }

    /// Plays level 1 without tutorials for frames frames; returns the dump.
    lp::JsonValue Run(const std::string& script, int frames) {
        std::filesystem::remove_all(dir / "data");
        std::string log;
        return lp::test::RunGame(dir, "--no-tutorials --level 1", script, frames, log);
    }

    lp::test::TempDir dir;
};

}  // namespace onerow
