// The lanterns, the elemental powers, the dragon and the fireworks.

#include <cstdint>

#include "art/SoundKit.h"
#include "art/Sounds.h"

using lp::Synth;
using K = SoundKit;
using W = Synth::Wave;

namespace {

// Crackles: tiny bright clicks at scattered, fixed moments between from and
// to seconds (a small generator so the pattern is the same every run).
void Crackle(Sounds::Samples& s, uint64_t seed, int count, float from, float to, float gain) {
    uint64_t state = seed;
    auto next = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<float>(state >> 40) / static_cast<float>(1ull << 24);
    };
    for (int i = 0; i < count; ++i) {
        const float at = from + (to - from) * next();
        const float level = gain * (0.4f + 0.6f * next());
        K::Add(s, K::Burst(0.01f, seed + static_cast<uint64_t>(i) + 1, {3000, 0}, 0.002f, level), at);
    }
}

}  // namespace

Sounds::Samples Sounds::LanternTap() {
    // A glassy "ting", like a fingernail on a lamp.
    Samples s = K::Bell(K::Note(89), 0.4f);
    K::Add(s, K::Bell(K::Note(96), 0.3f, 0.3f), 0.02f);
    return s;
}

Sounds::Samples Sounds::LanternFill() {
    // Light pouring in: rising bells over a shimmer.
    Samples s = Synth::Noise(0.45f, 102, {5000, 0}, {0.2f, 0, 1, 0.2f}, 0.15f);
    const int run[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) K::Add(s, K::Bell(K::Note(run[i]), 0.35f, 0.5f), 0.07f * static_cast<float>(i));
    K::Add(s, K::Sweep(W::Sine, 400, 1200, 0.35f, {0.05f, 0, 1, 0.15f}, 0.2f), 0);
    return s;
}

Sounds::Samples Sounds::Vine() {
    // Wood growing: a creaking rise, rustling leaves and a few snaps.
    Samples s = K::Sweep(W::Triangle, 180, 420, 0.55f, {0.05f, 0, 1, 0.2f}, 0.5f);
    K::Tremolo(s, 22, 0.5f);
    K::Add(s, K::Burst(0.6f, 101, {600, 3000}, 0.25f, 0.3f), 0.05f);
    for (float at : {0.12f, 0.3f, 0.47f}) K::Add(s, K::Drop(W::Triangle, 900, 500, 0.04f, 0.01f, 0.35f), at);
    return s;
}

Sounds::Samples Sounds::Fire() {
    // A roaring whoosh with crackling embers and a low flutter.
    Samples s = Synth::Noise(0.8f, 111, {0, 1800}, {0.15f, 0.2f, 0.6f, 0.35f}, 0.9f);
    K::Add(s, K::Sweep(W::Saw, 90, 60, 0.8f, {0.1f, 0.2f, 0.6f, 0.35f}, 0.2f), 0);
    Crackle(s, 112, 14, 0.1f, 0.75f, 0.5f);
    return s;
}

Sounds::Samples Sounds::Sun() {
    // Radiance: a swelling major chord that shimmers, with a rising glint.
    Samples s;
    for (int m : {72, 76, 79, 84}) K::Add(s, K::Tone(W::Sine, K::Note(m), 0.9f, {0.12f, 0.2f, 0.6f, 0.45f}, 0.2f), 0);
    K::Tremolo(s, 6, 0.25f);
    K::Add(s, K::Bell(K::Note(100), 0.7f, 0.3f), 0.1f);
    K::Add(s, K::Sweep(W::Sine, 1000, 2400, 0.5f, {0.1f, 0, 1, 0.2f}, 0.2f), 0.05f);
    return s;
}

Sounds::Samples Sounds::Water() {
    // Bubbling water: quick upward blubs over a soft wash.
    Samples s = Synth::Noise(0.7f, 121, {300, 2500}, {0.1f, 0.1f, 0.5f, 0.3f}, 0.25f);
    struct Blub {
        float at, hz;
    };
    for (Blub b :
         {Blub{0, 300}, Blub{0.09f, 420}, Blub{0.2f, 350}, Blub{0.27f, 500}, Blub{0.38f, 380}, Blub{0.5f, 460}})
        K::Add(s, K::Drop(W::Sine, b.hz, b.hz * 1.8f, 0.07f, 0.025f, 0.6f), b.at);
    return s;
}

Sounds::Samples Sounds::Dragon1() {
    // A growling roar that sinks.
    Samples s = K::Sweep(W::Saw, 210, 75, 0.9f, {0.05f, 0.2f, 0.7f, 0.3f}, 0.5f);
    K::Tremolo(s, 28, 0.5f);
    K::Add(s, Synth::Noise(0.9f, 131, {0, 1200}, {0.05f, 0.2f, 0.6f, 0.3f}, 0.5f), 0);
    return s;
}

Sounds::Samples Sounds::Dragon2() {
    // The dragon breathes: a rising growl breaking into a hiss of flame.
    Samples s = K::Sweep(W::Saw, 70, 180, 0.7f, {0.1f, 0, 1, 0.25f}, 0.45f);
    K::Tremolo(s, 35, 0.4f);
    K::Add(s, Synth::Noise(0.6f, 141, {2000, 9000}, {0.05f, 0.1f, 0.8f, 0.3f}, 0.5f), 0.35f);
    return s;
}

Sounds::Samples Sounds::FireworkBurst() {
    // A bang, then the sparks crackling as they fall.
    Samples s = K::Burst(0.3f, 151, {0, 2500}, 0.08f);
    K::Add(s, K::Drop(W::Sine, 160, 60, 0.25f, 0.08f, 0.6f), 0);
    Crackle(s, 152, 24, 0.15f, 0.9f, 0.45f);
    return s;
}

Sounds::Samples Sounds::FireworkShoot() {
    // A rocket going up: a rising whistle over a hiss.
    Samples s = K::Sweep(W::Sine, 500, 2400, 0.55f, {0.02f, 0, 1, 0.1f}, 0.5f);
    K::Add(s, Synth::Noise(0.55f, 161, {1500, 0}, {0.02f, 0, 0.6f, 0.2f}, 0.35f), 0);
    return s;
}
