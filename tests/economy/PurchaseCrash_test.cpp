// Purchases survive a kill at any moment: a child buys boosters in a loop and
// is killed with SIGKILL at random moments; after each kill the coins plus
// the price of every booster held equal the starting balance: never coins
// gone without the booster, never a booster without its coins.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "common/KillChild.h"
#include "common/TempDir.h"
#include "economy/CoinManager.h"
#include "platform/EnginePrefs.h"
#include "platform/Resources.h"

namespace lp::test {
namespace {

constexpr int kStart = 5'000'000;

// The coins and the price of every booster held, read afresh from the store.
long long Worth() {
    long long worth = CoinManager::Balance();
    for (size_t i = 0; i < 7; ++i)
        worth += static_cast<long long>(CoinManager::BOOSTER_PRICE[i]) * CoinManager::Stock(CoinManager::KEYITEM[i]);
    return worth;
}

TEST(PurchaseCrash, KilledAtRandomMomentsEveryPurchaseIsWholeOrAbsent) {
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    Storage::SetPersistentDataPath(dir.path());
    EnginePrefs::SetInt(CoinManager::KEY_COIN, kStart);
    EnginePrefs::Close();  // the child must not share our connection

    std::random_device seeder;
    const unsigned seed = seeder();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    int boughtBefore = 0, roundsWithPurchases = 0;
    const int rounds = KillRounds(200);
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Killed child;
        ASSERT_NO_FATAL_FAILURE(RunAndKill(
            [round](int fd) {
                if (!Report(fd, 0)) _exit(2);
                for (int i = round;; ++i) {
                    const size_t k = static_cast<size_t>(i % 7);
                    if (!CoinManager::Buy(CoinManager::BOOSTER_PRICE[k], CoinManager::KEYITEM[k])) _exit(3);
                    if (!Report(fd, i - round + 1)) _exit(4);
                }
            },
            std::chrono::microseconds(delayUs(rng)), child));
        ASSERT_EQ(Worth(), kStart) << "coins " << CoinManager::Balance() << " after " << child.last
                                   << " finished purchases";
        int bought = 0;
        for (size_t i = 0; i < 7; ++i) bought += CoinManager::Stock(CoinManager::KEYITEM[i]);
        // Every purchase the child finished is kept, and at most the one under way besides.
        EXPECT_GE(bought, boughtBefore + child.last);
        EXPECT_LE(bought, boughtBefore + child.last + 1);
        if (bought > boughtBefore) ++roundsWithPurchases;
        boughtBefore = bought;
        EnginePrefs::Close();
    }
    RecordProperty("rounds_with_purchases", roundsWithPurchases);
    Storage::SetPersistentDataPath("");
}

}  // namespace
}  // namespace lp::test
