// The two music loops, written as notes on a small score: a music-box
// lullaby for the home screen and a bouncy tune for play. Each is a whole
// number of bars; notes that ring past the end are folded onto the start so
// the loop has no seam.

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "art/SoundKit.h"
#include "art/Sounds.h"

using lp::Synth;
using K = SoundKit;
using W = Synth::Wave;

namespace {

// A note: MIDI pitch, start and length in beats.
struct Note {
    int midi;
    float beat;
    float beats;
};

// A chord as MIDI notes, lowest first (the bass plays below the lowest).
using Triad = std::vector<int>;

class Score {
public:
    Score(float bpm, int bars) : beat_(60.0f / bpm), bars_(bars) {}

    float BeatSeconds() const { return beat_; }
    int Bars() const { return bars_; }

    // Adds a sound starting at beat.
    void At(float beat, const Sounds::Samples& s, float gain) { K::Add(out_, s, beat * beat_, gain); }

    // One instrument's note, synthesized once however often it is played.
    template <class Make>
    const Sounds::Samples& Voice(int instrument, int midi, float beats, Make make) {
        auto key = std::make_tuple(instrument, midi, beats);
        auto it = cache_.find(key);
        if (it == cache_.end()) it = cache_.emplace(key, make(Synth::NoteHz(midi), beats * beat_)).first;
        return it->second;
    }

    Sounds::Samples Finish() {
        K::FoldLoop(out_, Synth::SampleCount(static_cast<float>(bars_ * 4) * beat_));
        Synth::Normalize(out_, Sounds::MUSIC_PEAK);
        return std::move(out_);
    }

private:
    float beat_;
    int bars_;
    Sounds::Samples out_;
    std::map<std::tuple<int, int, float>, Sounds::Samples> cache_;
};

enum Instrument { kBox, kBass, kLead, kLeadBody };

// Notes of a phrase moved by whole beats (phrases are written from beat 0).
void Phrase(std::vector<Note>& out, const std::vector<Note>& phrase, float shiftBeats) {
    for (Note n : phrase) out.push_back({n.midi, n.beat + shiftBeats, n.beats});
}

}  // namespace

Sounds::Samples Sounds::RenderHomeMusic() {
    // 92 beats a minute, eight bars of C, Am, F, G, C, Am, Dm, G.
    Score score(92, 8);
    const float beat = score.BeatSeconds();
    const std::vector<Note> melody = {
        {76, 0, 1},  {79, 1, 1},  {84, 2, 2},                                  // C
        {81, 4, 1},  {79, 5, 1},  {76, 6, 2},                                  // Am
        {77, 8, 1},  {81, 9, 1},  {84, 10, 1}, {81, 11, 1},                    // F
        {79, 12, 3}, {74, 15, 1},                                              // G
        {76, 16, 1}, {79, 17, 1}, {84, 18, 1}, {88, 19, 1},                    // C
        {86, 20, 2}, {84, 22, 1}, {81, 23, 1},                                 // Am
        {77, 24, 1}, {81, 25, 1}, {79, 26, 1}, {77, 27, 1},                    // Dm
        {76, 28, 2}, {74, 30, 2},                                              // G
    };
    const std::vector<Triad> chords = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62},
                                       {60, 64, 67}, {57, 60, 64}, {50, 53, 57}, {55, 59, 62}};
    for (const Note& n : melody) {
        const auto& s = score.Voice(kBox, n.midi, n.beats, [](float hz, float secs) {
            return K::Bell(hz, std::min(secs + 0.8f, 2.0f));
        });
        score.At(n.beat, s, 0.35f);
    }
    const Sounds::Samples kick = K::Drop(W::Sine, 110, 45, 0.15f, 0.05f);
    const Sounds::Samples shaker = K::Burst(0.04f, 201, {5000, 0}, 0.01f);
    for (int bar = 0; bar < score.Bars(); ++bar) {
        const Triad& c = chords[static_cast<size_t>(bar)];
        const float b0 = 4.0f * static_cast<float>(bar);
        // Bass: the root, then the fifth, each a half note, an octave and more below the chord.
        const int root = c[0] - 12, fifth = c[0] - 5;
        for (auto [midi, at] : {std::pair{root, 0.0f}, std::pair{fifth, 2.0f}}) {
            const auto& s = score.Voice(kBass, midi, 2, [](float hz, float secs) {
                return K::Pluck(W::Triangle, hz, secs + 0.1f, 0.35f);
            });
            score.At(b0 + at, s, 0.3f);
        }
        // A soft pad holding the chord through the bar.
        for (int m : c) score.At(b0, K::Tone(W::Sine, Synth::NoteHz(m), 4 * beat + 0.3f, {0.3f, 0, 1, 0.4f}), 0.04f);
        for (float at : {0.0f, 2.0f}) score.At(b0 + at, kick, 0.25f);
        for (int e = 0; e < 4; ++e) score.At(b0 + 0.5f + static_cast<float>(e), shaker, 0.06f);
    }
    return score.Finish();
}

Sounds::Samples Sounds::RenderGameMusic() {
    // 126 beats a minute, twelve bars of Am, F, C, G: a phrase, its answer
    // and a higher phrase.
    Score score(126, 12);
    const float beat = score.BeatSeconds();
    const std::vector<Note> phraseA = {
        {69, 0, .5f},  {72, .5f, .5f}, {76, 1, 1},     {74, 2, .5f},  {72, 2.5f, .5f}, {76, 3, 1},  // Am
        {77, 4, 1},    {76, 5, .5f},   {74, 5.5f, .5f}, {72, 6, 1},   {69, 7, 1},                    // F
        {67, 8, .5f},  {72, 8.5f, .5f}, {76, 9, 1},    {79, 10, 1.5f}, {76, 11.5f, .5f},            // C
    };
    const std::vector<Note> endA = {{74, 12, 1}, {71, 13, 1}, {67, 14, 2}};                         // G
    const std::vector<Note> endAnswer = {{79, 12, 1}, {77, 13, .5f}, {76, 13.5f, .5f}, {74, 14, 2}}; // G
    const std::vector<Note> phraseB = {
        {81, 0, 1},    {79, 1, .5f},   {76, 1.5f, .5f}, {81, 2, 1},    {84, 3, 1},                  // Am
        {81, 4, 2},    {77, 6, 1},     {81, 7, 1},                                                  // F
        {79, 8, .5f},  {76, 8.5f, .5f}, {79, 9, .5f},   {84, 9.5f, .5f}, {88, 10, 1}, {86, 11, 1},  // C
        {83, 12, 1},   {79, 13, 1},    {74, 14, 1},    {71, 15, 1},                                 // G
    };
    std::vector<Note> melody;
    Phrase(melody, phraseA, 0);
    Phrase(melody, endA, 0);
    Phrase(melody, phraseA, 16);
    Phrase(melody, endAnswer, 16);
    Phrase(melody, phraseB, 32);
    for (const Note& n : melody) {
        const auto& lead = score.Voice(kLead, n.midi, n.beats, [](float hz, float secs) {
            return K::Pluck(W::Triangle, hz, secs + 0.15f, 0.22f);
        });
        const auto& body = score.Voice(kLeadBody, n.midi, n.beats, [](float hz, float secs) {
            return K::Pluck(W::Square, hz, secs + 0.05f, 0.08f);
        });
        score.At(n.beat, lead, 0.3f);
        score.At(n.beat, body, 0.07f);
    }

    const std::vector<Triad> chords = {{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}};
    const int roots[] = {45, 41, 48, 43};
    const Sounds::Samples kick = K::Drop(W::Sine, 150, 50, 0.18f, 0.06f);
    Sounds::Samples snare = K::Burst(0.15f, 211, {1000, 6000}, 0.04f);
    K::Add(snare, K::Drop(W::Triangle, 220, 180, 0.08f, 0.03f, 0.5f), 0);
    const Sounds::Samples hat = K::Burst(0.04f, 212, {7000, 0}, 0.008f);
    for (int bar = 0; bar < score.Bars(); ++bar) {
        const size_t k = static_cast<size_t>(bar % 4);
        const float b0 = 4.0f * static_cast<float>(bar);
        // Bass bouncing between the root and its octave in eighths.
        for (int e = 0; e < 8; ++e) {
            const int midi = roots[k] + (e % 2 ? 12 : 0);
            const auto& s = score.Voice(kBass, midi, 0.5f, [](float hz, float secs) {
                return K::Pluck(W::Triangle, hz, secs, 0.12f);
            });
            score.At(b0 + 0.5f * static_cast<float>(e), s, 0.32f);
        }
        // Off-beat chord stabs.
        std::vector<float> hz;
        for (int m : chords[k]) hz.push_back(Synth::NoteHz(m));
        const auto stab = Synth::Chord(W::Triangle, hz, 0.5f * beat, {0.005f, 0.05f, 0.4f, 0.08f});
        for (float at : {0.5f, 1.5f, 2.5f, 3.5f}) score.At(b0 + at, stab, 0.12f);
        for (float at : {0.0f, 2.0f}) score.At(b0 + at, kick, 0.45f);
        for (float at : {1.0f, 3.0f}) score.At(b0 + at, snare, 0.18f);
        for (int e = 0; e < 8; ++e) score.At(b0 + 0.5f * static_cast<float>(e), hat, e % 2 ? 0.07f : 0.04f);
    }
    return score.Finish();
}
