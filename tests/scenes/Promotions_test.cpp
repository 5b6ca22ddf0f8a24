// The promotion surfaces on the home screen and the level map as a player
// reaches them: buttons that show what there is, each surface opened by a
// tap and closed by its close button or the back key.

#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "persistence/PrefKeys.h"
#include "platform/AdService.h"
#include "platform/GameObject.h"
#include "platform/Network.h"
#include "promo/LevelAdsController.h"
#include "promo/NuvoLib.h"

namespace {

// Runs both scenes in-process, with the network override on and the ad service initialised by the
// fixture, so no offer comes from a real server. Each test writes its offers straight into the
// shared NuvoLib instance, lets frames run, then looks objects up by name. A tap returns false
// when no control has that name, so the asserted taps also prove that the button is on screen.
class Promotions : public OnlineSceneTest {
protected:
    static bool Shown(const char* name) { return lp::GameObject::Find(name) != nullptr; }
};

TEST_F(Promotions, HomeButtonsFollowWhatThereIsAndEverySurfaceCloses) {
    Enter("HomeScene", 5);
    EXPECT_FALSE(Shown("MoreAppBTN")) << "no more-apps list, no games button";
    NuvoLib::Get().MoreApp = {{"https://apps.example.test/a", "about a", "3", "", "A"}};
    // The list is filled after the scene has loaded, so the button has to appear while the screen
    // is running; 70 frames at 1/60 s give it about 1.17 seconds.
    Frame(70);
    ASSERT_TRUE(Tap("MoreAppBTN"));
    EXPECT_TRUE(Shown("SmartMoreApp"));
    ASSERT_TRUE(Tap("SeeAllApps"));
    EXPECT_TRUE(Shown("MoreApp"));
    Back();
    EXPECT_FALSE(Shown("MoreApp")) << "the back key closes the list first";
    EXPECT_TRUE(Shown("SmartMoreApp"));
    ASSERT_TRUE(Tap("CloseSmartMoreApp"));
    EXPECT_FALSE(Shown("SmartMoreApp"));

    ASSERT_TRUE(Tap("FreeCoinBTN"));
    EXPECT_TRUE(Shown("FreeCoins"));
    Back();
    EXPECT_FALSE(Shown("FreeCoins"));
    EXPECT_EQ(Scene(), "HomeScene") << "closing a panel does not quit";
}

TEST_F(Promotions, LevelMapShowsTheLevelAdvertisementAndFreeCoins) {
    NuvoLib& n = NuvoLib::Get();
    n.dataInfo.levelAds = {"https://apps.example.test/level", "https://apps.example.test/level.png"};
    n.InstallApp = {{0, "A", "get A", "https://i.test/a.png", "https://s.test/a", 40}};
    // Keeps one icon slot for the single install offer above.
    n.IconInstallAppList.resize(1);
    Unlock(2);
    // Offers and the unlocked level are set before the map loads; no tap comes before the next
    // check, so the panel must open by itself.
    Enter("LevelSelect", 60);
    ASSERT_TRUE(Shown("FreeCoins")) << "an unpaid offer: the map offers free coins on its first visit";
    Back();
    EXPECT_FALSE(Shown("FreeCoins"));
    ASSERT_TRUE(Shown("LevelAdsButton"));
    ASSERT_TRUE(Tap("LevelAdsButton"));
    EXPECT_TRUE(LevelAdsController::isPopupLevelAds);
    Back();
    EXPECT_FALSE(LevelAdsController::isPopupLevelAds);
    EXPECT_EQ(Scene(), "LevelSelect") << "the back key closed the panel, not the map";

    ASSERT_TRUE(Shown("btFreeCoin")) << "an unpaid install offer means free coins";
    EXPECT_EQ(Scene(), "LevelSelect");
    ASSERT_TRUE(Tap("btFreeCoin"));
    EXPECT_TRUE(Shown("FreeCoins"));
    Back();
    EXPECT_FALSE(Shown("FreeCoins"));
    EXPECT_EQ(Scene(), "LevelSelect");
}

TEST_F(Promotions, LevelMapWithoutAPictureHasNoAdvertisementButton) {
    // The link matches the previous test, so a link alone must not bring up the button.
    NuvoLib::Get().dataInfo.levelAds = {"https://apps.example.test/level", ""};
    Unlock(2);
    Enter("LevelSelect", 10);
    EXPECT_FALSE(Shown("LevelAdsButton"));
}

}  // namespace
