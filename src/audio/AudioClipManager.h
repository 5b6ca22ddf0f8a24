#pragma once
// The game's one sound facility: a long-lived component with two sources,
// one for sound effects and one for music, and one operation per game sound.
// Two process-wide switches gate it: with isSound off no effect plays (music
// goes on); with isMusic off Play does nothing (the settings panel pauses the
// music when it turns the switch off).
//
// The first manager made in a run becomes the instance and survives scene
// changes; a later one is never used. Main thread only.

#include <string_view>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"

class AudioClipManager : public lp::Component {
public:
    /// The sound-effect source.
    lp::AudioSource* audio = nullptr;
    /// The music source (looping); Create makes it the object's first source.
    lp::AudioSource* music = nullptr;

    lp::AudioClipPtr sfxButtonTap, sfxButtonRelease, sfxPopupApprear, sfxReadyGo, sfxThrow, sfxSwap;
    lp::AudioClipPtr sfxBadBoonLaugh, sfxBadBoonHit, sfxTallyStar, sfxVictory3, sfxFailed1;
    lp::AudioClipPtr sfxBounce, sfxBounceHit, sfxPop, sfxMetalPop, sfxSpikePop, sfxDeathHit;
    lp::AudioClipPtr sfxDeathActive, sfxSpikeHit, sfxBomb;
    /// [0] the tap on a lantern, [1] a lantern filling.
    std::vector<lp::AudioClipPtr> sfxLantern;
    /// [0] happy, [1] sad.
    std::vector<lp::AudioClipPtr> sfxMama;
    /// [0] a kit crying, [1] a kit set free.
    std::vector<lp::AudioClipPtr> sfxKits;
    /// [0] vine, [1] fire, [2] sun, [3] water, [4] and [5] the dragon.
    std::vector<lp::AudioClipPtr> sfxEffect;
    /// [0] a firework bursting, [1] one shooting up.
    std::vector<lp::AudioClipPtr> sfxFirework;

    /// The manager in use (nullptr until one is made).
    static inline AudioClipManager* instance = nullptr;
    /// The sound-effects switch; on at every start until the manager in use
    /// is made, which takes the stored switch.
    static inline bool isSound = true;
    /// The music switch; the same.
    static inline bool isMusic = true;
    /// Puts the class-wide values back to their start values (ClassWideState::ResetAll).
    static void ResetStatics();

    /// The manager in use. A run that starts straight in a level has had no
    /// scene to make one, so the first call then makes it with Create.
    static AudioClipManager* GetInstance();
    /// Makes a root object "AudioClipManager" carrying the music source, the
    /// effects source and a manager holding the game's synthesized effects.
    /// It becomes the instance (surviving scene changes) unless one exists.
    static AudioClipManager* Create();
    /// Makes every button click play TapButton (through the instance,
    /// making it when needed).
    static void UseForButtonPresses();
    /// Fills every clip field with the game's synthesized effects.
    void LoadGameClips();

    // ---- Sound effects: each plays once on `audio` at full volume, over
    // whatever else plays, and only while isSound is on ----
    void TapButton();
    void ReleaseButton();
    void PopupApprear();
    void ReadyGo();
    void Throw();
    void Swap();
    void BadBoonLaugh();
    void BadBoonHit();
    void Cry();
    void MamaHappy();
    void MamaSad();
    void LanternFill();
    void TallyStar();
    void Win();
    void Fail();
    void LanternTap();
    void Bounce();
    void BounceHit();
    void Pop();
    void MetaPop();
    void SpikePop();
    void DeathHit();
    void UnLockEnd();
    void Vine();
    void Fire();
    void Sun();
    void Water();
    void Dragon1();
    void Dragon2();
    void Burst();
    void Shoot();
    void DeathActive();
    void SpikeHit();
    void Explosion();

    /// Plays the effect cue of that name (the operation's own name, e.g.
    /// "Pop", "Bounce"). Returns false, playing nothing, for an unknown name.
    bool PlayCue(std::string_view name);

    // ---- Music ----
    /// Starts (or, after Pause, resumes) the music source's clip, only
    /// while isMusic is on. A clip that already plays carries on; a clip
    /// changed since it started starts afresh.
    void Play();
    /// Pauses the music source, whatever the switch.
    void Pause();
    /// Makes clip the music source's clip and starts it while isMusic is on;
    /// when that clip already plays it carries on undisturbed.
    void PlayMusic(const lp::AudioClipPtr& clip);
    /// Plays the game's tune of that name (Sounds::HOME_MUSIC or GAME_MUSIC)
    /// as PlayMusic would. A tune still being made starts from the first
    /// frame it is done; meanwhile a different tune playing before stops
    /// (and is let go of, so it can be freed).
    void PlayTune(const char* tune);
    /// The tune PlayTune waits for, or nullptr.
    const char* PendingTune() const { return pendingTune_; }

    std::string TypeName() const override { return "AudioClipManager"; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Adopt();
    void Effect(const lp::AudioClipPtr& clip, std::string_view cue);
    void Effect(const std::vector<lp::AudioClipPtr>& clips, size_t index, std::string_view cue);

    lp::AudioClipPtr started_;            // the music clip the last Play started
    const char* pendingTune_ = nullptr;  // the tune PlayTune waits for
};
