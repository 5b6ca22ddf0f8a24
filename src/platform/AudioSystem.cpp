/*
 * Owns the one audio backend and starts voices on it. Init picks SDL output, or the null backend
 * when headless or without a device; Backend makes a null one on demand, so callers get one before
 * Init and after Shutdown too. A new backend takes over the listener's volume and pause. Play
 * hands out the ids, keeps the backend advancing once a frame and logs what started.
 */
#include "platform/AudioSystem.h"

#include <algorithm>
#include <memory>

#include "platform/AudioListener.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/NullAudioBackend.h"
#include "platform/Time.h"
#include "platform/sdl/SdlAudioBackend.h"

namespace lp {
namespace {

constexpr size_t kLogKeep = 2048;

struct State {
    std::unique_ptr<IAudioBackend> backend;
    std::vector<AudioPlayRecord> log;
    VoiceId nextVoice = 1;  // never reset, so ids stay unique across backends
};

State& S() {
    static State s;
    return s;
}

void ApplyListener(IAudioBackend& b) {
    b.SetMasterVolume(AudioListener::volume());
    b.SetPausedAll(AudioListener::pause());
}

}  // namespace

void AudioSystem::Init(bool headless) {
    State& s = S();
    if (s.backend) s.backend->StopAll();
    s.backend.reset();
    if (!headless) {
        std::string error;
        s.backend = OpenSdlAudioBackend(error);
        if (!s.backend) Log::Warning("audio: no sound device (" + error + "); the game runs silent");
    }
    if (!s.backend) s.backend = std::make_unique<NullAudioBackend>();
    ApplyListener(*s.backend);
}

void AudioSystem::Shutdown() {
    State& s = S();
    if (s.backend) s.backend->StopAll();
    s.backend.reset();
    s.log.clear();
    AudioListener::Reset();
}

IAudioBackend& AudioSystem::Backend() {
    State& s = S();
    if (!s.backend) {
        s.backend = std::make_unique<NullAudioBackend>();
        ApplyListener(*s.backend);
    }
    return *s.backend;
}

VoiceId AudioSystem::Play(const AudioClipPtr& clip, float volume, bool loop) {
    if (!clip) {
        Log::Error("audio: cannot play a missing clip");
        return 0;
    }
    State& s = S();
    IAudioBackend& b = Backend();
    volume = std::clamp(volume, 0.0f, 1.0f);
    // Engine::Shutdown forgets services, so (re-)register on every start;
    // adding under the same name replaces the previous entry.
    Engine::Get().AddFrameService("audio", [] { AudioSystem::Backend().Advance(Time::unscaledDeltaTime()); });
    // The id is used up even if the backend then refuses the clip, so a failed start leaves a gap
    // in the numbering.
    const VoiceId id = s.nextVoice++;
    std::string error;
    if (!b.Play(id, clip, volume, loop, error)) {
        Log::Error("audio: cannot play \"" + clip->name() + "\": " + error);
        return 0;
    }
    // At 4096 entries the oldest 2048 go and the new one makes 2049. Trimming in blocks spares
    // most calls from shifting the whole vector.
    if (s.log.size() >= 2 * kLogKeep) s.log.erase(s.log.begin(), s.log.begin() + kLogKeep);
    s.log.push_back({clip->name(), volume, loop, Time::frameCount()});
    return id;
}

const std::vector<AudioPlayRecord>& AudioSystem::PlayLog() { return S().log; }

void AudioSystem::ClearPlayLog() { S().log.clear(); }

}  // namespace lp
