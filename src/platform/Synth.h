#pragma once
// Building sounds in code: waveforms with envelopes, pitch sweeps, filtered
// noise, chords, mixing and joining. Everything is mono at 44100 Hz and fully
// deterministic (noise takes its own seed), so the same calls always give
// the same samples.
//
// Bad arguments (negative or absurd durations, frequencies outside the
// audible range, values that are not numbers) log an error naming the
// function and the argument, and give an empty buffer.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/AudioClip.h"

namespace lp {

/// Attack, decay and release in seconds; sustain is the level 0..1 held
/// between decay and release. The level rises from 0 over the attack,
/// falls to sustain over the decay and reaches 0 at the last sample.
/// Attack and release last at least 1 ms so nothing starts or ends with a
/// click. When the three phases are longer than the sound they are
/// shortened in proportion.
struct SynthEnvelope {
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.02f;
};

/// Noise shaping: one-pole filters, 0 leaves that side open. Both set
/// gives a band between them.
struct SynthFilter {
    float lowCutHz = 0;   // removes what is below (high-pass)
    float highCutHz = 0;  // removes what is above (low-pass)
};

class Synth {
public:
    using Samples = std::vector<float>;
    static constexpr int kRate = AudioClip::kDefaultRate;
    /// The longest sound the helpers make, in seconds.
    static constexpr float kMaxSeconds = 600;

    enum class Wave { Sine, Square, Triangle, Saw };

    using Envelope = SynthEnvelope;
    using Filter = SynthFilter;

    /// Samples in a sound of this many seconds (seconds × 44100, rounded).
    static size_t SampleCount(float seconds);
    /// The frequency of a MIDI note number (69 = A4 = 440 Hz).
    static float NoteHz(int midiNote);

    /// A steady tone of freqHz at peak amplitude under env.
    static Samples Tone(Wave wave, float freqHz, float seconds, const Envelope& env = {}, float amplitude = 1);
    /// A tone gliding from fromHz to toHz along an exponential curve (even
    /// steps in pitch).
    static Samples Sweep(Wave wave, float fromHz, float toHz, float seconds, const Envelope& env = {},
                         float amplitude = 1);
    /// Several tones at once, each at amplitude / count, under one envelope.
    static Samples Chord(Wave wave, const std::vector<float>& freqsHz, float seconds, const Envelope& env = {},
                         float amplitude = 1);
    /// White noise from seed, filtered, under env.
    static Samples Noise(float seconds, uint64_t seed, const Filter& filter = {}, const Envelope& env = {},
                         float amplitude = 1);
    /// Zeros for this many seconds.
    static Samples Silence(float seconds);

    /// Multiplies an existing sound by env (for shaping a mix as a whole).
    static void ApplyEnvelope(Samples& s, const Envelope& env);
    /// Adds src × gain into dst starting atSeconds in, growing dst as needed.
    static void MixInto(Samples& dst, const Samples& src, float atSeconds = 0, float gain = 1);
    /// The sum of the parts, as long as the longest.
    static Samples Mix(const std::vector<Samples>& parts);
    /// The parts one after another with gapSeconds of silence between them.
    static Samples Concat(const std::vector<Samples>& parts, float gapSeconds = 0);
    /// Multiplies every sample by gain.
    static void Gain(Samples& s, float gain);
    /// Scales so the loudest sample is ±peak (0..1); silence stays silent.
    static void Normalize(Samples& s, float peak = 0.9f);

    /// A mono 44100 Hz clip of the samples, or nullptr after logging why not.
    static AudioClipPtr ToClip(std::string name, Samples s);
};

}  // namespace lp
