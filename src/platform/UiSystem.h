#pragma once
// The UI layer: screen-space canvases drawn over the world, and the pointer
// events that reach their buttons.
//
// Draw order: canvases by sortingOrder (ties in the order they were
// enabled), each canvas's tree depth first, parents before children,
// siblings in order; screen faders last. Pointer events go the other way:
// the last-drawn raycast target under the pointer takes the event, and the
// button on it or on its nearest ancestor (if any) gets the press.

#include <vector>

#include "platform/Math.h"
#include "platform/RectTransform.h"
#include "platform/Render.h"

namespace lp {

class Canvas;
class GameObject;
class UIGraphic;
class UIButton;

struct UiSystem {
    /// Appends the draw commands of every active canvas and fader (after the
    /// world), in screen pixels of Screen::width() x height(), y down.
    static void AppendDrawCommands(DrawList& list);
    /// Routes this frame's pointer input (mouse button 0, else the first
    /// touch) to buttons; runs as the "ui" frame service.
    static void ProcessInput();
    /// Registers ProcessInput as the "ui" frame service unless it is
    /// registered already (canvases call this when they are enabled).
    static void EnsureService();

    /// True when the pointer was over a raycast target during this frame's
    /// input step (false before the step ran, or with no canvas).
    static bool IsPointerOverUI();
    /// The object of the top-most raycast target at a screen point (pixels,
    /// origin bottom left, y up), or nullptr.
    static GameObject* Raycast(Vector2 screenPoint);

    /// One drawable or hit-testable UI element, in draw order.
    struct Element {
        GameObject* object = nullptr;
        Canvas* canvas = nullptr;
        RectTransform::Layout layout;
        bool raycastable = false;  // under an enabled raycaster, and a raycast target
        bool tintDisabled = false;  // on a non-interactable button's object
        Color disabledTint = Color::White();
    };
    /// Every active element of every root canvas, in draw order.
    static void CollectElements(std::vector<Element>& out);
};

}  // namespace lp
