#pragma once
// Fitting the game's logical screen into a window of any size and pixel
// density, and mapping pointer positions back. Pure arithmetic, no SDL, so
// tests can check it without a display.

#include <cstdint>

#include "platform/Math.h"

namespace lp {

/// Where the logical screen lands in the drawable: output pixel = offset +
/// logical pixel * scale. The rest of the drawable is the letterbox.
struct Letterbox {
    float x = 0, y = 0;   ///< offset in drawable pixels
    float scale = 1;      ///< drawable pixels per logical pixel
    int logicalWidth = 1, logicalHeight = 1;

    /// Fits logicalW x logicalH into drawableW x drawableH, centred, keeping the aspect.
    static Letterbox Fit(int drawableW, int drawableH, int logicalW, int logicalH);

    /// A point in window coordinates (SDL's mouse units, origin top left) to
    /// logical screen pixels with the origin at the bottom left, as Input
    /// expects. windowW/H and drawableW/H differ on high-density displays.
    Vector2 WindowToScreen(Vector2 window, int windowW, int windowH, int drawableW, int drawableH) const;
};

/// The window to open and the logical screen the game lays out for.
struct WindowPlan {
    int windowW = 540, windowH = 960;
    int logicalW = 540, logicalH = 960;
};

/// Plans the window for a requested size (--window, 540 x 960 by default) on
/// a display whose usable area (without task bars) is usableW x usableH, or
/// 0 x 0 when unknown. The game is portrait: a portrait request is its
/// logical size, a landscape one gets 540 x 960 letterboxed inside it. The
/// window keeps the request's shape and shrinks, when needed, to fit the
/// usable area with room for a title bar.
WindowPlan PlanWindow(int requestW, int requestH, int usableW, int usableH);

/// The kinds of pointer events the window receives.
enum class PointerEventKind : uint8_t { MouseButton, MouseMotion, Finger };

/// SDL's device ids for synthetic events: mouse events made from touches
/// carry kTouchMouseId as their mouse id; touch events made from the mouse
/// carry kMouseTouchId as their touch id.
inline constexpr uint32_t kTouchMouseId = 0xFFFFFFFFu;
inline constexpr int64_t kMouseTouchId = -1;

/// Whether an event is a real one worth passing on: mouse events that SDL
/// synthesised from a touch, and touches synthesised from the mouse, are
/// dropped so one touch arrives as one touch. deviceId is the mouse id for
/// mouse events and the touch id for finger events.
bool IsRealPointerEvent(PointerEventKind kind, int64_t deviceId);

}  // namespace lp
