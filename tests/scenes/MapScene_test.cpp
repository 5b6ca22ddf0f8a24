// The level map scene in process: a fresh install, the live pages for a
// camera position, the marker's walk after a win, drag scrolling with
// coasting and limits, the play dialog's offers and the back key.

#include <cmath>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

#include "SceneFixture.h"
#include "economy/CartController.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "promo/LevelAdsController.h"
#include "scenes/BranchPairSetup.h"
#include "scenes/SelectLevel.h"

using Utilities::PlayerPrefs;

namespace {

class MapScene : public SceneTest {
protected:
    static LevelSelectController& Map() { return *LevelSelectController::instance; }
    static BranchPairSetup& Loader() { return *Map().mapLoader; }
    /// Enters the map and waits until its pages are loaded and the fade has run.
    static void EnterMap() {
        Enter("LevelSelect");
        ASSERT_NE(LevelSelectController::instance, nullptr);
        ASSERT_TRUE(FrameUntil([] { return LevelSelectController::FinishedSetup; }));
        Frame(45);
    }
    static float MarkerY() { return Map().SquirrelIcon->anchoredPosition.y * Loader().mapScale; }
    // Mouse input in screen pixels from the bottom left, as the engine sees it.
    static void Press(float y) {
        lp::Input::QueueMouseButton(0, true, {270, y});
        Frame();
    }
    static void MoveTo(float y) {
        lp::Input::QueueMouseMove({270, y});
        Frame();
    }
    static void Release(float y) {
        lp::Input::QueueMouseButton(0, false, {270, y});
        Frame();
    }
};

TEST_F(MapScene, AFreshInstallOpensOnLevelOneWithEveryOtherLevelLocked) {
    EnterMap();
    EXPECT_EQ(LevelSelectController::CurrentID, 1);
    EXPECT_EQ(Map().IconPos, Loader().GetButton(1));
    EXPECT_EQ(Map().CameraY(), Map().minCam);
    EXPECT_EQ(Map().StarCounterDisplay->text, "0/900");
    for (int id = 1; id <= 7; ++id) EXPECT_EQ(Loader().GetButton(id)->interactable(), id == 1) << id;
    EXPECT_FALSE(Loader().GetButton(8)->interactable());
    EXPECT_TRUE(Loader().GetButton(1)->MapName->gameObject()->activeSelf());
    EXPECT_FALSE(Loader().GetButton(2)->MapName->gameObject()->activeSelf());
    // Reading the progress leaves the map's default entries in the file store.
    EXPECT_TRUE(PlayerPrefs::HasKey("LevelUnlocked-2"));
    EXPECT_TRUE(PlayerPrefs::HasKey("LevelUnlocked-300"));
    EXPECT_TRUE(PlayerPrefs::HasKey("LevelStar-1"));
    // Only playable levels have their stars read.
    EXPECT_FALSE(PlayerPrefs::HasKey("LevelStar-2"));
}

TEST_F(MapScene, EachCountStartsPastItsIconAndKeepsClearOfTheNext) {
    EnterMap();
    // Left and right edges in canvas units; a left-aligned count is drawn from its box's left edge.
    auto span = [](lp::GameObject* g) -> std::pair<float, float> {
        lp::Vector2 c[4];
        g->GetComponent<lp::RectTransform>()->GetCanvasCorners(c);
        return {c[0].x, c[2].x};
    };
    auto named = [](const char* name) {
        lp::GameObject* g = lp::GameObject::Find(name);
        EXPECT_NE(g, nullptr) << name;
        return g;
    };
    // The top bar, left to right (the free-coins button is hidden while there are no offers).
    const std::vector<std::pair<const char*, lp::GameObject*>> bar = {
        {"back", named("BackButton")},
        {"star", named("StarIcon")},
        {"star total", Map().StarCounterDisplay->gameObject()},
        {"coin", named("CoinIcon")},
        {"balance", Map().FreeCoinRemainCoinText->gameObject()},
        {"free coins", Map().btFreeCoin->gameObject()}};
    for (size_t i = 1; i < bar.size(); ++i) {
        if (!bar[i - 1].second || !bar[i].second) continue;
        EXPECT_LE(span(bar[i - 1].second).second, span(bar[i].second).first)
            << bar[i - 1].first << " runs into " << bar[i].first;
    }
    // "900/900" at the counter's size needs some 115 units; the balance four digits.
    const auto total = span(Map().StarCounterDisplay->gameObject()),
               balance = span(Map().FreeCoinRemainCoinText->gameObject());
    EXPECT_GE(total.second - total.first, 115.0f);
    EXPECT_GE(balance.second - balance.first, 76.0f);
    // The play dialog's balance, after its coin.
    lp::GameObject* dialogBalance = Map().PlayDialogRemailCoinText->gameObject();
    lp::Transform* dialogCoin = dialogBalance->transform()->parent()->Find("CoinIcon");
    ASSERT_NE(dialogCoin, nullptr);
    EXPECT_LE(span(dialogCoin->gameObject()).second, span(dialogBalance).first)
        << "the dialog's coin runs into its balance";
}

TEST_F(MapScene, StarsAndLocksFollowTheStoredProgress) {
    for (int id = 2; id <= 9; ++id) Unlock(id);
    PlayerPrefs::SetInt("LevelStar-1", 3);
    PlayerPrefs::SetInt("LevelStar-2", 2);
    PlayerPrefs::SetInt("LevelStar-12", 3);  // a star of a locked level does not count
    PlayerPrefs::SetInt("LevelStar-3", 7);  // a damaged value counts as three
    EnterMap();
    EXPECT_EQ(LevelSelectController::StarCounter, 3 + 2 + 3);
    EXPECT_EQ(Map().StarCounterDisplay->text, "8/900");
    EXPECT_EQ(LevelSelectController::CurrentID, 9) << "the marker starts on the highest unlocked level";
    EXPECT_EQ(Loader().GetButton(1)->StarContainer->sprite, Loader().GetButton(1)->starOn[3]);
    EXPECT_EQ(Loader().GetButton(2)->StarContainer->sprite, Loader().GetButton(2)->starOn[2]);
    EXPECT_EQ(Loader().GetButton(3)->StarContainer->sprite, Loader().GetButton(3)->starOn[3]);
    EXPECT_TRUE(Loader().GetButton(9)->interactable());
    EXPECT_FALSE(Loader().GetButton(10)->interactable());
}

TEST_F(MapScene, TheButtonsLiveForACameraPositionAreThoseOfTheSixPagesAroundIt) {
    EnterMap();
    EXPECT_EQ(Loader().LivePages(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    const float s = Loader().mapScale;
    Map().SetCameraY(20 * 800 * s);
    Loader().LoadMap(false);
    ASSERT_TRUE(FrameUntil([] { return LevelSelectController::FinishedSetup; }));
    EXPECT_EQ(Loader().LivePages(), (std::vector<int>{17, 18, 19, 20, 21, 22}));
    for (int page = 17; page <= 22; ++page)
        for (int k = 0; k < 7; ++k) {
            const int id = BranchPairSetup::LevelAt(page, k);
            SelectLevel* b = Loader().GetButton(id);
            EXPECT_EQ(b->ID, id);
            EXPECT_EQ(b->gameObject()->name, "Level" + std::to_string(id));
            EXPECT_TRUE(b->gameObject()->activeSelf());
            EXPECT_NEAR(Loader().ButtonWorld(b).y, (page * 800 + BranchPairSetup::ButtonLocal(k).y) * s, 1e-3);
        }
    // Page 16's section now draws page 22.
    EXPECT_EQ(Loader().GetButton(BranchPairSetup::LevelAt(16, 0))->ID, BranchPairSetup::LevelAt(16, 0));
    // Only the pages in view are drawn.
    Frame();
    EXPECT_NE(lp::GameObject::Find("Level141"), nullptr);
    EXPECT_EQ(lp::GameObject::Find("Level113"), nullptr);
    EXPECT_EQ(lp::GameObject::Find("Level120"), nullptr) << "page 17 is live but out of sight";

    // At the top the last page hides its seventh button.
    Map().SetCameraY(Map().maxCam);
    Loader().LoadMap(false);
    ASSERT_TRUE(FrameUntil([] { return LevelSelectController::FinishedSetup; }));
    EXPECT_EQ(Loader().LivePages(), (std::vector<int>{37, 38, 39, 40, 41, 42}));
    EXPECT_NE(lp::GameObject::Find("Level300"), nullptr);
    const auto& last = Loader().MapList[static_cast<size_t>(BranchPairSetup::SectionOf(42))];
    EXPECT_FALSE(last.buttons[6]->gameObject()->activeSelf());
}

TEST_F(MapScene, AfterAWinTheMarkerWalksToTheNewLevelAndTheCameraFollows) {
    for (int id = 2; id <= 21; ++id) Unlock(id);
    LevelSelectController::LastVisit = 20;
    LevelSelectController::NewUnlockedLevel = 21;
    LevelSelectController::needUpdateMoveSquirrelIcon = true;
    Enter("LevelSelect");
    ASSERT_TRUE(FrameUntil([] { return LevelSelectController::FinishedSetup; }));
    const float from = (LevelSelectController::LastButtonPos + LevelSelectController::ICON_OFFSET).y;
    const float to = (LevelSelectController::newButtonPos + LevelSelectController::ICON_OFFSET).y;
    ASSERT_GT(to, from);
    EXPECT_FALSE(Map().FinishedMoveSquirrelIcon);
    EXPECT_NEAR(Map().CameraY(), from, 0.05f);
    // The walk waits for the fade, then takes a second.
    Frame(30);
    EXPECT_NEAR(MarkerY(), from, 1e-3);
    ASSERT_TRUE(FrameUntil([&] { return MarkerY() > from + 1e-3f; }, 30));
    Frame(30);
    // Half way: between the two buttons, the camera with it.
    EXPECT_GT(MarkerY(), from);
    EXPECT_GT(Map().CameraY(), from + 0.1f);
    EXPECT_LT(Map().CameraY(), to - 0.1f);
    ASSERT_TRUE(FrameUntil([] { return LevelSelectController::instance->FinishedMoveSquirrelIcon; }, 90));
    Frame(2);
    EXPECT_NEAR(MarkerY(), to, 1e-3);
    EXPECT_NEAR(Map().CameraY(), to, 1e-3);
    EXPECT_EQ(LevelSelectController::CurrentID, 21);
    EXPECT_EQ(LevelSelectController::LastVisit, 21);
    EXPECT_EQ(LevelSelectController::NewUnlockedLevel, -1);
    EXPECT_EQ(Map().IconPos, Loader().GetButton(21));
    EXPECT_EQ(Loader().GetButton(21)->face->sprite, Loader().CurrentIcon[0]);
    EXPECT_EQ(Loader().GetButton(20)->face->sprite, Loader().CurrentIcon[1]);
}

TEST_F(MapScene, DraggingStopsAtTheEndsAndAFastReleaseCoasts) {
    EnterMap();
    const float h = static_cast<float>(lp::Screen::height());
    // Dragging the map down below its first page goes nowhere.
    Press(h * 0.2f);
    MoveTo(h * 0.9f);
    EXPECT_EQ(Map().CameraY(), Map().minCam);
    Release(h * 0.9f);
    EXPECT_EQ(Map().velocity, 0);

    // Finger down the screen: the view rises by ten units a screen height.
    Press(h * 0.8f);
    MoveTo(h * 0.5f);
    EXPECT_NEAR(Map().CameraY(), Map().minCam + 3.0f, 1e-3);
    Release(h * 0.5f);
    EXPECT_FLOAT_EQ(Map().velocity, 0.2f);
    Frame();
    EXPECT_FLOAT_EQ(Map().velocity, 0.2f * 0.95f);
    const float before = Map().CameraY();
    Frame();
    EXPECT_NEAR(Map().CameraY() - before, 0.2f * 0.95f * 0.95f, 1e-5);
    ASSERT_TRUE(FrameUntil([] { return LevelSelectController::instance->velocity == 0; }, 400));
    // 0.2 decaying by 0.95 a frame carries about four units in all.
    EXPECT_NEAR(Map().CameraY(), Map().minCam + 3.0f + 3.8f, 0.25f);

    // A small drag does not coast.
    Press(h * 0.5f);
    MoveTo(h * 0.45f);
    Release(h * 0.45f);
    EXPECT_EQ(Map().velocity, 0);

    // Nor does the view leave the top.
    Map().SetCameraY(Map().maxCam - 0.5f);
    Press(h * 0.9f);
    MoveTo(h * 0.1f);
    EXPECT_EQ(Map().CameraY(), Map().maxCam);
}

TEST_F(MapScene, ThePlayDialogShowsTheLevelItsStarsAndTwoDifferentOffers) {
    PlayerPrefs::SetInt("LevelStar-1", 2);
    EnterMap();
    ASSERT_TRUE(Tap("Level1"));
    ASSERT_TRUE(Map().PlayDialogOpen());
    EXPECT_EQ(Map().LevelText->text, "Level 1");
    EXPECT_EQ(LevelSelectController::QueuedStar, 2);
    EXPECT_TRUE(Map().HighestStars[1]->activeSelf());
    EXPECT_FALSE(Map().HighestStars[2]->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("LastVisitedLevel"), 1);
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 60; ++i) {
        Map().NeedUpdateBoosterItem = true;
        Map().ShowBoosterItem();
        ASSERT_NE(Map().Item1.kind, Map().Item2.kind);
        ASSERT_GE(std::min(Map().Item1.kind, Map().Item2.kind), 0);
        ASSERT_LE(std::max(Map().Item1.kind, Map().Item2.kind), 3);
        seen.insert({Map().Item1.kind, Map().Item2.kind});
    }
    EXPECT_GT(seen.size(), 6u) << "the offers are drawn, not fixed";
    // The offers stay until the dialog closes.
    const int kept = Map().Item1.kind;
    Map().ShowBoosterItem();
    EXPECT_EQ(Map().Item1.kind, kept);
}

TEST_F(MapScene, AnOfferBuysOneBoosterForItsPriceWhenTheCoinsReach) {
    lp::EnginePrefs::SetInt("coin", 30);
    EnterMap();
    ASSERT_TRUE(Tap("Level1"));
    Map().Item1.kind = 1;  // super aim, 25 coins
    Map().Item1_ShowBuyBoosterPopup();
    EXPECT_EQ(lp::EnginePrefs::GetInt("coin"), 5);
    EXPECT_EQ(lp::EnginePrefs::GetInt("superaim"), 1);
    EXPECT_EQ(Map().PlayDialogRemailCoinText->text, "5");
    EXPECT_EQ(Map().Item1.stock->text, "x1");
    // Short of coins, the store's buy-coins popup opens and nothing changes.
    Map().Item1_ShowBuyBoosterPopup();
    EXPECT_EQ(lp::EnginePrefs::GetInt("coin"), 5);
    EXPECT_EQ(lp::EnginePrefs::GetInt("superaim"), 1);
    ASSERT_NE(CartController::cartcontroller, nullptr);
    Frame(40);
    EXPECT_TRUE(CartController::cartcontroller->BuyCoinPopup->activeSelf());
    EXPECT_FALSE(CartController::cartcontroller->StorePopup->activeSelf());

    // Without a store, the map's own purchase tells the player instead.
    SceneHooks::buyBooster = nullptr;
    SceneHooks::openStore = nullptr;
    Map().Item1_ShowBuyBoosterPopup();
    EXPECT_EQ(lp::EnginePrefs::GetInt("coin"), 5);
    EXPECT_EQ(Map().Item1.desc->text, "Not enough coins");
}

TEST_F(MapScene, PlayEntersTheGameSceneThroughTheLoadingScene) {
    Unlock(2);
    EnterMap();
    ASSERT_TRUE(Tap("Level2"));
    ASSERT_TRUE(Tap("PlayButton", 24));
    EXPECT_FALSE(Map().PlayButton->interactable) << "Play takes one tap";
    ASSERT_TRUE(FrameUntil([] { return Scene() == "TransitionScene"; }, 120));
    EXPECT_EQ(GlobalData::GetCurrentLevel(), 2);
    EXPECT_EQ(GlobalData::gameMode, GlobalData::PUZZLE_MODE);
    EXPECT_EQ(LoadingSceneController::NextSceneName, "GameScene");
}

TEST_F(MapScene, TheBackKeyClosesTheLevelAdsAndTheDialogFirstThenGoesHome) {
    EnterMap();
    ASSERT_NE(Map().levelAdsController, nullptr);
    Map().levelAdsController->PopupLevelAds();
    ASSERT_TRUE(LevelAdsController::isPopupLevelAds);
    Back();
    EXPECT_FALSE(LevelAdsController::isPopupLevelAds);
    EXPECT_EQ(Scene(), "LevelSelect");
    ASSERT_TRUE(Tap("Level1"));
    ASSERT_TRUE(Map().PlayDialogOpen());
    Back(40);
    EXPECT_EQ(Scene(), "LevelSelect");
    EXPECT_FALSE(Map().PlayDialogOpen());
    EXPECT_TRUE(LevelSelectController::NeedUpdateTouchInput);
    Back();
    EXPECT_EQ(Scene(), "HomeScene");
}

TEST_F(MapScene, TheBackButtonGoesHome) {
    EnterMap();
    ASSERT_TRUE(Tap("BackButton"));
    EXPECT_EQ(Scene(), "HomeScene");
}

TEST_F(MapScene, TheNextLevelAfterTheLastOpensTheLastLevelsDialog) {
    for (int id = 2; id <= 300; ++id) Unlock(id);
    // The game scene's next-level action after the last level asks for 301.
    LevelSelectController::ShowPlayDialog(301);
    EnterMap();
    EXPECT_EQ(LevelSelectController::QueuedLevel, 300);
    EXPECT_TRUE(Map().PlayDialogOpen());
    EXPECT_EQ(Map().LevelText->text, "Level 300");
}

}  // namespace
