/*
 * Plays one main sound and overlapping one-shots for a scene object, tracking each by the voice id
 * that AudioSystem::Play returned. Whether a voice still sounds is asked of the backend, so ids of
 * ended voices may linger here until they are pruned, replaced or cleared. The paused_ flag covers
 * the whole source, and Play, PlayOneShot and isPlaying all consult it. Enabling may start the
 * main clip; disabling or destroying ends everything.
 */
#include "platform/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/AudioSystem.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace lp {

void AudioSource::setVolume(float v) {
    if (std::isnan(v)) {
        Log::Error("AudioSource on \"" + name() + "\": volume is not a number; it stays " + std::to_string(volume_));
        return;
    }
    volume_ = std::clamp(v, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::setMute(bool m) {
    mute_ = m;
    ApplyVolume();
}

// Volume 0.5 with scale 3 gives 1.5, held to 1. The unclamped scale is what OneShot stores, so
// lowering the volume to 0.2 later gives 0.6.
float AudioSource::Effective(float scale) const { return mute_ ? 0.0f : std::clamp(volume_ * scale, 0.0f, 1.0f); }

void AudioSource::ApplyVolume() {
    IAudioBackend& b = AudioSystem::Backend();
    if (main_) b.SetVolume(main_, Effective(1));
    for (const OneShot& o : oneShots_) b.SetVolume(o.voice, Effective(o.scale));
}

bool AudioSource::CanPlay(const char* what) const {
    if (gameObject() && gameObject()->activeInHierarchy() && enabled() && !gameObject()->isDestroyed()) return true;
    Log::Warning(std::string("AudioSource on \"") + name() + "\": " + what +
                 " needs an active, enabled source; nothing played");
    return false;
}

// Drops one-shots that have ended and keeps paused ones. It is const, with oneShots_ mutable, so
// that isPlaying can call it.
void AudioSource::Prune() const {
    IAudioBackend& b = AudioSystem::Backend();
    std::erase_if(oneShots_, [&](const OneShot& o) { return b.State(o.voice) == VoiceState::Stopped; });
}

void AudioSource::Play() {
    if (!clip || !CanPlay("Play")) return;
    IAudioBackend& b = AudioSystem::Backend();
    if (paused_) {
        // Must be worked out before UnPause, which takes the voice out of the Paused state. If the
        // clip was changed or had ended, the one-shots resume and the main clip starts afresh
        // below.
        const bool resumeMain = main_ && mainClip_ == clip && b.State(main_) == VoiceState::Paused;
        UnPause();
        if (resumeMain) return;
    }
    if (main_) b.Stop(main_);
    mainClip_ = clip;
    main_ = AudioSystem::Play(clip, Effective(1), loop);
}

void AudioSource::Pause() {
    IAudioBackend& b = AudioSystem::Backend();
    if (main_) b.Pause(main_);
    for (const OneShot& o : oneShots_) b.Pause(o.voice);
    paused_ = true;
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    IAudioBackend& b = AudioSystem::Backend();
    if (main_) b.Resume(main_);
    for (const OneShot& o : oneShots_) b.Resume(o.voice);
}

void AudioSource::Stop() {
    IAudioBackend& b = AudioSystem::Backend();
    if (main_) b.Stop(main_);
    for (const OneShot& o : oneShots_) b.Stop(o.voice);
    main_ = 0;
    mainClip_.reset();
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Error("AudioSource on \"" + name() + "\": PlayOneShot was given no clip");
        return;
    }
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(volumeScale >= 0)) {
        Log::Error("AudioSource on \"" + name() + "\": PlayOneShot volume scale must be 0 or more, got " +
                   std::to_string(volumeScale));
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    Prune();
    // An id of 0 means the sound did not start, and nothing is tracked.
    if (VoiceId v = AudioSystem::Play(oneShot, Effective(volumeScale), false)) {
        // A paused source holds its one-shots too, so a new one waits with them.
        if (paused_) AudioSystem::Backend().Pause(v);
        oneShots_.push_back({v, volumeScale});
    }
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    IAudioBackend& b = AudioSystem::Backend();
    if (main_ && b.State(main_) == VoiceState::Playing) return true;
    Prune();
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& o) { return b.State(o.voice) == VoiceState::Playing; });
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace lp
