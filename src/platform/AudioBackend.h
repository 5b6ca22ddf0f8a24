#pragma once
// The sound output behind AudioSource: the null backend of headless runs and
// tests, or SDL_mixer. Every sound that plays is a voice, named by an id the
// caller picks (AudioSystem hands out ids that are never reused), so a stale
// id can never reach a sound that started later on the same channel.
// All calls come from the main thread.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/AudioClip.h"

namespace lp {

/// Names one playing sound; 0 means none.
using VoiceId = uint64_t;

enum class VoiceState { Stopped, Playing, Paused };

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    /// Short name for logs and tests ("null", "sdl").
    virtual const char* Name() const = 0;
    /// Starts clip from its beginning as voice at volume 0..1, looping forever
    /// when loop is set. Returns false with error set when it cannot play.
    virtual bool Play(VoiceId voice, const AudioClipPtr& clip, float volume, bool loop, std::string& error) = 0;
    /// Changes a voice's volume (0..1) while it plays; unknown voices are ignored.
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    /// Holds a voice where it is; Resume continues it. Unknown voices are ignored.
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    /// Ends a voice now. Harmless for voices that already ended.
    virtual void Stop(VoiceId voice) = 0;
    virtual void StopAll() = 0;
    /// Playing, paused (by Pause; a global pause does not count) or stopped
    /// (ended, stopped or never started).
    virtual VoiceState State(VoiceId voice) = 0;
    /// Voices not yet stopped.
    virtual int ActiveVoices() = 0;
    /// Scales every voice (0..1).
    virtual void SetMasterVolume(float volume) = 0;
    virtual float MasterVolume() const = 0;
    /// Holds or releases every voice at once, keeping each voice's own pause.
    virtual void SetPausedAll(bool paused) = 0;
    /// Called once a frame with the frame's unscaled seconds.
    virtual void Advance(double seconds) = 0;
};

}  // namespace lp
