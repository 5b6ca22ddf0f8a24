/*
 * Tests a store of integers, floats and strings kept in one SQLite file in the persistent data
 * folder. It is used through static calls and opens by itself when needed, also after Close or a
 * change of folder, so the fixture closes it around every test and points it at a temporary folder
 * of its own. The tests run from plain round trips to damaged files, a path that cannot be opened
 * and a killed process. Two rules run through them: a read that finds no usable value gives the
 * caller's default, and a file that cannot be used keeps its contents.
 */
#include "platform/EnginePrefs.h"

#include "common/TempDir.h"
#include "platform/Log.h"
#include "platform/Resources.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <limits>

namespace lp {
namespace {

namespace fs = std::filesystem;
using test::ReadText;
using test::TempDir;
using test::WriteText;

class EnginePrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.path().empty());
        // Closing before the path changes ends any connection still open on an earlier folder.
        EnginePrefs::Close();
        Storage::SetPersistentDataPath(dir_.path());
    }
    void TearDown() override { EnginePrefs::Close(); }
    // Must match the file name the store uses, because the damage tests write to this path
    // directly and look for the moved copies beside it.
    std::string DbFile() const { return dir_ / "engine-prefs.sqlite"; }
    TempDir dir_;
};

TEST_F(EnginePrefsTest, StoresEachTypeAndReturnsDefaultsWhenAbsent) {
    EXPECT_EQ(EnginePrefs::GetInt("missing", 17), 17);
    EXPECT_EQ(EnginePrefs::GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(EnginePrefs::GetString("missing", "dflt"), "dflt");
    EXPECT_FALSE(EnginePrefs::HasKey("missing"));

    // The smallest int, written as a subtraction because 2147483648 does not fit an int and so
    // cannot simply be negated.
    EnginePrefs::SetInt("i", -2147483647 - 1);
    EnginePrefs::SetFloat("f", 0.1f);
    // The quotes and SQL come back unchanged only if the value is handled as data and not pasted
    // into a statement.
    EnginePrefs::SetString("s", "héllo 'quoted'; DROP TABLE prefs; --");
    EnginePrefs::SetString("empty", "");
    EXPECT_EQ(EnginePrefs::GetInt("i"), -2147483647 - 1);
    EXPECT_EQ(EnginePrefs::GetFloat("f"), 0.1f);
    EXPECT_EQ(EnginePrefs::GetString("s"), "héllo 'quoted'; DROP TABLE prefs; --");
    // A stored empty string is a value, not an absence, so the default must not replace it.
    EXPECT_EQ(EnginePrefs::GetString("empty", "dflt"), "");
    EXPECT_TRUE(EnginePrefs::HasKey("empty"));
}

TEST_F(EnginePrefsTest, ReadingAsAnotherKindGivesTheDefault) {
    EnginePrefs::SetString("str", "5");
    EnginePrefs::SetInt("int", 5);
    EnginePrefs::SetFloat("flt", 5.0f);
    // Nothing is converted between kinds: even the text "5" does not read as the number 5.
    EXPECT_EQ(EnginePrefs::GetInt("str", -1), -1);
    EXPECT_EQ(EnginePrefs::GetFloat("str", -1), -1);
    EXPECT_EQ(EnginePrefs::GetFloat("int", -1), -1);
    EXPECT_EQ(EnginePrefs::GetString("int", "d"), "d");
    EXPECT_EQ(EnginePrefs::GetInt("flt", -1), -1);
    EXPECT_EQ(EnginePrefs::GetString("flt", "d"), "d");
}

TEST_F(EnginePrefsTest, OverwriteReplacesValueAndKind) {
    EnginePrefs::SetInt("k", 1);
    EnginePrefs::SetInt("k", 2);
    EXPECT_EQ(EnginePrefs::GetInt("k"), 2);
    EnginePrefs::SetString("k", "now text");
    // The new kind replaces the old one, so no integer is left under the key for GetInt to find.
    EXPECT_EQ(EnginePrefs::GetInt("k", -1), -1);
    EXPECT_EQ(EnginePrefs::GetString("k"), "now text");
}

TEST_F(EnginePrefsTest, DeleteKeyAndDeleteAll) {
    EnginePrefs::SetInt("a", 1);
    EnginePrefs::SetInt("b", 2);
    EnginePrefs::DeleteKey("a");
    // Deleting a key that does not exist must leave the others alone; b is checked below.
    EnginePrefs::DeleteKey("never-set");
    EXPECT_FALSE(EnginePrefs::HasKey("a"));
    EXPECT_EQ(EnginePrefs::GetInt("a", 9), 9);
    EXPECT_TRUE(EnginePrefs::HasKey("b"));
    EnginePrefs::DeleteAll();
    EXPECT_FALSE(EnginePrefs::HasKey("b"));
    EnginePrefs::SetInt("b", 3);
    EXPECT_EQ(EnginePrefs::GetInt("b"), 3);
}

TEST_F(EnginePrefsTest, UnusualKeysAndValuesSurviveAReopen) {
    // The lengths are given because a string built from a plain literal would stop at the zero
    // byte. The separate key "a" shows whether "a\0b" is cut short on the way to the database.
    const std::string nulKey("a\0b", 3);
    const std::string binary("x\0y\xff\xfe", 5);
    EnginePrefs::SetString(nulKey, binary);
    EnginePrefs::SetString("a", "plain a");
    EnginePrefs::SetFloat("inf", std::numeric_limits<float>::infinity());
    // SQLite turns a NaN bound as a number into NULL, so this value needs care to survive. The
    // check below uses isnan, since NaN is not equal to itself, and a default of 1 so that a lost
    // value shows.
    EnginePrefs::SetFloat("nan", std::nanf(""));
    EnginePrefs::SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    EnginePrefs::SetString("", "empty key");
    EnginePrefs::Save();
    EnginePrefs::Close();

    EXPECT_EQ(EnginePrefs::GetString(nulKey), binary);
    EXPECT_EQ(EnginePrefs::GetString("a"), "plain a");
    EXPECT_EQ(EnginePrefs::GetFloat("inf"), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(EnginePrefs::GetFloat("nan", 1)));
    EXPECT_EQ(EnginePrefs::GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(EnginePrefs::GetString(""), "empty key");
}

TEST_F(EnginePrefsTest, ChangingTheDataFolderSwitchesStores) {
    EnginePrefs::SetInt("where", 1);
    TempDir other;
    Storage::SetPersistentDataPath(other.path());
    // No Close is needed in between: the next call has to notice the new folder by itself.
    EXPECT_FALSE(EnginePrefs::HasKey("where"));
    EnginePrefs::SetInt("where", 2);
    Storage::SetPersistentDataPath(dir_.path());
    EXPECT_EQ(EnginePrefs::GetInt("where"), 1);
    EXPECT_TRUE(fs::exists(other / "engine-prefs.sqlite"));
}

TEST_F(EnginePrefsTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
    const std::string junk = "this is not an SQLite database, it is the player's data";
    WriteText(DbFile(), junk);
    // The first free-looking name is taken already, so the store must move on to the next number
    // instead of overwriting an older copy.
    WriteText(DbFile() + ".damaged-1", "an earlier casualty");
    {
        LogCapture log;
        EnginePrefs::SetInt("after", 5);
        EXPECT_TRUE(log.Contains(DbFile())) << log.Text();
    }
    EXPECT_EQ(EnginePrefs::GetInt("after"), 5);
    EXPECT_EQ(ReadText(DbFile() + ".damaged-1"), "an earlier casualty");
    EXPECT_EQ(ReadText(DbFile() + ".damaged-2"), junk);
    EnginePrefs::Close();
    // Reading again after Close shows that the replacement is on disk and not just in memory.
    EXPECT_EQ(EnginePrefs::GetInt("after"), 5);
}

TEST_F(EnginePrefsTest, CorruptedPagesAreMovedAside) {
    // A value of 20000 characters takes several pages, which gives the next step something beyond
    // the header to damage.
    EnginePrefs::SetString("k", std::string(20000, 'v'));
    EnginePrefs::Close();
    // Keep the valid header but scribble over the pages after it.
    std::string bytes = ReadText(DbFile());
    ASSERT_GT(bytes.size(), 8192u);
    // An SQLite header is 100 bytes long, so the file still looks like a database at first glance.
    // Byte 100 becomes 700 mod 256 = 188.
    for (size_t i = 100; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    WriteText(DbFile(), bytes);
    LogCapture log;
    EXPECT_EQ(EnginePrefs::GetString("k", "gone"), "gone");
    EXPECT_TRUE(log.Contains(DbFile()));
    // The moved copy must equal the damaged bytes exactly, so nothing may be written to the file
    // before it is set aside.
    EXPECT_EQ(ReadText(DbFile() + ".damaged-1"), bytes);
    EnginePrefs::SetInt("fresh", 1);
    EXPECT_EQ(EnginePrefs::GetInt("fresh"), 1);
}

TEST_F(EnginePrefsTest, UnopenableStoreFallsBackToDefaultsOnce) {
    // A folder in the file's place is not ours to move; work without a store.
    fs::create_directories(DbFile());
    WriteText(DbFile() + "/inside", "keep");
    LogCapture log;
    // The write is dropped without an error to the caller, and the read below gets its own
    // default, 7.
    EnginePrefs::SetInt("k", 1);
    EXPECT_EQ(EnginePrefs::GetInt("k", 7), 7);
    EXPECT_FALSE(EnginePrefs::HasKey("k"));
    EXPECT_TRUE(log.Contains(DbFile())) << log.Text();
    EXPECT_EQ(ReadText(DbFile() + "/inside"), "keep");
    EXPECT_FALSE(fs::exists(DbFile() + ".damaged-1"));
    // Reported once, not on every call.
    log.Clear();
    // The failed opening has to be remembered; trying again on every call would log every time.
    EnginePrefs::SetInt("k", 2);
    EXPECT_EQ(log.Text(), "");
}

TEST_F(EnginePrefsTest, ValueWrittenJustBeforeSigkillIsKept) {
    EnginePrefs::SetInt("before", 1);
    EnginePrefs::Close();  // the child must not share our connection
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        Storage::SetPersistentDataPath(dir_.path());
        EnginePrefs::SetInt("killed", 42);
        // Neither Save nor Close follows, so each Set must have reached the file by the time it
        // returns. SIGKILL cannot be caught, which leaves no chance for clean-up.
        EnginePrefs::SetString("last", "written");
        ::raise(SIGKILL);
        // Reached only if the signal fails. _exit skips the exit handlers inherited from the
        // parent, and the parent then fails on WIFSIGNALED.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_EQ(EnginePrefs::GetInt("killed", -1), 42);
    EXPECT_EQ(EnginePrefs::GetString("last"), "written");
    EXPECT_EQ(EnginePrefs::GetInt("before"), 1);
    // SQLite puts its rollback journal beside the database under this name; none may remain once
    // the store has been read again.
    EXPECT_FALSE(fs::exists(DbFile() + "-journal"));
}

}  // namespace
}  // namespace lp
