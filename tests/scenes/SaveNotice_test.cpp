// A data folder that cannot be written: the player is told on the home
// screen and when a level ends, through the game binary; a good folder
// shows nothing, and play itself is never covered.

#include "play/EndToEndFixture.h"

namespace {

using endtoend::EndToEnd;
using endtoend::OneColour;

class SaveNotice : public EndToEnd {
protected:
    /// The data folder's place taken by a plain file: no folder can be made there, whoever runs the test.
    void BlockTheDataFolder() const { dir_.Write("data", "not a folder"); }

    static std::string Notice(const lp::JsonValue& dump) {
        const lp::JsonValue* n = dump.Find("notice");
        EXPECT_NE(n, nullptr) << "the screen has a notice member";
        return n && n->IsString() ? n->AsString() : std::string();
    }
};

TEST_F(SaveNotice, TheHomeScreenSaysProgressCannotBeSavedAndWhy) {
    WriteLevels(leveldocs::Doc::Valid());
    BlockTheDataFolder();
    const lp::JsonValue home = lp::test::RunGame(dir_, "", "", 400, log);
    ASSERT_EQ(home["scene"].AsString(), "HomeScene");
    const std::string notice = Notice(home);
    EXPECT_EQ(notice.rfind("Progress cannot be saved: ", 0), 0u) << notice;
    EXPECT_NE(notice.find("data folder"), std::string::npos) << notice;
    EXPECT_NE(notice.find("Not a directory"), std::string::npos) << notice;
    // The notice lets presses through: the buttons under it still answer.
    EXPECT_NE(home["controls"].Items().size(), 0u);
    EXPECT_EQ(log.find("progress cannot be saved in this run"), log.rfind("progress cannot be saved in this run"))
        << "said once in the log: " << log;
}

TEST_F(SaveNotice, AWritableFolderShowsNone) {
    WriteLevels(OneColour({{{4, 8, 0, -1, -1}}, {{5, 8, 0, 51, -1}}, {{6, 8, 0, -1, -1}}, {{7, 8, 0, -1, -1}}}, 3));
    EXPECT_EQ(Notice(lp::test::RunGame(dir_, "", "", 400, log)), "");
    const lp::JsonValue won = Run("400 shoot 90\n", 1400);
    ASSERT_TRUE(won["gameEnded"].AsBool());
    EXPECT_EQ(Notice(won), "");
}

TEST_F(SaveNotice, ALevelSaysItOnceItHasEndedNotDuringPlay) {
    WriteLevels(OneColour({{{4, 8, 0, -1, -1}}, {{5, 8, 0, 51, -1}}, {{6, 8, 0, -1, -1}}, {{7, 8, 0, -1, -1}}}, 3));
    BlockTheDataFolder();
    const lp::JsonValue playing = Run("", 380);
    ASSERT_TRUE(playing["gameStarted"].AsBool());
    EXPECT_EQ(Notice(playing), "") << "nothing lies over the field while it is played";

    const lp::JsonValue won = Run("400 shoot 90\n", 1400);
    ASSERT_TRUE(won["gameEnded"].AsBool());
    EXPECT_EQ(Popups(won), std::vector<std::string>{"WinMenu"});
    EXPECT_EQ(Notice(won).rfind("Progress cannot be saved: ", 0), 0u) << Notice(won);
}

}  // namespace
