#pragma once
// Builds the frame's draw list from the live scene: world-space renderers
// seen by the main camera, sorted, then the UI canvases on top.

#include "platform/Render.h"

namespace lp {

struct RenderSystem {
    /// Fills list (cleared first) for a screen of Screen::width() x height().
    static void Build(DrawList& list);
};

}  // namespace lp
