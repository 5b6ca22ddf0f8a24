// Foreign and damaged files: loading never stops, good records stay, each
// bad one is reported once, the original is kept and the next Flush writes a
// clean file. Also the cipher itself.

#include <filesystem>

#include "PrefsFixture.h"
#include "platform/Log.h"

namespace lp::test {
namespace {

namespace fs = std::filesystem;

class DamageTest : public PrefsTest {};

// A surplus field costs only a warning: key, value and type still come from the first three
// fields. Too few fields, by contrast, lose the record, as the next test shows.
TEST_F(DamageTest, AFourFieldRecordKeepsItsFirstThreeAndWarns) {
    WriteText(Plain(), "a : 1 : System.Int32 : extra ; b : 2 : System.Int32");
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
    EXPECT_EQ(log.Count("PlayerPrefs::Deserialize() parameterContent has 4 elements"), 1) << log.Text();
}

TEST_F(DamageTest, EachBadRecordIsSkippedAndReportedOnceBetweenGoodOnes) {
    struct Case {
        const char* name;
        std::string record;
        std::string logged;  // part of the one line that reports it
        const char* key;  // the key that must not appear, or null
    };
    // The key is null where there is none to look for: "junk" has no fields to take one from, and
    // good1 must stay, with its first value 1 and not the repeated 9.
    const Case cases[] = {
        {"two fields", "b : 2", "\"b : 2\" has 2 fields", "b"},
        {"one field", "junk", "\"junk\" has 1 field", nullptr},
        {"first value kept", "good1 : 9 : System.Int32", "key \"good1\" appears again", nullptr},
        {"not an int", "c : x1 : System.Int32", "\"x1\" is not a System.Int32", "c"},
        {"int too large", "c : 99999999999 : System.Int32", "is not a System.Int32", "c"},
        {"not a bool", "d : yes : System.Boolean", "\"yes\" is not a System.Boolean", "d"},
        {"not a float", "e : 1,5 : System.Single", "\"1,5\" is not a System.Single", "e"},
        {"unsupported type", "f : 1 : System.Double", "Unsupported type: System.Double", "f"},
        {"no type name", "g : 1 : ", "Unsupported type: ", "g"},
    };
    // Each round takes one bad record through a whole cycle: load with a report, repair by Flush,
    // then a second load that must be silent.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the copies kept by the round before. If its .damaged-1 were still there, this
        // round's original would be kept under the next number and the comparison below would read
        // the wrong file.
        fs::remove_all(dir_.path());
        Restart();
        // The bad record stands between two good ones, so finding good2 proves that loading went
        // on past it. With "g : 1 : " the joined text has two spaces before the semicolon; the
        // first belongs to the record, which leaves it three fields with an empty type name.
        const std::string original = "good1 : 1 : System.Int32 ; " + c.record + " ; good2 : two : System.String";
        WriteText(Plain(), original);
        // The capture must start before the first Get, because that call loads the file and writes
        // the reports.
        LogCapture log;
        EXPECT_EQ(PlayerPrefs::GetInt("good1"), 1);
        EXPECT_EQ(PlayerPrefs::GetString("good2"), "two");
        if (c.key) {
            EXPECT_FALSE(PlayerPrefs::HasKey(c.key));
        }
        EXPECT_EQ(log.Count(c.logged), 1) << log.Text();
        EXPECT_TRUE(log.Contains(Plain() + " is damaged")) << log.Text();

        // Nothing was set, yet the next Flush repairs the file and keeps the original.
        ASSERT_TRUE(PlayerPrefs::Flush());
        // Records gives a multiset, so the order in which Flush writes the records does not matter
        // here.
        EXPECT_EQ(Records(ReadText(Plain())),
                  (std::multiset<std::string>{"good1 : 1 : System.Int32", "good2 : two : System.String"}));
        EXPECT_EQ(ReadText(Plain() + ".damaged-1"), original);
        // Drops the reports of the first load, so that the empty log below speaks for the repaired
        // file alone.
        log.Clear();
        Restart();
        EXPECT_EQ(PlayerPrefs::GetInt("good1"), 1);
        EXPECT_EQ(log.Text(), "");
    }
}

TEST_F(DamageTest, AWhollyForeignFileLosesNothing) {
    const std::string foreign = "{\"coins\": 5}\n\xff\xfe garbage : ; : ;";
    WriteText(Plain(), foreign);
    // Takes the first copy name in advance. The kept original must move on to .damaged-2 and leave
    // this file untouched.
    WriteText(Plain() + ".damaged-1", "an earlier casualty");
    LogCapture log;
    // Asking with a default also stores that default when the key is missing. This is why the
    // flushed file below holds "coins : 3" although no Set was called.
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 3), 3);
    EXPECT_FALSE(log.Text().empty());
    ASSERT_TRUE(PlayerPrefs::Flush());
    EXPECT_EQ(ReadText(Plain()), "coins : 3 : System.Int32");
    EXPECT_EQ(ReadText(Plain() + ".damaged-1"), "an earlier casualty");
    EXPECT_EQ(ReadText(Plain() + ".damaged-2"), foreign);
    // Repaired once: later flushes make no more copies.
    PlayerPrefs::SetInt("coins", 4);
    ASSERT_TRUE(PlayerPrefs::Flush());
    EXPECT_FALSE(Exists(Plain() + ".damaged-3"));
}

TEST_F(DamageTest, AnEncipheredFileThatDoesNotDecipherFallsBackToThePlainOneAndIsKept) {
    // Encrypt works with the constant in force at the time, so the text is made under "Othr" and
    // the default is put back before anything loads. The file is then well-formed cipher text for
    // the wrong key.
    PlayerPrefs::SetKeyConstant("Othr");
    const std::string foreign = PlayerPrefs::Encrypt("LevelStar-1 : 3 : System.Int32");
    PlayerPrefs::SetKeyConstant(PlayerPrefs::DEFAULT_KEY_CONSTANT);
    WriteText(Secure(), foreign);
    WriteText(Plain(), "LevelStar-1 : 1 : System.Int32");

    LogCapture log;
    // This load tries the enciphered file first, reports it once and then takes the plain one; the
    // value 1 instead of 3 shows which file was used.
    EXPECT_EQ(PlayerPrefs::GetInt("LevelStar-1"), 1);
    EXPECT_FALSE(PlayerPrefs::WasReadPlayerPrefsFileEncrypted());
    EXPECT_EQ(log.Count(Secure() + " does not decipher"), 1) << log.Text();

    // Flush moves the unreadable file to its .damaged-1 name with its bytes unchanged, and the
    // table goes back to the plain file.
    ASSERT_TRUE(PlayerPrefs::Flush());
    EXPECT_FALSE(Exists(Secure()));
    EXPECT_EQ(ReadText(Secure() + ".damaged-1"), foreign);
    EXPECT_EQ(ReadText(Plain()), "LevelStar-1 : 1 : System.Int32");

    // With the right constant the kept copy still reads.
    PlayerPrefs::SetKeyConstant("Othr");
    EXPECT_EQ(PlayerPrefs::Decrypt(ReadText(Secure() + ".damaged-1")), "LevelStar-1 : 3 : System.Int32");
}

TEST_F(DamageTest, CipherTextsThatDoNotDecipherAreRefusedWithAReason) {
    // The 20 bytes of text pad to 24, which base64 writes as 32 characters with no equals sign.
    // "One byte short" therefore decodes to 21 + 2 = 23 bytes and "truncated" to 15, and neither
    // is a multiple of the 8-byte block.
    const std::string good = PlayerPrefs::Encrypt("a : 1 : System.Int32");
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"not base64", "this is not base64!"},
        {"one byte short", good.substr(0, good.size() - 4) + "AAA="},
        {"half a block", "QUJDRA=="},
        {"truncated", good.substr(0, good.size() - 12)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(PlayerPrefs::Decrypt(c.text, &error), std::nullopt);
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(DamageTest, TheCipherRoundTripsAtEveryPaddingLengthAndChainsItsBlocks) {
    EXPECT_EQ(PlayerPrefs::Encrypt(""), "");
    EXPECT_EQ(PlayerPrefs::Decrypt(""), "");
    // The é takes two bytes in UTF-8, so the texts run from 2 to 18 bytes and meet every remainder
    // modulo 8. At n = 7 the text is exactly 8 bytes: padding makes it 16, and base64 gives (16 +
    // 2) / 3 * 4 = 24 characters.
    for (size_t n = 1; n <= 17; ++n) {
        const std::string text = std::string(n - 1, 'x') + "é";
        const std::string cipher = PlayerPrefs::Encrypt(text);
        // PKCS#7 always pads, so a whole block of text gains a whole block.
        EXPECT_EQ(cipher.size(), ((text.size() / 8 + 1) * 8 + 2) / 3 * 4) << n;
        EXPECT_EQ(PlayerPrefs::Decrypt(cipher), text) << n;
    }
    // Equal plain blocks must not give equal cipher blocks (chaining, not ECB).
    const std::string cipher = PlayerPrefs::Encrypt(std::string(16, 'A'));
    ASSERT_EQ(cipher.size(), 32u);
    EXPECT_NE(cipher.substr(0, 10), cipher.substr(11, 10));
}

TEST_F(DamageTest, TheKeyDependsOnTheDeviceIdAndTheConstant) {
    const std::string text = "LevelUnlocked-2 : True : System.Boolean";
    const std::string here = PlayerPrefs::Encrypt(text);
    const std::string idHere = AppInfo::DeviceUniqueId().substr(0, 4);
    AppInfo::SetMachineIdPathForTests(ids_.Write("other-machine", "fedcba9876543210fedcba9876543210\n"));
    // The comparisons below rely on the two ids differing in their first four characters, so that
    // is checked before them.
    ASSERT_NE(AppInfo::DeviceUniqueId().substr(0, 4), idHere);
    EXPECT_NE(PlayerPrefs::Encrypt(text), here);
    EXPECT_EQ(PlayerPrefs::Decrypt(here), std::nullopt);
    PlayerPrefs::SetKeyConstant("Othr");
    EXPECT_NE(PlayerPrefs::Encrypt(text), here);
}

TEST_F(DamageTest, OnlyFourPrintableCharactersMakeAKeyConstant) {
    // "ab\xc3\xa9" is four bytes long and would pass on length alone; it is refused because its
    // last two bytes are not printable ASCII.
    for (const char* bad : {"", "abc", "abcde", "ab\ncd", "ab\xc3\xa9"}) {
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::SetKeyConstant(bad)) << bad;
        EXPECT_TRUE(log.Contains("key constant")) << log.Text();
        // A refused constant leaves the one in force unchanged.
        EXPECT_EQ(PlayerPrefs::KeyConstant(), PlayerPrefs::DEFAULT_KEY_CONSTANT);
    }
    // Space and tilde are the two ends of the printable ASCII range, and both are allowed.
    EXPECT_TRUE(PlayerPrefs::SetKeyConstant("A b~"));
    EXPECT_EQ(PlayerPrefs::KeyConstant(), "A b~");
}

}  // namespace
}  // namespace lp::test
