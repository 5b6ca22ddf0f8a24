/*
 * Drives the audio manager over the silent backend and judges it by two records: the play log,
 * which grows when a source starts a clip, and the backend's voices, which show what still sounds.
 * A table pairs the cues with their clips so that whole-set rules can be checked in one loop. The
 * effect cues and the music use separate sources, each with its own class-wide switch, which the
 * fixture sets back between tests. Time passes only through Frame(), so anything that needs a step
 * of the engine, such as a scene load or a tune arriving from a worker, is checked after it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "SoundFixture.h"
#include "art/Sounds.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

using namespace lp;

namespace {

// One row per cue: the label shown when a check fails, the member function to call, and the clip
// name the play log must then show. A new cue needs a row here, as the table is also compared with
// the full list of effects.
struct Cue {
    const char* operation;
    void (AudioClipManager::*play)();
    const char* clip;
};

// Every cue and the clip it must play.
const Cue kCues[] = {
    {"TapButton", &AudioClipManager::TapButton, "sfxButtonTap"},
    {"ReleaseButton", &AudioClipManager::ReleaseButton, "sfxButtonRelease"},
    {"PopupApprear", &AudioClipManager::PopupApprear, "sfxPopupApprear"},
    {"ReadyGo", &AudioClipManager::ReadyGo, "sfxReadyGo"},
    {"Throw", &AudioClipManager::Throw, "sfxThrow"},
    {"Swap", &AudioClipManager::Swap, "sfxSwap"},
    {"BadBoonLaugh", &AudioClipManager::BadBoonLaugh, "sfxBadBoonLaugh"},
    {"BadBoonHit", &AudioClipManager::BadBoonHit, "sfxBadBoonHit"},
    {"Cry", &AudioClipManager::Cry, "sfxKits0"},
    {"MamaHappy", &AudioClipManager::MamaHappy, "sfxMama0"},
    {"MamaSad", &AudioClipManager::MamaSad, "sfxMama1"},
    {"LanternFill", &AudioClipManager::LanternFill, "sfxLantern1"},
    {"TallyStar", &AudioClipManager::TallyStar, "sfxTallyStar"},
    {"Win", &AudioClipManager::Win, "sfxVictory3"},
    {"Fail", &AudioClipManager::Fail, "sfxFailed1"},
    {"LanternTap", &AudioClipManager::LanternTap, "sfxLantern0"},
    {"Bounce", &AudioClipManager::Bounce, "sfxBounce"},
    {"BounceHit", &AudioClipManager::BounceHit, "sfxBounceHit"},
    {"Pop", &AudioClipManager::Pop, "sfxPop"},
    {"MetaPop", &AudioClipManager::MetaPop, "sfxMetalPop"},
    {"SpikePop", &AudioClipManager::SpikePop, "sfxSpikePop"},
    {"DeathHit", &AudioClipManager::DeathHit, "sfxDeathHit"},
    {"UnLockEnd", &AudioClipManager::UnLockEnd, "sfxKits1"},
    {"Vine", &AudioClipManager::Vine, "sfxEffect0"},
    {"Fire", &AudioClipManager::Fire, "sfxEffect1"},
    {"Sun", &AudioClipManager::Sun, "sfxEffect2"},
    {"Water", &AudioClipManager::Water, "sfxEffect3"},
    {"Dragon1", &AudioClipManager::Dragon1, "sfxEffect4"},
    {"Dragon2", &AudioClipManager::Dragon2, "sfxEffect5"},
    {"Burst", &AudioClipManager::Burst, "sfxFirework0"},
    {"Shoot", &AudioClipManager::Shoot, "sfxFirework1"},
    {"DeathActive", &AudioClipManager::DeathActive, "sfxDeathActive"},
    {"SpikeHit", &AudioClipManager::SpikeHit, "sfxSpikeHit"},
    {"Explosion", &AudioClipManager::Explosion, "sfxBomb"},
};

using AudioClipManagerTest = SoundTest;

TEST_F(AudioClipManagerTest, EachCuePlaysItsOwnClipOnceOnTheEffectsSourceAtFullVolume) {
    AudioClipManager* m = AudioClipManager::GetInstance();
    ASSERT_NE(m, nullptr);
    for (const Cue& c : kCues) {
        SCOPED_TRACE(c.operation);
        const size_t before = Plays();
        (m->*c.play)();
        // Asserted rather than expected, because the lines below read the newest log entry and
        // would otherwise judge the previous cue's.
        ASSERT_EQ(Plays(), before + 1);
        const AudioPlayRecord& r = AudioSystem::PlayLog().back();
        EXPECT_EQ(r.clip, c.clip);
        EXPECT_FLOAT_EQ(r.volume, 1.0f);
        EXPECT_FALSE(r.loop);
    }
    // Effects overlap: nothing has ended yet, all of them sound together.
    EXPECT_EQ(Voices(), static_cast<int>(std::size(kCues)));
    EXPECT_FALSE(m->music->isPlaying()) << "effects never go through the music source";
}

TEST_F(AudioClipManagerTest, NoTwoCuesShareAClipAndEveryEffectHasACue) {
    std::set<std::string> clips;
    for (const Cue& c : kCues) EXPECT_TRUE(clips.insert(c.clip).second) << c.clip << " is used by two cues";
    // Together with the duplicate check above, this makes cues and effects match one to one: an
    // effect without a cue, or a cue naming an unlisted clip, makes the sets differ.
    EXPECT_EQ(clips, std::set<std::string>(Sounds::EffectNames().begin(), Sounds::EffectNames().end()));
}

TEST_F(AudioClipManagerTest, SoundOffSilencesEveryEffectButTheMusicPlaysOn) {
    AudioClipManager* m = AudioClipManager::GetInstance();
    // Started first, so that the single voice counted below must be the music's.
    m->PlayMusic(Sounds::HomeMusic());
    ASSERT_TRUE(m->music->isPlaying());
    AudioClipManager::isSound = false;
    const size_t before = Plays();
    for (const Cue& c : kCues) (m->*c.play)();
    EXPECT_EQ(Plays(), before);
    EXPECT_EQ(Voices(), 1);
    Frame(30);
    EXPECT_TRUE(m->music->isPlaying());

    AudioClipManager::isSound = true;
    m->Pop();
    EXPECT_EQ(LastPlayed(), "sfxPop");
}

TEST_F(AudioClipManagerTest, MusicOffPlayDoesNothingAndPauseHoldsWhateverTheSwitch) {
    AudioClipManager* m = AudioClipManager::GetInstance();
    // Sets the clip directly instead of through PlayMusic, so nothing starts before Play() is
    // called.
    m->music->clip = Sounds::HomeMusic();
    AudioClipManager::isMusic = false;
    m->Play();
    EXPECT_FALSE(m->music->isPlaying());
    // Sources that were refused leave no log entry, so the log must still be empty here.
    EXPECT_EQ(Plays(), 0u);

    AudioClipManager::isMusic = true;
    m->Play();
    EXPECT_TRUE(m->music->isPlaying());
    AudioClipManager::isMusic = false;
    m->Play();  // must not disturb what plays
    EXPECT_TRUE(m->music->isPlaying());
    // Pause() ignores the switch and works while music is off. Only one start is logged over the
    // whole sequence, the Play() made with music on.
    m->Pause();
    EXPECT_TRUE(m->music->isPaused());
    m->Play();
    EXPECT_TRUE(m->music->isPaused()) << "music off: Play leaves the source paused";
    EXPECT_EQ(Plays(), 1u);
}

TEST_F(AudioClipManagerTest, PlayAfterPauseResumesTheSameVoiceWhereItWas) {
    AudioClipManager* m = AudioClipManager::GetInstance();
    m->PlayMusic(Sounds::GameMusic());
    Frame(60);
    m->Pause();
    ASSERT_EQ(Null().VoiceIds().size(), 1u);
    // The id follows this one voice through pause and resume. A restart would show as a new log
    // entry.
    const VoiceId voice = Null().VoiceIds()[0];
    const double heldAt = Null().Position(voice);
    // Sixty frames are about a second, so the voice must be well into the tune; otherwise a resume
    // from the start could not be told from one at the held place.
    EXPECT_GT(heldAt, 0.9);
    Frame(60);
    // Compared for exact equality, as a paused voice must not creep forward at all.
    EXPECT_DOUBLE_EQ(Null().Position(voice), heldAt);
    m->Play();
    Frame(30);
    EXPECT_GT(Null().Position(voice), heldAt);
    EXPECT_EQ(Plays(), 1u) << "resuming starts nothing new";
}

TEST_F(AudioClipManagerTest, PlayMusicLeavesTheSameTuneRunningAndSwitchesToAnother) {
    AudioClipManager* m = AudioClipManager::GetInstance();
    m->PlayMusic(Sounds::HomeMusic());
    ASSERT_EQ(Plays(), 1u);
    EXPECT_EQ(LastPlayed(), Sounds::HOME_MUSIC);
    EXPECT_TRUE(AudioSystem::PlayLog().back().loop);
    Frame(10);
    // The source still holds the home tune, so HomeMusic() returns the very same clip and the
    // manager can see that nothing changes.
    m->PlayMusic(Sounds::HomeMusic());
    EXPECT_EQ(Plays(), 1u);
    m->PlayMusic(Sounds::GameMusic());
    ASSERT_EQ(Plays(), 2u);
    EXPECT_EQ(LastPlayed(), Sounds::GAME_MUSIC);
    EXPECT_EQ(Voices(), 1) << "the home tune has stopped";

    // The game scene's way: its tune on the first source, then Play.
    m->gameObject()->GetComponent<AudioSource>()->clip = Sounds::HomeMusic();
    m->Play();
    ASSERT_EQ(Plays(), 3u);
    EXPECT_EQ(LastPlayed(), Sounds::HOME_MUSIC);
    Frame(10);
    m->Play();
    EXPECT_EQ(Plays(), 3u) << "Play on the tune that plays leaves it running";

    // With music off the tune is set for later but not started.
    AudioClipManager::isMusic = false;
    // The clip is replaced even though nothing starts, so a later Play() with music on has the
    // right tune.
    m->PlayMusic(Sounds::GameMusic());
    EXPECT_EQ(m->music->clip, Sounds::GameMusic());
    EXPECT_EQ(Plays(), 3u);
}

TEST_F(AudioClipManagerTest, PlayTuneStartsTheNamedTuneAndLetsGoOfTheOneBefore) {
    AudioClipManager* m = AudioClipManager::GetInstance();
    m->PlayTune(Sounds::HOME_MUSIC);
    ASSERT_EQ(Plays(), 1u);
    EXPECT_EQ(LastPlayed(), Sounds::HOME_MUSIC);
    EXPECT_TRUE(AudioSystem::PlayLog().back().loop);
    // This test does not call Prepare() and counts on the tune being there when PlayTune returns,
    // with nothing left pending.
    EXPECT_EQ(m->PendingTune(), nullptr);
    // A weak pointer, since a shared one would itself keep the home tune's samples alive and spoil
    // the check below. The play log does not hold them either: it records names.
    std::weak_ptr<const AudioClip> home = m->music->clip;
    Frame(10);
    m->PlayTune(Sounds::HOME_MUSIC);
    EXPECT_EQ(Plays(), 1u) << "the tune that plays carries on";

    m->PlayTune(Sounds::GAME_MUSIC);
    ASSERT_EQ(Plays(), 2u);
    EXPECT_EQ(LastPlayed(), Sounds::GAME_MUSIC);
    EXPECT_EQ(Voices(), 1);
    // The samples are required to be gone only after a frame has run, not in the instant the tunes
    // switch.
    Frame();
    EXPECT_TRUE(home.expired()) << "nothing keeps the home tune's samples once it stopped";

    LogCapture log;
    // An unknown name must be reported and otherwise change nothing: the current clip stays set
    // and keeps playing.
    m->PlayTune("musicKazoo");
    EXPECT_TRUE(log.Contains("no tune named \"musicKazoo\"")) << log.Text();
    EXPECT_EQ(m->music->clip->name(), Sounds::GAME_MUSIC);
    EXPECT_TRUE(m->music->isPlaying());
}

TEST_F(AudioClipManagerTest, ATuneMadeInTheBackgroundStartsWhenDoneAndTheOldOneStopsAtOnce) {
    Sounds::Prepare();
    AudioClipManager* m = AudioClipManager::GetInstance();
    m->PlayMusic(Sounds::HomeMusic());
    ASSERT_TRUE(m->music->isPlaying());
    Frame();
    m->PlayTune(Sounds::GAME_MUSIC);
    int frames = 0;
    // The worker may or may not have finished by now. If the tune is already there, the waiting
    // part is skipped, and the checks after it hold either way.
    if (m->PendingTune()) {
        EXPECT_STREQ(m->PendingTune(), Sounds::GAME_MUSIC);
        EXPECT_FALSE(m->music->isPlaying()) << "the home tune does not play on into the level";
        EXPECT_EQ(m->music->clip, nullptr);
        // Each pass runs a frame, so the manager can take the finished tune, and sleeps, so the
        // worker gets real time. Frames alone would race through simulated time; the limit allows
        // at least four seconds.
        for (; frames < 2000 && m->PendingTune(); ++frames) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    EXPECT_EQ(m->PendingTune(), nullptr) << "the tune never came";
    ASSERT_NE(m->music->clip, nullptr);
    EXPECT_EQ(m->music->clip->name(), Sounds::GAME_MUSIC);
    EXPECT_TRUE(m->music->isPlaying());
    EXPECT_EQ(LastPlayed(), Sounds::GAME_MUSIC);
    EXPECT_EQ(Voices(), 1);

    // With music off a tune that comes is set for later but not started.
    AudioClipManager::isMusic = false;
    // Counted before the request, so a start at any moment during the wait would show.
    const size_t plays = Plays();
    m->PlayTune(Sounds::HOME_MUSIC);
    for (frames = 0; frames < 2000 && m->PendingTune(); ++frames) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_NE(m->music->clip, nullptr);
    EXPECT_EQ(m->music->clip->name(), Sounds::HOME_MUSIC);
    EXPECT_EQ(Plays(), plays);
    AudioClipManager::isMusic = true;
    // The tune set while music was off starts here without being requested again.
    m->Play();
    EXPECT_EQ(LastPlayed(), Sounds::HOME_MUSIC);
}

TEST_F(AudioClipManagerTest, RunsWithoutSoundLogEveryCueByNameWithoutMakingSamples) {
    Sounds::SetSilent(true);
    const int64_t made = Sounds::SynthesizedCount();
    AudioClipManager* m = AudioClipManager::GetInstance();
    for (const Cue& c : kCues) {
        SCOPED_TRACE(c.operation);
        (m->*c.play)();
        EXPECT_EQ(LastPlayed(), c.clip);
    }
    m->PlayTune(Sounds::HOME_MUSIC);
    EXPECT_EQ(LastPlayed(), Sounds::HOME_MUSIC);
    EXPECT_TRUE(m->music->isPlaying()) << "a silent stand-in still loops";
    EXPECT_EQ(Sounds::SynthesizedCount(), made);
    // The setting belongs to the process, not to the fixture's objects, so it is put back for the
    // tests that follow.
    Sounds::SetSilent(false);
}

// The order matters to code that finds the music source with GetComponent, which returns the first
// one. If the two were swapped, tunes would be set on the effects source, which does not loop.
TEST_F(AudioClipManagerTest, TheMusicSourceIsTheObjectsFirstSource) {
    AudioClipManager* m = AudioClipManager::GetInstance();
    auto sources = m->gameObject()->GetComponents<AudioSource>();
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0], m->music);
    EXPECT_EQ(sources[1], m->audio);
    EXPECT_TRUE(m->music->loop);
    EXPECT_FALSE(m->audio->loop);
}

TEST_F(AudioClipManagerTest, TheFirstManagerSurvivesSceneChangesAndALaterOneIsNotUsed) {
    AudioClipManager* later = nullptr;
    SceneManager::Register("First", 0, [] { AudioClipManager::Create(); });
    SceneManager::Register("Second", 1, [&later] { later = AudioClipManager::Create(); });
    SceneManager::LoadScene("First");
    // LoadScene takes effect in the next frame, which runs the scene's builder.
    Frame();
    AudioClipManager* first = AudioClipManager::instance;
    ASSERT_NE(first, nullptr);
    // Tells whether the manager is still alive without touching a possibly destroyed object.
    Ref<AudioClipManager> firstRef(first);
    first->PlayMusic(Sounds::HomeMusic());

    SceneManager::LoadScene("Second");
    Frame();
    ASSERT_NE(later, nullptr);
    // The second scene did make a manager of its own, so the checks below show that the first one
    // is preferred, not merely the only one.
    EXPECT_NE(later, first);
    EXPECT_TRUE(firstRef.alive());
    EXPECT_EQ(AudioClipManager::GetInstance(), first);
    EXPECT_TRUE(first->music->isPlaying()) << "the music carries over the scene change";

    // Going back runs the first scene's builder, and so Create(), once more; the original manager
    // must still win.
    SceneManager::LoadScene("First");
    Frame();
    EXPECT_TRUE(firstRef.alive());
    EXPECT_EQ(AudioClipManager::GetInstance(), first);
    EXPECT_EQ(GameObject::Find("AudioClipManager"), first->gameObject());
}

TEST_F(AudioClipManagerTest, GetInstanceMakesOneManagerWhenNoSceneHasAndForgetsItWhenItEnds) {
    EXPECT_EQ(AudioClipManager::instance, nullptr);
    AudioClipManager* m = AudioClipManager::GetInstance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(AudioClipManager::GetInstance(), m);
    EXPECT_TRUE(m->gameObject()->survivesSceneChange());
    GameObject::Destroy(m->gameObject());
    // The destruction completes in this frame, and instance must be cleared with it so that no
    // dangling pointer is handed out.
    Frame();
    EXPECT_EQ(AudioClipManager::instance, nullptr);
}

TEST_F(AudioClipManagerTest, EveryButtonClickPlaysTheTapSound) {
    // Installs the tap as the press sound for the whole button class, so a button created
    // afterwards needs no setup. The fixture's teardown removes it.
    AudioClipManager::UseForButtonPresses();
    UIButton* b = GameObject::Create("button")->AddComponent<UIButton>();
    b->Click();
    ASSERT_EQ(Plays(), 1u);
    EXPECT_EQ(LastPlayed(), "sfxButtonTap");
    // The switch is looked up at each click, so turning it off silences buttons that are already
    // wired.
    AudioClipManager::isSound = false;
    b->Click();
    EXPECT_EQ(Plays(), 1u);
}

TEST_F(AudioClipManagerTest, AMissingClipIsReportedByItsCueAndPlaysNothing) {
    AudioClipManager* m = AudioClipManager::GetInstance();
    m->sfxPop.reset();
    // Leaves indices 0 and 1: Water asks for index 3 and finds nothing, while Fire at index 1
    // still plays. A shortened list must be handled as a missing clip, not read past its end.
    m->sfxEffect.resize(2);
    LogCapture log;
    m->Pop();
    m->Water();  // sfxEffect[3] is gone
    EXPECT_EQ(Plays(), 0u);
    EXPECT_TRUE(log.Contains("Pop has no clip"));
    EXPECT_TRUE(log.Contains("Water has no clip"));
    m->Fire();
    EXPECT_EQ(LastPlayed(), "sfxEffect1");
}

}  // namespace
