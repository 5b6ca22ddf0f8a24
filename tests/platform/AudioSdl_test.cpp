/*
 * Drives the audio system through the real SDL mixer and checks voice counts, pausing, channel
 * reuse, clip lifetime and the fallback when no device opens. A test sets SDL_AUDIODRIVER first
 * and then calls Init(false), which replaces the silent backend started by the base fixture. Most
 * clips last 30 seconds, so their voices do not run out while a test is still checking them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "AudioFixture.h"
#include "platform/AudioListener.h"
#include "platform/Log.h"

using namespace lp;

namespace {

// The real mixer on SDL's "dummy" driver: everything a window run does,
// without a sound card.
class AudioSdlTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        const char* old = std::getenv("SDL_AUDIODRIVER");
        hadDriver_ = old != nullptr;
        // Copied, because a later setenv may invalidate the pointer from getenv. hadDriver_ keeps
        // an unset variable apart from one set to an empty string.
        if (old) oldDriver_ = old;
    }
    void TearDown() override {
        AudioTest::TearDown();
        if (hadDriver_)
            setenv("SDL_AUDIODRIVER", oldDriver_.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
    static void OpenDummy() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        AudioSystem::Init(false);
        // Init can end on the null backend without failing, so the name proves that the mixer is
        // what the test exercises.
        ASSERT_STREQ(AudioSystem::Backend().Name(), "sdl");
    }

private:
    bool hadDriver_ = false;
    std::string oldDriver_;
};

TEST_F(AudioSdlTest, PlaysPausesAndStopsThroughTheMixer) {
    LogCapture log;
    OpenDummy();
    AudioSource* music = Source("music");
    music->clip = Clip("theme", 30);
    music->loop = true;
    music->Play();
    AudioSource* sfx = Source("sfx");
    // 44100 samples over two channels are 22050 frames, which is one second at 22050 Hz.
    auto stereo = AudioClip::FromSamples("stereo", std::vector<float>(22050 * 2, 2.0f), 2, 22050);
    sfx->PlayOneShot(stereo);  // other rate, two channels, out-of-range samples
    sfx->PlayOneShot(Clip("pop", 30));
    // One looping voice plus two one-shots: the second one-shot on a source adds a voice and does
    // not replace the first.
    EXPECT_EQ(Voices(), 3);
    EXPECT_TRUE(music->isPlaying());

    music->Pause();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(sfx->isPlaying());
    music->UnPause();
    EXPECT_TRUE(music->isPlaying());

    AudioListener::setVolume(0.5f);
    EXPECT_EQ(AudioSystem::Backend().MasterVolume(), 0.5f);
    AudioListener::setPause(true);
    AudioListener::setPause(false);
    EXPECT_TRUE(music->isPlaying());

    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    // The 30-second pop is still sounding here, so the count reaches 0 only if deactivating its
    // object ends one-shots too.
    music->gameObject()->SetActive(false);
    sfx->gameObject()->SetActive(false);
    Frame();
    EXPECT_EQ(Voices(), 0);
    EXPECT_TRUE(log.Text().empty()) << log.Text();
}

TEST_F(AudioSdlTest, MoreOverlappingEffectsThanTheFirstChannels) {
    OpenDummy();
    AudioSource* sfx = Source("sfx");
    auto pop = Clip("pop", 30);
    LogCapture log;
    for (int i = 0; i < 40; ++i) sfx->PlayOneShot(pop);
    EXPECT_EQ(Voices(), 40);
    EXPECT_TRUE(log.Text().empty()) << log.Text();
}

TEST_F(AudioSdlTest, AStaleVoiceCannotStopALaterSoundOnItsChannel) {
    OpenDummy();
    IAudioBackend& b = AudioSystem::Backend();
    const VoiceId first = AudioSystem::Play(Clip("a", 30), 1, false);
    ASSERT_NE(first, 0u);
    b.Stop(first);
    const VoiceId second = AudioSystem::Play(Clip("b", 30), 1, false);  // takes the freed channel
    ASSERT_NE(second, 0u);
    // The old id must no longer match the channel, or these two calls would silence the second
    // sound.
    b.Stop(first);
    b.Pause(first);
    EXPECT_EQ(b.State(first), VoiceState::Stopped);
    EXPECT_EQ(b.State(second), VoiceState::Playing);
}

TEST_F(AudioSdlTest, AClipTheGameLetGoOfIsKeptWhilePlayingAndFreedOnceStopped) {
    OpenDummy();
    IAudioBackend& b = AudioSystem::Backend();
    AudioClipPtr tune = Clip("tune", 5);
    // A weak pointer watches the clip without owning it, so it expires exactly when the last owner
    // lets go.
    std::weak_ptr<const AudioClip> held = tune;
    const VoiceId voice = AudioSystem::Play(tune, 1, true);
    ASSERT_NE(voice, 0u);
    tune.reset();
    Frame(120);
    EXPECT_FALSE(held.expired()) << "the mixer still plays from its samples";
    EXPECT_EQ(b.State(voice), VoiceState::Playing);
    b.Stop(voice);
    Frame(120);
    EXPECT_TRUE(held.expired()) << "a stopped clip nobody holds is freed";

    // A clip the game still holds stays, stopped or not, and plays again.
    AudioClipPtr pop = Clip("pop", 0.05);
    ASSERT_NE(AudioSystem::Play(pop, 1, false), 0u);
    Frame(120);
    EXPECT_EQ(pop.use_count(), 2) << "the mixer keeps its own hold on the clip";
    EXPECT_NE(AudioSystem::Play(pop, 1, false), 0u);
}

TEST_F(AudioSdlTest, NoDeviceFallsBackToSilenceWithOneWarning) {
    // SDL cannot open a driver it does not know, which stands in for a machine without a sound
    // device.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    AudioSystem::Init(false);
    EXPECT_STREQ(AudioSystem::Backend().Name(), "null");
    EXPECT_EQ(log.Count("no sound device"), 1) << log.Text();
    AudioSource* s = Source();
    s->PlayOneShot(Clip("pop", 0.25));
    EXPECT_TRUE(s->isPlaying()) << "the game carries on silently";
}

}  // namespace
