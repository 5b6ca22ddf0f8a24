// Shots leaving the launcher, meeting walls and bubbles, and bubbles ending.

#include "art/SoundKit.h"
#include "art/Sounds.h"

using lp::Synth;
using K = SoundKit;
using W = Synth::Wave;

Sounds::Samples Sounds::Throw() {
    // Air rushing past: band noise that swells and fades, with a faint rising tone.
    Samples s = Synth::Noise(0.22f, 21, {800, 4000}, {0.06f, 0, 1, 0.12f}, 0.6f);
    K::Add(s, K::Sweep(W::Sine, 300, 700, 0.2f, {0.02f, 0, 1, 0.1f}, 0.25f), 0);
    return s;
}

Sounds::Samples Sounds::Swap() {
    // "Bip-bup": two blips trading places, over a short swish.
    Samples s = K::Drop(W::Sine, 700, 1000, 0.07f, 0.03f);
    K::Add(s, K::Drop(W::Sine, 1000, 700, 0.07f, 0.03f), 0.08f);
    K::Add(s, Synth::Noise(0.15f, 22, {1500, 6000}, {0.03f, 0, 1, 0.08f}, 0.15f), 0);
    return s;
}

Sounds::Samples Sounds::Bounce() {
    // A springy "boing" that wobbles upward; rubbery, unlike the pop.
    return K::Wobble(240, 0.22f, 18, 1.5f, 4, {0.003f, 0.05f, 0.5f, 0.12f}, 0.8f);
}

Sounds::Samples Sounds::BounceHit() {
    // A dull knock: a short falling triangle with a muffled click.
    Samples s = K::Drop(W::Triangle, 260, 160, 0.1f, 0.025f);
    K::Add(s, K::Burst(0.03f, 31, {0, 1500}, 0.006f, 0.5f), 0);
    return s;
}

Sounds::Samples Sounds::Pop() {
    // A bubble's "plip": a very fast upward chirp and a pinch of bright noise.
    Samples s = K::Drop(W::Sine, 500, 1700, 0.06f, 0.02f);
    K::Add(s, K::Burst(0.02f, 41, {1500, 8000}, 0.004f, 0.4f), 0);
    return s;
}

Sounds::Samples Sounds::MetalPop() {
    // A clang: partials that do not line up, ringing at different lengths.
    Samples s = K::Burst(0.01f, 42, {2000, 0}, 0.002f, 0.4f);
    struct Partial {
        float hz, tau, gain;
    };
    for (Partial p :
         {Partial{587, 0.22f, 0.6f}, Partial{1410, 0.15f, 0.4f}, Partial{2318, 0.1f, 0.3f}, Partial{3390, 0.06f, 0.2f}})
        K::Add(s, K::Pluck(W::Sine, p.hz, 0.5f, p.tau, p.gain), 0);
    return s;
}

Sounds::Samples Sounds::SpikePop() {
    // A sharp crack with a falling buzz.
    Samples s = K::Burst(0.12f, 51, {2500, 0}, 0.02f);
    K::Add(s, K::Drop(W::Square, 2400, 900, 0.1f, 0.03f, 0.3f), 0);
    return s;
}

Sounds::Samples Sounds::SpikeHit() {
    // A metallic scrape that ends in a ping.
    Samples s = K::Burst(0.18f, 71, {3000, 9000}, 0.05f);
    K::Add(s, K::Pluck(W::Square, 1480, 0.15f, 0.04f, 0.25f), 0);
    K::Add(s, K::Pluck(W::Sine, 2960, 0.22f, 0.06f, 0.3f), 0.02f);
    return s;
}

Sounds::Samples Sounds::DeathHit() {
    // A dark, heavy thud.
    Samples s = K::Drop(W::Sine, 140, 55, 0.35f, 0.12f);
    K::Add(s, K::Burst(0.2f, 61, {0, 600}, 0.05f, 0.6f), 0);
    K::Add(s, K::Pluck(W::Saw, 73.4f, 0.3f, 0.1f, 0.2f), 0);
    return s;
}

Sounds::Samples Sounds::DeathActive() {
    // Something waking that should not: a trembling tritone over a rising growl.
    Samples s = Synth::Chord(W::Saw, {110, 155.6f}, 0.7f, {0.05f, 0.2f, 0.6f, 0.3f}, 0.5f);
    K::Tremolo(s, 9, 0.6f);
    K::Add(s, K::Sweep(W::Sine, 70, 140, 0.7f, {0.05f, 0.2f, 0.7f, 0.3f}, 0.5f), 0);
    return s;
}

Sounds::Samples Sounds::Bomb() {
    // A boom: a long rumble of low noise, a sinking sub tone and a sharp front.
    Samples s = K::Burst(1.1f, 81, {0, 500}, 0.3f);
    K::Add(s, K::Drop(W::Sine, 110, 35, 0.9f, 0.3f, 0.8f), 0);
    K::Add(s, K::Burst(0.15f, 82, {1000, 0}, 0.03f, 0.4f), 0);
    return s;
}
