#pragma once
// Entry points to the SDL video backends for code outside sdl/ (which must
// not see SDL's headers).

#include <memory>
#include <string>

#include "platform/VideoBackend.h"

namespace lp {

/// The game window of width x height logical pixels (SdlWindowBackend).
/// Returns nullptr and sets error when there is no display.
std::unique_ptr<IVideoBackend> CreateSdlWindowVideo(int width, int height, std::string& error);
/// Software rendering into memory (SdlOffscreenBackend); needs no display.
std::unique_ptr<IVideoBackend> CreateSdlOffscreenVideo(int width, int height, std::string& error);

}  // namespace lp
