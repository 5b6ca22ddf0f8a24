#pragma once
// The game scene's backgrounds, drawn in code: a lantern night over a lake,
// twilight woods with fireflies, aurora over the peaks. Each is drawn the
// first time it is asked for and shared after that.

#include <memory>

#include "platform/Render.h"

class BackgroundArt {
public:
    /// World width of a background at scale 1: a little wider than the
    /// portrait view (10 units high), and as tall as it and a bit more.
    static constexpr float WORLD_WIDTH = 6.0f;
    /// How many backgrounds there are.
    static int Count();
    /// Background index (0 to Count() - 1; others wrap).
    static std::shared_ptr<lp::Sprite> Background(int index);
};
