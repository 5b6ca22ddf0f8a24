#pragma once
// A sound held in memory as float samples: mono or stereo, interleaved, at
// its own sample rate (the game's sounds are generated at 44100 Hz). Clips
// are immutable and shared; backends convert them for the device once.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lp {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    /// The rate of the game's generated sounds and of the output device.
    static constexpr int kDefaultRate = 44100;

    /// Makes a clip from interleaved samples (channels 1 or 2, rate 8000 to
    /// 192000 Hz, a whole number of frames, every sample finite; values
    /// outside [-1, 1] are clipped when played). On bad input logs an error
    /// naming the clip and the problem and returns nullptr.
    static AudioClipPtr FromSamples(std::string name, std::vector<float> samples, int channels,
                                    int rate = kDefaultRate);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    /// Sample frames per second.
    int frequency() const { return rate_; }
    /// Sample frames (one sample per channel each).
    int64_t frames() const { return static_cast<int64_t>(samples_.size()) / channels_; }
    /// Duration in seconds.
    double length() const { return static_cast<double>(frames()) / rate_; }
    /// The interleaved samples.
    const std::vector<float>& samples() const { return samples_; }
    /// Unique for the life of the process (backends key their caches on it).
    uint64_t serial() const { return serial_; }

private:
    AudioClip(std::string name, std::vector<float> samples, int channels, int rate);

    std::string name_;
    std::vector<float> samples_;
    int channels_;
    int rate_;
    uint64_t serial_;
};

}  // namespace lp
