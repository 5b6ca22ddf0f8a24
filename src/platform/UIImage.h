#pragma once
// A sprite (or a solid colour when there is no sprite) stretched over its
// RectTransform. A Filled image shows only part of itself: fillAmount of its
// width (Horizontal), height (Vertical) or of a full turn (Radial360).

#include <memory>

#include "platform/Render.h"
#include "platform/UIGraphic.h"

namespace lp {

class UIImage : public UIGraphic {
public:
    enum class Type : uint8_t { Simple, Filled };
    enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };
    /// Values of fillOrigin: where the fill starts. Horizontal and Vertical:
    /// the edge the visible part grows from. Radial360: the direction of the
    /// first filled ray from the centre.
    static constexpr int kOriginLeft = 0, kOriginRight = 1;
    static constexpr int kOriginBottom = 0, kOriginTop = 1;
    static constexpr int kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3;

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// 0 or 1 for Horizontal and Vertical, 0..3 for Radial360 (the k
    /// constants above); other values count as 0.
    int fillOrigin = 0;
    /// Radial fills sweep clockwise from their origin unless this is false.
    bool fillClockwise = true;
    /// Keeps the sprite's aspect ratio, centred in the rectangle.
    bool preserveAspect = false;

    /// The visible fraction, 0..1.
    float fillAmount() const { return fillAmount_; }
    /// Sets the visible fraction; values outside 0..1 are clamped (NaN is 0).
    void SetFillAmount(float v) { fillAmount_ = v == v ? Mathf::Clamp01(v) : 0.0f; }

    std::string TypeName() const override { return "UIImage"; }

private:
    float fillAmount_ = 1;
};

}  // namespace lp
