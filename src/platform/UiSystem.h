#pragma once
// The UI layer: screen-space canvases drawn over the world, and the pointer
// events that reach their buttons.

#include "platform/Render.h"

namespace lp {

struct UiSystem {
    /// Appends the draw commands of every active canvas (after the world).
    static void AppendDrawCommands(DrawList& list);
    /// Routes this frame's pointer input to buttons; runs as a frame service.
    static void ProcessInput();
};

}  // namespace lp
