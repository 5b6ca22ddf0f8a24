#pragma once
// Chooses the video backend for a run.

#include <memory>
#include <string>

#include "platform/VideoBackend.h"

namespace lp {

enum class VideoMode { Null, Offscreen, Window };

/// Makes a backend: Null draws nothing; Offscreen draws into memory with the
/// software renderer (headless screenshots); Window opens the game window.
/// Returns nullptr and sets error when it cannot.
std::unique_ptr<IVideoBackend> CreateVideoBackend(VideoMode mode, int width, int height, std::string& error);

}  // namespace lp
