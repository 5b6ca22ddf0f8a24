/*
 * Fits a fixed-size picture into an output area, maps pointer positions back onto it, filters
 * duplicate pointer events and sizes the window. Fit chooses the scale and offsets that
 * WindowToScreen later undoes, so both must be given the same drawable size.
 */
#include "platform/sdl/Letterbox.h"

#include <algorithm>

namespace lp {

Letterbox Letterbox::Fit(int drawableW, int drawableH, int logicalW, int logicalH) {
    Letterbox b;
    b.logicalWidth = std::max(1, logicalW);
    b.logicalHeight = std::max(1, logicalH);
    const float dw = static_cast<float>(std::max(1, drawableW)), dh = static_cast<float>(std::max(1, drawableH));
    // The tighter side sets the scale: 540 x 960 in 1920 x 1080 takes min(3.56, 1.125) = 1.125,
    // leaving x = 656.25 and y = 0.
    b.scale = std::min(dw / static_cast<float>(b.logicalWidth), dh / static_cast<float>(b.logicalHeight));
    b.x = (dw - static_cast<float>(b.logicalWidth) * b.scale) * 0.5f;
    b.y = (dh - static_cast<float>(b.logicalHeight) * b.scale) * 0.5f;
    return b;
}

Vector2 Letterbox::WindowToScreen(Vector2 window, int windowW, int windowH, int drawableW, int drawableH) const {
    // Window units become drawable pixels first, since the offsets and scale are in those; a
    // window size of zero counts as density 1.
    const float density_x = windowW > 0 ? static_cast<float>(drawableW) / static_cast<float>(windowW) : 1.0f;
    const float density_y = windowH > 0 ? static_cast<float>(drawableH) / static_cast<float>(windowH) : 1.0f;
    float lx = (window.x * density_x - x) / scale;
    float ly = (window.y * density_y - y) / scale;
    // Presses in the letterbox land on the nearest edge of the picture.
    lx = Mathf::Clamp(lx, 0.0f, static_cast<float>(logicalWidth));
    ly = Mathf::Clamp(ly, 0.0f, static_cast<float>(logicalHeight));
    return {lx, static_cast<float>(logicalHeight) - ly};
}

bool IsRealPointerEvent(PointerEventKind kind, int64_t deviceId) {
    switch (kind) {
        case PointerEventKind::MouseButton:
        case PointerEventKind::MouseMotion:
            // Compared as 32 bits, so an id widened as -1 matches as well as 0xFFFFFFFF.
            return static_cast<uint32_t>(deviceId) != kTouchMouseId;
        case PointerEventKind::Finger:
            return deviceId != kMouseTouchId;
    }
    return true;
}

WindowPlan PlanWindow(int requestW, int requestH, int usableW, int usableH) {
    WindowPlan p;
    const int w = std::max(1, requestW), h = std::max(1, requestH);
    // A landscape request leaves the default logical size.
    if (w <= h) p.logicalW = w, p.logicalH = h;
    p.windowW = w;
    p.windowH = h;
    // Window managers add a title bar and borders to the client area.
    constexpr int kDecorationW = 16, kDecorationH = 48;
    // An unknown 0 x 0 area makes the room negative, which skips the shrinking.
    const int roomW = usableW - kDecorationW, roomH = usableH - kDecorationH;
    if (roomW > 0 && roomH > 0 && (w > roomW || h > roomH)) {
        // A 540 x 960 request on 1366 x 768 has room for 1350 x 720, so s = 0.75 and the window is
        // 405 x 720.
        const double s = std::min(static_cast<double>(roomW) / w, static_cast<double>(roomH) / h);
        p.windowW = std::max(1, static_cast<int>(w * s));
        p.windowH = std::max(1, static_cast<int>(h * s));
    }
    return p;
}

}  // namespace lp
