// The game binary on a fresh data folder with the shipped assets: level 1
// greets the player with its first step, a tap ends it, the next shot plays.

#include <gtest/gtest.h>

#include <filesystem>

#include "common/GameRun.h"

namespace {

const lp::JsonValue* Member(const lp::JsonValue& v, const char* key) { return v.Find(key); }

}  // namespace

TEST(TutorialBinary, LevelOneShowsItsFirstStepATapEndsItAndTheNextShotPlays) {
    lp::test::TempDir dir;
    std::filesystem::create_directory_symlink(std::filesystem::path(LP_TEST_DATA) / ".." / ".." / "assets",
                                              dir / "assets");
    std::string log;
    // Through the start sequence, untouched: the first step is up and waits for a tap.
    lp::JsonValue idle = lp::test::RunGame(dir, "--level 1", "", 420, log);
    const lp::JsonValue* tut = Member(idle, "tutorial");
    ASSERT_NE(tut, nullptr) << log;
    EXPECT_EQ(Member(*tut, "step")->AsString(), "tutorial_1_1_1");
    EXPECT_TRUE(Member(*tut, "visible")->AsBool());
    ASSERT_EQ(Member(*tut, "waiting")->Items().size(), 1u);
    EXPECT_EQ(Member(*tut, "waiting")->Items()[0].AsString(), "click");
    EXPECT_EQ(Member(*Member(idle, "aim"), "fired")->AsInt(), 0);

    // The first tap ends the step and throws nothing; the second throws.
    std::filesystem::remove_all(dir / "data");
    lp::JsonValue played = lp::test::RunGame(dir, "--level 1", "420 shoot 90\n450 shoot 100\n", 470, log);
    EXPECT_EQ(Member(*Member(played, "aim"), "fired")->AsInt(), 1) << log;
    tut = Member(played, "tutorial");
    ASSERT_NE(tut, nullptr);
    EXPECT_EQ(Member(*tut, "shown")->AsInt(), 1);
    EXPECT_FALSE(Member(*tut, "visible")->AsBool());
    EXPECT_TRUE(Member(*tut, "waiting")->Items().empty());
}
