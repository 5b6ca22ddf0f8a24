/*
 * Passes each creation call straight to its backend class, so the result and any error text reach
 * the caller just as the backend gave them.
 */
#include "platform/sdl/SdlVideo.h"

#include "platform/sdl/SdlOffscreenBackend.h"
#include "platform/sdl/SdlWindowBackend.h"

namespace lp {

std::unique_ptr<IVideoBackend> CreateSdlWindowVideo(int width, int height, std::string& error) {
    return SdlWindowBackend::Create(width, height, error);
}

std::unique_ptr<IVideoBackend> CreateSdlOffscreenVideo(int width, int height, std::string& error) {
    return SdlOffscreenBackend::Create(width, height, error);
}

}  // namespace lp
