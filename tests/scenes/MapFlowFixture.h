#pragma once
// Runs of the game binary from its start (splash, home, map) on level
// documents written for the test, with progress seeded in the data folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "board/LevelDocs.h"
#include "board/MapData.h"
#include "common/GameRun.h"
#include "common/TempDir.h"
#include "persistence/PlayerPrefs.h"
#include "platform/EnginePrefs.h"
#include "platform/Json.h"
#include "platform/Resources.h"

namespace mapflow {

/// A level won by one straight shot: a row of blue with a kit in the middle, under the launcher.
inline leveldocs::Doc OneShotWin() {
    leveldocs::Doc d = leveldocs::Doc::Valid();
    d.bubbles.clear();
    for (auto [x, sub] : {std::pair{4, -1}, std::pair{5, 51}, std::pair{6, -1}, std::pair{7, -1}})
        d.bubbles.push_back(leveldocs::Doc::Bubble(x, 8, 0, sub, -1));
    d.Set("@remainingBubble", leveldocs::Str("3"));
    d.Set("@randomRedChance", leveldocs::Str("0"));
    d.Set("@cannonRedChance", leveldocs::Str("0,0,0,0,0,0"));
    d.Set("@forcedFirstBubble", leveldocs::Str("0"));
    d.Set("@forcedSecondBubble", leveldocs::Str("0"));
    return d;
}

class MapFlow : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir_.path().empty()); }
    void TearDown() override {
        Utilities::PlayerPrefs::ResetForTests();
        lp::EnginePrefs::Close();
        lp::Storage::SetPersistentDataPath("");
    }

    /// Writes all 300 levels: the test's own where given, a valid small level elsewhere.
    void WriteLevels(const std::vector<std::pair<int, std::string>>& own = {}) const {
        for (int level = 1; level <= 300; ++level) {
            std::string text = leveldocs::Doc::Valid().Text();
            for (const auto& [n, doc] : own)
                if (n == level) text = doc;
            lp::test::WriteText(dir_ / ("assets/" + MapData::ResourcePath(level) + ".json"), text);
        }
    }

    /// Stores progress the way the game does, before the run.
    void Unlock(std::initializer_list<int> levels) const {
        lp::Storage::SetPersistentDataPath(dir_ / "data");
        Utilities::PlayerPrefs::ResetForTests();
        for (int level : levels) Utilities::PlayerPrefs::SetBool("LevelUnlocked-" + std::to_string(level), true);
        Utilities::PlayerPrefs::Flush();
        Utilities::PlayerPrefs::ResetForTests();
        lp::Storage::SetPersistentDataPath("");
    }

    /// Runs from the splash for frames frames; returns the dump.
    lp::JsonValue Run(const std::string& script, int frames) {
        return lp::test::RunGame(dir_, "", script, frames, log);
    }

    static std::vector<std::string> Strings(const lp::JsonValue& dump, const char* member) {
        std::vector<std::string> out;
        if (const lp::JsonValue* p = dump.Find(member))
            for (const lp::JsonValue& v : p->Items()) out.push_back(std::string(v.AsString()));
        return out;
    }
    static bool Has(const std::vector<std::string>& names, const std::string& name) {
        for (const auto& n : names)
            if (n == name) return true;
        return false;
    }

    std::string log;
    lp::test::TempDir dir_;
};

}  // namespace mapflow
