/*
 * Plays the game's sound effects and music through one adopted manager. An effect operation hands
 * its clip and its own name to Effect, which checks isSound and plays the clip once on the effects
 * source. Music goes through PlayTune, PlayMusic and Play; a tune that isn't ready waits in
 * pendingTune_ while Update polls for it. Create adds the sources, loads the clips and then calls
 * Adopt, which sets instance and takes the stored switches.
 */
#include "audio/AudioClipManager.h"

#include <string>

#include "art/Sounds.h"
#include "audio/GameAudioSetting.h"
#include "platform/AudioSystem.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/StateDump.h"
#include "platform/UIButton.h"

using lp::AudioClipPtr;

// Once OnDestroy has cleared instance, the next call makes a new manager, so callers should ask
// again rather than keep the pointer.
AudioClipManager* AudioClipManager::GetInstance() {
    if (!instance) Create();
    return instance;
}

AudioClipManager* AudioClipManager::Create() {
    lp::GameObject* g = lp::GameObject::Create("AudioClipManager");
    // The game scene puts its music on the object's first source and then
    // starts `music`, so the music source comes first.
    lp::AudioSource* musicSource = g->AddComponent<lp::AudioSource>();
    musicSource->loop = true;
    musicSource->playOnAwake = false;
    lp::AudioSource* effects = g->AddComponent<lp::AudioSource>();
    effects->playOnAwake = false;
    AudioClipManager* m = g->AddComponent<AudioClipManager>();
    m->music = musicSource;
    m->audio = effects;
    m->LoadGameClips();
    // Inside a scene build Awake waits for the build's end; the instance is
    // needed at once.
    m->Adopt();
    // This is the new manager even when Adopt kept an older instance; GetInstance gives the one in
    // use.
    return m;
}

void AudioClipManager::UseForButtonPresses() {
    // The manager is looked up at each press instead of being captured, so the binding outlives a
    // destroyed manager.
    lp::UIButton::SetPressSound([] { GetInstance()->TapButton(); });
}

void AudioClipManager::LoadGameClips() {
    auto one = [](const char* name) { return Sounds::Effect(name); };
    // Loads a numbered family: many("sfxLantern", 2) fetches sfxLantern0 and sfxLantern1. The
    // place in the list is the slot the operations below ask for, so a count must exceed the
    // highest slot used: Dragon2 takes slot 5, so sfxEffect needs 6.
    auto many = [](const char* stem, int count) {
        std::vector<AudioClipPtr> clips;
        for (int i = 0; i < count; ++i) clips.push_back(Sounds::Effect(stem + std::to_string(i)));
        return clips;
    };
    sfxButtonTap = one("sfxButtonTap");
    sfxButtonRelease = one("sfxButtonRelease");
    sfxPopupApprear = one("sfxPopupApprear");
    sfxReadyGo = one("sfxReadyGo");
    sfxThrow = one("sfxThrow");
    sfxSwap = one("sfxSwap");
    sfxBadBoonLaugh = one("sfxBadBoonLaugh");
    sfxBadBoonHit = one("sfxBadBoonHit");
    sfxTallyStar = one("sfxTallyStar");
    sfxVictory3 = one("sfxVictory3");
    sfxFailed1 = one("sfxFailed1");
    sfxBounce = one("sfxBounce");
    sfxBounceHit = one("sfxBounceHit");
    sfxPop = one("sfxPop");
    sfxMetalPop = one("sfxMetalPop");
    sfxSpikePop = one("sfxSpikePop");
    sfxDeathHit = one("sfxDeathHit");
    sfxDeathActive = one("sfxDeathActive");
    sfxSpikeHit = one("sfxSpikeHit");
    sfxBomb = one("sfxBomb");
    sfxLantern = many("sfxLantern", 2);
    sfxMama = many("sfxMama", 2);
    sfxKits = many("sfxKits", 2);
    sfxEffect = many("sfxEffect", 6);
    sfxFirework = many("sfxFirework", 2);
}

void AudioClipManager::Awake() { Adopt(); }

// Reached from both Create and Awake. The first call does the work; later ones, from the same
// manager or another, return at the test while an instance stands.
void AudioClipManager::Adopt() {
    if (instance) return;
    instance = this;
    lp::GameObject::DontDestroyOnLoad(gameObject());
    // Whichever way the run began (home screen, --level, --scene), the stored
    // switches hold from the manager's first sound on.
    GameAudioSetting::ApplyStoredSwitches();
    // The callback captures nothing and reads only static state, so it holds no pointer to this
    // manager.
    lp::StateDump::Register("audio", [](lp::JsonWriter& w) {
        w.BeginObject();
        w.Key("sound").Bool(isSound).Key("music").Bool(isMusic);
        // Sound effects started so far (music is a looping clip, and headless runs make none).
        int64_t effects = 0;
        for (const lp::AudioPlayRecord& r : lp::AudioSystem::PlayLog()) effects += r.loop ? 0 : 1;
        w.Key("effects").Int(effects);
        w.EndObject();
        return true;
    });
}

void AudioClipManager::OnDestroy() {
    // Another manager being destroyed must not clear instance or remove the "audio" entry that
    // belongs to the one in use.
    if (instance != this) return;
    instance = nullptr;
    lp::StateDump::Unregister("audio");
}

void AudioClipManager::Effect(const AudioClipPtr& clip, std::string_view cue) {
    // The switch is tested first, so with sound off a missing clip isn't logged either.
    if (!isSound) return;
    // The cue serves only the log: Pop without its clip gives "AudioClipManager: Pop has no clip;
    // nothing played". When both are missing, the source is the one named.
    if (!audio || !clip) {
        lp::Log::Error("AudioClipManager: " + std::string(cue) + " has no " + (audio ? "clip" : "effects source") +
                       "; nothing played");
        return;
    }
    audio->PlayOneShot(clip, 1.0f);
}

void AudioClipManager::Effect(const std::vector<AudioClipPtr>& clips, size_t index, std::string_view cue) {
    // A slot past the end becomes a null clip, so a short or empty list takes the same path as a
    // missing clip instead of reading out of range.
    Effect(index < clips.size() ? clips[index] : nullptr, cue);
}

void AudioClipManager::TapButton() { Effect(sfxButtonTap, "TapButton"); }
void AudioClipManager::ReleaseButton() { Effect(sfxButtonRelease, "ReleaseButton"); }
void AudioClipManager::PopupApprear() { Effect(sfxPopupApprear, "PopupApprear"); }
void AudioClipManager::ReadyGo() { Effect(sfxReadyGo, "ReadyGo"); }
void AudioClipManager::Throw() { Effect(sfxThrow, "Throw"); }
void AudioClipManager::Swap() { Effect(sfxSwap, "Swap"); }
void AudioClipManager::BadBoonLaugh() { Effect(sfxBadBoonLaugh, "BadBoonLaugh"); }
void AudioClipManager::BadBoonHit() { Effect(sfxBadBoonHit, "BadBoonHit"); }
void AudioClipManager::Cry() { Effect(sfxKits, 0, "Cry"); }
void AudioClipManager::MamaHappy() { Effect(sfxMama, 0, "MamaHappy"); }
void AudioClipManager::MamaSad() { Effect(sfxMama, 1, "MamaSad"); }
void AudioClipManager::LanternFill() { Effect(sfxLantern, 1, "LanternFill"); }
void AudioClipManager::TallyStar() { Effect(sfxTallyStar, "TallyStar"); }
void AudioClipManager::Win() { Effect(sfxVictory3, "Win"); }
void AudioClipManager::Fail() { Effect(sfxFailed1, "Fail"); }
void AudioClipManager::LanternTap() { Effect(sfxLantern, 0, "LanternTap"); }
void AudioClipManager::Bounce() { Effect(sfxBounce, "Bounce"); }
void AudioClipManager::BounceHit() { Effect(sfxBounceHit, "BounceHit"); }
void AudioClipManager::Pop() { Effect(sfxPop, "Pop"); }
void AudioClipManager::MetaPop() { Effect(sfxMetalPop, "MetaPop"); }
void AudioClipManager::SpikePop() { Effect(sfxSpikePop, "SpikePop"); }
void AudioClipManager::DeathHit() { Effect(sfxDeathHit, "DeathHit"); }
void AudioClipManager::UnLockEnd() { Effect(sfxKits, 1, "UnLockEnd"); }
void AudioClipManager::Vine() { Effect(sfxEffect, 0, "Vine"); }
void AudioClipManager::Fire() { Effect(sfxEffect, 1, "Fire"); }
void AudioClipManager::Sun() { Effect(sfxEffect, 2, "Sun"); }
void AudioClipManager::Water() { Effect(sfxEffect, 3, "Water"); }
void AudioClipManager::Dragon1() { Effect(sfxEffect, 4, "Dragon1"); }
void AudioClipManager::Dragon2() { Effect(sfxEffect, 5, "Dragon2"); }
void AudioClipManager::Burst() { Effect(sfxFirework, 0, "Burst"); }
void AudioClipManager::Shoot() { Effect(sfxFirework, 1, "Shoot"); }
void AudioClipManager::DeathActive() { Effect(sfxDeathActive, "DeathActive"); }
void AudioClipManager::SpikeHit() { Effect(sfxSpikeHit, "SpikeHit"); }
void AudioClipManager::Explosion() { Effect(sfxBomb, "Explosion"); }

void AudioClipManager::Play() {
    if (!isMusic || !music) return;
    // The settings panel calls Play each time it is shown; a tune already
    // playing carries on rather than starting over.
    if (music->isPlaying() && music->clip == started_) return;
    music->Play();
    // Remembering the clip lets the test above tell a changed clip from the one sounding: with A
    // playing and B just assigned, started_ is still A, so the source is started again for B.
    started_ = music->clip;
}

// Leaves started_ and pendingTune_ as they are. A tune that becomes ready afterwards still goes
// through PlayMusic, so only isMusic keeps it silent; SetMusicEnable therefore clears the switch
// before pausing.
void AudioClipManager::Pause() {
    if (music) music->Pause();
}

void AudioClipManager::PlayMusic(const AudioClipPtr& clip) {
    if (!music) return;
    // Drops any tune still awaited, or Update would later replace this clip with it. Update also
    // relies on this to end its wait.
    pendingTune_ = nullptr;
    // Assigned even with music off, so that a later Play finds it.
    music->clip = clip;
    Play();
}

void AudioClipManager::PlayTune(const char* tune) {
    if (!music) return;
    // Compares text, not pointers, and tune must not be null. An unknown name returns with the
    // current music and any awaited tune untouched.
    if (std::string_view(tune) != Sounds::HOME_MUSIC && std::string_view(tune) != Sounds::GAME_MUSIC) {
        lp::Log::Error(std::string("AudioClipManager: there is no tune named \"") + tune + "\"; nothing played");
        return;
    }
    if (AudioClipPtr clip = Sounds::MusicIfReady(tune)) {
        PlayMusic(clip);
        return;
    }
    // Only the pointer is kept, so the text must stay valid until the tune starts or another
    // request replaces it.
    pendingTune_ = tune;
    // A clip already bearing this name is left alone. Otherwise both the source's hold and
    // started_ are dropped, since either would keep the old clip alive.
    if (music->clip && music->clip->name() != tune) {
        music->Stop();
        music->clip = nullptr;
        started_ = nullptr;
    }
    // Update puts itself to sleep when nothing is awaited, so the poll has to be woken here.
    WakeUpdates();
}

void AudioClipManager::Update() {
    if (!pendingTune_) {
        SleepUpdates();
        return;
    }
    // Asks again on each update until the clip exists. PlayMusic then clears pendingTune_, and the
    // following update goes to sleep.
    if (AudioClipPtr clip = Sounds::MusicIfReady(pendingTune_)) PlayMusic(clip);
}

bool AudioClipManager::PlayCue(std::string_view name) {
    using Cue = void (AudioClipManager::*)();
    // Built once, on the first call. Names must match exactly, case and spelling included, so
    // "PopupApprear" has to be asked for as written here.
    static const std::pair<std::string_view, Cue> cues[] = {
        {"TapButton", &AudioClipManager::TapButton},
        {"ReleaseButton", &AudioClipManager::ReleaseButton},
        {"PopupApprear", &AudioClipManager::PopupApprear},
        {"ReadyGo", &AudioClipManager::ReadyGo},
        {"Throw", &AudioClipManager::Throw},
        {"Swap", &AudioClipManager::Swap},
        {"BadBoonLaugh", &AudioClipManager::BadBoonLaugh},
        {"BadBoonHit", &AudioClipManager::BadBoonHit},
        {"Cry", &AudioClipManager::Cry},
        {"MamaHappy", &AudioClipManager::MamaHappy},
        {"MamaSad", &AudioClipManager::MamaSad},
        {"LanternFill", &AudioClipManager::LanternFill},
        {"TallyStar", &AudioClipManager::TallyStar},
        {"Win", &AudioClipManager::Win},
        {"Fail", &AudioClipManager::Fail},
        {"LanternTap", &AudioClipManager::LanternTap},
        {"Bounce", &AudioClipManager::Bounce},
        {"BounceHit", &AudioClipManager::BounceHit},
        {"Pop", &AudioClipManager::Pop},
        {"MetaPop", &AudioClipManager::MetaPop},
        {"SpikePop", &AudioClipManager::SpikePop},
        {"DeathHit", &AudioClipManager::DeathHit},
        {"UnLockEnd", &AudioClipManager::UnLockEnd},
        {"Vine", &AudioClipManager::Vine},
        {"Fire", &AudioClipManager::Fire},
        {"Sun", &AudioClipManager::Sun},
        {"Water", &AudioClipManager::Water},
        {"Burst", &AudioClipManager::Burst},
        {"Shoot", &AudioClipManager::Shoot},
        {"DeathActive", &AudioClipManager::DeathActive},
        {"SpikeHit", &AudioClipManager::SpikeHit},
        {"Explosion", &AudioClipManager::Explosion},
    };
    for (const auto& [cueName, cue] : cues)
        if (cueName == name) {
            (this->*cue)();
            // True means the name was found, not that a sound was heard: with isSound off or the
            // clip missing it is still true.
            return true;
        }
    return false;
}

// Touches the switches only; instance is cleared by OnDestroy.
void AudioClipManager::ResetStatics() {
    isSound = true;
    isMusic = true;
}
