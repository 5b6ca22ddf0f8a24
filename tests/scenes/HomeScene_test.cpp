// The home screen in process: where Play leads, the settings menu and the
// back key by popup state, the endless button, and the one-time level load.

#include "scenes/HomeScene.h"
#include "SceneFixture.h"
#include "board/LevelDocs.h"
#include "platform/App.h"
#include "platform/GameObject.h"
#include "persistence/PrefKeys.h"
#include "platform/Time.h"
#include "platform/UIText.h"

namespace {

// Drives the home screen through the scene fixture: a test sets static game state, calls
// Enter("HomeScene"), then taps, steps frames or presses back, and checks the scene, popup state
// or level data that results. What the screen does is decided by statics in GlobalData, SceneHooks
// and the stored prefs, so they have to be set before Enter. SetUp marks the level cache as
// loaded, which lets most tests skip the level files; the load test clears that mark itself.
class HomeTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The level cache is filled already unless a test says otherwise.
        GlobalData::DataLoaded = true;
    }
    // These statics outlive a test, so whatever a test put in them is cleared here before the base
    // fixture tears down.
    void TearDown() override {
        GlobalData::DataLoaded = false;
        GlobalData::PreloadedMapData.clear();
        GlobalData::BrokenLevels.clear();
        SceneHooks::endlessAvailable = nullptr;
        SceneTest::TearDown();
    }
    // Dereferences the static pointer without a check, so call it only after Enter("HomeScene").
    // It is read anew on each call, so a second Enter leaves no stale reference.
    static HomeScene& Home() { return *HomeScene::home; }
};

TEST_F(HomeTest, PlayStartsLevelOneWhileLevelTwoIsLockedEvenAfterEndless) {
    // Endless mode and level 40 are both wrong for this path, so the puzzle mode and level 1
    // expected below can only come from Play.
    GlobalData::gameMode = GlobalData::ENDLESS_MODE;
    GlobalData::SetCurrentLevel(40);
    Enter("HomeScene");
    ASSERT_TRUE(Tap("PlayButton", 1));
    ASSERT_TRUE(FrameUntil([] { return Scene() != "HomeScene"; }, 60));
    EXPECT_EQ(Scene(), "TransitionScene");
    EXPECT_EQ(LoadingSceneController::NextSceneName, "GameScene");
    EXPECT_TRUE(LoadingSceneController::NeedGraphic);
    EXPECT_EQ(GlobalData::gameMode, GlobalData::PUZZLE_MODE);
    EXPECT_EQ(GlobalData::GetCurrentLevel(), 1);
}

TEST_F(HomeTest, PlayOpensTheMapOnceLevelTwoIsUnlocked) {
    Unlock(2);
    // Any value but 0 will do: it makes the reset visible.
    LevelSelectController::StarCounter = 12;
    Enter("HomeScene");
    ASSERT_TRUE(Tap("PlayButton", 1));
    ASSERT_TRUE(FrameUntil([] { return Scene() != "HomeScene"; }, 60));
    EXPECT_EQ(Scene(), "LevelSelect");
    EXPECT_EQ(LevelSelectController::StarCounter, 0) << "the map's values are reset before it loads";
}

TEST_F(HomeTest, TheSettingsMenuHoldsTheSwitchesAndTheBackKeyClosesIt) {
    Enter("HomeScene");
    EXPECT_EQ(lp::GameObject::Find("SFXToggle"), nullptr) << "the switches live in the settings menu";
    ASSERT_TRUE(Tap("SettingsButton"));
    EXPECT_EQ(Home().state, Configurations::State::SETTING);
    EXPECT_NE(lp::GameObject::Find("SFXToggle"), nullptr);
    EXPECT_NE(lp::GameObject::Find("MusicToggle"), nullptr);
    Back(40);
    EXPECT_EQ(Home().state, Configurations::State::NOTHING);
    EXPECT_FALSE(Home().OptionMenu->activeSelf());
    // The first press is used up by closing the menu; only the second may quit.
    EXPECT_FALSE(lp::Application::quitRequested());
    // With nothing open the back key quits.
    Back();
    EXPECT_TRUE(lp::Application::quitRequested());
}

TEST_F(HomeTest, TheCloseButtonOfTheSettingsLeavesNothingOpen) {
    Enter("HomeScene");
    ASSERT_TRUE(Tap("SettingsButton"));
    ASSERT_TRUE(Tap("CloseSettings", 60));
    EXPECT_FALSE(Home().OptionMenu->activeSelf());
    EXPECT_EQ(Home().state, Configurations::State::NOTHING);
}

TEST_F(HomeTest, TheEndlessButtonShowsOnlyWhenTheGameHasEndlessMode) {
    const auto registered = SceneHooks::endlessAvailable;
    SceneHooks::endlessAvailable = nullptr;
    Enter("HomeScene");
    EXPECT_FALSE(Home().EndlessButton->activeSelf());
    SceneHooks::endlessAvailable = [] { return true; };
    Enter("HomeScene");
    EXPECT_TRUE(Home().EndlessButton->activeSelf());
    // Called directly instead of tapped, so this checks the mode and level it sets, not the scene
    // change.
    Home().StartEndlessMode();
    EXPECT_EQ(GlobalData::gameMode, GlobalData::ENDLESS_MODE);
    EXPECT_EQ(GlobalData::GetCurrentLevel(), 1);
    SceneHooks::endlessAvailable = registered;
}

TEST_F(HomeTest, TheEndlessRecordShowsUnderTheButtonsOnceThereIsOne) {
    struct Case {
        const char* name;
        bool endless;
        int best, stage;
        const char* text;  // nullptr: hidden
    };
    // The last two cases store the same record and differ only in the mode's availability, so the
    // hook alone must hide the line.
    for (const Case& c : {Case{"no record yet", true, 0, 1, nullptr},
                          Case{"a record", true, 48210, 3, "Endless best 48,210, stage 3"},
                          Case{"a record but no endless mode", false, 48210, 3, nullptr}}) {
        SCOPED_TRACE(c.name);
        // The lambda holds a reference to this round's case. The next round replaces it and
        // TearDown clears it.
        SceneHooks::endlessAvailable = [&c] { return c.endless; };
        Utilities::PlayerPrefs::SetInt(PrefKeys::ENDLESS_BEST_SCORE.name, c.best);
        Utilities::PlayerPrefs::SetInt(PrefKeys::ENDLESS_BEST_STAGE.name, c.stage);
        Enter("HomeScene");
        ASSERT_NE(Home().EndlessRecord, nullptr);
        EXPECT_EQ(Home().EndlessRecord->gameObject()->activeSelf(), c.text != nullptr);
        if (c.text) EXPECT_EQ(Home().EndlessRecord->text, c.text);
    }
}

TEST_F(HomeTest, TheFirstVisitLoadsEveryLevelOnceAndABrokenOneStaysOut) {
    leveldocs::TempAssets assets;
    for (int level = 1; level <= 300; ++level) assets.Write(level, leveldocs::Doc::Valid());
    // Overwrites the valid level 5 with cut-off JSON, so 300 files give 299 cached levels and one
    // broken.
    assets.Write(5, "{\"Level\": ");
    GlobalData::DataLoaded = false;
    Enter("HomeScene");
    EXPECT_TRUE(GlobalData::DataLoaded);
    EXPECT_EQ(GlobalData::PreloadedMapData.size(), 299u);
    EXPECT_EQ(GlobalData::BrokenLevels.count(5), 1u);
    EXPECT_FALSE(GlobalData::IsLevelPlayable(5));
    EXPECT_TRUE(GlobalData::IsLevelPlayable(6));

    // Coming home again reads nothing: the files may have changed or gone.
    GlobalData::PreloadedMapData.erase(6);
    Enter("LevelSelect");
    Enter("HomeScene");
    // Level 6's file is still valid, so a second load would have made it playable again.
    EXPECT_FALSE(GlobalData::IsLevelPlayable(6));
}

TEST_F(HomeTest, TheRateLinkNamesTheAppsOwnPackage) {
    EXPECT_EQ(HomeScene::RateLink(), "https://play.google.com/store/apps/details?id=com.lanternpop.game");
}

}  // namespace
