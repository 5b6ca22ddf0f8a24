#pragma once
// The looks of the promotion surfaces, drawn in code: panels of any size,
// the close button, the stand-in shown while a picture loads (or when it
// never comes), the tile behind a promoted app and the small rating star.
// Each look is drawn once per size and shared.

#include <memory>

#include "platform/Render.h"

class PromoArt {
public:
    /// A rounded panel of w x h canvas units with a warm border.
    static std::shared_ptr<lp::Sprite> Panel(int w, int h);
    /// A round close button with an X.
    static std::shared_ptr<lp::Sprite> Close();
    /// A soft grey picture frame with an hourglass: the picture is not there (yet).
    static std::shared_ptr<lp::Sprite> Placeholder();
    /// A light tile behind one entry of a list, w x h canvas units.
    static std::shared_ptr<lp::Sprite> Tile(int w, int h);
    /// A small gold rating star.
    static std::shared_ptr<lp::Sprite> SmallStar();
};
