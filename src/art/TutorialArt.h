#pragma once
// The tutorial's looks, drawn in code: the pointing arrow, the box behind a
// help text, the picture panel, and the frames and marks of the pictures
// that explain a new kind of bubble.

#include <memory>

#include "platform/Render.h"

class TutorialArt {
public:
    /// A fat glowing arrow pointing up (its tip at the top edge).
    static std::shared_ptr<lp::Sprite> Arrow();
    /// The rounded box a help text sits on.
    static std::shared_ptr<lp::Sprite> HelpBox();
    /// The picture panel: a warm card with a golden rim.
    static std::shared_ptr<lp::Sprite> Panel();
    /// The frame a picture is drawn in: a little night sky with a floor.
    static std::shared_ptr<lp::Sprite> PictureFrame();
    /// The "becomes" mark between the two halves of a picture.
    static std::shared_ptr<lp::Sprite> Becomes();
    /// A burst of sparks, the mark of a pop.
    static std::shared_ptr<lp::Sprite> Burst();
    /// A red cross, the mark of a move to avoid.
    static std::shared_ptr<lp::Sprite> Cross();
};
