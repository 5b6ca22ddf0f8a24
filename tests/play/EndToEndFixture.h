#pragma once
// Whole runs of the game binary, headless, on a level 1 written by the test
// (every other level is a small valid one): the run's dump and its log.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "board/LevelDocs.h"
#include "board/MapData.h"
#include "common/GameRun.h"
#include "common/TempDir.h"
#include "platform/EnginePrefs.h"
#include "platform/Json.h"
#include "platform/Resources.h"

namespace endtoend {

using lp::test::Quoted;

inline leveldocs::Doc OneColour(std::initializer_list<std::array<int, 5>> entries, int moves) {
    leveldocs::Doc d = leveldocs::Doc::Valid();
    d.bubbles.clear();
    for (const auto& e : entries) d.bubbles.push_back(leveldocs::Doc::Bubble(e[0], e[1], e[2], e[3], e[4]));
    d.Set("@remainingBubble", leveldocs::Str(std::to_string(moves)));
    d.Set("@randomRedChance", leveldocs::Str("0"));
    d.Set("@cannonRedChance", leveldocs::Str("0,0,0,0,0,0"));
    d.Set("@forcedFirstBubble", leveldocs::Str("0"));
    d.Set("@forcedSecondBubble", leveldocs::Str("0"));
    return d;
}

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir_.path().empty()); }
    void TearDown() override {
        lp::EnginePrefs::Close();
        lp::Storage::SetPersistentDataPath("");
    }

    /// Every level the cache loads exists; level 1 is the test's.
    void WriteLevels(const leveldocs::Doc& first) const {
        for (int level = 1; level <= 300; ++level)
            lp::test::WriteText(dir_ / ("assets/" + MapData::ResourcePath(level) + ".json"),
                                (level == 1 ? first : leveldocs::Doc::Valid()).Text());
    }

    /// Runs level 1 with the script for frames frames; returns the dump.
    lp::JsonValue Run(const std::string& script, int frames) {
        return lp::test::RunGame(dir_, "--level 1", script, frames, log);
    }

    static std::vector<std::string> Popups(const lp::JsonValue& dump) {
        std::vector<std::string> names;
        if (const lp::JsonValue* p = dump.Find("popups"))
            for (const lp::JsonValue& v : p->Items()) names.push_back(v.AsString());
        return names;
    }

    std::string log;
    lp::test::TempDir dir_;
};

}  // namespace endtoend
