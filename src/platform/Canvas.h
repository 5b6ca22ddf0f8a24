#pragma once
// A screen-space overlay: the root of a tree of UI elements drawn over the
// world. Canvas space has its origin at the screen's bottom-left corner, y up,
// and is measured in canvas units: the screen is scaled from a reference
// resolution by blending the width and height ratios (match 0 = fit the
// width, 1 = fit the height), on a logarithmic scale.
//
// Canvases draw in sortingOrder (ties by creation order). A canvas below
// another canvas draws as part of its ancestor's tree.

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/RectTransform.h"

namespace lp {

class Canvas : public Component {
public:
    int sortingOrder = 0;
    /// Canvas units the layout was made for; both must be positive.
    Vector2 referenceResolution{540, 960};
    /// 0 matches the width, 1 the height; clamped to 0..1 when used.
    float matchWidthOrHeight = 0.5f;

    /// Screen pixels per canvas unit for the current screen size.
    float scaleFactor() const;
    /// The canvas size in canvas units (the screen divided by scaleFactor).
    Vector2 size() const;
    /// Canvas units to screen pixels (origin bottom left, y up) and back.
    Vector2 CanvasToScreen(Vector2 p) const { return p * scaleFactor(); }
    Vector2 ScreenToCanvas(Vector2 p) const { return p / scaleFactor(); }
    /// The canvas rectangle as the layout of its children.
    RectTransform::Layout RootLayout() const;
    /// True when no other canvas sits above this one.
    bool isRootCanvas() const;

    /// Every enabled canvas on an active object, in the order they were enabled.
    static const std::vector<Canvas*>& Enabled();

    std::string TypeName() const override { return "Canvas"; }
    ~Canvas() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    mutable bool reportedBadResolution_ = false;
};

}  // namespace lp
