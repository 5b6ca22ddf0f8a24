/*
 * Builds the backend for the requested mode and supplies the default wait for backends that do not
 * override it.
 */
#include "platform/VideoFactory.h"

#include <chrono>
#include <thread>

#include "platform/sdl/SdlVideo.h"

namespace lp {

// A plain sleep notices no events, so the result is always false; zero or negative seconds return
// at once.
bool IVideoBackend::WaitForEvent(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    return false;
}

std::unique_ptr<IVideoBackend> CreateVideoBackend(VideoMode mode, int width, int height, std::string& error) {
    switch (mode) {
        case VideoMode::Null:
            return std::make_unique<NullVideoBackend>();
        case VideoMode::Offscreen:
            return CreateSdlOffscreenVideo(width, height, error);
        case VideoMode::Window:
            return CreateSdlWindowVideo(width, height, error);
    }
    error = "unknown video mode";
    return nullptr;
}

}  // namespace lp
