#pragma once
// Sound through SDL_mixer. Kept free of SDL headers so the core can choose it.

#include <memory>
#include <string>

#include "platform/AudioBackend.h"

namespace lp {

/// Opens the default sound device (the mixer runs at 44100 Hz mono; SDL_AUDIODRIVER picks the
/// driver) and returns its backend, or nullptr with error set when no device
/// opens. Closing the backend closes the device.
std::unique_ptr<IAudioBackend> OpenSdlAudioBackend(std::string& error);

}  // namespace lp
