#pragma once
// The silent backend: no device, but voices keep the state a real mixer
// would have. Time passes through Advance (engine frames), so a one-shot ends
// once its clip's length has elapsed and a looping voice never ends.

#include <unordered_map>
#include <vector>

#include "platform/AudioBackend.h"

namespace lp {

class NullAudioBackend : public IAudioBackend {
public:
    const char* Name() const override { return "null"; }
    bool Play(VoiceId voice, const AudioClipPtr& clip, float volume, bool loop, std::string& error) override;
    void SetVolume(VoiceId voice, float volume) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override { voices_.erase(voice); }
    void StopAll() override { voices_.clear(); }
    VoiceState State(VoiceId voice) override;
    int ActiveVoices() override { return static_cast<int>(voices_.size()); }
    void SetMasterVolume(float volume) override { master_ = volume; }
    float MasterVolume() const override { return master_; }
    void SetPausedAll(bool paused) override { allPaused_ = paused; }
    void Advance(double seconds) override;

    /// The voices not yet stopped, in no particular order.
    std::vector<VoiceId> VoiceIds() const;
    /// Seconds into its clip a voice has played (0 for unknown voices).
    double Position(VoiceId voice) const;
    /// A voice's own volume (before the master volume), or -1 for unknown voices.
    float Volume(VoiceId voice) const;

private:
    struct Voice {
        AudioClipPtr clip;
        float volume;
        bool loop;
        bool paused = false;
        double position = 0;
    };
    std::unordered_map<VoiceId, Voice> voices_;
    float master_ = 1;
    bool allPaused_ = false;
};

}  // namespace lp
