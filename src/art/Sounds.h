#pragma once
// Every sound of the game, synthesized in code: one effect clip per cue of
// the audio manager and two music loops. Effects are short mono clips
// normalized to EFFECT_PEAK; the music loops are longer and softer and
// repeat seamlessly. Everything is deterministic: the same name always gives
// the same samples.
//
// Effect names are the audio manager's clip fields ("sfxPop"); its arrays of
// clips are named with their index ("sfxLantern0", "sfxLantern1").

#include <string>
#include <string_view>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Synth.h"

class Sounds {
public:
    using Samples = lp::Synth::Samples;

    static constexpr float EFFECT_PEAK = 0.8f;
    static constexpr float MUSIC_PEAK = 0.6f;
    static constexpr const char* HOME_MUSIC = "musicHome";
    static constexpr const char* GAME_MUSIC = "musicGame";

    /// The name of every effect, each once.
    static const std::vector<std::string>& EffectNames();
    /// The effect's clip, synthesized on first use and kept for the run.
    /// An unknown name logs an error naming it and gives nullptr.
    static lp::AudioClipPtr Effect(std::string_view name);
    /// Synthesizes the effect afresh (normalized, as floats; its clip holds
    /// these as 16-bit samples); empty, with an error, for an unknown name.
    static Samples RenderEffect(std::string_view name);

    /// The home screen's gentle loop (about 21 s) and the in-game loop
    /// (about 23 s). A tune is kept while something holds its clip (the
    /// music source playing it) and made again when asked for after that.
    /// These wait for the tune when it is being made, or make it here.
    static lp::AudioClipPtr HomeMusic();
    static lp::AudioClipPtr GameMusic();
    /// The tune named HOME_MUSIC or GAME_MUSIC without waiting: after
    /// Prepare the first ask starts making it on a worker thread and gives
    /// nullptr until it is done; without Prepare it is made here. An unknown
    /// name logs an error and gives nullptr.
    static lp::AudioClipPtr MusicIfReady(std::string_view name);
    /// Starts making the tune on a worker thread (after Prepare; otherwise
    /// nothing), so that MusicIfReady finds it done.
    static void RequestMusic(std::string_view name);
    /// Starts making every effect on a worker thread and has tunes made on
    /// worker threads from now on, so that the first home frame and the switch
    /// into a level need not wait for them; for runs that play sound.
    /// Harmless when called again.
    static void Prepare();
    /// For runs without sound (headless): from now on every clip asked for
    /// is a silent one-sample stand-in under the sound's name, and nothing is
    /// synthesized. Switching forgets the effects made so far (whoever holds
    /// one keeps it).
    static void SetSilent(bool silent);
    /// Effects and tunes synthesized so far in the run (each clip counts once).
    static int64_t SynthesizedCount();
    /// The loops synthesized afresh.
    static Samples RenderHomeMusic();
    static Samples RenderGameMusic();

private:
    // Buttons, popups and the level's beginning and end (SoundsUi.cpp).
    static Samples ButtonTap();
    static Samples ButtonRelease();
    static Samples PopupAppear();
    static Samples ReadyGo();
    static Samples TallyStar();
    static Samples Victory();
    static Samples Failed();
    // Shots and bubbles (SoundsBubbles.cpp).
    static Samples Throw();
    static Samples Swap();
    static Samples Bounce();
    static Samples BounceHit();
    static Samples Pop();
    static Samples MetalPop();
    static Samples SpikePop();
    static Samples SpikeHit();
    static Samples DeathHit();
    static Samples DeathActive();
    static Samples Bomb();
    // Characters (SoundsCharacters.cpp).
    static Samples BadBoonLaugh();
    static Samples BadBoonHit();
    static Samples KitCry();
    static Samples KitFree();
    static Samples MamaHappy();
    static Samples MamaSad();
    // Lanterns, powers and fireworks (SoundsPowers.cpp).
    static Samples LanternTap();
    static Samples LanternFill();
    static Samples Vine();
    static Samples Fire();
    static Samples Sun();
    static Samples Water();
    static Samples Dragon1();
    static Samples Dragon2();
    static Samples FireworkBurst();
    static Samples FireworkShoot();

    struct Recipe {
        const char* name;
        Samples (*make)();
    };
    static const std::vector<Recipe>& Recipes();
};
