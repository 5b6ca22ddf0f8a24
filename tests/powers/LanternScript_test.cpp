// Through the game binary: a popped red group fills the red lantern, a tap on
// it loads fire into the next shot, and the shot burns exactly the bubbles
// within two steps of where it lands.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>

#include "board/LevelDocs.h"
#include "common/TempDir.h"
#include "platform/Json.h"

namespace {

namespace fs = std::filesystem;

// One full top row (row 8, unshifted). A red pair at columns 5 and 6 sits
// above the launcher; the first shot is red and completes it. A kit at
// column 0 keeps the level going. The red lantern fills from one group.
leveldocs::Doc RedPairField() {
    leveldocs::Doc d = leveldocs::Doc::Valid();
    d.Set("@forcedFirstBubble", leveldocs::Str("1")).Set("@forcedSecondBubble", leveldocs::Str("3"));
    d.Set("@bombFill", leveldocs::Str("1")).Set("@horzFill", leveldocs::Str("0"));
    d.Set("@snakeFill", leveldocs::Str("0")).Set("@fireFill", leveldocs::Str("0"));
    d.bubbles.clear();
    const int colours[12] = {0, 2, 3, 0, 2, 1, 1, 3, 0, 2, 3, 0};
    for (int x = 0; x < 12; ++x) d.bubbles.push_back(leveldocs::Doc::Bubble(x, 8, colours[x], x == 0 ? 51 : -1));
    return d;
}

using Cells = std::set<std::pair<int, int>>;

class LanternScript : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(fs::path(LP_SOURCE_ASSETS), fs::path(assets.path()), fs::copy_options::recursive);
        std::ofstream(assets / "levels/json/Level_1_1.json", std::ios::trunc) << RedPairField().Text();
    }

    lp::JsonValue Run(const std::string& script, int frames) {
        lp::test::TempDir data;
        std::ofstream(data / "in.txt") << script;
        std::string cmd = std::string(LP_BINARY) + " --headless --no-tutorials --frames " + std::to_string(frames) +
                          " --level 1 --assets " + assets.path() + " --data-dir " + data.path() + " --input " +
                          (data / "in.txt") + " --dump-state " + (data / "s.json") + " 2>/dev/null";
        int rc = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << cmd;
        lp::JsonValue dump;
        std::string error;
        EXPECT_TRUE(lp::Json::Parse(data.Read("s.json"), dump, error)) << error;
        return dump;
    }

    static Cells Field(const lp::JsonValue& dump) {
        Cells out;
        const lp::JsonValue& list = dump["board"]["bubbles"];
        for (size_t i = 0; i < list.Size(); ++i) out.insert({list[i]["x"].AsInt(-1), list[i]["y"].AsInt(-1)});
        return out;
    }

    lp::test::TempDir assets;
};

TEST_F(LanternScript, AFullLanternTappedBurnsWhatTheFireReaches) {
    const std::string popGroup = "400 shoot 90\n";
    // The group pops and the lantern fills; the loaded bubble carries nothing yet.
    lp::JsonValue filled = Run(popGroup, 700);
    EXPECT_DOUBLE_EQ(filled["lanterns"]["red"].AsNumber(-1), 1.0);
    EXPECT_EQ(filled["effectID"].AsInt(-1), 0);
    const Cells before = Field(filled);
    ASSERT_EQ(before.count({5, 8}) + before.count({6, 8}), 0u) << "the red group did not pop";

    // The tap empties it into the shot.
    lp::JsonValue loaded = Run(popGroup + "700 tap bottleRed\n", 900);
    EXPECT_EQ(loaded["effectID"].AsInt(-1), 1);
    EXPECT_DOUBLE_EQ(loaded["lanterns"]["red"].AsNumber(-1), 0.0);

    // The fire shot lands in the gap and takes the top-row bubbles within two columns.
    lp::JsonValue burnt = Run(popGroup + "700 tap bottleRed\n920 shoot 90\n", 1300);
    const int x = burnt["lastLanding"]["x"].AsInt(-1);
    ASSERT_EQ(burnt["lastLanding"]["y"].AsInt(-1), 8);
    ASSERT_TRUE(x == 5 || x == 6) << x;
    Cells expected = before;
    for (int dx = -2; dx <= 2; ++dx) expected.erase({x + dx, 8});
    EXPECT_EQ(Field(burnt), expected);
}

}  // namespace
