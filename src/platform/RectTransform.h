#pragma once
// Layout of a UI element inside its parent element (or its canvas). Values are
// in canvas units with y up, like the canvas itself:
//   the anchors are points of the parent rectangle (0,0 its bottom left,
//   1,1 its top right); with both anchors equal the element has a fixed size
//   sizeDelta, otherwise it stretches between them and sizeDelta is added;
//   anchoredPosition is where the pivot sits relative to the anchor point
//   chosen by the pivot between the anchors;
//   the pivot (0..1 within the element) is the point it scales and rotates
//   about.
// The object's Transform adds localScale (x, y) and localEulerZ about the
// pivot for drawing and hit tests; its localPosition is not used. Objects
// without a RectTransform pass their parent's layout through unchanged.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/UiAffine.h"

namespace lp {

class Canvas;

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100, 100};

    /// Where one element sits: its map to canvas space and its rectangle in
    /// its own space (relative to its pivot).
    struct Layout {
        UiAffine toCanvas;
        Rect local;
    };

    /// Stretches to fill the parent (anchors 0..1, no offsets).
    void StretchToParent();
    /// Edges relative to the anchors: offsetMin is the bottom-left corner's
    /// offset from anchorMin, offsetMax the top-right's from anchorMax.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    /// Moves one edge pair and keeps the other (left/bottom, right/top).
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    /// The element's rectangle relative to its pivot (x, y is the bottom left).
    Rect rect() const;
    /// The element's rectangle in the parent rectangle's coordinates, origin
    /// at the parent rectangle's bottom-left corner; ignores scale and rotation.
    Rect rectInParent() const;
    /// The layout of this element given its parent's layout.
    Layout LayoutIn(const Layout& parent) const;
    /// This element's layout, walking up to its canvas (scale and rotation of
    /// every ancestor element included).
    Layout ComputeLayout() const;
    /// The four corners in canvas units (bottom left, top left, top right,
    /// bottom right), scale and rotation included.
    void GetCanvasCorners(Vector2 out[4]) const;
    /// The nearest canvas above (or on) this object, or nullptr.
    Canvas* canvas() const;

    std::string TypeName() const override { return "RectTransform"; }

    /// The parent rectangle this element is laid out in: the nearest ancestor
    /// RectTransform's own rectangle, or the canvas rectangle.
    static Layout ParentLayout(const GameObject* obj);
    /// The layout used for an object's own contents: its RectTransform's, or
    /// its parent's when it has none, or the canvas's for a canvas object.
    static Layout LayoutOf(const GameObject* obj);

private:
    Rect PlaceIn(Rect parent) const;
};

}  // namespace lp
