/*
 * Checks the sound synthesizer by measuring the sample buffers it returns: length, envelope,
 * pitch, brightness, mixing, level and refused arguments. Tone, Sweep, Chord and Noise make
 * buffers, Mix, MixInto and Concat combine them, Normalize scales them, and ToClip turns the
 * result into a playable clip. The small helpers up front reduce a buffer to one number, so the
 * tests compare properties of a sound and not stored recordings. The last test runs the whole
 * chain as a game sound would.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "platform/Log.h"
#include "platform/Synth.h"

using namespace lp;
using Samples = Synth::Samples;
using Wave = Synth::Wave;

namespace {

float Peak(const Samples& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

// Reads the clip back through sample(), after its values were rounded to 16 bits, so comparisons
// with this peak allow an error of kPcmStep.
float Peak(const AudioClip& clip) {
    float p = 0;
    for (size_t i = 0; i < clip.pcm().size(); ++i) p = std::max(p, std::fabs(clip.sample(i)));
    return p;
}

// One step of a 16-bit sample.
constexpr float kPcmStep = 1.0f / 32767;

// Sign changes from negative to non-negative: one per cycle of a tone.
int RisingCrossings(const Samples& s, size_t from, size_t to) {
    // Each sample is compared with the one before it, so the count starts at from + 1 and a
    // crossing exactly at from is not seen.
    int n = 0;
    for (size_t i = from + 1; i < to; ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++n;
    return n;
}

// How fast a signal moves relative to its size: high for bright noise,
// low for dull noise.
double Brightness(const Samples& s) {
    // Dividing by the level cancels loudness: doubling the samples doubles both sums. A signal
    // flipping between 1 and -1 scores 2, a constant one 0. An all-zero signal would divide 0 by
    // 0.
    double diff = 0, level = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        diff += std::fabs(s[i] - s[i - 1]);
        level += std::fabs(s[i]);
    }
    return diff / level;
}

const Wave kWaves[] = {Wave::Sine, Wave::Square, Wave::Triangle, Wave::Saw};

TEST(AudioSynth, LengthIsDurationTimesRate) {
    const float kDurations[] = {0.0f, 0.0123f, 0.25f, 1.0f, 2.5f};
    for (float d : kDurations) {
        SCOPED_TRACE(d);
        // Rounded to the nearest sample, not cut off: 0.0123 s is 542.43 samples and gives 542,
        // and a duration of 0 gives an empty buffer.
        const size_t expect = static_cast<size_t>(std::llround(d * 44100.0));
        EXPECT_EQ(Synth::SampleCount(d), expect);
        EXPECT_EQ(Synth::Tone(Wave::Sine, 440, d).size(), expect);
        EXPECT_EQ(Synth::Sweep(Wave::Saw, 200, 900, d).size(), expect);
        EXPECT_EQ(Synth::Chord(Wave::Triangle, {262, 330, 392}, d).size(), expect);
        EXPECT_EQ(Synth::Noise(d, 7, {100, 3000}).size(), expect);
        EXPECT_EQ(Synth::Silence(d).size(), expect);
        if (d > 0) {
            auto clip = Synth::ToClip("t", Synth::Tone(Wave::Sine, 440, d));
            ASSERT_NE(clip, nullptr);
            // Rounding to whole samples moves the length by half a sample at most.
            EXPECT_NEAR(clip->length(), d, 0.5 / 44100);
            EXPECT_EQ(clip->frequency(), 44100);
            EXPECT_EQ(clip->channels(), 1);
        }
    }
}

TEST(AudioSynth, EnvelopeRisesFromAndFallsBackToSilence) {
    const Synth::Envelope envs[] = {
        {0.01f, 0.05f, 0.6f, 0.1f},
        {0.0f, 0.0f, 1.0f, 0.0f},   // none asked: the 1 ms declick still fades both ends
        {1.0f, 1.0f, 0.5f, 1.0f},   // longer than the sound: shortened to fit
    };
    for (const auto& env : envs) {
        for (Wave w : kWaves) {
            SCOPED_TRACE(testing::Message() << "wave " << static_cast<int>(w) << " attack " << env.attack);
            Samples s = Synth::Tone(w, 330, 0.3f, env, 0.8f);
            ASSERT_FALSE(s.empty());
            EXPECT_NEAR(s.front(), 0.0f, 1e-6f);
            EXPECT_NEAR(s.back(), 0.0f, 1e-6f);
            // With a 1 ms fade of about 44 samples, the second sample of a 0.8 square wave is only
            // near 0.018, while an unfaded one would jump straight to 0.8.
            EXPECT_LE(std::fabs(s[1]), 0.1f) << "no click at the start";
            EXPECT_LE(std::fabs(s[s.size() - 2]), 0.1f) << "no click at the end";
            EXPECT_GT(Peak(s), 0.3f) << "there is a sound between";
            EXPECT_LE(Peak(s), 0.8f + 1e-6f);
        }
    }
}

TEST(AudioSynth, SustainLevelHoldsBetweenDecayAndRelease) {
    // Attack ends at 0.1 s, decay at 0.2 s, and release starts at 0.9 s, so the sample at 0.5 s
    // lies on the 0.5 sustain level. fabs is needed because the wave may be in its negative half
    // there.
    Samples s = Synth::Tone(Wave::Square, 100, 1.0f, {0.1f, 0.1f, 0.5f, 0.1f});
    // The square wave is ±1, so the envelope shows directly.
    EXPECT_NEAR(std::fabs(s[Synth::SampleCount(0.5f)]), 0.5f, 1e-4f);
    EXPECT_NEAR(std::fabs(s[Synth::SampleCount(0.1f)]), 1.0f, 1e-3f) << "the attack ends at full level";
    EXPECT_NEAR(std::fabs(s[Synth::SampleCount(0.05f)]), 0.5f, 1e-3f) << "halfway up the attack";
}

TEST(AudioSynth, TonesAndSweepsHaveTheirPitch) {
    Samples a = Synth::Tone(Wave::Sine, 440, 1.0f, {0, 0, 1, 0});
    // The tone starts at zero with no negative sample before it, so the first cycle's start is not
    // counted; hence the tolerance of one.
    EXPECT_NEAR(RisingCrossings(a, 0, a.size()), 440, 1);
    // Notes count in semitones from 69 at 440 Hz: 12 more double the frequency, and note 60 is 440
    // * 2^(-9/12), about 261.626.
    EXPECT_FLOAT_EQ(Synth::NoteHz(69), 440.0f);
    EXPECT_FLOAT_EQ(Synth::NoteHz(81), 880.0f);
    EXPECT_NEAR(Synth::NoteHz(60), 261.626f, 1e-3f);

    Samples up = Synth::Sweep(Wave::Sine, 200, 1600, 1.0f, {0, 0, 1, 0});
    const size_t q = up.size() / 4;
    const int first = RisingCrossings(up, 0, q), last = RisingCrossings(up, 3 * q, up.size());
    // For a straight-line rise the first quarter would cover 200 to 550 Hz, about 94 cycles, and
    // the last 1250 to 1600 Hz, about 356, so a factor of 3 leaves room.
    EXPECT_GT(last, 3 * first) << first << " cycles in the first quarter, " << last << " in the last";
    Samples down = Synth::Sweep(Wave::Sine, 1600, 200, 1.0f, {0, 0, 1, 0});
    EXPECT_GT(RisingCrossings(down, 0, q), 3 * RisingCrossings(down, 3 * q, down.size()));
}

TEST(AudioSynth, NoiseFiltersShapeItsBrightness) {
    const double open = Brightness(Synth::Noise(0.5f, 1));
    // The braces hold the low cut, then the high cut, and 0 turns a cut off: this one keeps what
    // lies below 400 Hz. The seed stays 1 throughout, so only the filter differs.
    const double dull = Brightness(Synth::Noise(0.5f, 1, {0, 400}));
    const double bright = Brightness(Synth::Noise(0.5f, 1, {6000, 0}));
    const double band = Brightness(Synth::Noise(0.5f, 1, {800, 2000}));
    EXPECT_LT(dull, open / 3);
    EXPECT_GT(bright, open);
    EXPECT_GT(band, dull);
    EXPECT_LT(band, open);
    EXPECT_NEAR(Peak(Synth::Noise(0.5f, 1, {0, 400}, {0, 0, 1, 0}, 0.7f)), 0.7f, 1e-5f)
        << "filtered noise keeps the asked-for level";
}

TEST(AudioSynth, SameCallsGiveTheSameSamples) {
    EXPECT_EQ(Synth::Noise(0.2f, 42, {200, 5000}), Synth::Noise(0.2f, 42, {200, 5000}));
    EXPECT_NE(Synth::Noise(0.2f, 42), Synth::Noise(0.2f, 43));
    EXPECT_EQ(Synth::Chord(Wave::Saw, {220, 277, 330}, 0.3f), Synth::Chord(Wave::Saw, {220, 277, 330}, 0.3f));
    EXPECT_EQ(Synth::Sweep(Wave::Square, 900, 100, 0.2f), Synth::Sweep(Wave::Square, 900, 100, 0.2f));
}

TEST(AudioSynth, MixingAndJoining) {
    Samples a(100, 0.25f), b(40, 0.5f);
    Samples m = Synth::Mix({a, b});
    ASSERT_EQ(m.size(), 100u);
    EXPECT_FLOAT_EQ(m[0], 0.75f);
    EXPECT_FLOAT_EQ(m[39], 0.75f);
    EXPECT_FLOAT_EQ(m[40], 0.25f);

    Samples into = a;
    // The start of 80 samples plus 40 from b gives 120. Samples 80 to 99 hold 0.25 + 0.5 * 2 =
    // 1.25, and from 100 on b sounds alone at 1.0.
    Synth::MixInto(into, b, 80.0f / 44100, 2.0f);  // runs past the end: grows
    ASSERT_EQ(into.size(), 120u);
    EXPECT_FLOAT_EQ(into[79], 0.25f);
    EXPECT_FLOAT_EQ(into[80], 1.25f);
    EXPECT_FLOAT_EQ(into[119], 1.0f);

    // The gap goes between parts only, so b starts at 100 + 10 = 110 and the last sample still
    // belongs to a.
    Samples c = Synth::Concat({a, b, a}, 10.0f / 44100);
    ASSERT_EQ(c.size(), 100u + 10 + 40 + 10 + 100);
    EXPECT_FLOAT_EQ(c[99], 0.25f);
    EXPECT_FLOAT_EQ(c[100], 0.0f);
    EXPECT_FLOAT_EQ(c[110], 0.5f);
    EXPECT_FLOAT_EQ(c.back(), 0.25f);
    EXPECT_TRUE(Synth::Concat({}).empty());
}

TEST(AudioSynth, NormalizeBringsTheLoudestSampleToThePeak) {
    // Three loud chords on top of each other clip far beyond ±1.
    Samples loud = Synth::Mix({Synth::Chord(Wave::Square, {220, 330}, 0.2f, {}, 3),
                               Synth::Chord(Wave::Saw, {440, 550}, 0.2f, {}, 3),
                               Synth::Tone(Wave::Sine, 110, 0.2f, {}, 3)});
    // Mix must not clamp the sum itself, or Normalize would have nothing above 1 to bring down.
    ASSERT_GT(Peak(loud), 1.0f);
    for (float peak : {0.9f, 1.0f, 0.3f}) {
        SCOPED_TRACE(peak);
        Samples s = loud;
        Synth::Normalize(s, peak);
        EXPECT_NEAR(Peak(s), peak, 1e-6f);
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return v >= -1.0f && v <= 1.0f; }));
    }
    // The peak is 0 here, so a plain peak / 0 scale would turn the silence into NaN.
    Samples quiet(50, 0.0f);
    Synth::Normalize(quiet);
    EXPECT_EQ(quiet, Samples(50, 0.0f)) << "silence stays silent";
}

TEST(AudioSynth, BadArgumentsSayWhichAndGiveNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* message;
        std::function<Samples()> make;
    };
    // Messages are matched as substrings. NaN compares false with everything, so a check written
    // as d < 0 || d > 600 would let it through. 30000 Hz exceeds 22050, half the sample rate, and
    // is refused like 0.
    const Case cases[] = {
        {"Tone: frequency must be above 0", [] { return Synth::Tone(Wave::Sine, 0, 1); }},
        {"Tone: frequency must be above 0", [] { return Synth::Tone(Wave::Sine, 30000, 1); }},
        {"Tone: duration must be between 0 and 600", [] { return Synth::Tone(Wave::Sine, 440, -1); }},
        {"Tone: duration must be between 0 and 600", [] { return Synth::Tone(Wave::Sine, 440, 1e6f); }},
        {"Tone: duration must be between 0 and 600", [nan] { return Synth::Tone(Wave::Sine, 440, nan); }},
        {"Tone: amplitude is not a finite number", [nan] { return Synth::Tone(Wave::Sine, 440, 1, {}, nan); }},
        {"Sweep: end frequency", [nan] { return Synth::Sweep(Wave::Sine, 440, nan, 1); }},
        {"envelope sustain must be between 0 and 1",
         [] { return Synth::Tone(Wave::Sine, 440, 1, {0.1f, 0.1f, 2, 0.1f}); }},
        {"envelope attack must be 0 or more", [] { return Synth::Tone(Wave::Sine, 440, 1, {-1, 0, 1, 0}); }},
        {"Chord: needs at least one frequency", [] { return Synth::Chord(Wave::Sine, {}, 1); }},
        {"Chord: frequency", [] { return Synth::Chord(Wave::Sine, {440, -5}, 1); }},
        {"Noise: high cut", [] { return Synth::Noise(1, 0, {0, 50000}); }},
        {"Concat: gap", [] { return Synth::Concat({Samples(10, 1)}, -1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A fresh capture for each case, so a message logged by an earlier one cannot satisfy this
        // check.
        LogCapture log;
        EXPECT_TRUE(c.make().empty());
        EXPECT_TRUE(log.Contains(c.message)) << log.Text();
    }
    Samples keep(10, 0.5f);
    LogCapture log;
    Synth::Normalize(keep, 2);
    Synth::Gain(keep, nan);
    Synth::MixInto(keep, keep, -1);
    EXPECT_EQ(keep, Samples(10, 0.5f)) << "refused edits leave the sound alone";
    EXPECT_TRUE(log.Contains("Normalize: peak"));
    EXPECT_TRUE(log.Contains("Gain: gain"));
    EXPECT_TRUE(log.Contains("MixInto: start"));
}

// Two sounds of the kind the game builds, end to end.
TEST(AudioSynth, ExampleSoundsBecomeClips) {
    // A bubble pop: a fast downward blip over a short bright noise burst.
    Samples pop = Synth::Sweep(Wave::Sine, 1400, 300, 0.09f, {0.002f, 0.02f, 0.4f, 0.05f});
    // The 0.04 s burst starts at 0 and ends inside the 0.09 s sweep, so pop does not grow and the
    // length check below still holds.
    Synth::MixInto(pop, Synth::Noise(0.04f, 11, {2000, 9000}, {0.001f, 0.01f, 0.3f, 0.02f}), 0, 0.4f);
    Synth::Normalize(pop);
    auto popClip = Synth::ToClip("sfxPop", pop);
    ASSERT_NE(popClip, nullptr);
    EXPECT_NEAR(popClip->length(), 0.09, 1e-4);
    EXPECT_NEAR(Peak(*popClip), 0.9f, kPcmStep);

    // A win jingle: a rising arpeggio landing on a held major chord.
    Samples notes = Synth::Concat({Synth::Tone(Wave::Triangle, Synth::NoteHz(72), 0.12f),
                                   Synth::Tone(Wave::Triangle, Synth::NoteHz(76), 0.12f),
                                   Synth::Tone(Wave::Triangle, Synth::NoteHz(79), 0.12f)},
                                  0.02f);
    Samples chord = Synth::Chord(Wave::Sine, {Synth::NoteHz(72), Synth::NoteHz(76), Synth::NoteHz(79), Synth::NoteHz(84)},
                                 0.6f, {0.01f, 0.1f, 0.7f, 0.3f});
    Samples win = Synth::Concat({notes, chord});
    Synth::Normalize(win, 0.8f);
    auto winClip = Synth::ToClip("sfxVictory3", win);
    ASSERT_NE(winClip, nullptr);
    // Two gaps separate the three notes, and the second Concat adds none before the chord: 3 *
    // 5292 + 2 * 882 + 26460 = 44100 frames.
    EXPECT_EQ(winClip->frames(), static_cast<int64_t>(3 * Synth::SampleCount(0.12f) + 2 * Synth::SampleCount(0.02f) +
                                                      Synth::SampleCount(0.6f)));
    // The chord comes last, so its release must bring the whole clip back to silence.
    EXPECT_NEAR(winClip->sample(winClip->pcm().size() - 1), 0.0f, kPcmStep);
}

}  // namespace
