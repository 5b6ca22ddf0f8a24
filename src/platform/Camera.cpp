/*
 * Picks the camera to draw with and converts between screen pixels, viewport fractions and world
 * units for a view that ignores the camera's rotation. The screen conversions go through the
 * viewport ones, so centring and scaling live in one pair of inverse functions.
 */
#include "platform/Camera.h"

#include "platform/GameObject.h"
#include "platform/Screen.h"

namespace lp {

Camera* Camera::main() {
    Camera* first = nullptr;
    for (auto& o : detail::AllObjects()) {
        if (!o->activeInHierarchy() || o->isDestroyed()) continue;
        Camera* c = o->GetComponent<Camera>();
        if (!c || !c->enabled()) continue;
        if (o->tag == "MainCamera") return c;
        // Kept only as a fallback, since a tagged camera later in the list still wins.
        if (!first) first = c;
    }
    return first;
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    Vector3 p = transform()->position();
    // With view height 10 and camera y 2, viewport y 0.75 gives 2 + 0.25 * 10 = 4.5.
    return {p.x + (v.x - 0.5f) * viewWidth(), p.y + (v.y - 0.5f) * viewHeight(), p.z + v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    return ViewportToWorldPoint(
        {s.x / static_cast<float>(Screen::width()), s.y / static_cast<float>(Screen::height()), s.z});
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
    Vector3 p = transform()->position();
    return {(w.x - p.x) / viewWidth() + 0.5f, (w.y - p.y) / viewHeight() + 0.5f, w.z - p.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
    Vector3 v = WorldToViewportPoint(w);
    return {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height()), v.z};
}

}  // namespace lp
