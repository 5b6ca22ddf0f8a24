// The bot playing whole levels through the game binary: a level it must win
// with its one shot, one nobody can win, the same shots for the same seed,
// and its recorded script replaying to the same game.

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "board/LevelDocs.h"
#include "board/MapData.h"
#include "common/GameRun.h"
#include "common/TempDir.h"
#include "platform/Json.h"

namespace {

using lp::test::Quoted;

constexpr int Blue = 0, Red = 1, Metal = 10, Kit = 51;

leveldocs::Doc Field(std::initializer_list<std::array<int, 4>> cells, int moves) {
    leveldocs::Doc d = leveldocs::Doc::Valid();
    d.bubbles.clear();
    for (const auto& c : cells) d.bubbles.push_back(leveldocs::Doc::Bubble(c[0], c[1], c[2], c[3]));
    d.Set("@remainingBubble", leveldocs::Str(std::to_string(moves)));
    d.Set("@forcedFirstBubble", leveldocs::Str("0"));
    d.Set("@forcedSecondBubble", leveldocs::Str("0"));
    return d;
}

class BotGames : public ::testing::Test {
protected:
    void WriteLevels(const leveldocs::Doc& first) const {
        for (int level = 1; level <= 300; ++level)
            lp::test::WriteText(dir_ / ("assets/" + MapData::ResourcePath(level) + ".json"),
                                (level == 1 ? first : leveldocs::Doc::Valid()).Text());
    }
    /// The bot on a level; returns its result line. The script goes to
    /// DIR/NAME.txt and the dump to DIR/NAME.json.
    lp::JsonValue Bot(const std::string& name, int level, int seed, bool ownAssets) {
        std::string cmd = Quoted(LP_BINARY) + " --headless --bot --level " + std::to_string(level) + " --seed " +
                          std::to_string(seed) + " --data-dir " + Quoted(dir_ / (name + "-data")) + " --record " +
                          Quoted(dir_ / (name + ".txt")) + " --bot-result " + Quoted(dir_ / (name + "-result.json")) +
                          " --dump-state " + Quoted(dir_ / (name + ".json"));
        if (ownAssets) cmd += " --assets " + Quoted(dir_ / "assets");
        cmd += " >/dev/null 2>" + Quoted(dir_ / "err");
        EXPECT_EQ(std::system(cmd.c_str()), 0) << dir_.Read("err");
        lp::JsonValue v;
        std::string error;
        EXPECT_TRUE(lp::Json::Parse(dir_.Read(name + "-result.json"), v, error)) << error << dir_.Read("err");
        return v;
    }
    lp::test::TempDir dir_;
};

// The kit sits in the top row's left corner beside one blue bubble; the rest
// of the row is metal, so only a shot into that corner makes a group.
leveldocs::Doc CornerLevel(int moves) {
    return Field({{0, 8, Blue, -1}, {1, 8, Blue, Kit}, {2, 8, Metal, -1}, {3, 8, Metal, -1}, {4, 8, Metal, -1},
                  {5, 8, Metal, -1}, {6, 8, Metal, -1}, {7, 8, Metal, -1}, {8, 8, Metal, -1}, {9, 8, Metal, -1},
                  {10, 8, Metal, -1}},
                 moves);
}

TEST_F(BotGames, WinsALevelWhoseOneWinningShotIsIntoTheCorner) {
    WriteLevels(CornerLevel(1));
    // A shot straight up meets metal: the level is lost that way.
    std::string log;
    const lp::JsonValue up = lp::test::RunGame(dir_, "--no-tutorials --level 1", "400 shoot 90\n", 1400, log);
    EXPECT_EQ(up["kits"]["rescued"].AsInt(), 0);
    EXPECT_EQ(up["movesLeft"].AsInt(), 0);

    const lp::JsonValue r = Bot("corner", 1, 1, true);
    EXPECT_TRUE(r["finished"].AsBool());
    EXPECT_TRUE(r["won"].AsBool());
    EXPECT_EQ(r["shots"].AsInt(), 1);
    EXPECT_EQ(r["kitsRescued"].AsInt(), 1);
    EXPECT_GE(r["stars"].AsInt(), 1);
    EXPECT_EQ(r["mispredicted"].AsInt(), 0);
}

TEST_F(BotGames, LosesALevelNoShotCanWinAndBuysNothing) {
    // A lone red kit and one red shot: two reds never pop.
    WriteLevels(Field({{5, 8, Red, Kit}}, 1));
    const lp::JsonValue r = Bot("lost", 1, 1, true);
    EXPECT_TRUE(r["finished"].AsBool());
    EXPECT_FALSE(r["won"].AsBool());
    EXPECT_EQ(r["shots"].AsInt(), 1);
    EXPECT_EQ(r["movesLeft"].AsInt(), 0);
    EXPECT_EQ(r["kitsRescued"].AsInt(), 0);
    // Nothing was bought: the coins are what a new player has, no booster was used.
    lp::JsonValue dump;
    std::string error;
    ASSERT_TRUE(lp::Json::Parse(dir_.Read("lost.json"), dump, error)) << error;
    EXPECT_EQ(dump["movesLeft"].AsInt(), 0);
    const std::string script = dir_.Read("lost.txt");
    EXPECT_EQ(script.find("tap "), std::string::npos) << script;
}

int Shots(const std::string& script) {
    int n = 0;
    for (size_t at = script.find(" shoot "); at != std::string::npos; at = script.find(" shoot ", at + 1)) ++n;
    return n;
}

TEST_F(BotGames, TheSameSeedPlaysTheSameShots) {
    Bot("first", 150, 4, false);
    Bot("second", 150, 4, false);
    const std::string a = dir_.Read("first.txt"), b = dir_.Read("second.txt");
    EXPECT_GE(Shots(a), 2) << a;
    EXPECT_EQ(a, b);
}

TEST_F(BotGames, ItsRecordedScriptReplaysToTheSameGameThroughTheNormalBinary) {
    const lp::JsonValue r = Bot("played", 270, 2, false);
    ASSERT_TRUE(r["finished"].AsBool());
    const std::string script = dir_.Read("played.txt");
    EXPECT_GE(Shots(script), 2) << script;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(script, m, std::regex("--frames ([0-9]+)"))) << script;
    EXPECT_EQ(std::stoll(m[1].str()), static_cast<long long>(r["frames"].AsNumber()));
    const std::string cmd = Quoted(LP_BINARY) + " --headless --seed 2 --no-tutorials --level 270 --frames " +
                            m[1].str() + " --input " + Quoted(dir_ / "played.txt") + " --data-dir " +
                            Quoted(dir_ / "replay-data") + " --dump-state " + Quoted(dir_ / "replay.json") +
                            " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const std::string played = dir_.Read("played.json"), replayed = dir_.Read("replay.json");
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played, replayed);
}

}  // namespace
