/*
 * Watches the pointer while the pause panel is up and tells the scene, once per press, when it is
 * outside the panel. Update tracks a press from its beginning to its release, using PointerHeld
 * for input and Outside for the hit test.
 */
#include "scenes/PanelPause.h"

#include "platform/Input.h"
#include "platform/UiSystem.h"
#include "scenes/GameSceneController.h"

bool PanelPause::PointerHeld(lp::Vector2& at, bool& began) {
    // The first touch, else the primary mouse button.
    if (lp::Input::touchCount() > 0) {
        const lp::Touch& t = lp::Input::GetTouch(0);
        at = t.position;
        began = t.phase == lp::TouchPhase::Began;
        return t.phase != lp::TouchPhase::Ended && t.phase != lp::TouchPhase::Canceled;
    }
    at = lp::Input::mousePosition();
    began = lp::Input::GetMouseButtonDown(0);
    return lp::Input::GetMouseButton(0);
}

bool PanelPause::Outside(lp::Vector2 screenPoint) const {
    // What a press there would land on: the panel (or something on it), or anything else.
    for (lp::GameObject* g = lp::UiSystem::Raycast(screenPoint); g;
         g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr)
        if (g == panel) return false;
    // Reached too when the ray hits nothing at all.
    return true;
}

void PanelPause::Update() {
    lp::Vector2 at;
    bool began = false;
    const bool held = PointerHeld(at, began);
    if (!held) {
        tracking_ = used_ = false;
        return;
    }
    const bool shown = panel && panel->activeInHierarchy();
    if (began) {
        // A press begun before the panel was shown is never tracked, so holding it can't close the
        // panel.
        tracking_ = shown;
        used_ = false;
    }
    // Checked every held frame, so a press that starts on the panel and slides off counts too.
    if (!tracking_ || used_ || !shown || !scene || !Outside(at)) return;
    used_ = true;
    scene->ClosePauseIfClickOutside();
}
