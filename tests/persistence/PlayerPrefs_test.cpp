// The store's behaviour: defaults, types, flushing and the two files.

#include <filesystem>

#include "PrefsFixture.h"
#include "platform/Log.h"

namespace lp::test {
namespace {

namespace fs = std::filesystem;

class StoreTest : public PrefsTest {};

// Each case goes through the store twice: first with no file, where the getter must add its
// default to the table, then after a restart, where the value comes from the record just written.
TEST_F(StoreTest, DefaultingGettersAddTheDefaultWhichTheNextFlushWrites) {
    struct Case {
        const char* name;
        // A lambda without captures converts to this plain function pointer, so the cases cannot
        // use fixture members and reach the store through its static functions.
        void (*read)();  // reads "x" with a default and checks what it got
        const char* record;
    };
    const Case cases[] = {
        {"int", [] { EXPECT_EQ(PlayerPrefs::GetInt("x", 5), 5); }, "x : 5 : System.Int32"},
        {"long", [] { EXPECT_EQ(PlayerPrefs::GetLong("x", 1234567890123), 1234567890123); },
         "x : 1234567890123 : System.Int64"},
        {"float", [] { EXPECT_EQ(PlayerPrefs::GetFloat("x", 0.25f), 0.25f); }, "x : 0.25 : System.Single"},
        {"bool", [] { EXPECT_TRUE(PlayerPrefs::GetBool("x", true)); }, "x : True : System.Boolean"},
        {"string", [] { EXPECT_EQ(PlayerPrefs::GetString("x", "a;b"), "a;b"); }, "x : a\\;b : System.String"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one data folder and one key. If the previous file stayed, the "long"
        // case would load x as System.Int32 with value 5 and its own default would not be taken.
        fs::remove(Plain());
        Restart();
        c.read();
        EXPECT_TRUE(PlayerPrefs::HasKey("x"));
        ASSERT_TRUE(PlayerPrefs::Flush());
        // With one record there is no separator and no question of order, so the whole text can be
        // compared. The string case shows the semicolon of a;b stored with a backslash before it.
        EXPECT_EQ(ReadText(Plain()), c.record);
        // Present now: the stored value wins over another default.
        Restart();
        c.read();
    }
}

TEST_F(StoreTest, PlainGettersAddNothingAndAnUnchangedTableIsNotWritten) {
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 0);
    EXPECT_EQ(PlayerPrefs::GetLong("x"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("x"), 0.0f);
    EXPECT_FALSE(PlayerPrefs::GetBool("x"));
    EXPECT_EQ(PlayerPrefs::GetString("x"), std::nullopt);
    EXPECT_FALSE(PlayerPrefs::HasKey("x"));
    // Flush returns true although it writes nothing: reading without a default must not mark the
    // table as changed.
    ASSERT_TRUE(PlayerPrefs::Flush());
    EXPECT_FALSE(Exists(Plain()));

    WriteText(Plain(), "kept : 1 : System.Int32");
    Restart();
    // The store loads at its first use after Restart, so this read brings the file into memory
    // before it is edited below.
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
    // A foreign edit made after loading survives a flush with nothing to say.
    WriteText(Plain(), "edited : 2 : System.Int32");
    ASSERT_TRUE(PlayerPrefs::Flush());
    // Had the flush written its table, the file would say "kept : 1" again.
    EXPECT_EQ(ReadText(Plain()), "edited : 2 : System.Int32");
}

TEST_F(StoreTest, ADefaultThenASetterLeavesTheSetterInTheFile) {
    // The read puts True into the table, so the setter has to overwrite that entry. A second
    // record for the key would fail the exact comparison below.
    EXPECT_TRUE(PlayerPrefs::GetBool("AudioEnable", true));
    PlayerPrefs::SetBool("AudioEnable", false);
    ASSERT_TRUE(PlayerPrefs::Flush());
    EXPECT_EQ(ReadText(Plain()), "AudioEnable : False : System.Boolean");
}

TEST_F(StoreTest, ReSettingAKeyWithAnotherTypeReplacesTheType) {
    PlayerPrefs::SetInt("k", 1);
    PlayerPrefs::SetBool("k", true);
    ASSERT_TRUE(PlayerPrefs::Flush());
    EXPECT_EQ(ReadText(Plain()), "k : True : System.Boolean");
    Restart();
    EXPECT_TRUE(PlayerPrefs::GetBool("k"));
    // GetString is not bound to the stored type: it returns the value as the file spells it, here
    // the Boolean as "True".
    EXPECT_EQ(PlayerPrefs::GetString("k"), "True");
}

// Number types convert when the value fits: -7 widens to long and 42 narrows to int, but 1 << 40
// is 1099511627776, above the int maximum of 2147483647, so GetInt gives its default. A default
// handed out for a mismatch must not replace the stored record, unlike the default for a missing
// key.
TEST_F(StoreTest, ReadingWithAnotherTypeGivesTheDefaultAndKeepsTheValue) {
    PlayerPrefs::SetBool("flag", true);
    PlayerPrefs::SetInt("small", -7);
    PlayerPrefs::SetLong("big", 1LL << 40);
    PlayerPrefs::SetLong("fits", 42);
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("flag", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetInt("flag", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetFloat("flag"), 0.0f);
    // Three mismatched reads of this key, two as int and one as float, share one warning.
    EXPECT_EQ(log.Count("\"flag\""), 1) << log.Text();
    EXPECT_EQ(PlayerPrefs::GetLong("small"), -7);
    EXPECT_EQ(PlayerPrefs::GetInt("fits"), 42);
    EXPECT_EQ(PlayerPrefs::GetInt("big", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetString("small"), "-7");
    ASSERT_TRUE(PlayerPrefs::Flush());
    // A multiset ignores the order of the records but would still show one written twice.
    EXPECT_EQ(Records(ReadText(Plain())),
              (std::multiset<std::string>{"flag : True : System.Boolean", "small : -7 : System.Int32",
                                          "big : 1099511627776 : System.Int64", "fits : 42 : System.Int64"}));
}

TEST_F(StoreTest, AChangedEmptyTableIsWrittenAsAnEmptyFile) {
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Flush());
    ASSERT_EQ(ReadText(Plain()), "a : 1 : System.Int32");
    // DeleteAll leaves an empty table that counts as changed, so the flush must replace the old
    // file with one of zero bytes. Skipping the write would bring "a" back in the next run.
    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(PlayerPrefs::Flush());
    ASSERT_TRUE(Exists(Plain()));
    EXPECT_EQ(fs::file_size(Plain()), 0u);
    Restart();
    // The capture has to start before HasKey, because that call loads the file. An empty file is a
    // valid empty table and logs nothing.
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(log.Text(), "");
}

TEST_F(StoreTest, DeleteKeyReachesTheFile) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    ASSERT_TRUE(PlayerPrefs::Flush());
    // After this the deletions act on records loaded from disk rather than on ones set in the same
    // run.
    Restart();
    PlayerPrefs::DeleteKey("a");
    PlayerPrefs::DeleteKey("never there");
    ASSERT_TRUE(PlayerPrefs::Flush());
    EXPECT_EQ(ReadText(Plain()), "b : 2 : System.Int32");
}

TEST_F(StoreTest, EveryFlushAfterAChangeWritesTheWholeTableAgain) {
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Flush());
    fs::remove(Plain());
    // Nothing was set since the last flush, yet the file must come back. A successful flush
    // therefore does not end the changed state; a flush is skipped when the table was not touched
    // since loading.
    ASSERT_TRUE(PlayerPrefs::Flush());
    EXPECT_EQ(ReadText(Plain()), "a : 1 : System.Int32");
}

TEST_F(StoreTest, TheStoreLoadsOnceFromTheFolderOfItsFirstUse) {
    WriteText(Plain(), "a : 1 : System.Int32");
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    TempDir other;
    Storage::SetPersistentDataPath(other.path());
    // Plain() is built from the fixture's own folder, so it still names the first one after the
    // storage path has moved. The store must neither read this edit nor follow the new path: the
    // flush below puts "a : 1" back here.
    WriteText(Plain(), "a : 2 : System.Int32");
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    PlayerPrefs::SetInt("b", 3);
    ASSERT_TRUE(PlayerPrefs::Flush());
    EXPECT_EQ(Records(ReadText(Plain())), (std::multiset<std::string>{"a : 1 : System.Int32", "b : 3 : System.Int32"}));
    EXPECT_FALSE(Exists(other / "PlayerPrefs.txt"));
}

TEST_F(StoreTest, BothFilesPresentReadsTheEncipheredOneAndTheNextFlushWritesThePlainOne) {
    WriteText(Secure(), PlayerPrefs::Encrypt("secret : 1 : System.Int32 ; LevelStar-4 : 2 : System.Int32"));
    WriteText(Plain(), "plain : 2 : System.Int32");
    // This is the first call after the files were written, so it has to load the store itself
    // before it can answer.
    EXPECT_TRUE(PlayerPrefs::WasReadPlayerPrefsFileEncrypted());
    EXPECT_EQ(PlayerPrefs::GetInt("secret"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("plain"));

    // Nothing changed yet: both files stay as they are.
    ASSERT_TRUE(PlayerPrefs::Flush());
    EXPECT_TRUE(Exists(Secure()));
    EXPECT_EQ(ReadText(Plain()), "plain : 2 : System.Int32");

    PlayerPrefs::SetInt("more", 3);
    ASSERT_TRUE(PlayerPrefs::Flush());
    // The enciphered file wins when both exist, so one left behind would hide the newer plain file
    // from the next run.
    EXPECT_FALSE(Exists(Secure()));
    EXPECT_EQ(Records(ReadText(Plain())),
              (std::multiset<std::string>{"secret : 1 : System.Int32", "LevelStar-4 : 2 : System.Int32",
                                          "more : 3 : System.Int32"}));
    Restart();
    EXPECT_FALSE(PlayerPrefs::WasReadPlayerPrefsFileEncrypted());
    EXPECT_EQ(PlayerPrefs::GetInt("secret"), 1);
}

TEST_F(StoreTest, WithEncryptionOnTheEncipheredFileReplacesThePlainOne) {
    // The value holds both separator characters, the escape character and non-ASCII letters, so
    // the round trip tests the escaping as well as the cipher.
    PlayerPrefs::SetString("name", "Ünïcode : ; \\");
    ASSERT_TRUE(PlayerPrefs::Flush());
    ASSERT_TRUE(Exists(Plain()));
    PlayerPrefs::EnableEncryption(true);
    PlayerPrefs::SetInt("LevelStar-1", 3);
    ASSERT_TRUE(PlayerPrefs::Flush());
    EXPECT_FALSE(Exists(Plain()));
    const std::string stored = ReadText(Secure());
    // Type names and key names would stand out in plain records, so their absence shows that the
    // whole text was enciphered and not just the values.
    EXPECT_EQ(stored.find("System."), std::string::npos);
    EXPECT_EQ(stored.find("LevelStar"), std::string::npos);

    Restart();
    EXPECT_TRUE(PlayerPrefs::WasReadPlayerPrefsFileEncrypted());
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ünïcode : ; \\");
    EXPECT_EQ(PlayerPrefs::GetInt("LevelStar-1"), 3);
}

TEST_F(StoreTest, AFailedFlushKeepsTheTableAndTriesAgainLater) {
    PlayerPrefs::SetInt("a", 1);
    // A folder where the file belongs cannot be replaced.
    fs::create_directories(Plain());
    {
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::Flush());
        EXPECT_TRUE(log.Contains("PlayerPrefs::Flush() opening file for writing failed: " + Plain())) << log.Text();
    }
    // remove() deletes a folder only when it is empty, so this also relies on the failed flush
    // having put nothing inside.
    fs::remove(Plain());
    ASSERT_TRUE(PlayerPrefs::Flush());
    EXPECT_EQ(ReadText(Plain()), "a : 1 : System.Int32");
    // The folder listing would reveal any helper file left over from the failed or the repeated
    // write.
    EXPECT_EQ(Files(), (std::vector<std::string>{"PlayerPrefs.txt"}));
}

TEST_F(StoreTest, AnUnreadableFileIsReportedAndTheStoreStartsEmpty) {
    fs::create_directories(Plain());
    // Loading happens inside the GetInt below, so the capture must already be running to see the
    // report.
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("a", 4), 4);
    EXPECT_TRUE(log.Contains("cannot read " + Plain())) << log.Text();
}

}  // namespace
}  // namespace lp::test
