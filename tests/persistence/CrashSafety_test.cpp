// Progress survives a kill at any moment: a child process sets and flushes
// in a loop and is killed with SIGKILL at random moments; after each kill the
// files must load and hold the table of the last finished flush, or of the
// one that was under way, never anything less.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <random>
#include <thread>

#include "PrefsFixture.h"
#include "common/KillChild.h"
#include "persistence/PrefKeys.h"
#include "platform/EnginePrefs.h"
#include "platform/Log.h"

namespace lp::test {
namespace {

constexpr int kKeysPerKind = 80;

// The whole table after the flush numbered n.
void FillTable(std::int32_t n) {
    PlayerPrefs::SetInt("counter", n);
    for (int j = 0; j < kKeysPerKind; ++j) {
        const std::string k = std::to_string(j);
        PlayerPrefs::SetInt(PrefKeys::LEVEL_STAR.For(j), (n + j) % 4);
        PlayerPrefs::SetBool(PrefKeys::LEVEL_UNLOCKED.For(j), (n + j) % 2 == 0);
        PlayerPrefs::SetLong("score-" + k, std::int64_t{n} * 1000000007LL + j);
        PlayerPrefs::SetFloat("fill-" + k, static_cast<float>(n % 1000) + 0.5f);
        PlayerPrefs::SetString("name ; " + k, "v : " + std::to_string(n) + " \\ " + k);
    }
}

// Checks the loaded table is exactly the one of flush n.
void ExpectTable(std::int32_t n, const std::string& text) {
    if (n == 0) {
        // Killed before the first flush ever finished: still nothing.
        EXPECT_EQ(text, "");
        EXPECT_FALSE(PlayerPrefs::HasKey("counter"));
        return;
    }
    EXPECT_EQ(PlayerPrefs::GetInt("counter"), n);
    EXPECT_EQ(Records(text).size(), 1u + 5u * kKeysPerKind);
    for (int j = 0; j < kKeysPerKind; ++j) {
        const std::string k = std::to_string(j);
        SCOPED_TRACE(k);
        ASSERT_EQ(PlayerPrefs::GetInt(PrefKeys::LEVEL_STAR.For(j), -1), (n + j) % 4);
        ASSERT_EQ(PlayerPrefs::GetBool(PrefKeys::LEVEL_UNLOCKED.For(j)), (n + j) % 2 == 0);
        ASSERT_EQ(PlayerPrefs::GetLong("score-" + k), std::int64_t{n} * 1000000007LL + j);
        ASSERT_EQ(PlayerPrefs::GetFloat("fill-" + k), static_cast<float>(n % 1000) + 0.5f);
        ASSERT_EQ(PlayerPrefs::GetString("name ; " + k), "v : " + std::to_string(n) + " \\ " + k);
    }
}

class CrashSafetyTest : public PrefsTest {};

TEST_F(CrashSafetyTest, KilledAtTwoHundredRandomMomentsTheFileHoldsTheTableBeforeOrAfter) {
    std::random_device seeder;
    const unsigned seed = seeder();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 4000);

    std::int32_t onDisk = 0;  // the table number the file held after the last kill
    int killsDuringWork = 0;
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Killed child;
        ASSERT_NO_FATAL_FAILURE(RunAndKill(
            [](int fd) {
                PlayerPrefs::ResetForTests();
                std::int32_t n = PlayerPrefs::GetInt("counter");
                if (!Report(fd, n)) _exit(2);
                for (;;) {
                    FillTable(++n);
                    if (!PlayerPrefs::Flush()) _exit(3);
                    if (!Report(fd, n)) _exit(4);
                }
            },
            std::chrono::microseconds(delayUs(rng)), child));
        const std::int32_t loaded = child.first;
        EXPECT_EQ(loaded, onDisk) << "the restarted child loaded another table";
        const std::int32_t finished = child.last;
        if (finished > loaded) ++killsDuringWork;

        Restart();
        LogCapture log;
        const std::string text = ReadText(Plain());
        const std::int32_t now = PlayerPrefs::GetInt("counter");
        ASSERT_TRUE(now == finished || now == finished + 1)
            << "file holds table " << now << " after flush " << finished << " finished";
        ASSERT_NO_FATAL_FAILURE(ExpectTable(now, text));
        ASSERT_EQ(log.Text(), "");
        onDisk = now;
    }
    RecordProperty("rounds_with_finished_flushes", killsDuringWork);

    // Temporaries of killed writers are cleared by the next run's first flush.
    Restart();
    PlayerPrefs::SetInt("after", 1);
    ASSERT_TRUE(PlayerPrefs::Flush());
    for (const std::string& name : Files()) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
}

TEST_F(CrashSafetyTest, CoinsWrittenJustBeforeASigkillAreThereAfterRestart) {
    std::random_device seeder;
    const unsigned seed = seeder();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 3000);

    EnginePrefs::Close();  // the child must not share our connection
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Killed child;
        ASSERT_NO_FATAL_FAILURE(RunAndKill(
            [](int fd) {
                std::int32_t coins = EnginePrefs::GetInt(PrefKeys::COIN.name, PrefKeys::COIN.defaultValue);
                if (!Report(fd, coins)) _exit(2);
                for (;;) {
                    ++coins;
                    EnginePrefs::SetInt(PrefKeys::COIN.name, coins);
                    if (!Report(fd, coins)) _exit(4);
                }
            },
            std::chrono::microseconds(delayUs(rng)), child));
        const std::int32_t written = child.last;

        // The restart: a fresh connection to the store the child left behind.
        const std::int32_t coins = EnginePrefs::GetInt(PrefKeys::COIN.name, PrefKeys::COIN.defaultValue);
        EnginePrefs::Close();
        ASSERT_TRUE(coins == written || coins == written + 1) << coins << " coins after writing " << written;
    }
}

}  // namespace
}  // namespace lp::test
