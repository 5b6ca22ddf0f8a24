/*
 * Keeps the global volume and pause in static fields and passes each change on to the current
 * audio backend.
 */
#include "platform/AudioListener.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/AudioSystem.h"
#include "platform/Log.h"

namespace lp {

void AudioListener::setVolume(float v) {
    // Tested first because std::clamp lets NaN through.
    if (std::isnan(v)) {
        Log::Error("AudioListener.volume: not a number; the volume stays " + std::to_string(volume_));
        return;
    }
    volume_ = std::clamp(v, 0.0f, 1.0f);
    AudioSystem::Backend().SetMasterVolume(volume_);
}

void AudioListener::setPause(bool paused) {
    paused_ = paused;
    AudioSystem::Backend().SetPausedAll(paused);
}

// Leaves the backend alone: AudioSystem::Shutdown has already dropped it, and asking for it would
// create a new one.
void AudioListener::Reset() {
    volume_ = 1;
    paused_ = false;
}

}  // namespace lp
