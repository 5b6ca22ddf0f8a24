// Moving progress between data folders: export both stores, import them
// elsewhere; a bad file changes nothing; stars and scores are not lowered
// unless allowed.
#include <gtest/gtest.h>

#include <cmath>

#include "PrefsFixture.h"
#include "persistence/ProgressTransfer.h"
#include "platform/EnginePrefs.h"

namespace lp::test {
namespace {

using Entry = EnginePrefs::Entry;

// Works with both stores at once: the PlayerPrefs table with its file, and the engine store. The
// helpers turn each into text, so a test can compare whole states before and after an import.
class ProgressTransferTest : public PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        EnginePrefs::Close();
    }
    void TearDown() override {
        EnginePrefs::Close();
        PrefsTest::TearDown();
    }
    // Points both stores at another data folder, as a new run there would.
    void MoveTo(const std::string& folder) {
        // The engine store is closed before the path changes, so its next use opens in the new
        // folder. The PlayerPrefs table is forgotten last, and changes that were not flushed are
        // lost with it, as in a real restart.
        EnginePrefs::Close();
        Storage::SetPersistentDataPath(folder);
        PlayerPrefs::ResetForTests();
    }
    // Prints the kind and all three value fields of an entry, so a value restored under the wrong
    // kind shows up too. to_string gives floats six decimals, which is too coarse to prove an
    // exact float.
    static std::string EngineText() {
        std::string out;
        for (const Entry& e : EnginePrefs::All())
            out += e.key + "=" + std::to_string(static_cast<int>(e.kind)) + ":" + std::to_string(e.i) + ":" +
                   std::to_string(e.f) + ":" + e.s + "\n";
        return out;
    }
    static std::string FileText() { return PlayerPrefs::Serialize(PlayerPrefs::Snapshot()); }
};

TEST_F(ProgressTransferTest, ExportThenImportIntoAFreshFolderRestoresEveryRecordOfBothStores) {
    PlayerPrefs::SetInt("LevelStar-1", 3);
    PlayerPrefs::SetInt("LevelHighScore-1", 12345);
    PlayerPrefs::SetBool("LevelUnlocked-2", true);
    PlayerPrefs::SetBool("MusicEnable", false);
    // Key and value contain the record separators, backslashes and quotes, so they must survive
    // the escaping of the preference file as well as that of JSON.
    PlayerPrefs::SetString("odd : key ; \\ here", "a \"quoted\" ; value : with \\ escapes");
    // This is 2^53 + 1, which a double cannot hold. A transfer that passed it through a JSON
    // number read as a double would come back as 9007199254740992.
    PlayerPrefs::SetLong("big", 9007199254740993LL);
    PlayerPrefs::SetFloat("volume", 0.1f);
    ASSERT_TRUE(PlayerPrefs::Flush());
    EnginePrefs::SetInt("coin", 250);
    EnginePrefs::SetInt("rainbow", 2);
    // One third has no exact decimal or binary form, so it shows whether enough digits are written
    // to restore the same float.
    EnginePrefs::SetFloat("ratio", 1.0f / 3.0f);
    EnginePrefs::SetString("installed-https://example.org/app?id=1&x=\u00e9", "");
    EnginePrefs::SetString("timereward", "2026-12-24 10:00 \u2603");
    const std::string file = FileText(), engine = EngineText();

    std::string error;
    ASSERT_TRUE(ProgressTransfer::Export(dir_ / "progress.json", error)) << error;
    TempDir other;
    MoveTo(other.path());
    // Shows that the new folder really starts with an empty table; otherwise the records compared
    // below might not come from the import.
    ASSERT_EQ(FileText(), PlayerPrefs::Serialize({}));
    ProgressTransfer::ImportResult r = ProgressTransfer::Import(dir_ / "progress.json", false);
    ASSERT_TRUE(r.ok) << r.error;
    // Seven keys were set in PlayerPrefs above and five in the engine store. Nothing existed here
    // before, so nothing can be reported as lowered.
    EXPECT_EQ(r.fileRecords, 7);
    EXPECT_EQ(r.engineRecords, 5);
    EXPECT_TRUE(r.lowered.empty());
    // As the next run there reads them back from disk.
    MoveTo(other.path());
    // MoveTo dropped the table in memory, so this passes only if the import itself wrote the
    // records to disk. Records() is used because their order may differ after loading.
    EXPECT_EQ(Records(FileText()), Records(file));
    EXPECT_EQ(EngineText(), engine);
    // Compared directly because EngineText rounds: 0.333333 would look right there even if the
    // last bits were lost.
    EXPECT_EQ(EnginePrefs::GetFloat("ratio"), 1.0f / 3.0f) << "floats survive exactly";
}

TEST_F(ProgressTransferTest, ABrokenOrForeignFileChangesNothingAndSaysWhatWasWrong) {
    PlayerPrefs::SetInt("LevelStar-1", 2);
    ASSERT_TRUE(PlayerPrefs::Flush());
    EnginePrefs::SetInt("coin", 40);
    const std::string head = R"({"game":"lanternpop","progressVersion":1,)";
    // A valid engine part that would raise the coins from 40 to 999. Paired with a bad file part,
    // it exposes an import that applies one store before it has checked the other.
    const std::string goodEngine = R"("engine":[{"key":"coin","type":"int","value":"999"}])";
    struct Case {
        // The text to import and a fragment of the expected error. The cases go from the document
        // as a whole, through its header and arrays, to single records: wrong shape, unknown type,
        // value that does not parse, repeated key and value outside the range of its key.
        std::string text, expect;
    } cases[] = {
        {"", "not a JSON document"},
        {"[1,2]", "one JSON object"},
        {R"({"game":"otherpop","progressVersion":1,"file":[],"engine":[]})", "not a Lantern Pop progress file"},
        {R"({"game":"lanternpop","progressVersion":2,"file":[],"engine":[]})", "\"progressVersion\" must be 1"},
        {head + R"("file":{},)" + goodEngine + "}", "\"file\" must be an array"},
        {head + R"("file":[]})", "\"engine\" must be an array"},
        {head + R"("file":[7],)" + goodEngine + "}", "file record 1 is not an object"},
        {head + R"("file":[{"key":"a","type":"System.Int32","value":3}],)" + goodEngine + "}",
         "file record 1: \"value\" must be a string"},
        {head + R"("file":[{"key":"a","type":"System.Decimal","value":"3"}],)" + goodEngine + "}", "file record 1 (\"a\")"},
        {head + R"("file":[{"key":"a","type":"System.Int32","value":"3.5"}],)" + goodEngine + "}", "file record 1 (\"a\")"},
        {head + R"("file":[{"key":"a","type":"System.Int32","value":"1"},{"key":"a","type":"System.Int32","value":"2"}],)" +
             goodEngine + "}",
         "file record 2: the key \"a\" comes twice"},
        {head + R"("file":[{"key":"LevelStar-3","type":"System.Int32","value":"4"}],)" + goodEngine + "}",
         "stars must be a System.Int32 from 0 to 3"},
        {head + R"("file":[{"key":"LevelUnlocked-3","type":"System.String","value":"yes"}],)" + goodEngine + "}",
         "an unlock must be a System.Boolean"},
        {head + R"("file":[],"engine":[{"key":"coin","type":"int","value":"-5"}]})", "coins and booster counts"},
        {head + R"("file":[],"engine":[{"key":"coin","type":"int","value":"99999999999"}]})", "engine record 1 (\"coin\")"},
        {head + R"("file":[],"engine":[{"key":"x","type":"blob","value":"1"}]})", "unknown type \"blob\""},
        {head + R"("file":[],"engine":[{"key":"x","type":"float","value":"nan"}]})", "not a finite decimal"},
    };
    // Taken once for the whole table of cases, since no refused import may move either store away
    // from it.
    const std::string file = FileText(), engine = EngineText();
    for (const Case& c : cases) {
        // Lowering is allowed here, so a refusal must come from checking the text and not from the
        // rule that protects stars and scores.
        ProgressTransfer::ImportResult r = ProgressTransfer::ImportText(c.text, true);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_NE(r.error.find(c.expect), std::string::npos) << c.text << "\n  said: " << r.error;
        EXPECT_EQ(FileText(), file) << c.text;
        EXPECT_EQ(EngineText(), engine) << c.text;
    }
    // And on disk: the next run finds what was there.
    MoveTo(dir_.path());
    // Moving to the same folder closes and reloads both stores, so these two reads come from disk.
    EXPECT_EQ(PlayerPrefs::GetInt("LevelStar-1"), 2);
    EXPECT_EQ(EnginePrefs::GetInt("coin"), 40);
    // Not a file at all, or too large.
    EXPECT_FALSE(ProgressTransfer::Import(dir_.path(), false).ok);
    // One byte above the limit. Blanks alone are no JSON document either, so the expected "larger
    // than" message shows that the size is tested before the content is parsed.
    std::string big(ProgressTransfer::kMaxFileBytes + 1, ' ');
    ProgressTransfer::ImportResult r = ProgressTransfer::Import(dir_.Write("big.json", big), false);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("larger than"), std::string::npos) << r.error;
}

TEST_F(ProgressTransferTest, StarsAndHighScoresAreNotLoweredUnlessAllowed) {
    PlayerPrefs::SetInt("LevelStar-4", 3);
    PlayerPrefs::SetInt("LevelHighScore-4", 9000);
    PlayerPrefs::SetInt("LevelStar-5", 1);
    const std::string text = R"({"game":"lanternpop","progressVersion":1,"file":[
        {"key":"LevelStar-4","type":"System.Int32","value":"1"},
        {"key":"LevelHighScore-4","type":"System.Int32","value":"500"},
        {"key":"LevelStar-5","type":"System.Int32","value":"2"}],"engine":[]})";

    // The third argument false turns the import into a check: it validates and lists what would be
    // held back, but writes nothing. Two entries are listed, 3 to 1 stars and 9000 to 500 points;
    // level 5 goes from 1 to 2 and is no loss.
    ProgressTransfer::ImportResult check = ProgressTransfer::ImportText(text, false, false);
    ASSERT_TRUE(check.ok) << check.error;
    EXPECT_EQ(check.lowered.size(), 2u);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelStar-5"), 1) << "a check writes nothing";

    // The rule works record by record: the import still succeeds, the two lower values are held
    // back and named in the result, and the higher star count is written.
    ProgressTransfer::ImportResult kept = ProgressTransfer::ImportText(text, false);
    ASSERT_TRUE(kept.ok) << kept.error;
    EXPECT_EQ(kept.lowered, (std::vector<std::string>{"LevelStar-4: 3 kept over 1", "LevelHighScore-4: 9000 kept over 500"}));
    EXPECT_EQ(PlayerPrefs::GetInt("LevelStar-4"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelHighScore-4"), 9000);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelStar-5"), 2) << "raising is always fine";

    // Starts from what the previous import left, so the same text now lowers level 4 because the
    // second argument permits it.
    ProgressTransfer::ImportResult lowered = ProgressTransfer::ImportText(text, true);
    ASSERT_TRUE(lowered.ok) << lowered.error;
    EXPECT_EQ(PlayerPrefs::GetInt("LevelStar-4"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelHighScore-4"), 500);
}

TEST_F(ProgressTransferTest, EngineApplyWritesAllOrNothing) {
    EnginePrefs::SetInt("coin", 100);
    // The first list is written and the second names keys to remove. No key "gone" exists, and
    // removing a missing key must not make the call fail.
    ASSERT_TRUE(EnginePrefs::Apply({Entry::Int("coin", 60), Entry::Int("rainbow", 1)}, {"gone"}));
    EXPECT_EQ(EnginePrefs::GetInt("coin"), 60);
    EXPECT_EQ(EnginePrefs::GetInt("rainbow"), 1);
    // A folder where the store cannot be opened: refused, nothing half-done.
    MoveTo("/proc/lanternpop-no-such-folder");
    // Linux does not let a program create folders under /proc, so the store has nowhere to open
    // and Apply has to return false.
    EXPECT_FALSE(EnginePrefs::Apply({Entry::Int("coin", 1)}));
}

}  // namespace
}  // namespace lp::test
