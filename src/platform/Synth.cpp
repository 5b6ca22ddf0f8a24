/*
 * Generates sound effects as arrays of float samples: waveforms, chords and filtered noise, plus
 * operations to shape, mix and join them. The generators check their arguments first and log an
 * error and return an empty array when one is bad; otherwise they compute raw samples and pass
 * them to Envelop for the fades. Tone is a Sweep whose two ends are equal, and Mix is repeated
 * MixInto. The functions keep no state between calls, so equal arguments, including the noise
 * seed, give equal samples.
 */
#include "platform/Synth.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace lp {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kNyquist = Synth::kRate / 2.0f;

// Returns true so that a check can log and report failure in one expression; the Bad... helpers
// below likewise return true for a refused value.
bool Bad(const char* fn, const std::string& what) {
    Log::Error(std::string("Synth.") + fn + ": " + what);
    return true;
}

std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

bool BadSeconds(const char* fn, const char* arg, float s) {
    if (std::isfinite(s) && s >= 0 && s <= Synth::kMaxSeconds) return false;
    return Bad(fn, std::string(arg) + " must be between 0 and " + Num(Synth::kMaxSeconds) + " seconds, got " + Num(s));
}

// Half the sample rate is the highest frequency that samples can represent; anything above would
// fold back to a lower pitch.
bool BadHz(const char* fn, const char* arg, float hz) {
    if (std::isfinite(hz) && hz > 0 && hz <= kNyquist) return false;
    return Bad(fn, std::string(arg) + " must be above 0 and at most " + Num(kNyquist) + " Hz, got " + Num(hz));
}

bool BadFinite(const char* fn, const char* arg, float v) {
    if (std::isfinite(v)) return false;
    return Bad(fn, std::string(arg) + " is not a finite number");
}

bool BadEnvelope(const char* fn, const Synth::Envelope& e) {
    for (auto [name, v] : {std::pair{"attack", e.attack}, {"decay", e.decay}, {"release", e.release}})
        if (!std::isfinite(v) || v < 0) return Bad(fn, std::string("envelope ") + name + " must be 0 or more seconds, got " + Num(v));
    if (!std::isfinite(e.sustain) || e.sustain < 0 || e.sustain > 1)
        return Bad(fn, "envelope sustain must be between 0 and 1, got " + Num(e.sustain));
    return false;
}

// One cycle of a waveform at phase p in [0, 1), lined up with the sine: each
// cycle begins where the wave rises through 0 (the square on its high half).
float WaveAt(Synth::Wave w, double p) {
    switch (w) {
        case Synth::Wave::Sine: return static_cast<float>(std::sin(kTwoPi * p));
        case Synth::Wave::Square: return p < 0.5 ? 1.0f : -1.0f;
        case Synth::Wave::Triangle:
            // Passes through 0, 1, 0 and -1 at phases 0, 0.25, 0.5 and 0.75.
            return static_cast<float>(p < 0.25 ? 4 * p : p < 0.75 ? 2 - 4 * p : 4 * p - 4);
        case Synth::Wave::Saw: return static_cast<float>(p < 0.5 ? 2 * p : 2 * p - 2);
    }
    return 0;
}

// Multiplies the samples by a level that rises over a samples, falls to sustain over d, holds, and
// drops to 0 over the last r.
void Envelop(Synth::Samples& s, const Synth::Envelope& env) {
    const size_t n = s.size();
    if (n == 0) return;
    // A millisecond of fade at least at both ends: a wave cut off at full
    // level clicks.
    constexpr double kDeclick = 0.001 * Synth::kRate;
    double a = std::max<double>(env.attack * Synth::kRate, kDeclick), d = env.decay * Synth::kRate,
           r = std::max<double>(env.release * Synth::kRate, kDeclick);
    const double total = a + d + r;
    // Stages too long for the sound shrink in proportion: stages totalling 200 samples in a sound
    // of 100 are all halved, and nothing is held.
    if (total > static_cast<double>(n)) {
        const double k = static_cast<double>(n) / total;
        a *= k;
        d *= k;
        r *= k;
    }
    const double relStart = static_cast<double>(n) - r;
    auto ads = [&](double i) {
        if (i < a) return i / a;
        // When d is 0 this range is empty, so the division by d is not reached.
        if (i < a + d) return 1.0 - (1.0 - env.sustain) * (i - a) / d;
        return static_cast<double>(env.sustain);
    };
    // The release starts from the level the earlier stages give at that point, so the two join
    // without a jump.
    const double relLevel = ads(relStart);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i);
        double level;
        // With n = 1000 and r = 100 the ramp covers samples 900 to 999 and its factor goes from
        // 99/99 to 0/99. The lower bound of 1 on the divisor covers very short releases.
        if (t >= relStart && r > 0)
            // The ramp reaches 0 on the last sample itself.
            level = relLevel * std::max(0.0, (static_cast<double>(n - 1) - t) / std::max(1.0, r - 1));
        else
            level = ads(t);
        s[i] = static_cast<float>(s[i] * level);
    }
}

// splitmix64: small, fast and identical on every platform.
uint64_t NextRandom(uint64_t& state) {
    // The state is advanced before mixing, and unsigned overflow simply wraps, so any seed works,
    // 0 included.
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

// Rounds to the nearest sample; zero, negative and non-finite lengths give 0.
size_t Synth::SampleCount(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return 0;
    return static_cast<size_t>(std::llround(static_cast<double>(seconds) * kRate));
}

// Note 69 is 440 Hz and every 12 notes double it, so 81 gives 880. Dividing by 12.0 keeps the
// fraction for the notes between.
float Synth::NoteHz(int midiNote) { return static_cast<float>(440.0 * std::pow(2.0, (midiNote - 69) / 12.0)); }

Synth::Samples Synth::Sweep(Wave wave, float fromHz, float toHz, float seconds, const Envelope& env, float amplitude) {
    if (BadHz("Sweep", "start frequency", fromHz) || BadHz("Sweep", "end frequency", toHz) ||
        BadSeconds("Sweep", "duration", seconds) || BadEnvelope("Sweep", env) ||
        BadFinite("Sweep", "amplitude", amplitude))
        return {};
    Samples s(SampleCount(seconds));
    const double n = static_cast<double>(s.size());
    const double ratio = static_cast<double>(toHz) / fromHz;
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        s[i] = amplitude * WaveAt(wave, phase);
        // The pitch moves by equal ratios in equal times: from 200 to 800 Hz, the halfway point is
        // 200 * 4^0.5 = 400 Hz, not 500.
        const double hz = fromHz * std::pow(ratio, static_cast<double>(i) / n);
        // Phase is accumulated step by step, so the wave stays continuous while the frequency
        // changes. Dropping the whole part keeps it in the [0, 1) range that WaveAt expects.
        phase += hz / kRate;
        phase -= std::floor(phase);
    }
    Envelop(s, env);
    return s;
}

Synth::Samples Synth::Tone(Wave wave, float freqHz, float seconds, const Envelope& env, float amplitude) {
    // Checked here although Sweep checks again, so that an error names Tone and its own argument.
    if (BadHz("Tone", "frequency", freqHz) || BadSeconds("Tone", "duration", seconds) || BadEnvelope("Tone", env) ||
        BadFinite("Tone", "amplitude", amplitude))
        return {};
    return Sweep(wave, freqHz, freqHz, seconds, env, amplitude);
}

Synth::Samples Synth::Chord(Wave wave, const std::vector<float>& freqsHz, float seconds, const Envelope& env,
                            float amplitude) {
    if (freqsHz.empty() && Bad("Chord", "needs at least one frequency")) return {};
    for (float hz : freqsHz)
        if (BadHz("Chord", "frequency", hz)) return {};
    if (BadSeconds("Chord", "duration", seconds) || BadEnvelope("Chord", env) ||
        BadFinite("Chord", "amplitude", amplitude))
        return {};
    Samples s(SampleCount(seconds), 0.0f);
    // Sharing the amplitude keeps the sum within it even when all peaks coincide: four notes at
    // 0.8 get 0.2 each.
    const float each = amplitude / static_cast<float>(freqsHz.size());
    for (float hz : freqsHz) {
        double phase = 0, step = static_cast<double>(hz) / kRate;
        for (float& v : s) {
            v += each * WaveAt(wave, phase);
            phase += step;
            phase -= std::floor(phase);
        }
    }
    Envelop(s, env);
    return s;
}

// The order matters: raw noise, high cut, low cut, peak restored, amplitude applied, and the
// envelope last so that its fades act on the final level.
Synth::Samples Synth::Noise(float seconds, uint64_t seed, const Filter& filter, const Envelope& env, float amplitude) {
    if (BadSeconds("Noise", "duration", seconds) || BadEnvelope("Noise", env) ||
        BadFinite("Noise", "amplitude", amplitude))
        return {};
    // A cut of exactly 0 turns that filter off; other values must pass the frequency check, so
    // negative ones are refused.
    if (filter.lowCutHz != 0 && BadHz("Noise", "low cut", filter.lowCutHz)) return {};
    if (filter.highCutHz != 0 && BadHz("Noise", "high cut", filter.highCutHz)) return {};
    Samples s(SampleCount(seconds));
    uint64_t state = seed;
    // The top 53 bits, as many as a double holds exactly, scaled by 2^-52 give [0, 2); subtracting
    // 1 gives [-1, 1).
    for (float& v : s) v = static_cast<float>(static_cast<double>(NextRandom(state) >> 11) * 0x1.0p-52 - 1.0);
    // The share of the gap to the input that a one-pole low-pass closes per sample; it lies
    // between 0 and 1 and grows with the cutoff.
    auto coeff = [](float hz) { return 1.0 - std::exp(-kTwoPi * hz / kRate); };
    if (filter.highCutHz > 0) {
        const double k = coeff(filter.highCutHz);
        double y = 0;
        // y trails the input and each sample is replaced by it, which smooths out fast changes.
        for (float& v : s) v = static_cast<float>(y += k * (v - y));
    }
    if (filter.lowCutHz > 0) {
        // High-pass as the input minus its own low-passed copy.
        const double k = coeff(filter.lowCutHz);
        double y = 0;
        for (float& v : s) {
            y += k * (v - y);
            v = static_cast<float>(v - y);
        }
    }
    // Filtering leaves the noise quieter; bring its peak back to amplitude.
    Normalize(s, 1.0f);
    // Applied separately because Normalize accepts peaks only up to 1, while amplitude may be any
    // finite number.
    Gain(s, amplitude);
    Envelop(s, env);
    return s;
}

Synth::Samples Synth::Silence(float seconds) {
    if (BadSeconds("Silence", "duration", seconds)) return {};
    return Samples(SampleCount(seconds), 0.0f);
}

void Synth::ApplyEnvelope(Samples& s, const Envelope& env) {
    // A refused envelope leaves the samples unchanged.
    if (!BadEnvelope("ApplyEnvelope", env)) Envelop(s, env);
}

void Synth::MixInto(Samples& dst, const Samples& src, float atSeconds, float gain) {
    if (BadSeconds("MixInto", "start", atSeconds) || BadFinite("MixInto", "gain", gain)) return;
    const size_t at = SampleCount(atSeconds);
    // Extends dst with silence when src reaches past its end: 50 samples placed at 100 in a dst of
    // 120 make it 150. It is never shortened.
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[at + i] += gain * src[i];
}

Synth::Samples Synth::Mix(const std::vector<Samples>& parts) {
    Samples out;
    // Starting from an empty array, the result is as long as the longest part. Sums are not
    // limited, so they can exceed 1.
    for (const Samples& p : parts) MixInto(out, p);
    return out;
}

Synth::Samples Synth::Concat(const std::vector<Samples>& parts, float gapSeconds) {
    if (BadSeconds("Concat", "gap", gapSeconds)) return {};
    const size_t gap = SampleCount(gapSeconds);
    Samples out;
    for (size_t i = 0; i < parts.size(); ++i) {
        // The gap goes only between parts: three parts of 100 samples with a gap of 10 give 320.
        if (i > 0) out.resize(out.size() + gap, 0.0f);
        out.insert(out.end(), parts[i].begin(), parts[i].end());
    }
    return out;
}

void Synth::Gain(Samples& s, float gain) {
    if (BadFinite("Gain", "gain", gain)) return;
    for (float& v : s) v *= gain;
}

void Synth::Normalize(Samples& s, float peak) {
    if (!std::isfinite(peak) || peak < 0 || peak > 1) {
        Bad("Normalize", "peak must be between 0 and 1, got " + Num(peak));
        return;
    }
    float top = 0;
    for (float v : s) top = std::max(top, std::fabs(v));
    // Empty or all-zero input has no peak to scale and stays as it is, which also avoids dividing
    // by 0.
    if (top == 0) return;
    const float k = peak / top;
    // With a top of 0.25 and a peak of 0.5 every sample is doubled. The clamp removes any rounding
    // excess beyond the peak.
    for (float& v : s) v = std::clamp(v * k, -peak, peak);
}

AudioClipPtr Synth::ToClip(std::string name, Samples s) {
    return AudioClip::FromSamples(std::move(name), std::move(s), 1, kRate);
}

}  // namespace lp
