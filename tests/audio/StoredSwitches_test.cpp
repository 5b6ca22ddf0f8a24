// The stored sound and music switches hold from the first frame however the
// run begins, checked through the game binary.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "common/TempDir.h"
#include "persistence/PlayerPrefs.h"
#include "platform/Json.h"
#include "platform/Resources.h"

namespace {

// The game runs as a separate process and shares only the files in dir with the test: Store writes
// the preferences there, and Audio starts the game on the same folder and reads back its state
// dump.
class StoredSwitches : public ::testing::Test {
protected:
    void TearDown() override {
        Utilities::PlayerPrefs::ResetForTests();
        lp::Storage::SetPersistentDataPath("");
    }

    // Writes both switches to the preference file. The first reset drops values cached from an
    // earlier call, Flush puts the new ones on disk before the game starts, and the last two lines
    // leave this process with no cached values or folder.
    void Store(bool sound, bool music) {
        lp::Storage::SetPersistentDataPath(dir.path());
        Utilities::PlayerPrefs::ResetForTests();
        Utilities::PlayerPrefs::SetBool("AudioEnable", sound);
        Utilities::PlayerPrefs::SetBool("MusicEnable", music);
        Utilities::PlayerPrefs::Flush();
        Utilities::PlayerPrefs::ResetForTests();
        lp::Storage::SetPersistentDataPath("");
    }

    /// The dump's "audio" member after a run with the given start options and one thrown shot
    /// (level 1's first tutorial step takes the first press).
    lp::JsonValue Audio(const std::string& start, const char* script = "400 shoot 90\n430 shoot 90\n") {
        dir.Write("in.txt", script);
        const std::string cmd = std::string(LP_BINARY) + " --headless " + start + " --frames 700 --data-dir " +
                                dir.path() + " --input " + (dir / "in.txt") + " --dump-state " + (dir / "s.json") +
                                " >/dev/null 2>&1";
        const int rc = std::system(cmd.c_str());
        // The exit code means something only if the process ended normally, so WIFEXITED is tested
        // first.
        EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << cmd;
        lp::JsonValue dump;
        std::string error;
        EXPECT_TRUE(lp::Json::Parse(dir.Read("s.json"), dump, error)) << error;
        if (script[0]) EXPECT_EQ(dump["aim"]["fired"].AsInt(), 1) << "the run threw its shot";
        return dump["audio"];
    }

    // A new folder for each test, so one that skips Store starts with no preference file.
    lp::test::TempDir dir;
};

TEST_F(StoredSwitches, SwitchedOffStaySilentWhenStartingStraightInALevel) {
    Store(false, false);
    const lp::JsonValue off = Audio("--level 1");
    ASSERT_TRUE(off.IsObject());
    // The fallback is the opposite of the expected value, here and with -1 below, so a member
    // absent from the dump fails the test instead of passing by default.
    EXPECT_FALSE(off["sound"].AsBool(true));
    EXPECT_FALSE(off["music"].AsBool(true));
    EXPECT_EQ(off["effects"].AsInt(-1), 0) << "the intro, the throw and the landing made no sound";

    // Same folder, new values: this run shows that the silence above came from the switch and not
    // from a level without sounds.
    Store(true, false);
    const lp::JsonValue soundOnly = Audio("--level 1");
    EXPECT_TRUE(soundOnly["sound"].AsBool());
    EXPECT_FALSE(soundOnly["music"].AsBool(true));
    EXPECT_GT(soundOnly["effects"].AsInt(), 0) << "with sound on the same run is heard";
}

TEST_F(StoredSwitches, AFreshInstallHasBothOn) {
    // Store is not called, so the switches come from the game's defaults.
    const lp::JsonValue fresh = Audio("--level 1");
    EXPECT_TRUE(fresh["sound"].AsBool());
    EXPECT_TRUE(fresh["music"].AsBool());
}

TEST_F(StoredSwitches, HeldBeforeAnythingMakesASound) {
    Store(false, true);
    const lp::JsonValue untouched = Audio("--level 1", "");
    ASSERT_TRUE(untouched.IsObject()) << "a level nobody touched still has its sound manager";
    EXPECT_FALSE(untouched["sound"].AsBool(true));
    EXPECT_TRUE(untouched["music"].AsBool(false));
    EXPECT_EQ(untouched["effects"].AsInt(-1), 0);
}

}  // namespace
