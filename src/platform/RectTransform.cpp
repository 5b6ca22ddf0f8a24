/*
 * Turns anchors, pivot and offsets into rectangles and maps to canvas space. ParentLayout and
 * LayoutOf call each other up the hierarchy until they reach an enabled root canvas or run out of
 * parents, which gives the screen rectangle. On the way back down LayoutIn adds one element's
 * placement, scale and rotation at a time. Nothing is cached, so each query repeats the walk and
 * sees the current field values.
 */
#include "platform/RectTransform.h"

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"

namespace lp {

namespace {

RectTransform::Layout ScreenLayout() {
    return {UiAffine{}, Rect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}};
}

}  // namespace

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

Vector2 RectTransform::offsetMin() const {
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::offsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

// The pivot decides how the size change is shared, so the opposite corner stays put. With
// sizeDelta.x 100, pivot.x 0.5 and position 0, offsetMin.x is -50; setting it to -30 gives delta
// 20, size 80 and position 10, and offsetMax.x is still 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 delta = v - offsetMin();
    sizeDelta -= delta;
    anchoredPosition += Vector2{delta.x * (1 - pivot.x), delta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 delta = v - offsetMax();
    sizeDelta += delta;
    anchoredPosition += Vector2{delta.x * pivot.x, delta.y * pivot.y};
}

Rect RectTransform::PlaceIn(Rect parent) const {
    float ax0 = parent.x + anchorMin.x * parent.w, ax1 = parent.x + anchorMax.x * parent.w;
    float ay0 = parent.y + anchorMin.y * parent.h, ay1 = parent.y + anchorMax.y * parent.h;
    // For a parent 200 wide at x = 0, anchors 0.25 and 0.75, sizeDelta.x 20, pivot.x 0.5 and no
    // offset, the anchors lie at 50 and 150, w is 120, the pivot lands at 100 and the left edge at
    // 40.
    float w = (ax1 - ax0) + sizeDelta.x, h = (ay1 - ay0) + sizeDelta.y;
    float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
    float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

RectTransform::Layout RectTransform::LayoutIn(const Layout& parent) const {
    Rect placed = PlaceIn(parent.local);
    Vector2 pivotPoint{placed.x + placed.w * pivot.x, placed.y + placed.h * pivot.y};
    const Transform* t = transform();
    Vector2 scale = t ? Vector2{t->localScale.x, t->localScale.y} : Vector2{1, 1};
    float rot = t ? t->localEulerZ : 0;
    Layout out;
    // The local rectangle has its origin at the pivot, so scale and rotation must act before the
    // move to pivotPoint; swapping the two would swing the element about the parent's origin.
    out.toCanvas = parent.toCanvas * UiAffine::Translate(pivotPoint) * UiAffine::RotateScale(rot, scale);
    out.local = {-placed.w * pivot.x, -placed.h * pivot.y, placed.w, placed.h};
    return out;
}

Rect RectTransform::rect() const {
    Rect placed = PlaceIn(ParentLayout(gameObject()).local);
    return {-placed.w * pivot.x, -placed.h * pivot.y, placed.w, placed.h};
}

Rect RectTransform::rectInParent() const {
    Rect parent = ParentLayout(gameObject()).local;
    Rect placed = PlaceIn(parent);
    // The parent's own origin is its pivot, so its corner is usually not (0, 0) and has to be
    // subtracted.
    placed.x -= parent.x;
    placed.y -= parent.y;
    return placed;
}

RectTransform::Layout RectTransform::ComputeLayout() const { return LayoutIn(ParentLayout(gameObject())); }

void RectTransform::GetCanvasCorners(Vector2 out[4]) const {
    Layout l = ComputeLayout();
    const Rect& r = l.local;
    out[0] = l.toCanvas.Apply({r.x, r.y});
    out[1] = l.toCanvas.Apply({r.x, r.y + r.h});
    out[2] = l.toCanvas.Apply({r.x + r.w, r.y + r.h});
    out[3] = l.toCanvas.Apply({r.x + r.w, r.y});
}

Canvas* RectTransform::canvas() const { return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr; }

RectTransform::Layout RectTransform::ParentLayout(const GameObject* obj) {
    if (!obj) return ScreenLayout();
    Transform* p = obj->transform()->parent();
    return p ? LayoutOf(p->gameObject()) : ScreenLayout();
}

RectTransform::Layout RectTransform::LayoutOf(const GameObject* obj) {
    if (!obj) return ScreenLayout();
    // A disabled or nested canvas falls through and is laid out like an ordinary element.
    if (Canvas* c = obj->GetComponent<Canvas>(); c && c->enabled() && c->isRootCanvas()) return c->RootLayout();
    if (RectTransform* rt = obj->GetComponent<RectTransform>()) return rt->LayoutIn(ParentLayout(obj));
    return ParentLayout(obj);
}

}  // namespace lp
