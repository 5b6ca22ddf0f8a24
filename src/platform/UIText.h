#pragma once
// A line (or lines) of text placed in its RectTransform by alignment.

#include <string>

#include "platform/Render.h"
#include "platform/UIGraphic.h"

namespace lp {

class UIText : public UIGraphic {
public:
    std::string text;
    /// Line height in canvas units.
    float fontSize = 32;
    /// Which point of the rectangle the text is anchored to.
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    /// Outline colour around the glyphs; fully transparent draws none.
    Color outline = Color::Clear();
    std::string TypeName() const override { return "UIText"; }
};

}  // namespace lp
