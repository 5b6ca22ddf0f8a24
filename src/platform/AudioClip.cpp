/*
 * Turns float samples into an immutable 16-bit clip. FromSamples checks channels, rate, whole
 * frames and finiteness in that order, then converts through ToPcm and builds the clip, which
 * takes the next process-wide serial. A failed check logs its reason and gives back a null
 * pointer.
 */
#include "platform/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/Log.h"

namespace lp {
namespace {
std::atomic<uint64_t> g_nextSerial{1};
}

AudioClip::AudioClip(std::string name, std::vector<int16_t> pcm, int channels, int rate)
    : name_(std::move(name)), pcm_(std::move(pcm)), channels_(channels), rate_(rate), serial_(g_nextSerial++) {}

int16_t AudioClip::ToPcm(float sample) {
    // Clamping before scaling keeps the result within int16_t: 1.5 gives 32767 and -1 gives
    // -32767, so -32768 never occurs.
    return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

AudioClipPtr AudioClip::FromSamples(std::string name, std::vector<float> samples, int channels, int rate) {
    auto fail = [&](const std::string& why) {
        Log::Error("audio clip \"" + name + "\": " + why);
        return AudioClipPtr();
    };
    if (channels != 1 && channels != 2)
        return fail("expected 1 or 2 channels, got " + std::to_string(channels));
    if (rate < 8000 || rate > 192000)
        return fail("sample rate must be between 8000 and 192000 Hz, got " + std::to_string(rate));
    // channels is 1 or 2 by now, so only stereo can fail; an empty vector passes and makes a clip
    // of zero frames.
    if (samples.size() % static_cast<size_t>(channels) != 0)
        return fail(std::to_string(samples.size()) + " samples is not a whole number of stereo frames");
    for (size_t i = 0; i < samples.size(); ++i)
        if (!std::isfinite(samples[i])) return fail("sample " + std::to_string(i) + " is not a finite number");
    std::vector<int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), ToPcm);
    // The floats go before the clip is made, so a long tune is never held twice for longer than this call.
    std::vector<float>().swap(samples);
    return AudioClipPtr(new AudioClip(std::move(name), std::move(pcm), channels, rate));
}

}  // namespace lp
