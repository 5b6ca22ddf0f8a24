#pragma once
// The game's icon: a lit lantern among three bubbles, drawn at any size (the
// window icon and the installed hicolor icons at 48 to 512 pixels).

#include <memory>

#include "platform/Render.h"

class AppIcon {
public:
    /// The icon as a size x size texture (drawn at twice the size and
    /// shrunk, for clean edges). Sizes below 16 count as 16.
    static std::shared_ptr<lp::Texture> Draw(int size);
};
