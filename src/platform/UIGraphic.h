#pragma once
// Base of the UI elements that draw something (images, texts). A graphic
// lays itself out with its object's RectTransform and draws under the
// nearest canvas above it.

#include "platform/Component.h"
#include "platform/Math.h"

namespace lp {

class UIGraphic : public Component {
public:
    Color color = Color::White();
    /// When true the graphic catches pointer events, so buttons below it
    /// (in draw order) do not get them.
    bool raycastTarget = true;
    std::string TypeName() const override { return "UIGraphic"; }
};

}  // namespace lp
