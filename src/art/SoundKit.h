#pragma once
// Shared helpers of the synthesized sounds: struck tones, bells, drums,
// wobbles and the finishing step that turns samples into a clip. Every helper
// is deterministic (noise takes a fixed seed from the caller).

#include <cstdint>
#include <string>

#include "platform/AudioClip.h"
#include "platform/Synth.h"

class SoundKit {
public:
    using Samples = lp::Synth::Samples;
    using Wave = lp::Synth::Wave;

    /// The equal-tempered pitch of a MIDI note in hz, so a recipe reads as the notes it plays.
    static float Note(int midi) { return lp::Synth::NoteHz(midi); }
    /// Seconds of a sample count at the synth's rate.
    static float Seconds(size_t samples) { return static_cast<float>(samples) / lp::Synth::kRate; }

    /// A steady wave of hz under env: the same wave shapes as Synth::Tone,
    /// made with a sine table and a running phase (long notes stay cheap).
    static Samples Tone(Wave wave, float hz, float seconds, const lp::Synth::Envelope& env, float amplitude = 1);
    /// A glide from fromHz to toHz in even steps of pitch under env: the
    /// curve of Synth::Sweep, cheaper to make.
    static Samples Sweep(Wave wave, float fromHz, float toHz, float seconds, const lp::Synth::Envelope& env,
                         float amplitude = 1);
    /// A struck tone: near-instant attack, then an exponential fall with time
    /// constant tau seconds (none when tau is not above 0), faded to 0 at the end.
    static Samples Pluck(Wave wave, float hz, float seconds, float tau, float amplitude = 1);
    /// A sine of hz falling as exp(-t / tau) from amplitude (steady when tau is not above 0), with 1 ms fades
    /// at both ends. Cheap enough for long ringing notes.
    static Samples DampedSine(float hz, float seconds, float tau, float amplitude = 1);
    /// A bell of hz: a sine with quieter upper partials that die faster.
    static Samples Bell(float hz, float seconds, float amplitude = 1);
    /// A pitch glide with an exponential fall, as in a drum or a "plip".
    static Samples Drop(Wave wave, float fromHz, float toHz, float seconds, float tau, float amplitude = 1);
    /// A filtered noise burst falling with time constant tau.
    static Samples Burst(float seconds, uint64_t seed, lp::Synth::Filter filter, float tau, float amplitude = 1);
    /// A sine whose pitch swings around centreHz by depth semitones rateHz
    /// times a second while gliding by glide semitones over the sound.
    static Samples Wobble(float centreHz, float seconds, float rateHz, float depth, float glide,
                          const lp::Synth::Envelope& env, float amplitude = 1);

    /// Multiplies by exp(-t / tau).
    static void Decay(Samples& s, float tau);
    /// Multiplies by a level swinging between 1 and 1 - depth rateHz times a second.
    static void Tremolo(Samples& s, float rateHz, float depth);
    /// Adds src at atSeconds (a thin wrapper that reads better in recipes).
    static void Add(Samples& dst, const Samples& src, float atSeconds, float gain = 1) {
        lp::Synth::MixInto(dst, src, atSeconds, gain);
    }
    /// Cuts s to length samples, adding what lies beyond back onto the start,
    /// so a ringing note at the end of a loop carries over its seam.
    static void FoldLoop(Samples& s, size_t length);

    /// The finished clip: normalized to peak and named.
    static lp::AudioClipPtr Finish(std::string name, Samples s, float peak);
};
