#pragma once
// Small builders shared by the game scene's overlays: a screen canvas, a
// positioned rectangle and the outlined label every overlay uses.

#include <string>

#include "platform/Math.h"
#include "platform/Render.h"

namespace lp {
class Canvas;
class RectTransform;
class Transform;
class UIText;
}  // namespace lp

namespace uibuild {

/// A new screen-space canvas object laid out for a 540x960 portrait screen,
/// drawn at sortingOrder among the other canvases.
lp::Canvas* ScreenCanvas(const std::string& name, int sortingOrder);

/// A new child object of parent with a RectTransform anchored at one point
/// (anchorMin == anchorMax == anchor), at pos from it, of the given size.
lp::RectTransform* Rect(lp::Transform* parent, const std::string& name, lp::Vector2 anchor, lp::Vector2 pos,
                        lp::Vector2 size);

/// A bold, outlined label on a new rectangle; it lets clicks through.
lp::UIText* Label(lp::Transform* parent, const std::string& name, lp::Vector2 anchor, lp::Vector2 pos, lp::Vector2 size,
                  const std::string& text, float fontSize, lp::Color color,
                  lp::TextAnchor align = lp::TextAnchor::MiddleCenter);

}  // namespace uibuild
