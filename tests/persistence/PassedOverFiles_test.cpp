// Files the store does not read are never lost: a plain file passed over for
// an enciphered one is kept aside, an empty enciphered file is not used, and
// something that is not a regular file in the file's place is skipped at once.

#include <sys/stat.h>

#include <filesystem>

#include "PrefsFixture.h"
#include "platform/Log.h"

namespace lp::test {
namespace {

namespace fs = std::filesystem;

class PassedOverTest : public PrefsTest {};

constexpr const char* kProgress = "LevelStar-1 : 3 : System.Int32 ; LevelUnlocked-2 : True : System.Boolean";

TEST_F(PassedOverTest, APlainFilePassedOverForAnEncipheredOneIsKeptAside) {
    const std::string other = PlayerPrefs::Encrypt("coins : 7 : System.Int32");
    WriteText(Secure(), other);
    WriteText(Plain(), kProgress);
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 7) << "the enciphered file is the one read";
    EXPECT_TRUE(log.Contains(Plain() + " is passed over")) << log.Text();
    PlayerPrefs::SetInt("LevelStar-2", 1);
    ASSERT_TRUE(PlayerPrefs::Flush());
    EXPECT_EQ(ReadText(Plain() + ".damaged-1"), kProgress) << "the passed-over records survive the flush";
}

TEST_F(PassedOverTest, AnEmptyEncipheredFileIsNotUsedAndThePlainOneIsRead) {
    WriteText(Secure(), "");
    WriteText(Plain(), kProgress);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelStar-1"), 3);
    EXPECT_TRUE(PlayerPrefs::GetBool("LevelUnlocked-2"));
    // A win later: the progress is all still there after the flush.
    PlayerPrefs::SetInt("LevelStar-2", 2);
    ASSERT_TRUE(PlayerPrefs::Flush());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("LevelStar-1"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelStar-2"), 2);
}

TEST_F(PassedOverTest, AFifoInThePlainFilesPlaceDoesNotHangTheStart) {
    ASSERT_EQ(::mkfifo(Plain().c_str(), 0600), 0);
    LogCapture log;
    // Opening a FIFO with no writer blocks for ever unless the open is non-blocking.
    EXPECT_EQ(PlayerPrefs::GetInt("LevelStar-1", -1), -1);
    EXPECT_TRUE(log.Contains("cannot read " + Plain())) << log.Text();
    EXPECT_TRUE(fs::is_fifo(Plain())) << "what is not ours to read is left alone";
}

}  // namespace
}  // namespace lp::test
