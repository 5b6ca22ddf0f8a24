// The characters: the bad baboon, the kits and their mother.

#include "art/SoundKit.h"
#include "art/Sounds.h"

using lp::Synth;
using K = SoundKit;
using W = Synth::Wave;

Sounds::Samples Sounds::BadBoonLaugh() {
    // "Nyeh-heh-heh-heh": four nasal syllables, each falling, each lower.
    Samples s;
    const float pitches[] = {520, 490, 460, 420};
    for (int i = 0; i < 4; ++i) {
        Samples syllable = K::Sweep(W::Square, pitches[i], pitches[i] * 0.85f, i == 0 ? 0.16f : 0.11f,
                                    {0.005f, 0.02f, 0.7f, 0.04f}, 0.35f);
        K::Tremolo(syllable, 30, 0.5f);
        K::Add(s, syllable, i == 0 ? 0.0f : 0.06f + 0.14f * static_cast<float>(i));
    }
    return s;
}

Sounds::Samples Sounds::BadBoonHit() {
    // A bonk on the head and a squeaky "ow".
    Samples s = K::Drop(W::Triangle, 500, 180, 0.25f, 0.08f);
    K::Add(s, K::Burst(0.05f, 91, {0, 2000}, 0.01f, 0.6f), 0);
    K::Add(s, K::Sweep(W::Square, 600, 350, 0.2f, {0.01f, 0.05f, 0.6f, 0.08f}, 0.15f), 0.1f);
    return s;
}

Sounds::Samples Sounds::KitCry() {
    // Two small sobs, wavering and sinking.
    Samples s = K::Wobble(880, 0.35f, 7, 0.4f, -3, {0.04f, 0.05f, 0.8f, 0.12f}, 0.6f);
    K::Add(s, K::Wobble(830, 0.45f, 7, 0.4f, -4, {0.04f, 0.05f, 0.8f, 0.18f}, 0.6f), 0.4f);
    return s;
}

Sounds::Samples Sounds::KitFree() {
    // "Wheee!": a long upward glide into two chimes.
    Samples s = K::Wobble(600, 0.4f, 10, 0.3f, 14, {0.02f, 0, 1, 0.15f}, 0.5f);
    K::Add(s, K::Bell(K::Note(91), 0.5f, 0.5f), 0.3f);
    K::Add(s, K::Bell(K::Note(96), 0.5f, 0.4f), 0.4f);
    return s;
}

Sounds::Samples Sounds::MamaHappy() {
    // A warm rising "ooh-hoo!": a quick arpeggio ending on a held, singing note.
    Samples s;
    const int run[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i)
        K::Add(s, K::Pluck(W::Triangle, K::Note(run[i]), 0.3f, 0.12f, 0.5f), 0.09f * static_cast<float>(i));
    K::Add(s, K::Wobble(K::Note(84), 0.45f, 6, 0.2f, 0, {0.02f, 0.1f, 0.7f, 0.2f}, 0.5f), 0.27f);
    K::Add(s, K::Tone(W::Triangle, K::Note(84), 0.45f, {0.02f, 0.1f, 0.7f, 0.2f}, 0.2f), 0.27f);
    return s;
}

Sounds::Samples Sounds::MamaSad() {
    // A sigh: a held note that drops a third and fades.
    Samples s = K::Wobble(K::Note(71), 0.35f, 5, 0.15f, -1, {0.04f, 0.05f, 0.8f, 0.12f}, 0.5f);
    K::Add(s, K::Tone(W::Triangle, K::Note(71), 0.35f, {0.04f, 0.05f, 0.8f, 0.12f}, 0.2f), 0);
    K::Add(s, K::Wobble(K::Note(67), 0.6f, 5, 0.25f, -2, {0.04f, 0.1f, 0.7f, 0.35f}, 0.5f), 0.33f);
    K::Add(s, K::Tone(W::Triangle, K::Note(67), 0.6f, {0.04f, 0.1f, 0.7f, 0.35f}, 0.2f), 0.33f);
    return s;
}
