// Opening addresses: what reaches the opener, what is refused, and the real
// fork/exec path against a stand-in xdg-open.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "common/TempDir.h"
#include "platform/Log.h"
#include "platform/OpenURL.h"

namespace lp::test {
namespace {

// Checks which addresses reach the system opener, which are refused, and what the caller learns
// when opening fails. The first fixture installs a launcher that records each argument list and
// returns a chosen result, so nothing is started. The second goes back to the default launcher and
// points PATH at a temporary folder that either holds a script or is empty. Both change
// process-wide settings and undo them in TearDown.
class OpenURLTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Platform::SetLauncher([this](const std::vector<std::string>& argv) {
            calls_.push_back(argv);
            return launcherResult_;
        });
    }
    void TearDown() override {
        // The launcher captured a pointer to this fixture, so it must be removed before the
        // fixture is destroyed.
        Platform::SetLauncher({});
        Log::SetQuiet(false);
    }
    std::vector<std::vector<std::string>> calls_;
    bool launcherResult_ = true;
};

TEST_F(OpenURLTest, AcceptedAddressesReachTheOpenerUnchangedAsOneArgument) {
    // Shell metacharacters, quotes, an upper-case scheme and non-ASCII bytes are all accepted and
    // must arrive byte for byte, neither escaped nor split.
    const std::string urls[] = {
        "https://x.test/a?b=1;rm -rf ~&c=$(id)`x`|y",
        "http://x.test/'quoted' \"double\" <in >out 2>&1 \\ * ?",
        "market://details?id=com.lanternpop.game",
        "HTTPS://X.TEST/Upper",
        "https://x.test/ünïcode/日本",
    };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        calls_.clear();
        EXPECT_TRUE(Platform::OpenURL(url));
        ASSERT_EQ(calls_.size(), 1u);
        EXPECT_EQ(calls_[0], (std::vector<std::string>{"xdg-open", url}));
    }
}

TEST_F(OpenURLTest, OtherAddressesAreRefusedWithAWarning) {
    // The NUL case passes its length, 15 characters of address plus 4, because a plain literal
    // would end at the NUL and become a valid address. Others lack a host, lack the slashes after
    // the scheme, or begin with a character before it.
    const std::string urls[] = {
        "javascript:alert(1)",
        "javascript://x.test/%0aalert(1)",
        "file:///etc/passwd",
        "ftp://x.test/",
        "intent://x.test/#Intent;end",
        "https://x.test/\nrm -rf ~",
        "https://x.test/\r",
        "https://x.test/\ttab",
        std::string("https://x.test/\0nul", 19),
        "https://x.test/\x7f",
        "https://",
        "market:details?id=x",
        "",
        " https://x.test/",
        "-https://x.test/",
    };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        LogCapture log;
        calls_.clear();
        EXPECT_FALSE(Platform::OpenURL(url));
        EXPECT_TRUE(calls_.empty());
        EXPECT_TRUE(log.Contains("OpenURL refused")) << log.Text();
        // Addresses with a line break must not split the log entry. On an empty log both sides
        // would be npos and match, so the check above is needed too.
        EXPECT_EQ(log.Text().find('\n'), log.Text().size() - 1) << "the warning is one line";
    }
}

TEST_F(OpenURLTest, LauncherFailureIsReportedAsFalse) {
    launcherResult_ = false;
    LogCapture log;
    EXPECT_FALSE(Platform::OpenURL("https://x.test/"));
    // One attempt only: a failed launch is not retried.
    EXPECT_EQ(calls_.size(), 1u);
    EXPECT_TRUE(log.Contains("could not open")) << log.Text();
}

// The default launcher, run for real against a script named xdg-open on PATH.
class DefaultLauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Platform::SetLauncher({});
        const char* path = std::getenv("PATH");
        // Copied into a string because a later setenv may invalidate the pointer from getenv.
        savedPath_ = path ? path : "";
    }
    void TearDown() override {
        setenv("PATH", savedPath_.c_str(), 1);
        Log::SetQuiet(false);
    }
    // Waits (bounded) for a file the stand-in opener writes.
    static bool WaitForFile(const std::string& path) {
        struct stat st;
        // 2000 tries of 2 ms give the opener about four seconds.
        for (int i = 0; i < 2000; ++i) {
            if (stat(path.c_str(), &st) == 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    TempDir dir_;
    std::string savedPath_;
};

TEST_F(DefaultLauncherTest, ExecsTheOpenerWithTheAddressAsItsOnlyArgument) {
    ASSERT_FALSE(dir_.path().empty());
    const std::string out = (dir_ / "args");
    // The script writes its argument count and arguments to a .tmp file and then renames it, so
    // WaitForFile cannot see a half-written result. It calls /bin/mv by full path because PATH
    // will hold only the temporary folder.
    const std::string script = dir_.Write("xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + out +
                                                          ".tmp' && /bin/mv '" + out + ".tmp' '" + out + "'\n");
    ASSERT_EQ(chmod(script.c_str(), 0755), 0);
    setenv("PATH", dir_.path().c_str(), 1);

    const std::string pwned = (dir_ / "pwned");
    const std::string url = "https://x.test/a?b=1;touch " + pwned + "&c=$(touch " + pwned + ")`touch " + pwned + "`|y";
    ASSERT_TRUE(Platform::OpenURL(url));
    ASSERT_TRUE(WaitForFile(out)) << "the opener never ran";
    // The leading 1 is the argument count, so an address split into several arguments would fail
    // here.
    EXPECT_EQ(dir_.Read("args"), "1\n" + url + "\n");
    struct stat st;
    EXPECT_NE(stat(pwned.c_str(), &st), 0) << "part of the address was run by a shell";
}

TEST_F(DefaultLauncherTest, MissingOpenerIsReportedAsFalse) {
    ASSERT_FALSE(dir_.path().empty());
    setenv("PATH", dir_.path().c_str(), 1);  // empty folder: no xdg-open anywhere
    LogCapture log;
    EXPECT_FALSE(Platform::OpenURL("https://x.test/"));
    EXPECT_TRUE(log.Contains("could not start 'xdg-open'")) << log.Text();
}

}  // namespace
}  // namespace lp::test
