/*
 * Simulates playback without producing sound: Play records a voice in voices_, and Advance moves
 * its position by the seconds given. A voice that reaches its end is erased, so having no entry is
 * what State reports as Stopped.
 */
#include "platform/NullAudioBackend.h"

#include <cmath>

namespace lp {

bool NullAudioBackend::Play(VoiceId voice, const AudioClipPtr& clip, float volume, bool loop, std::string& error) {
    if (!clip) {
        error = "no clip";
        return false;
    }
    // An empty clip is over as soon as it starts (and has nothing to loop).
    if (clip->frames() == 0) return true;
    // Playing under an id already in use replaces that voice.
    voices_[voice] = Voice{clip, volume, loop};
    return true;
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void NullAudioBackend::Pause(VoiceId voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = true;
}

void NullAudioBackend::Resume(VoiceId voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = false;
}

VoiceState NullAudioBackend::State(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return VoiceState::Stopped;
    return it->second.paused ? VoiceState::Paused : VoiceState::Playing;
}

void NullAudioBackend::Advance(double seconds) {
    // Written as !(seconds > 0) so that NaN is turned away along with zero and negative steps.
    if (allPaused_ || !(seconds > 0)) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (!v.paused) {
            v.position += seconds;
            const double length = v.clip->length();
            if (!v.loop && v.position >= length) {
                // erase returns the next voice, so the loop must skip its own ++it.
                it = voices_.erase(it);
                continue;
            }
            // fmod copes with steps longer than the clip: position 7 in a 2-second loop becomes 1.
            if (v.loop) v.position = std::fmod(v.position, length);
        }
        ++it;
    }
}

std::vector<VoiceId> NullAudioBackend::VoiceIds() const {
    std::vector<VoiceId> ids;
    for (const auto& [id, v] : voices_) ids.push_back(id);
    return ids;
}

double NullAudioBackend::Position(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0 : it->second.position;
}

float NullAudioBackend::Volume(VoiceId voice) const {
    auto it = voices_.find(voice);
    // -1 marks an unknown or finished voice, since 0 is a real volume.
    return it == voices_.end() ? -1 : it->second.volume;
}

}  // namespace lp
