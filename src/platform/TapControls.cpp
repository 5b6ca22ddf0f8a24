#include "platform/TapControls.h"

#include <algorithm>
#include <memory>

#include "platform/AdService.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Screen.h"
#include "platform/TapTarget.h"
#include "platform/Time.h"
#include "platform/UIButton.h"
#include "platform/UiSystem.h"

namespace lp {
namespace {

struct Control {
    std::string name;
    Vector2 point;
};

bool OnScreen(Vector2 p) {
    return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(Screen::width()) &&
           p.y < static_cast<float>(Screen::height());
}

// The button that a press on `target` reaches: on it or its nearest ancestor.
UIButton* ButtonOf(GameObject* target) {
    for (GameObject* g = target; g; g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr)
        if (UIButton* b = g->GetComponent<UIButton>(); b && b->isActiveAndEnabled()) return b;
    return nullptr;
}

Vector2 CentreOf(const UiSystem::Element& e) {
    Rect r = e.layout.local;
    Vector2 c = e.layout.toCanvas.Apply({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
    return c * e.canvas->scaleFactor();
}

void Collect(std::vector<Control>& out) {
    // A full-screen ad takes every press: its close control is all there is.
    if (AdService::Get().IsShowingFullScreen()) {
        Rect r;
        if (AdService::Get().CloseControl(r)) out.push_back({"AdClose", {r.x + r.w * 0.5f, r.y + r.h * 0.5f}});
        return;
    }
    std::vector<UiSystem::Element> elements;
    UiSystem::CollectElements(elements);
    for (const auto& e : elements) {
        UIButton* b = e.object->GetComponent<UIButton>();
        if (!b || !b->isActiveAndEnabled() || !b->interactable || !e.raycastable) continue;
        const Vector2 p = CentreOf(e);
        if (!OnScreen(p)) continue;
        // Covered by a popup or another element: a press there would not reach it.
        if (ButtonOf(UiSystem::Raycast(p)) != b) continue;
        out.push_back({e.object->name, p});
    }
    Camera* cam = Camera::main();
    if (!cam) return;
    for (const auto& o : detail::AllObjects()) {
        if (o->isDestroyed() || !o->activeInHierarchy()) continue;
        TapTarget* t = o->GetComponent<TapTarget>();
        if (!t || !t->isActiveAndEnabled() || (t->interactable && !t->interactable())) continue;
        const Vector3 s = cam->WorldToScreenPoint(o->transform()->position() + t->offset);
        const Vector2 p{s.x, s.y};
        if (OnScreen(p)) out.push_back({o->name, p});
    }
}

struct PendingRelease {
    int64_t frame;
    Vector2 screen;
};

std::vector<PendingRelease>& Pending() {
    static std::vector<PendingRelease> pending;
    return pending;
}

// The frame service lives as long as the engine keeps it; a new engine run gets a new one.
std::weak_ptr<int>& ServiceToken() {
    static std::weak_ptr<int> token;
    return token;
}

void EnsureReleaseService() {
    if (!ServiceToken().expired()) return;
    Pending().clear();
    auto token = std::make_shared<int>(0);
    ServiceToken() = token;
    Engine::Get().AddFrameService("scripted-release", [token] {
        // Events queued now are applied at the start of the next frame.
        const int64_t next = Time::frameCount() + 1;
        auto& pending = Pending();
        for (auto it = pending.begin(); it != pending.end();) {
            if (it->frame <= next) {
                Input::QueueMouseButton(0, false, it->screen);
                it = pending.erase(it);
            } else {
                ++it;
            }
        }
    });
}

}  // namespace

bool TapControls::Find(const std::string& name, Vector2& screenPoint) {
    std::vector<Control> controls;
    Collect(controls);
    // UI comes first in the list and is drawn over the world, so the first
    // match is the one a player sees on top (UI buttons of one name cover each
    // other only in broken layouts; the first is as good as any then).
    for (const auto& c : controls)
        if (c.name == name) {
            screenPoint = c.point;
            return true;
        }
    return false;
}

std::vector<std::string> TapControls::Visible() {
    std::vector<Control> controls;
    Collect(controls);
    std::vector<std::string> names;
    names.reserve(controls.size());
    for (const auto& c : controls) names.push_back(c.name);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void TapControls::PressAndRelease(Vector2 screenPoint, int holdFrames) {
    EnsureReleaseService();
    Input::QueueMouseButton(0, true, screenPoint);
    Pending().push_back({Time::frameCount() + std::max(holdFrames, 1), screenPoint});
}

}  // namespace lp
