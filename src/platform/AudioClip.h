#pragma once
// A sound held in memory as 16-bit samples: mono or stereo, interleaved, at
// its own sample rate (the game's sounds are made at 44100 Hz mono, the
// format the mixer runs in, so a clip plays straight from its own samples).
// Clips are immutable and shared.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lp {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    /// The rate of the game's generated sounds and of the mixer.
    static constexpr int kDefaultRate = 44100;

    /// Makes a clip from interleaved float samples (channels 1 or 2, rate
    /// 8000 to 192000 Hz, a whole number of frames, every sample finite;
    /// values outside [-1, 1] are clipped). The floats are turned into 16-bit
    /// samples (ToPcm) and not kept. On bad input logs an error naming the
    /// clip and the problem and returns nullptr.
    static AudioClipPtr FromSamples(std::string name, std::vector<float> samples, int channels,
                                    int rate = kDefaultRate);
    /// The 16-bit sample for a float one: clipped to [-1, 1], scaled by 32767
    /// and rounded.
    static int16_t ToPcm(float sample);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    /// Sample frames per second.
    int frequency() const { return rate_; }
    /// Sample frames (one sample per channel each).
    int64_t frames() const { return static_cast<int64_t>(pcm_.size()) / channels_; }
    /// Duration in seconds.
    double length() const { return static_cast<double>(frames()) / rate_; }
    /// The interleaved 16-bit samples.
    const std::vector<int16_t>& pcm() const { return pcm_; }
    /// Sample i as a float in [-1, 1] (pcm / 32767).
    float sample(size_t i) const { return static_cast<float>(pcm_[i]) / 32767.0f; }
    /// Unique for the life of the process (backends key their caches on it).
    uint64_t serial() const { return serial_; }

private:
    AudioClip(std::string name, std::vector<int16_t> pcm, int channels, int rate);

    std::string name_;
    std::vector<int16_t> pcm_;
    int channels_;
    int rate_;
    uint64_t serial_;
};

}  // namespace lp
