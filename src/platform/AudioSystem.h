#pragma once
// The process-wide sound output: picks the backend for the run, hands out
// voice ids and keeps a log of every sound started (tests and headless runs
// read it to see what the game played).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/AudioBackend.h"

namespace lp {

/// One sound started through AudioSystem::Play.
struct AudioPlayRecord {
    std::string clip;   // the clip's name
    float volume;       // the voice's volume 0..1 (before the listener volume)
    bool loop;
    int64_t frame;      // Time::frameCount() when it started
};

class AudioSystem {
public:
    /// Chooses the backend: headless runs are silent (null backend); otherwise
    /// SDL_mixer on the default device, falling back to the null backend with
    /// one warning when no device opens. Applies the listener's volume and
    /// pause. Calling it again replaces the backend (voices end).
    static void Init(bool headless);
    /// Ends every voice, closes the device, clears the play log and resets
    /// the listener (volume 1, not paused). The null backend serves until the
    /// next Init.
    static void Shutdown();

    /// The backend in use (the null backend when Init has not run).
    static IAudioBackend& Backend();

    /// Starts clip as a new voice (volume clamped to 0..1) and records it in
    /// the play log. Returns the voice, or 0 after logging why it could not
    /// play. Keeps the per-frame "audio" engine service registered.
    static VoiceId Play(const AudioClipPtr& clip, float volume, bool loop);

    /// The most recent starts, oldest first (at least the last 2048).
    static const std::vector<AudioPlayRecord>& PlayLog();
    static void ClearPlayLog();
};

}  // namespace lp
