#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <map>
#include <thread>

#include "art/Sounds.h"
#include "platform/Log.h"

namespace {

using Samples = Sounds::Samples;

// Samples per second. The clips are mono, so a sample count divided by this is a length in
// seconds.
constexpr double kRate = 44100;

double Seconds(const Samples& s) { return static_cast<double>(s.size()) / kRate; }

// A NaN sample slips past this: std::max keeps p when the comparison with NaN is false. That is
// why the range checks below test std::isfinite separately.
float Peak(const Samples& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

// Root mean square over the half-open range from..to. The end is cut to the sample count, so the
// default covers the whole sound, and an empty range gives 0 instead of dividing by zero.
double Rms(const Samples& s, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

// Sign changes per second: a rough measure of how high or noisy a sound is.
double CrossingsPerSecond(const Samples& s) {
    // A wave crosses zero twice per cycle, so a steady 440 Hz tone scores about 880. Zero counts
    // as positive, so a run of exact zeros adds no crossings.
    size_t n = 0;
    for (size_t i = 1; i < s.size(); ++i) n += (s[i] >= 0) != (s[i - 1] >= 0);
    return static_cast<double>(n) / Seconds(s);
}

// Loudness in eight equal slices, relative to the loudest: the sound's shape in time.
std::vector<double> Shape(const Samples& s) {
    std::vector<double> out;
    // Neighbouring slices share a boundary, so no sample is dropped or counted twice even when the
    // size does not divide by eight: 10 samples split at 0, 1, 2, 3, 5, 6, 7, 8, 10.
    for (size_t k = 0; k < 8; ++k) out.push_back(Rms(s, s.size() * k / 8, s.size() * (k + 1) / 8));
    const double top = *std::max_element(out.begin(), out.end());
    // The loudest slice becomes 1, which takes overall volume out of the comparison. The sound
    // must not be all silence, or this divides zero by zero.
    for (double& v : out) v /= top;
    return out;
}

// What a clip plays, back as floats.
Samples Floats(const lp::AudioClip& clip) {
    Samples out(clip.pcm().size());
    for (size_t i = 0; i < out.size(); ++i) out[i] = clip.sample(i);
    return out;
}

// Converts with the clip's own ToPcm, so rendered samples and a clip's contents can be compared
// for exact equality.
std::vector<int16_t> Pcm(const Samples& s) {
    std::vector<int16_t> out(s.size());
    for (size_t i = 0; i < s.size(); ++i) out[i] = lp::AudioClip::ToPcm(s[i]);
    return out;
}

// Renders the full set on first use and keeps it for the rest of the process, so the tests below
// share the cost. The map is ordered by name, which the pairwise test walks.
const std::map<std::string, Samples>& AllEffects() {
    static const std::map<std::string, Samples> all = [] {
        std::map<std::string, Samples> m;
        for (const std::string& name : Sounds::EffectNames()) m[name] = Sounds::RenderEffect(name);
        return m;
    }();
    return all;
}

TEST(SoundEffects, EveryOneIsShortLoudEnoughWithinRangeAndStartsAndEndsWithoutAClick) {
    ASSERT_EQ(Sounds::EffectNames().size(), 34u);
    for (const auto& [name, s] : AllEffects()) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(s.empty());
        EXPECT_GE(Seconds(s), 0.04);
        EXPECT_LE(Seconds(s), 2.0);
        // The peak must hit the target from both sides: a quieter sound fails as much as a louder
        // one.
        EXPECT_NEAR(Peak(s), Sounds::EFFECT_PEAK, 1e-4);
        EXPECT_GT(Rms(s), 0.05) << "too faint to hear next to the others";
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v) && std::fabs(v) <= 1; }));
        // Playback goes from silence to the first sample and from the last back to silence; a jump
        // at either end is heard as a click.
        EXPECT_LT(std::fabs(s.front()), 0.01f);
        EXPECT_LT(std::fabs(s.back()), 0.01f);
        // A wave that swings evenly around zero averages out near 0, whatever its loudness.
        double mean = 0;
        for (float v : s) mean += v;
        EXPECT_LT(std::fabs(mean / static_cast<double>(s.size())), 0.02) << "a lasting offset from zero";
    }
}

TEST(SoundEffects, LengthsSuitWhatTheyAccompany) {
    // Taps and hits that come many at a time must be brief; the jingles that
    // open and end a level take their time.
    struct Case {
        const char* name;
        double minSeconds, maxSeconds;
    };
    const Case cases[] = {
        {"sfxButtonTap", 0.02, 0.12}, {"sfxButtonRelease", 0.04, 0.2}, {"sfxPop", 0.03, 0.15},
        {"sfxBounce", 0.08, 0.35},    {"sfxBounceHit", 0.04, 0.2},     {"sfxThrow", 0.1, 0.4},
        {"sfxSwap", 0.08, 0.3},       {"sfxReadyGo", 0.9, 2.0},        {"sfxVictory3", 1.2, 2.0},
        {"sfxFailed1", 1.2, 2.0},     {"sfxBomb", 0.6, 1.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double secs = Seconds(AllEffects().at(c.name));
        EXPECT_GE(secs, c.minSeconds);
        EXPECT_LE(secs, c.maxSeconds);
    }
}

TEST(SoundEffects, NoTwoSoundAlike) {
    // Clips count as alike when their samples are the same, or when length,
    // brightness and shape in time all nearly match (a copy made quieter or
    // slightly retuned would).
    const auto& all = AllEffects();
    for (auto a = all.begin(); a != all.end(); ++a) {
        // Starting after a compares each pair once and no sound with itself: 34 names give 561
        // pairs.
        for (auto b = std::next(a); b != all.end(); ++b) {
            SCOPED_TRACE(a->first + " vs " + b->first);
            EXPECT_NE(a->second, b->second);
            const double lengthRatio = Seconds(a->second) / Seconds(b->second);
            const double brightRatio = CrossingsPerSecond(a->second) / CrossingsPerSecond(b->second);
            const std::vector<double> sa = Shape(a->second), sb = Shape(b->second);
            double shapeGap = 0;
            for (size_t k = 0; k < sa.size(); ++k) shapeGap = std::max(shapeGap, std::fabs(sa[k] - sb[k]));
            // All three likenesses must hold at once to fail. Lengths of 0.50 s and 0.52 s have
            // the ratio 0.96 and count as the same, yet the pair passes if the brightness differs
            // by a tenth or if one slice of the shape is at least 0.1 apart.
            const bool sameLength = std::fabs(lengthRatio - 1) < 0.05;
            const bool sameBrightness = std::fabs(brightRatio - 1) < 0.1;
            EXPECT_FALSE(sameLength && sameBrightness && shapeGap < 0.1);
        }
    }
}

TEST(SoundEffects, APopIsAQuickBrightBlipAndABounceALowerLongerSpring) {
    const Samples& pop = AllEffects().at("sfxPop");
    const Samples& bounce = AllEffects().at("sfxBounce");
    EXPECT_LT(Seconds(pop), Seconds(bounce));
    EXPECT_GT(CrossingsPerSecond(pop), 2 * CrossingsPerSecond(bounce));
}

TEST(SoundEffects, SynthesisIsDeterministicAndTheClipHoldsTheRenderedSamples) {
    for (const std::string& name : {std::string("sfxPop"), std::string("sfxEffect1"), std::string("sfxVictory3")}) {
        SCOPED_TRACE(name);
        lp::AudioClipPtr clip = Sounds::Effect(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->frequency(), 44100);
        // The right side is rendered afresh, so equality shows both that synthesis repeats itself
        // and that the clip stores exactly that result.
        EXPECT_EQ(clip->pcm(), Pcm(Sounds::RenderEffect(name)));
        EXPECT_EQ(Sounds::Effect(name), clip) << "made once and kept";
    }
}

TEST(SoundEffects, AnUnknownNameIsReportedAndGivesNothing) {
    lp::LogCapture log;
    EXPECT_EQ(Sounds::Effect("sfxKazoo"), nullptr);
    EXPECT_TRUE(Sounds::RenderEffect("").empty());
    EXPECT_TRUE(log.Contains("no sound effect named \"sfxKazoo\""));
    EXPECT_TRUE(log.Contains("no sound effect named \"\""));
}

// Ties a tune's name to the function that renders its raw samples and the one that hands out the
// shared clip, so one loop can test both tunes.
struct Tune {
    const char* name;
    Samples (*render)();
    lp::AudioClipPtr (*clip)();
};

const Tune kTunes[] = {
    {Sounds::HOME_MUSIC, Sounds::RenderHomeMusic, Sounds::HomeMusic},
    {Sounds::GAME_MUSIC, Sounds::RenderGameMusic, Sounds::GameMusic},
};

TEST(Music, EachTuneIsALoopOfSensibleLengthAndLevelWithNoGapAndNoSeam) {
    for (const Tune& t : kTunes) {
        SCOPED_TRACE(t.name);
        lp::AudioClipPtr clip = t.clip();
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), t.name);
        EXPECT_EQ(t.clip(), clip) << "made once and kept while held";
        // Measured from the 16-bit samples the clip plays, not from the float rendering, so
        // rounding in the conversion is included.
        const Samples s = Floats(*clip);
        EXPECT_GE(Seconds(s), 16.0);
        EXPECT_LE(Seconds(s), 30.0);
        EXPECT_NEAR(Peak(s), Sounds::MUSIC_PEAK, 1e-4);
        EXPECT_LT(Sounds::MUSIC_PEAK, Sounds::EFFECT_PEAK) << "music sits under the effects";
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v) && std::fabs(v) <= 1; }));
        // Every half second has something sounding.
        const size_t half = static_cast<size_t>(kRate / 2);
        for (size_t at = 0; at + half <= s.size(); at += half)
            EXPECT_GT(Rms(s, at, at + half), 0.02) << "a silent stretch at " << static_cast<double>(at) / kRate << " s";
        // Across the loop's seam the wave steps no more than it does inside.
        double largestStep = 0;
        for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(double(s[i]) - s[i - 1]));
        // When the loop restarts, the last sample is followed by the first. That step may be as
        // large as the largest one between neighbours inside the tune, so it does not stand out.
        EXPECT_LE(std::fabs(double(s.front()) - s.back()), largestStep);
        EXPECT_GT(std::fabs(s.front()), 0.0f) << "what rings past the end carries over onto the start";
    }
}

TEST(Music, TheTwoTunesDifferAndRenderTheSameEachTime) {
    const lp::AudioClipPtr home = Sounds::HomeMusic(), game = Sounds::GameMusic();
    EXPECT_NE(home->frames(), game->frames());
    EXPECT_EQ(Pcm(Sounds::RenderHomeMusic()), home->pcm());
    EXPECT_EQ(Pcm(Sounds::RenderGameMusic()), game->pcm());
}

TEST(Music, ATuneNobodyHoldsIsFreedAndMadeAgainWhenAskedFor) {
    // Weak, so that watching the clip does not keep it alive.
    std::weak_ptr<const lp::AudioClip> first;
    uint64_t serial = 0;
    {
        const lp::AudioClipPtr held = Sounds::GameMusic();
        first = held;
        // A new clip could land at the freed one's address, so the serial number, not the pointer,
        // tells the two apart.
        serial = held->serial();
        const int64_t made = Sounds::SynthesizedCount();
        EXPECT_EQ(Sounds::GameMusic(), held);
        EXPECT_EQ(Sounds::MusicIfReady(Sounds::GAME_MUSIC), held);
        EXPECT_EQ(Sounds::SynthesizedCount(), made) << "a held tune is not made twice";
    }
    EXPECT_TRUE(first.expired()) << "the tune's samples went with its last holder";
    const int64_t made = Sounds::SynthesizedCount();
    // Without Prepare() in this test, the tune is expected straight from this call, made on the
    // spot and counted once.
    const lp::AudioClipPtr again = Sounds::MusicIfReady(Sounds::GAME_MUSIC);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->serial(), serial);
    EXPECT_EQ(Sounds::SynthesizedCount(), made + 1);
    EXPECT_EQ(again->pcm(), Pcm(Sounds::RenderGameMusic()));
}

TEST(Music, AnUnknownTuneIsReportedAndGivesNothing) {
    lp::LogCapture log;
    EXPECT_EQ(Sounds::MusicIfReady("musicKazoo"), nullptr);
    Sounds::RequestMusic("musicKazoo");
    EXPECT_EQ(log.Count("no tune named \"musicKazoo\""), 2) << log.Text();
}

TEST(Music, AfterPrepareATuneIsMadeOnAWorkerAndTakenWhenDone) {
    Sounds::Prepare();
    // Read after Prepare(), whose effects worker may already be adding to the count.
    const int64_t made = Sounds::SynthesizedCount();
    Sounds::RequestMusic(Sounds::HOME_MUSIC);
    Sounds::RequestMusic(Sounds::HOME_MUSIC);  // one worker, however often asked
    lp::AudioClipPtr home;
    // Polls for at least ten seconds (2000 waits of 5 ms) before giving up, and stops as soon as
    // the clip arrives.
    for (int i = 0; i < 2000 && !home; ++i) {
        home = Sounds::MusicIfReady(Sounds::HOME_MUSIC);
        if (!home) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_NE(home, nullptr) << "the worker never finished";
    EXPECT_EQ(home->name(), Sounds::HOME_MUSIC);
    EXPECT_EQ(Sounds::HomeMusic(), home);
    EXPECT_EQ(home->pcm(), Pcm(Sounds::RenderHomeMusic()));
    // The effects' worker may have made effects meanwhile; the tune counts once.
    const int64_t effects = static_cast<int64_t>(Sounds::EffectNames().size());
    EXPECT_GE(Sounds::SynthesizedCount(), made + 1);
    // The upper bound allows for all 34 effects being made meanwhile. A second rendering of the
    // tune could still hide below it, but one on top of all the effects would not.
    EXPECT_LE(Sounds::SynthesizedCount(), made + 1 + effects);
    // A tune asked for that nobody asked to make first: nothing yet, then done.
    lp::AudioClipPtr game;
    for (int i = 0; i < 2000 && !game; ++i) {
        game = Sounds::MusicIfReady(Sounds::GAME_MUSIC);
        if (!game) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->name(), Sounds::GAME_MUSIC);
}

TEST(SilentSounds, RunsWithoutSoundGetNamedStandInsAndSynthesizeNothing) {
    Sounds::SetSilent(true);
    const int64_t made = Sounds::SynthesizedCount();
    std::vector<lp::AudioClipPtr> clips;
    for (const std::string& name : Sounds::EffectNames()) clips.push_back(Sounds::Effect(name));
    clips.push_back(Sounds::HomeMusic());
    clips.push_back(Sounds::MusicIfReady(Sounds::GAME_MUSIC));
    for (size_t i = 0; i < clips.size(); ++i) {
        ASSERT_NE(clips[i], nullptr);
        // The clips follow the order in which they were pushed: indices 0 to 33 are effects, 34 is
        // the home tune and 35 the game tune.
        const std::string want = i < Sounds::EffectNames().size() ? Sounds::EffectNames()[i]
                                 : i == Sounds::EffectNames().size() ? Sounds::HOME_MUSIC
                                                                      : Sounds::GAME_MUSIC;
        EXPECT_EQ(clips[i]->name(), want);
        EXPECT_EQ(clips[i]->frames(), 1);
        EXPECT_EQ(clips[i]->pcm()[0], 0);
    }
    EXPECT_EQ(Sounds::SynthesizedCount(), made);
    {
        lp::LogCapture log;
        EXPECT_EQ(Sounds::Effect("sfxKazoo"), nullptr);
        EXPECT_TRUE(log.Contains("no sound effect named \"sfxKazoo\""));
    }
    // Switching back makes real sounds again, the effects too.
    Sounds::SetSilent(false);
    clips.clear();
    const lp::AudioClipPtr pop = Sounds::Effect("sfxPop");
    EXPECT_EQ(pop->pcm(), Pcm(Sounds::RenderEffect("sfxPop")));
    EXPECT_EQ(Sounds::HomeMusic()->pcm(), Pcm(Sounds::RenderHomeMusic()));
    // One effect and one tune. The direct Render calls above do not count, since only samples made
    // for a clip do.
    EXPECT_EQ(Sounds::SynthesizedCount(), made + 2);
}

}  // namespace
