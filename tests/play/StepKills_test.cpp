// Steps that write both stores survive a kill at any moment: a child repeats
// the step and is killed with SIGKILL at random moments; after each kill the
// next start (which settles what an interrupted step left) must find every
// step whole or absent: stars with their coins, a paid offer with its coins,
// never one without the other.

#include <gtest/gtest.h>
#include <unistd.h>

#include <random>
#include <string>

#include "common/KillChild.h"
#include "common/TempDir.h"
#include "economy/CoinManager.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/PrefKeys.h"
#include "persistence/WinAward.h"
#include "platform/EnginePrefs.h"
#include "platform/Resources.h"
#include "play/GameplayController.h"
#include "promo/NuvoLib.h"

namespace lp::test {
namespace {

using Utilities::PlayerPrefs;

constexpr int kStart = 1000;
// The child stops winning a few levels short of the last one; the parent
// starts over from a fresh folder before it gets there.
constexpr int kLastWin = GameplayController::LAST_LEVEL - 5;

int StarsOf(int level) { return 1 + level % 3; }

std::string OfferUrl(int i) { return "https://apps.example/app" + std::to_string(i); }
int OfferCoins(int i) { return 1 + i % 5; }

// The start of a run: both stores read afresh, then what a stopped step left is settled.
void StartAgain() {
    PlayerPrefs::ResetForTests();
    EnginePrefs::Close();
    WinAward::SettleOnStart();
}

bool PendingAward() { return PlayerPrefs::HasKey(PrefKeys::PENDING_WIN_AWARD.name); }

class StepKills : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.path().empty());
        Storage::SetPersistentDataPath(dir_.path());
        Fresh();
        std::random_device seeder;
        seed_ = seeder();
        rng_.seed(seed_);
    }
    void TearDown() override {
        EnginePrefs::Close();
        PlayerPrefs::ResetForTests();
        Storage::SetPersistentDataPath("");
    }
    // An empty folder but for the starting coins; the child must not share our connection.
    static void Fresh() {
        PlayerPrefs::ResetForTests();
        PlayerPrefs::DeleteAll();
        ASSERT_TRUE(PlayerPrefs::Flush());
        EnginePrefs::DeleteAll();
        EnginePrefs::SetInt(PrefKeys::COIN.name, kStart);
        EnginePrefs::Close();
    }
    std::chrono::microseconds Delay(int maxUs) { return std::chrono::microseconds(std::uniform_int_distribution<int>(0, maxUs)(rng_)); }

    TempDir dir_;
    unsigned seed_ = 0;
    std::mt19937 rng_;
};

// Checks the stores hold levels 1..k won whole, and nothing after: stars,
// high score, the next level's unlock and all of their coins. Returns k.
int ExpectWholeWins() {
    int won = 0;
    long long coins = kStart;
    for (int level = 1; level <= GameplayController::LAST_LEVEL; ++level) {
        const std::string starKey = PrefKeys::LEVEL_STAR.For(level);
        if (!PlayerPrefs::HasKey(starKey)) continue;
        EXPECT_EQ(won, level - 1) << "level " << level << " has stars after a level without";
        EXPECT_EQ(PlayerPrefs::GetInt(starKey), StarsOf(level)) << level;
        EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::LEVEL_HIGH_SCORE.For(level)), level * 100) << level;
        EXPECT_TRUE(PlayerPrefs::GetBool(PrefKeys::LEVEL_UNLOCKED.For(level + 1))) << level;
        coins += StarsOf(level);
        won = level;
    }
    EXPECT_EQ(CoinManager::Balance(), coins) << "coins do not match the stars of " << won << " won levels";
    EXPECT_FALSE(PendingAward()) << "an award is still pending after the start";
    return won;
}

TEST_F(StepKills, AWinKilledAtRandomMomentsKeepsItsStarsAndCoinsTogether) {
    SCOPED_TRACE("seed " + std::to_string(seed_));
    int wonBefore = 0, killsBetweenStores = 0;
    const int rounds = KillRounds(50);
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        if (wonBefore >= kLastWin) {
            ASSERT_NO_FATAL_FAILURE(Fresh());
            wonBefore = 0;
        }
        Killed child;
        ASSERT_NO_FATAL_FAILURE(RunAndKill(
            [](int fd) {
                StartAgain();
                int level = 1;
                while (PlayerPrefs::HasKey(PrefKeys::LEVEL_STAR.For(level))) ++level;
                if (!Report(fd, level - 1)) _exit(2);
                for (; level <= kLastWin; ++level) {
                    // What the victory does: the results with the award noted, then the payment.
                    GameplayController::StoreLevelResults(level, level * 100, StarsOf(level), StarsOf(level));
                    WinAward::Settle();
                    if (!Report(fd, level)) _exit(4);
                }
                for (;;) ::pause();
            },
            Delay(8000), child));
        EXPECT_EQ(child.first, wonBefore) << "the child started from another state";

        PlayerPrefs::ResetForTests();
        if (PendingAward()) ++killsBetweenStores;
        StartAgain();
        const int won = ExpectWholeWins();
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(won == child.last || won == child.last + 1)
            << won << " levels won after the child finished " << child.last;
        EnginePrefs::Close();
        wonBefore = won;
    }
    RecordProperty("kills_between_the_stores", killsBetweenStores);
}

TEST_F(StepKills, InstallRewardsKilledAtRandomMomentsArePaidWithTheirMark) {
    SCOPED_TRACE("seed " + std::to_string(seed_));
    int paidBefore = 0;
    const int rounds = KillRounds(50);
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Killed child;
        ASSERT_NO_FATAL_FAILURE(RunAndKill(
            [](int fd) {
                StartAgain();
                int i = 0;
                while (EnginePrefs::GetInt(PrefKeys::INSTALLED.For(OfferUrl(i))) != 0) ++i;
                if (!Report(fd, i)) _exit(2);
                for (;; ++i) {
                    if (!NuvoLib::Get().AddCoinOnce(OfferCoins(i), PrefKeys::INSTALLED.For(OfferUrl(i)))) _exit(3);
                    if (!Report(fd, i + 1)) _exit(4);
                }
            },
            Delay(4000), child));
        EXPECT_EQ(child.first, paidBefore);

        StartAgain();
        long long coins = kStart;
        int paid = 0;
        while (EnginePrefs::GetInt(PrefKeys::INSTALLED.For(OfferUrl(paid))) != 0) coins += OfferCoins(paid++);
        ASSERT_EQ(CoinManager::Balance(), coins) << paid << " offers marked paid";
        ASSERT_TRUE(paid == child.last || paid == child.last + 1) << paid << " paid after " << child.last;
        ASSERT_EQ(EnginePrefs::GetInt(PrefKeys::INSTALLED.For(OfferUrl(paid + 1))), 0) << "an offer skipped";
        EnginePrefs::Close();
        paidBefore = paid;
    }
}

TEST_F(StepKills, TheRatingRewardKilledAtRandomMomentsIsPaidOnceAndMarksTheRating) {
    SCOPED_TRACE("seed " + std::to_string(seed_));
    NuvoLib::Get().rewardInfo.rate_reward.coin = 40;
    int paidRounds = 0;
    const int rounds = KillRounds(50);
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_NO_FATAL_FAILURE(Fresh());
        Killed child;
        ASSERT_NO_FATAL_FAILURE(RunAndKill(
            [](int fd) {
                StartAgain();
                if (!Report(fd, 0)) _exit(2);
                NuvoLib::Get().PayRateReward();
                if (!Report(fd, 1)) _exit(4);
                // A second tap, as on a rating button left active, pays nothing.
                NuvoLib::Get().PayRateReward();
                if (!Report(fd, 2)) _exit(4);
                for (;;) ::pause();
            },
            Delay(20000), child));

        StartAgain();
        const bool rated = PlayerPrefs::GetBool(PrefKeys::RATED.name, false);
        const bool marked = EnginePrefs::GetInt(PrefKeys::RATE_REWARD_PAID.name) != 0;
        const int coins = CoinManager::Balance();
        if (child.last >= 1) ASSERT_TRUE(rated && marked) << "a finished payment lost";
        ASSERT_EQ(rated, marked);
        ASSERT_EQ(coins, marked ? kStart + 40 : kStart) << "rated " << rated;
        if (marked) ++paidRounds;
        EnginePrefs::Close();
    }
    RecordProperty("rounds_paid", paidRounds);
}

}  // namespace
}  // namespace lp::test
