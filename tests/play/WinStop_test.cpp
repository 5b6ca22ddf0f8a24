// A run of the game that stops after a win has stored its stars but before
// it paid the coins (the win's last second, or a rate prompt left open): the
// next start pays them, once.

#include <filesystem>

#include "EndToEndFixture.h"

namespace {

using endtoend::EndToEnd;
using endtoend::OneColour;

bool StarsStored(const lp::test::TempDir& dir) {
    return dir.Read("data/PlayerPrefs.txt").find("LevelStar-1 : ") != std::string::npos;
}

int StoredCoins(const lp::test::TempDir& dir) {
    lp::EnginePrefs::Close();
    lp::Storage::SetPersistentDataPath(dir / "data");
    const int coins = lp::EnginePrefs::GetInt("coin", 0);
    lp::EnginePrefs::Close();
    return coins;
}

TEST_F(EndToEnd, ARunStoppedBetweenTheStarsAndTheCoinsHasTheCoinsPaidOnTheNextStart) {
    WriteLevels(OneColour({{{4, 8, 0, -1, -1}}, {{5, 8, 0, 51, -1}}, {{6, 8, 0, -1, -1}}, {{7, 8, 0, -1, -1}}}, 3));
    // The first frame count at which the stars are on disk, from a fresh folder
    // each time (the win menu is open at 1400, so they are stored by then).
    int lo = 400, hi = 1400;
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        std::filesystem::remove_all(dir_ / "data");
        Run("400 shoot 90\n", mid);
        (StarsStored(dir_) ? hi : lo) = mid;
    }
    std::filesystem::remove_all(dir_ / "data");
    const lp::JsonValue stopped = Run("400 shoot 90\n", hi);
    ASSERT_TRUE(StarsStored(dir_));
    EXPECT_EQ(StoredCoins(dir_), 0) << "the coins were paid at the frame the stars were stored";
    EXPECT_EQ(Popups(stopped), std::vector<std::string>{}) << "the win menu was already open";

    // The next start, on the map: the coins of those stars are there.
    const lp::JsonValue next = lp::test::RunGame(dir_, "--scene LevelSelect", "", 2, log);
    ASSERT_NE(next.Find("map"), nullptr);
    const int stars = static_cast<int>(next.Find("map")->Find("stars")->AsNumber());
    EXPECT_GE(stars, 1);
    EXPECT_EQ(StoredCoins(dir_), stars);
    EXPECT_NE(log.find("paid now: " + std::to_string(stars)), std::string::npos) << log;
    // And once only.
    lp::test::RunGame(dir_, "--scene LevelSelect", "", 2, log);
    EXPECT_EQ(StoredCoins(dir_), stars);
}

}  // namespace
