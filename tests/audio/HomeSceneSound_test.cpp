/*
 * Runs the real home scene and checks that its music and its two switches follow the stored
 * choices. EnterHome loads the scene, lets it start and opens the settings menu, after which the
 * tests look the switches up by name and compare them with the shared AudioClipManager. A choice
 * made before the scene loads reaches it through the preference file.
 */
#include <gtest/gtest.h>

#include "SoundFixture.h"
#include "art/Sounds.h"
#include "audio/CustomToggle.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "scenes/GameScenes.h"
#include "scenes/HomeScene.h"

using namespace lp;

namespace {

class HomeSceneSoundTest : public SoundTest {
protected:
    void EnterHome() {
        RegisterGameScenes();
        SceneManager::LoadScene("HomeScene");
        // ShowOptionMenu is called through HomeScene::home, so the scene has to be up before that.
        Frame(2);
        // The switches live in the settings menu.
        HomeScene::home->ShowOptionMenu();
        Frame(30);
    }
    static CustomToggle* Switch(const char* name) {
        GameObject* g = GameObject::Find(name);
        return g ? g->GetComponent<CustomToggle>() : nullptr;
    }
};

TEST_F(HomeSceneSoundTest, TheHomeScreenStartsItsMusicAndShowsBothSwitchesOn) {
    EnterHome();
    AudioClipManager* m = AudioClipManager::instance;
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->music->isPlaying());
    EXPECT_EQ(m->music->clip, Sounds::HomeMusic());
    ASSERT_NE(Switch("SFXToggle"), nullptr);
    ASSERT_NE(Switch("MusicToggle"), nullptr);
    EXPECT_TRUE(Switch("SFXToggle")->toggleState);
    EXPECT_TRUE(Switch("MusicToggle")->toggleState);
}

TEST_F(HomeSceneSoundTest, StoredMusicOffKeepsTheHomeScreenQuietUntilSwitchedOn) {
    Utilities::PlayerPrefs::SetBool("MusicEnable", false);
    // Restart makes the preferences be read from the file again, so the value must be written out
    // first.
    Utilities::PlayerPrefs::Flush();
    Restart();
    EnterHome();
    AudioClipManager* m = AudioClipManager::instance;
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(AudioClipManager::isMusic);
    EXPECT_FALSE(m->music->isPlaying());
    EXPECT_FALSE(Switch("MusicToggle")->toggleState);

    // Clicks the button rather than calling Toggle, so the wiring from button to switch is covered
    // too.
    GameObject::Find("MusicToggle")->GetComponent<UIButton>()->Click();
    Frame();
    EXPECT_TRUE(AudioClipManager::isMusic);
    EXPECT_TRUE(m->music->isPlaying());
    EXPECT_EQ(m->music->clip, Sounds::HomeMusic());
}

TEST_F(HomeSceneSoundTest, ComingBackHomeKeepsOneManagerAndTheTuneRunning) {
    EnterHome();
    AudioClipManager* m = AudioClipManager::instance;
    Frame(30);
    // Taken once the first start of the tune is in the log, so a tune started over by the reload
    // would raise it.
    const size_t started = Plays();
    SceneManager::LoadScene("HomeScene");
    Frame(2);
    EXPECT_EQ(AudioClipManager::instance, m);
    int managers = 0;
    // The instance pointer names one manager at most, so a duplicate shows up only by walking the
    // objects.
    for (const auto& g : Engine::Get().objects())
        if (g->GetComponent<AudioClipManager>()) ++managers;
    EXPECT_EQ(managers, 1);
    EXPECT_TRUE(m->music->isPlaying());
    EXPECT_EQ(Plays(), started) << "the home tune carries on rather than starting over";
}

}  // namespace
