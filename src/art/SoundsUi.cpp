// Buttons, popups and the sounds that open and close a level.

#include "art/SoundKit.h"
#include "art/Sounds.h"

using lp::Synth;
using K = SoundKit;
using W = Synth::Wave;

Sounds::Samples Sounds::ButtonTap() {
    // A bright, dry tick: a quick falling chirp over a click of noise.
    Samples s = K::Drop(W::Sine, 1800, 1100, 0.05f, 0.012f);
    K::Add(s, K::Burst(0.012f, 11, {2000, 0}, 0.002f, 0.3f), 0);
    return s;
}

Sounds::Samples Sounds::ButtonRelease() {
    // Rounder and lower than the tap, rising: the button springs back.
    Samples s = K::Drop(W::Triangle, 520, 780, 0.09f, 0.03f);
    K::Add(s, K::Pluck(W::Sine, 1040, 0.09f, 0.02f, 0.3f), 0.01f);
    return s;
}

Sounds::Samples Sounds::PopupAppear() {
    // A soft upward swish that lands on a bell.
    Samples s = K::Sweep(W::Triangle, 320, 960, 0.22f, {0.01f, 0, 1, 0.06f}, 0.6f);
    K::Add(s, K::Bell(K::Note(88), 0.5f, 0.7f), 0.16f);
    return s;
}

Sounds::Samples Sounds::ReadyGo() {
    // "Ready": two even beeps; "Go": a bright major chord a step higher.
    Samples s;
    for (float at : {0.0f, 0.35f}) K::Add(s, K::Pluck(W::Square, K::Note(76), 0.16f, 0.07f, 0.35f), at);
    K::Add(s,
           Synth::Chord(W::Square, {K::Note(84), K::Note(88), K::Note(91)}, 0.55f, {0.005f, 0.1f, 0.6f, 0.25f}, 0.6f),
           0.7f);
    K::Add(s, K::Bell(K::Note(96), 0.6f, 0.35f), 0.7f);
    K::Add(s, K::Sweep(W::Sine, 400, 1600, 0.12f, {0.02f, 0, 1, 0.04f}, 0.2f), 0.6f);
    return s;
}

Sounds::Samples Sounds::TallyStar() {
    // A high two-bell ding with a glint of air on top.
    Samples s = K::Bell(K::Note(93), 0.45f);
    K::Add(s, K::Bell(K::Note(100), 0.35f, 0.5f), 0.05f);
    K::Add(s, K::Burst(0.08f, 13, {6000, 0}, 0.02f, 0.15f), 0);
    return s;
}

Sounds::Samples Sounds::Victory() {
    // A little fanfare: C major arpeggio, then the held chord over a bass
    // note, with bells glittering above.
    Samples s;
    const int run[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        const float at = 0.13f * static_cast<float>(i);
        K::Add(s, K::Pluck(W::Triangle, K::Note(run[i]), 0.2f, 0.1f, 0.55f), at);
        K::Add(s, K::Pluck(W::Square, K::Note(run[i]), 0.16f, 0.05f, 0.12f), at);
    }
    K::Add(s,
           Synth::Chord(W::Triangle, {K::Note(72), K::Note(76), K::Note(79), K::Note(84)}, 1.2f,
                        {0.01f, 0.3f, 0.5f, 0.6f}, 0.9f),
           0.6f);
    K::Add(s, K::Pluck(W::Triangle, K::Note(48), 1.2f, 0.5f, 0.5f), 0.6f);
    K::Add(s, K::Bell(K::Note(96), 0.6f, 0.3f), 0.65f);
    K::Add(s, K::Bell(K::Note(100), 0.6f, 0.25f), 0.85f);
    K::Add(s, K::Bell(K::Note(103), 0.6f, 0.2f), 1.05f);
    return s;
}

Sounds::Samples Sounds::Failed() {
    // The falling "wah, wah, wah, waaah": three short sighs a semitone apart
    // and a long one that wavers and sinks.
    Samples s;
    const int steps[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) {
        const float at = 0.3f * static_cast<float>(i);
        K::Add(s, K::Wobble(K::Note(steps[i]), 0.28f, 5, 0.1f, -0.5f, {0.02f, 0.05f, 0.8f, 0.1f}, 0.6f), at);
        K::Add(s, K::Tone(W::Triangle, K::Note(steps[i] - 12), 0.28f, {0.02f, 0.05f, 0.8f, 0.1f}, 0.3f), at);
    }
    K::Add(s, K::Wobble(K::Note(64), 0.9f, 6, 0.35f, -1, {0.02f, 0.1f, 0.8f, 0.45f}, 0.6f), 0.9f);
    K::Add(s, K::Tone(W::Triangle, K::Note(52), 0.9f, {0.02f, 0.1f, 0.8f, 0.45f}, 0.3f), 0.9f);
    return s;
}
