#include "art/SoundKit.h"

#include <algorithm>
#include <cmath>
#include <vector>

using lp::Synth;

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kTable = 4096;

const std::vector<float> kSineTable = [] {
    std::vector<float> t(kTable + 1);
    for (int i = 0; i <= kTable; ++i) t[static_cast<size_t>(i)] = static_cast<float>(std::sin(kTwoPi * i / kTable));
    return t;
}();

// sin(2 pi p) for p in [0, 1), read from a table with linear interpolation.
inline float SineAt(double p) {
    const std::vector<float>& table = kSineTable;
    const double x = p * kTable;
    const size_t i = static_cast<size_t>(x);
    const float f = static_cast<float>(x - static_cast<double>(i));
    return table[i] + f * (table[i + 1] - table[i]);
}

// One cycle of each wave, lined up as Synth draws them.
float WaveAt(lp::Synth::Wave w, double p) {
    switch (w) {
        case lp::Synth::Wave::Sine: return SineAt(p);
        case lp::Synth::Wave::Square: return p < 0.5 ? 1.0f : -1.0f;
        case lp::Synth::Wave::Triangle: return static_cast<float>(p < 0.25 ? 4 * p : p < 0.75 ? 2 - 4 * p : 4 * p - 4);
        case lp::Synth::Wave::Saw: return static_cast<float>(p < 0.5 ? 2 * p : 2 * p - 2);
    }
    return 0;
}

bool Audible(float hz) { return hz > 0 && hz < Synth::kRate / 2.0f; }

// Linear fades over the first and last few samples only; a struck note's
// own decay does the rest, so the whole-sound envelope is not needed.
void FadeEnds(SoundKit::Samples& s, float inSeconds, float outSeconds) {
    const size_t n = s.size();
    const size_t in = std::min(n, std::max<size_t>(1, Synth::SampleCount(inSeconds)));
    const size_t out = std::min(n, std::max<size_t>(1, Synth::SampleCount(outSeconds)));
    for (size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < out; ++i) s[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

// The bare wave, no envelope; the caller has checked the arguments.
SoundKit::Samples Oscillate(lp::Synth::Wave wave, float hz, float seconds, float amplitude) {
    SoundKit::Samples s(Synth::SampleCount(seconds));
    const double step = static_cast<double>(hz) / Synth::kRate;
    double phase = 0;
    for (float& v : s) {
        v = amplitude * WaveAt(wave, phase);
        phase += step;
        if (phase >= 1) phase -= 1;
    }
    return s;
}

bool GoodTone(float hz, float seconds, float amplitude) {
    return Audible(hz) && std::isfinite(seconds) && seconds >= 0 && seconds <= Synth::kMaxSeconds &&
           std::isfinite(amplitude);
}

}  // namespace

SoundKit::Samples SoundKit::Tone(Wave wave, float hz, float seconds, const lp::Synth::Envelope& env, float amplitude) {
    // Out-of-range arguments go to Synth, which reports them.
    if (!GoodTone(hz, seconds, amplitude)) return Synth::Tone(wave, hz, seconds, env, amplitude);
    Samples s = Oscillate(wave, hz, seconds, amplitude);
    Synth::ApplyEnvelope(s, env);
    return s;
}

SoundKit::Samples SoundKit::Sweep(Wave wave, float fromHz, float toHz, float seconds, const lp::Synth::Envelope& env,
                                  float amplitude) {
    if (!GoodTone(fromHz, seconds, amplitude) || !Audible(toHz))
        return Synth::Sweep(wave, fromHz, toHz, seconds, env, amplitude);
    Samples s(Synth::SampleCount(seconds));
    // The same curve as Synth::Sweep (from * ratio^(i/n)), one multiply a sample.
    const double k = std::pow(static_cast<double>(toHz) / fromHz, 1.0 / std::max<double>(1, static_cast<double>(s.size())));
    double step = static_cast<double>(fromHz) / Synth::kRate, phase = 0;
    for (float& v : s) {
        v = amplitude * WaveAt(wave, phase);
        phase += step;
        phase -= std::floor(phase);
        step *= k;
    }
    Synth::ApplyEnvelope(s, env);
    return s;
}

SoundKit::Samples SoundKit::Pluck(Wave wave, float hz, float seconds, float tau, float amplitude) {
    if (!GoodTone(hz, seconds, amplitude)) return Synth::Tone(wave, hz, seconds, {}, amplitude);
    if (wave == Wave::Sine) return DampedSine(hz, seconds, tau, amplitude);
    Samples s = Oscillate(wave, hz, seconds, amplitude);
    Decay(s, tau);
    FadeEnds(s, 0.002f, 0.01f);
    return s;
}

SoundKit::Samples SoundKit::DampedSine(float hz, float seconds, float tau, float amplitude) {
    // Out-of-range arguments go to Synth, which reports them.
    if (!GoodTone(hz, seconds, amplitude)) return Synth::Tone(Wave::Sine, hz, seconds, {}, amplitude);
    Samples s(Synth::SampleCount(seconds));
    // y[n] = 2 r cos(w) y[n-1] - r^2 y[n-2] is amplitude * r^n * sin(w n):
    // two multiplies a sample instead of a sine and an exponential.
    const double w = kTwoPi * hz / Synth::kRate;
    const double r = tau > 0 ? std::exp(-1.0 / (static_cast<double>(tau) * Synth::kRate)) : 1.0;
    const double a1 = 2 * r * std::cos(w), a2 = r * r;
    double prev = 0, cur = amplitude * r * std::sin(w);
    if (!s.empty()) s[0] = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        s[i] = static_cast<float>(cur);
        const double next = a1 * cur - a2 * prev;
        prev = cur;
        cur = next;
    }
    FadeEnds(s, 0.001f, 0.01f);
    return s;
}

SoundKit::Samples SoundKit::Bell(float hz, float seconds, float amplitude) {
    // Partials a little off the whole multiples give the glassy colour; the
    // upper ones ring shorter, as on a struck bar.
    Samples s = Pluck(Wave::Sine, hz, seconds, seconds * 0.35f, amplitude);
    struct Partial {
        float ratio, gain, tauShare;
    };
    for (Partial p : {Partial{2.0f, 0.35f, 0.18f}, Partial{3.01f, 0.18f, 0.1f}, Partial{4.17f, 0.08f, 0.06f}}) {
        if (hz * p.ratio >= Synth::kRate / 2.0f) continue;
        Add(s, Pluck(Wave::Sine, hz * p.ratio, seconds, seconds * p.tauShare, amplitude * p.gain), 0);
    }
    return s;
}

SoundKit::Samples SoundKit::Drop(Wave wave, float fromHz, float toHz, float seconds, float tau, float amplitude) {
    Samples s = Sweep(wave, fromHz, toHz, seconds, {0.002f, 0, 1, 0.01f}, amplitude);
    Decay(s, tau);
    return s;
}

SoundKit::Samples SoundKit::Burst(float seconds, uint64_t seed, lp::Synth::Filter filter, float tau,
                                  float amplitude) {
    Samples s = Synth::Noise(seconds, seed, filter, {0.001f, 0, 1, 0.01f}, amplitude);
    Decay(s, tau);
    return s;
}

SoundKit::Samples SoundKit::Wobble(float centreHz, float seconds, float rateHz, float depth, float glide,
                                   const lp::Synth::Envelope& env, float amplitude) {
    if (!Audible(centreHz)) return Synth::Tone(Wave::Sine, centreHz, seconds, env, amplitude);
    Samples s(Synth::SampleCount(seconds));
    const double n = static_cast<double>(s.size());
    // The pitch moves slowly next to the wave itself, so it is worked out
    // every few samples and held in between.
    constexpr size_t kBlock = 16;
    double phase = 0, step = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (i % kBlock == 0) {
            const double t = static_cast<double>(i) / Synth::kRate;
            const double semis = depth * std::sin(kTwoPi * rateHz * t) + glide * (static_cast<double>(i) / n);
            step = std::min(0.5, centreHz * std::exp2(semis / 12.0) / Synth::kRate);
        }
        s[i] = amplitude * SineAt(phase);
        phase += step;
        if (phase >= 1) phase -= 1;
    }
    Synth::ApplyEnvelope(s, env);
    return s;
}

void SoundKit::Decay(Samples& s, float tau) {
    if (!(tau > 0)) return;
    // One multiply per sample instead of an exp each.
    const double step = std::exp(-1.0 / (static_cast<double>(tau) * Synth::kRate));
    double level = 1;
    for (float& v : s) {
        v = static_cast<float>(v * level);
        level *= step;
    }
}

void SoundKit::Tremolo(Samples& s, float rateHz, float depth) {
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / Synth::kRate;
        const double p = rateHz * t + 0.25;  // a quarter cycle on: the cosine
        s[i] = static_cast<float>(s[i] * (1.0 - depth * 0.5 * (1.0 - SineAt(p - std::floor(p)))));
    }
}

void SoundKit::FoldLoop(Samples& s, size_t length) {
    if (s.size() <= length) {
        s.resize(length, 0.0f);
        return;
    }
    for (size_t i = length; i < s.size(); ++i) s[i % length] += s[i];
    s.resize(length);
}

lp::AudioClipPtr SoundKit::Finish(std::string name, Samples s, float peak) {
    Synth::Normalize(s, peak);
    return Synth::ToClip(std::move(name), std::move(s));
}
