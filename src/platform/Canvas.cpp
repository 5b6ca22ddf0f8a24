/*
 * Keeps the list of enabled canvases and derives canvas units from the screen size. The scale
 * factor is worked out afresh on each call, and size and root layout follow from it, so a screen
 * resize needs no notification.
 */
#include "platform/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/UiSystem.h"

namespace lp {

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

const std::vector<Canvas*>& Canvas::Enabled() { return Registry(); }

Canvas::~Canvas() {
    auto& r = Registry();
    // Covers a canvas destroyed without OnDisable; erasing an absent pointer changes nothing.
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void Canvas::OnEnable() {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
    UiSystem::EnsureService();
}

void Canvas::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

float Canvas::scaleFactor() const {
    Vector2 ref = referenceResolution;
    // Written as a negated comparison so that NaN is rejected along with zero and negative values.
    if (!(ref.x > 0) || !(ref.y > 0)) {
        if (!reportedBadResolution_) {
            reportedBadResolution_ = true;
            Log::Error("canvas '" + name() + "': reference resolution " + std::to_string(ref.x) + "x" +
                       std::to_string(ref.y) + " must be positive; using 540x960");
        }
        ref = {540, 960};
    }
    float match = Mathf::Clamp01(matchWidthOrHeight);
    float logW = std::log2(static_cast<float>(Screen::width()) / ref.x);
    float logH = std::log2(static_cast<float>(Screen::height()) / ref.y);
    // A 1080x960 screen with reference 540x960 has logs 1 and 0; match 0.5 gives 2^0.5, about
    // 1.41.
    return std::exp2(Mathf::LerpUnclamped(logW, logH, match));
}

Vector2 Canvas::size() const {
    float s = scaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

RectTransform::Layout Canvas::RootLayout() const {
    Vector2 sz = size();
    return {UiAffine{}, Rect{0, 0, sz.x, sz.y}};
}

bool Canvas::isRootCanvas() const {
    if (!gameObject()) return true;
    // Starts at the parent, so the canvas never finds itself, and a disabled canvas above does not
    // count.
    for (Transform* p = gameObject()->transform()->parent(); p; p = p->parent())
        if (Canvas* c = p->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

}  // namespace lp
