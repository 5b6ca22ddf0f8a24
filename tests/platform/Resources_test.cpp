/*
 * Exercises asset lookup through Resources and data folder and file handling through Storage,
 * using real files in throwaway folders. Both are called without an object and remember what was
 * last set, so the order of SetRoot, SetPersistentDataPath and the calls that follow matters
 * within a test. The Resources tests share a fixture that points the root at a fresh folder and
 * afterwards returns it to the default, while the Storage tests that need a data folder choose it
 * themselves. Failure cases look at the return value, at what is left in the output string or on
 * disk, and often at the text a LogCapture collected.
 */
#include "platform/Resources.h"

#include "common/TempDir.h"
#include "platform/Log.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace lp {
namespace {

namespace fs = std::filesystem;
using test::ReadText;
using test::TempDir;
using test::WriteText;

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string because the setenv or unsetenv below may
        // invalidate the pointer getenv returned. An unset variable leaves old_ empty, which is
        // how the destructor tells "unset" from "set to an empty string".
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty path would make SetRoot choose the default root, and the tests would then look
        // at files they did not write. A failed assertion here keeps the test body from running.
        ASSERT_FALSE(dir_.path().empty());
        Resources::SetRoot(dir_.path());
    }
    void TearDown() override { Resources::SetRoot(""); }
    TempDir dir_;
};

TEST_F(ResourcesTest, LoadTextTriesThePathThenJsonThenTxt) {
    WriteText(dir_ / "levels/json/Level_1_1.json", "{\"level\":1}");
    WriteText(dir_ / "notes.txt", "plain");
    WriteText(dir_ / "both", "bare");
    WriteText(dir_ / "both.json", "json");
    WriteText(dir_ / "pair.json", "json wins");
    WriteText(dir_ / "pair.txt", "txt");
    struct Case {
        const char* path;
        const char* text;
    };
    // "both" has a bare file and a .json, and the bare one wins; "pair" has no bare file, so .json
    // is tried before .txt. A path that already carries its extension is found as it stands.
    const Case cases[] = {
        {"levels/json/Level_1_1", "{\"level\":1}"},
        {"levels/json/Level_1_1.json", "{\"level\":1}"},
        {"notes", "plain"},
        {"both", "bare"},
        {"pair", "json wins"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_TRUE(Resources::LoadText(c.path, out)) << c.path;
        EXPECT_EQ(out, c.text) << c.path;
    }
    EXPECT_EQ(Resources::Locate("pair"), fs::path(dir_ / "pair.json").lexically_normal().string());
}

TEST_F(ResourcesTest, MissingFilesAndFoldersLeaveOutEmpty) {
    fs::create_directories(dir_ / "levels");
    WriteText(dir_ / "empty.json", "");
    // "levels" exists but is a folder, so existence alone must not count as a match. The output
    // starts as "stale" to prove that a failed load clears it.
    for (const char* path : {"nothing", "levels", "levels/none"}) {
        std::string out = "stale";
        EXPECT_FALSE(Resources::LoadText(path, out)) << path;
        EXPECT_TRUE(out.empty()) << path;
        EXPECT_EQ(Resources::Locate(path), "") << path;
    }
    std::string out = "stale";
    // An empty file is a successful load, so callers must tell it from a missing one by the return
    // value, not by the text.
    EXPECT_TRUE(Resources::LoadText("empty", out));
    EXPECT_EQ(out, "");
}

TEST_F(ResourcesTest, PathsLeavingTheRootAreRefused) {
    TempDir outside;
    WriteText(outside / "secret.txt", "secret");
    WriteText(dir_ / "inside.txt", "inside");
    // Climbs out of the root and down into the other folder by its name. The variant below drops
    // the leading "../" with substr(3) and hides the climb behind "sub/../../".
    std::string rel = "../" + fs::path(outside.path()).filename().string() + "/secret";
    // "a/.." and the empty path come back to the root itself. The last case needs its length of 8
    // to keep the zero byte: cut at that byte it would read "inside", which does exist as
    // inside.txt.
    const std::string cases[] = {
        outside / "secret.txt", rel, "sub/../../" + rel.substr(3), "..", "a/..", "", std::string("inside\0x", 8),
    };
    for (const std::string& path : cases) {
        LogCapture log;
        std::string out = "stale";
        EXPECT_FALSE(Resources::LoadText(path, out)) << path;
        EXPECT_TRUE(out.empty()) << path;
        EXPECT_EQ(Resources::Locate(path), "") << path;
        EXPECT_FALSE(log.Text().empty()) << path;
    }
    // Dots inside names are fine.
    WriteText(dir_ / "a..b.txt", "dots");
    std::string out;
    EXPECT_TRUE(Resources::LoadText("a..b", out));
    EXPECT_EQ(out, "dots");
}

TEST_F(ResourcesTest, EmptyRootRestoresTheEnvironmentDefault) {
    TempDir other;
    WriteText(other / "from-env.txt", "env");
    // Declared after the folder it names, so the variable is restored before that folder goes
    // away.
    ScopedEnv env("LANTERNPOP_ASSETS", other.path().c_str());
    Resources::SetRoot("");
    EXPECT_EQ(Resources::Root(), other.path());
    std::string out;
    EXPECT_TRUE(Resources::LoadText("from-env", out));
    EXPECT_EQ(out, "env");
    Resources::SetRoot(dir_.path());
    EXPECT_FALSE(Resources::LoadText("from-env", out));
}

TEST(StorageTest, DefaultDataFolderFollowsXdgThenHome) {
    TempDir dir;
    {
        ScopedEnv xdg("XDG_DATA_HOME", (dir / "xdg").c_str());
        // An empty path drops any folder set earlier, so the default is worked out from the
        // environment while the override above is in force.
        Storage::SetPersistentDataPath("");
        EXPECT_EQ(Storage::PersistentDataPath(), dir / "xdg/lanternpop");
        EXPECT_TRUE(fs::is_directory(dir / "xdg/lanternpop"));
    }
    {
        // Must be unset here, since a value would take precedence over HOME.
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", (dir / "home").c_str());
        Storage::SetPersistentDataPath("");
        EXPECT_EQ(Storage::PersistentDataPath(), dir / "home/.local/share/lanternpop");
        EXPECT_TRUE(fs::is_directory(dir / "home/.local/share/lanternpop"));
    }
    Storage::SetPersistentDataPath(dir / "set/by/flag");
    EXPECT_EQ(Storage::PersistentDataPath(), dir / "set/by/flag");
    EXPECT_TRUE(fs::is_directory(dir / "set/by/flag"));
    // Removed behind our back: recreated on the next use.
    fs::remove_all(dir / "set");
    // Called for its side effect alone: asking for the path is what makes the folder again.
    Storage::PersistentDataPath();
    EXPECT_TRUE(fs::is_directory(dir / "set/by/flag"));
}

TEST(StorageTest, AFolderThatCannotBeMadeIsReportedOnceSayingProgressIsNotKept) {
    test::TempDir tmp;
    test::WriteText(tmp / "file", "x");
    // Under a regular file no folder can be made, whoever runs the test.
    Storage::SetPersistentDataPath(tmp / "file/data");
    LogCapture log;
    // Five uses of the same impossible folder must yield a single message.
    for (int i = 0; i < 5; ++i) Storage::PersistentDataPath();
    Storage::SetPersistentDataPath("");
    EXPECT_EQ(log.Count("cannot create data folder"), 1) << log.Text();
    EXPECT_TRUE(log.Contains("progress cannot be saved")) << log.Text();
}

TEST(StorageTest, SaveProblemNamesWhatStopsTheDataFolderKeepingProgress) {
    test::TempDir tmp;
    Storage::SetPersistentDataPath(tmp / "data");
    EXPECT_EQ(Storage::SaveProblem(), "");
    // A non-empty folder where the file should go: the write fails, and that
    // stands until a write into the data folder succeeds.
    fs::create_directories(tmp / "data/taken/inside");
    EXPECT_FALSE(Storage::WriteFileAtomic(tmp / "data/taken", "x"));
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
    // system's reason in the brackets open.
    EXPECT_EQ(Storage::SaveProblem().rfind("writing taken failed (", 0), 0u) << Storage::SaveProblem();
    ASSERT_TRUE(Storage::WriteFileAtomic(tmp / "elsewhere.txt", "x"));
    EXPECT_NE(Storage::SaveProblem(), "") << "a write outside the data folder says nothing about it";
    ASSERT_TRUE(Storage::WriteFileAtomic(tmp / "data/PlayerPrefs.txt", "x"));
    EXPECT_EQ(Storage::SaveProblem(), "");

    // Under a regular file no folder can be made, whoever runs the test.
    test::WriteText(tmp / "file", "x");
    Storage::SetPersistentDataPath(tmp / "file/data");
    LogCapture log;
    EXPECT_EQ(Storage::SaveProblem(), "the data folder cannot be created (Not a directory)");
    // Put right, the problem goes with the file.
    fs::remove(tmp / "file");
    // Asking for the problem tries the folder again: no other Storage call comes between removing
    // the file and finding the folder made.
    EXPECT_EQ(Storage::SaveProblem(), "");
    EXPECT_TRUE(fs::is_directory(tmp / "file/data"));
    Storage::SetPersistentDataPath("");
}

TEST(StorageTest, ReadingAFifoReturnsAtOnce) {
    test::TempDir tmp;
    const std::string fifo = tmp / "pipe";
    // Opening a FIFO for reading normally waits for a writer, so a plain blocking open would hang
    // the test here instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string out = "old";
    EXPECT_FALSE(Storage::ReadFile(fifo, out)) << "a FIFO with no writer must not block the read";
    EXPECT_TRUE(out.empty());
}

TEST(StorageTest, WriteThenReadRoundTripsBytes) {
    TempDir dir;
    // The explicit length keeps the zero byte: 5 for "line\n", 1 for the zero, 6 for "binary" and
    // 1 for 0xff make 13.
    std::string data("line\n\0binary\xff", 13);
    ASSERT_TRUE(Storage::WriteFileAtomic(dir / "f.bin", data));
    std::string out;
    ASSERT_TRUE(Storage::ReadFile(dir / "f.bin", out));
    EXPECT_EQ(out, data);
    // Shorter than the first contents, so any bytes surviving from the old file would show.
    ASSERT_TRUE(Storage::WriteFileAtomic(dir / "f.bin", "short"));
    ASSERT_TRUE(Storage::ReadFile(dir / "f.bin", out));
    EXPECT_EQ(out, "short");
    // Only the target remains: no temporaries left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(StorageTest, ReadFileFailsOnMissingFilesAndFolders) {
    TempDir dir;
    std::string out = "stale";
    EXPECT_FALSE(Storage::ReadFile(dir / "missing", out));
    EXPECT_TRUE(out.empty());
    out = "stale";
    // A folder can be opened for reading on POSIX systems, so a successful open is not enough to
    // call it a file.
    EXPECT_FALSE(Storage::ReadFile(dir.path(), out));
    EXPECT_TRUE(out.empty());
}

// Counts direct entries only, without descending, so a folder counts as one whatever it holds.
size_t EntryCount(const std::string& dir) {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

TEST(StorageTest, FailedWriteKeepsTheOldFile) {
    TempDir dir;
    const std::string target = dir / "save.json";
    ASSERT_TRUE(Storage::WriteFileAtomic(target, "old contents"));

    // Into a folder that does not exist.
    LogCapture log;
    EXPECT_FALSE(Storage::WriteFileAtomic(dir / "no/such/dir/save.json", "x"));
    EXPECT_TRUE(log.Contains("no/such/dir/save.json"));

    // Over a folder: the rename fails after the data was written.
    fs::create_directories(dir / "occupied");
    WriteText(dir / "occupied/keep", "k");
    EXPECT_FALSE(Storage::WriteFileAtomic(dir / "occupied", "x"));
    EXPECT_EQ(ReadText(dir / "occupied/keep"), "k");

    // The disk "fills up" mid-write (a file size limit works even for root);
    // done in a child so the limit cannot touch this process.
    std::string big(1 << 20, 'n');
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // By default this signal kills the process when the limit is passed. Ignored, the write
        // returns an error instead, which is the path under test.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &lim);
        Log::SetQuiet(true);
        // _exit skips destructors and exit handlers, so the child does not remove the temporary
        // folder the parent still needs. Status 0 means the write failed as wanted.
        _exit(Storage::WriteFileAtomic(target, big) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "write should have failed";

    EXPECT_EQ(ReadText(target), "old contents");
    // save.json and occupied/: the failed writes cleaned up their temporaries.
    EXPECT_EQ(EntryCount(dir.path()), 2u);
}

TEST(StorageTest, UnwritableFolderKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    TempDir dir;
    const std::string target = dir / "save.json";
    ASSERT_TRUE(Storage::WriteFileAtomic(target, "old"));
    // Without write permission no new file can be created or renamed here, though the folder can
    // still be listed and entered.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    LogCapture log;
    EXPECT_FALSE(Storage::WriteFileAtomic(target, "new"));
    // Write permission is given back before the checks, so the temporary folder can be emptied at
    // the end.
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(ReadText(target), "old");
    EXPECT_TRUE(log.Contains(target));
}

}  // namespace
}  // namespace lp
