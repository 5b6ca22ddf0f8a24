/*
 * Checks how sources, clips, the listener and the audio backend behave together by stepping a
 * simulated clock and reading results back. A test starts sounds on a source, advances whole
 * frames, then counts the live voices and reads the play log, which records starts. Timing checks
 * look one frame before and one frame after an expected end, so they don't depend on what happens
 * exactly on the boundary. The voices, the log and the listener settings are shared state, so
 * tests that loop over cases destroy each case's source and run a frame before the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "AudioFixture.h"
#include "platform/AudioListener.h"
#include "platform/Log.h"

using namespace lp;

namespace {

// 0.25 s is 15 frames of 1/60 s.
constexpr double kQuarter = 0.25;

// The clips last 15 and 30 frames and start together. The checks fall at frames 14, 16 and 31, so
// the voice count goes 2, 1, 0, and isPlaying() must stay true until the last one-shot is gone.
TEST_F(AudioTest, OneShotsOverlapAndEachEndsAfterItsOwnLength) {
    AudioSource* s = Source();
    s->PlayOneShot(Clip("pop", kQuarter));
    s->PlayOneShot(Clip("swap", 2 * kQuarter));
    ASSERT_EQ(AudioSystem::PlayLog().size(), 2u);
    EXPECT_EQ(AudioSystem::PlayLog()[0].clip, "pop");
    EXPECT_EQ(AudioSystem::PlayLog()[1].clip, "swap");
    EXPECT_FALSE(AudioSystem::PlayLog()[0].loop);
    EXPECT_EQ(Voices(), 2);
    EXPECT_TRUE(s->isPlaying());

    Frame(14);
    EXPECT_EQ(Voices(), 2);
    Frame(2);
    EXPECT_EQ(Voices(), 1) << "the short one-shot has ended, the long one plays on";
    EXPECT_TRUE(s->isPlaying());
    Frame(15);
    EXPECT_EQ(Voices(), 0);
    EXPECT_FALSE(s->isPlaying());
}

// Both calls pass the same clip object, so a voice has to belong to a start and not to a clip. If
// voices were keyed by clip, the second call would cut off or replace the first.
TEST_F(AudioTest, TheSameOneShotTwiceSoundsTwice) {
    AudioSource* s = Source();
    auto pop = Clip("pop", kQuarter);
    s->PlayOneShot(pop);
    Frame(5);
    s->PlayOneShot(pop);
    EXPECT_EQ(Voices(), 2);
    Frame(12);  // the first has ended at frame 15, the second runs to frame 20
    EXPECT_EQ(Voices(), 1);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioTest, MainClipEndsUnlessLooped) {
    struct Case {
        bool loop;
        bool playingAfterFourLengths;
    };
    for (Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.loop ? "looped" : "once");
        AudioSource* s = Source();
        s->clip = Clip("music", kQuarter);
        s->loop = c.loop;
        s->Play();
        ASSERT_FALSE(AudioSystem::PlayLog().empty());
        // The log still holds the first case's start when the second case runs, so the newest
        // entry is the one to look at.
        EXPECT_EQ(AudioSystem::PlayLog().back().loop, c.loop);
        Frame(14);
        EXPECT_TRUE(s->isPlaying());
        // That makes 74 frames in all, nearly five clip lengths, so a clip still playing here must
        // have wrapped round several times.
        Frame(60);
        EXPECT_EQ(s->isPlaying(), c.playingAfterFourLengths);
        GameObject::Destroy(s->gameObject());
        Frame();
    }
}

// Pausing covers the main clip and the one-shot alike. Both have used 10 of their 15 frames, so
// after the long pause they must still be running 4 frames later (14 used) and be gone after 2
// more (16 used).
TEST_F(AudioTest, PauseHoldsThePlaceAndUnPauseContinues) {
    AudioSource* s = Source();
    s->clip = Clip("music", kQuarter);
    s->Play();
    s->PlayOneShot(Clip("pop", kQuarter));
    Frame(10);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    Frame(120);  // far past both lengths: paused voices do not run out
    EXPECT_EQ(Voices(), 2);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FALSE(s->isPaused());
    Frame(4);
    EXPECT_TRUE(s->isPlaying()) << "5 frames of 15 were left";
    Frame(2);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(AudioSystem::PlayLog().size(), 2u) << "resuming is not a new start";
}

// Play() has two meanings after a pause. With the same clip it carries on from the held place and
// adds no log entry; with another clip it drops the held voice and starts from the beginning.
TEST_F(AudioTest, PlayAfterPauseResumesUnlessTheClipChanged) {
    AudioSource* s = Source();
    s->clip = Clip("home", kQuarter);
    s->Play();
    Frame(10);
    s->Pause();
    s->Play();  // the music switch turned back on
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(AudioSystem::PlayLog().size(), 1u);
    Frame(6);
    EXPECT_FALSE(s->isPlaying()) << "resumed at frame 10 of 15, not restarted";

    s->Play();
    Frame(10);
    s->Pause();
    s->clip = Clip("game", kQuarter);
    s->Play();
    // The three entries are the first start of "home", its second start after it ran out, and
    // "game". The resume in between added none.
    ASSERT_EQ(AudioSystem::PlayLog().size(), 3u);
    EXPECT_EQ(AudioSystem::PlayLog().back().clip, "game");
    EXPECT_EQ(Voices(), 1) << "the paused home music was replaced";
    // A fresh 15-frame clip is still playing after 14 frames, whereas one that took over the held
    // place at frame 10 would have ended.
    Frame(14);
    EXPECT_TRUE(s->isPlaying());
}

// The one-shot runs to frame 30. The main clip, restarted at frame 10, ends at frame 25 instead of
// 15, so there are two voices at frame 24 and one at frame 26.
TEST_F(AudioTest, PlayWhilePlayingRestartsTheMainClipOnly) {
    AudioSource* s = Source();
    s->clip = Clip("music", kQuarter);
    s->Play();
    s->PlayOneShot(Clip("pop", 2 * kQuarter));
    Frame(10);
    s->Play();
    EXPECT_EQ(Voices(), 2) << "one main clip plus the one-shot";
    Frame(14);
    EXPECT_EQ(Voices(), 2) << "the main clip restarted at frame 10";
    Frame(2);
    EXPECT_EQ(Voices(), 1);
}

TEST_F(AudioTest, StopEndsTheMainClipAndEveryOneShot) {
    AudioSource* s = Source();
    s->clip = Clip("music", kQuarter);
    s->loop = true;
    s->Play();
    s->PlayOneShot(Clip("pop", kQuarter));
    s->PlayOneShot(Clip("pop", kQuarter));
    // Pausing first makes Stop() deal with held voices, which must be dropped and not left for the
    // later UnPause() to revive.
    s->Pause();
    s->Stop();
    EXPECT_EQ(Voices(), 0);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FALSE(s->isPaused());
    s->UnPause();  // nothing is held any more
    EXPECT_EQ(Voices(), 0);
}

// Each way of losing the source must silence it within one frame. The main clip loops and the
// one-shot lasts 15 frames, so neither could have ended by itself in that time.
TEST_F(AudioTest, EverythingStopsWhenTheSourceGoesAway) {
    struct Case {
        const char* how;
        std::function<void(AudioSource*)> act;
    };
    const Case cases[] = {
        {"deactivate object", [](AudioSource* s) { s->gameObject()->SetActive(false); }},
        {"deactivate parent", [](AudioSource* s) { s->transform()->parent()->gameObject()->SetActive(false); }},
        {"disable component", [](AudioSource* s) { s->SetEnabled(false); }},
        {"destroy object", [](AudioSource* s) { GameObject::Destroy(s->gameObject()); }},
        {"destroy component", [](AudioSource* s) { GameObject::Destroy(s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // The source needs a parent because one case deactivates the parent and expects the
        // child's sounds to stop with it.
        GameObject* parent = GameObject::Create("root");
        AudioSource* s = Source("speaker", parent->transform());
        s->clip = Clip("music", kQuarter);
        s->loop = true;
        s->Play();
        s->PlayOneShot(Clip("pop", kQuarter));
        ASSERT_EQ(Voices(), 2);
        c.act(s);
        Frame();
        EXPECT_EQ(Voices(), 0);
        GameObject::Destroy(parent);
        Frame();
    }
}

TEST_F(AudioTest, PlayOnAwakeStartsTheClipEachTimeTheSourceIsEnabled) {
    AudioSource* quiet = nullptr;
    AudioSource* loud = nullptr;
    {
        // Sources in this block wake when the scope closes. Without it, playOnAwake would act
        // before the clip was assigned and before the quiet source could turn it off.
        BuildScope scope;  // fields are set before the sources wake
        loud = Source("loud");
        loud->clip = Clip("music", kQuarter);
        quiet = Source("quiet");
        quiet->clip = Clip("music", kQuarter);
        quiet->playOnAwake = false;
    }
    EXPECT_TRUE(loud->isPlaying());
    EXPECT_FALSE(quiet->isPlaying());
    loud->gameObject()->SetActive(false);
    loud->gameObject()->SetActive(true);
    EXPECT_TRUE(loud->isPlaying());
    // One start comes from waking and one from being activated again; the quiet source adds none.
    EXPECT_EQ(AudioSystem::PlayLog().size(), 2u);
}

TEST_F(AudioTest, VolumeMuteAndOneShotScaleReachTheVoices) {
    AudioSource* s = Source();
    s->setVolume(0.5f);
    s->PlayOneShot(Clip("pop", kQuarter), 0.5f);
    s->PlayOneShot(Clip("pop", kQuarter), 4.0f);
    ASSERT_EQ(AudioSystem::PlayLog().size(), 2u);
    EXPECT_FLOAT_EQ(AudioSystem::PlayLog()[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(AudioSystem::PlayLog()[1].volume, 1.0f) << "a voice never goes past full volume";

    s->clip = Clip("music", kQuarter);
    s->Play();
    s->setMute(true);
    EXPECT_TRUE(s->isPlaying()) << "muted sources keep playing";
    ASSERT_EQ(Null().VoiceIds().size(), 3u);
    for (VoiceId v : Null().VoiceIds()) EXPECT_EQ(Null().Volume(v), 0.0f) << "voice " << v;
    s->setMute(false);
    std::vector<float> volumes;
    for (VoiceId v : Null().VoiceIds()) volumes.push_back(Null().Volume(v));
    // Sorting keeps the comparison independent of the order in which the backend lists its voices.
    std::sort(volumes.begin(), volumes.end());
    EXPECT_EQ(volumes, (std::vector<float>{0.25f, 0.5f, 1.0f})) << "unmuting restores each voice's own level";
    s->setVolume(7);
    EXPECT_EQ(s->volume(), 1.0f);
    s->setVolume(-1);
    EXPECT_EQ(s->volume(), 0.0f);
    LogCapture log;
    // NaN fails every ordered comparison, so a plain range clamp can let it through. The volume
    // must still read 0 and the log must say why.
    s->setVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(s->volume(), 0.0f);
    EXPECT_TRUE(log.Contains("volume is not a number"));
}

TEST_F(AudioTest, ListenerVolumeIsClampedAndApplied) {
    struct Case {
        float set, expect;
    };
    // Values outside 0..1 move to the nearer end, and both the listener and the backend must agree
    // on the result.
    for (Case c : {Case{0.25f, 0.25f}, Case{1.5f, 1.0f}, Case{-0.5f, 0.0f}, Case{1.0f, 1.0f}, Case{0.0f, 0.0f}}) {
        SCOPED_TRACE(c.set);
        AudioListener::setVolume(c.set);
        EXPECT_EQ(AudioListener::volume(), c.expect);
        EXPECT_EQ(AudioSystem::Backend().MasterVolume(), c.expect);
    }
    AudioListener::setVolume(0.4f);
    LogCapture log;
    AudioListener::setVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.4f);
    EXPECT_TRUE(log.Contains("AudioListener.volume"));
    // The volume belongs to the listener and not to the backend, so it outlasts the change of
    // backend. Shutdown() is what puts it back to 1.
    AudioSystem::Init(true);  // a new backend takes the listener's volume
    EXPECT_FLOAT_EQ(AudioSystem::Backend().MasterVolume(), 0.4f);
    AudioSystem::Shutdown();
    EXPECT_EQ(AudioListener::volume(), 1.0f);
}

// The listener's pause and a source's own pause are separate holds, and a voice advances when
// neither applies. After the listener resumes, a's one-shot runs out within 16 frames, while b's
// voice stays held and is the one left at the end.
TEST_F(AudioTest, ListenerPauseHoldsEverySoundWithoutTouchingSources) {
    AudioSource* a = Source("a");
    AudioSource* b = Source("b");
    a->PlayOneShot(Clip("pop", kQuarter));
    b->clip = Clip("music", kQuarter);
    b->Play();
    b->Pause();
    AudioListener::setPause(true);
    Frame(60);
    EXPECT_EQ(Voices(), 2);
    AudioListener::setPause(false);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(b->isPaused()) << "the source's own pause outlasts the listener's";
    Frame(16);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(Voices(), 1);
}

// A refusal must log its reason with the object's name, create no voice and leave the play log
// empty. The log isn't cleared between cases, so one accepted request would also fail the cases
// after it.
TEST_F(AudioTest, RefusedRequestsSayWhyAndPlayNothing) {
    struct Case {
        const char* message;
        std::function<void(AudioSource*)> act;
    };
    const Case cases[] = {
        {"PlayOneShot was given no clip", [](AudioSource* s) { s->PlayOneShot(nullptr); }},
        {"volume scale must be 0 or more", [](AudioSource* s) { s->PlayOneShot(Clip("pop", kQuarter), -1); }},
        {"volume scale must be 0 or more",
         [](AudioSource* s) { s->PlayOneShot(Clip("pop", kQuarter), std::numeric_limits<float>::quiet_NaN()); }},
        {"needs an active, enabled source",
         [](AudioSource* s) {
             s->gameObject()->SetActive(false);
             s->PlayOneShot(Clip("pop", kQuarter));
         }},
        {"needs an active, enabled source",
         [](AudioSource* s) {
             s->SetEnabled(false);
             // The clip is set so that the disabled source is the reason for the refusal; Play()
             // without a clip returns quietly, as the end of this test shows.
             s->clip = Clip("music", kQuarter);
             s->Play();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        AudioSource* s = Source();
        LogCapture log;
        c.act(s);
        EXPECT_TRUE(log.Contains(c.message)) << log.Text();
        EXPECT_TRUE(log.Contains("speaker")) << "names the object";
        EXPECT_EQ(Voices(), 0);
        EXPECT_TRUE(AudioSystem::PlayLog().empty());
        GameObject::Destroy(s->gameObject());
        Frame();
    }
    AudioSource* s = Source();
    s->Play();  // no clip: nothing to do, nothing to complain about
    EXPECT_EQ(Voices(), 0);
}

TEST_F(AudioTest, ClipsRefuseBadSamples) {
    struct Case {
        std::vector<float> samples;
        int channels, rate;
        const char* message;
    };
    // Each row breaks one rule and leaves the other arguments valid, so the message shows which
    // check fired. Three samples can't be split into stereo pairs, and a bad sample is reported by
    // its index from 0.
    const Case cases[] = {
        {{0, 0}, 3, 44100, "expected 1 or 2 channels, got 3"},
        {{0, 0}, 0, 44100, "expected 1 or 2 channels, got 0"},
        {{0, 0}, 1, 0, "sample rate must be between"},
        {{0, 0}, 1, 1000000, "sample rate must be between"},
        {{0, 0, 0}, 2, 44100, "not a whole number of stereo frames"},
        {{0, std::numeric_limits<float>::infinity()}, 1, 44100, "sample 1 is not a finite number"},
        {{std::numeric_limits<float>::quiet_NaN()}, 1, 44100, "sample 0 is not a finite number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        LogCapture log;
        EXPECT_EQ(AudioClip::FromSamples("bad", c.samples, c.channels, c.rate), nullptr);
        EXPECT_TRUE(log.Contains(c.message)) << log.Text();
        EXPECT_TRUE(log.Contains("\"bad\""));
    }
    // A frame is one sample per channel: 44100 values in 2 channels make 22050 frames, which at
    // 22050 a second last exactly 1 second.
    auto stereo = AudioClip::FromSamples("st", std::vector<float>(22050 * 2, 0.0f), 2, 22050);
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->frames(), 22050);
    EXPECT_DOUBLE_EQ(stereo->length(), 1.0);
    EXPECT_NE(stereo->serial(), Clip("x", 1)->serial());
}

TEST_F(AudioTest, ClipsHoldSixteenBitSamplesClippedAndRounded) {
    struct Case {
        float in;
        int16_t out;
    };
    // Samples are limited to -1..1, scaled by 32767 and rounded to the nearest integer, with
    // halves going away from zero. So 0.5 gives 16383.5 and becomes 16384, and -2e-5 gives about
    // -0.66 and becomes -1. The scale is the same on both sides, so -1 maps to -32767 and not to
    // -32768.
    const Case cases[] = {
        {0.0f, 0},         {1.0f, 32767},        {-1.0f, -32767},   {2.5f, 32767},  {-7.0f, -32767},
        {0.5f, 16384},     {-0.5f, -16384},      {1e-5f, 0},        {-2e-5f, -1},   {0.25f, 8192},
    };
    std::vector<float> samples;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(AudioClip::ToPcm(c.in), c.out);
        samples.push_back(c.in);
    }
    auto clip = AudioClip::FromSamples("steps", samples, 1);
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->pcm().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(clip->pcm()[i], cases[i].out);
        // Reading a sample back divides the stored integer by 32767, so it returns the rounded
        // value and not the float passed in.
        EXPECT_FLOAT_EQ(clip->sample(i), cases[i].out / 32767.0f);
    }
}

// A clip without samples is valid, not refused. Looping a sound of zero length could otherwise
// repeat for ever without advancing, so it has to end on the first frame.
TEST_F(AudioTest, EmptyClipEndsAtOnceEvenWhenLooped) {
    AudioSource* s = Source();
    s->clip = AudioClip::FromSamples("empty", {}, 1);
    ASSERT_NE(s->clip, nullptr);
    s->loop = true;
    s->Play();
    Frame();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, SoundsStillEndAfterTheEngineWasShutDown) {
    // The engine forgets its services on shutdown; the next sound must bring
    // the audio clock back.
    Source()->PlayOneShot(Clip("pop", kQuarter));
    Engine::Get().Shutdown();
    EXPECT_EQ(Voices(), 0) << "shutting the engine down destroyed the source";
    // The first source went away with the engine, so a new one is needed. If the clock weren't
    // running again, its one-shot would still be playing after 16 frames.
    AudioSource* s = Source();
    s->PlayOneShot(Clip("pop", kQuarter));
    Frame(16);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PlayLogKeepsTheMostRecentStarts) {
    AudioSource* s = Source();
    auto tick = Clip("tick", 0.001);
    for (int i = 0; i < 5000; ++i) {
        s->PlayOneShot(tick);
        // This runs at i = 0, 100, ... 4900, which makes 50 frames, so the last start is logged at
        // frame 50. A tick is shorter than a frame, so the voices don't pile up over the 5000
        // starts.
        if (i % 100 == 0) Frame();
    }
    s->PlayOneShot(Clip("last", 0.001));
    const auto& log = AudioSystem::PlayLog();
    // The 5001 starts exceed the log's limit. The bounds leave room for dropping old entries in
    // blocks, as long as the newest 2048 or more remain.
    EXPECT_GE(log.size(), 2048u);
    EXPECT_LE(log.size(), 4096u);
    EXPECT_EQ(log.back().clip, "last");
    EXPECT_EQ(log.back().frame, 50);
    AudioSystem::ClearPlayLog();
    EXPECT_TRUE(AudioSystem::PlayLog().empty());
}

}  // namespace
