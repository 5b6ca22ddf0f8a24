// Pointer routing of the UI layer: presses, clicks and what is under the pointer.
#include <vector>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ScreenFader.h"
#include "platform/Time.h"
#include "platform/UIButton.h"
#include "platform/UiSystem.h"

namespace lp {

namespace {

struct PointerState {
    Ref<UIButton> pressed;
    bool byTouch = false;
    int fingerId = 0;
    bool overUI = false;
    int64_t overFrame = -1;
    // A frame in which the pointer did nothing the UI reacts to: whether it
    // is over the UI is worked out only if asked, at quietPos.
    int64_t quietFrame = -1;
    Vector2 quietPos{};
    bool inService = false;
};

// Reused: steady frames allocate nothing.
std::vector<UiSystem::Element>& Elements() {
    static std::vector<UiSystem::Element> elements;
    return elements;
}

PointerState& State() {
    static PointerState s;
    return s;
}

// Undoes the canvas scale and then the layout map, so a rotated element is tested in its own
// upright rectangle. At scale 2, pixel (200, 100) is canvas point (100, 50). The point has y up
// already, so nothing is flipped.
bool Contains(const UiSystem::Element& e, Vector2 screenPoint) {
    Vector2 p = screenPoint / e.canvas->scaleFactor();
    UiAffine inv;
    // An element collapsed to no area has no inverse and cannot be hit.
    if (!e.layout.toCanvas.Inverse(inv)) return false;
    Vector2 local = inv.Apply(p);
    Rect r = e.layout.local;
    // Negative sizes describe the same area mirrored.
    if (r.w < 0) { r.x += r.w; r.w = -r.w; }
    // For example, y 10 with h -4 becomes y 6 with h 4.
    if (r.h < 0) { r.y += r.h; r.h = -r.h; }
    return r.Contains(local);
}

GameObject* TopTarget(const std::vector<UiSystem::Element>& elements, Vector2 screenPoint) {
    if (ScreenFader::BlocksPointer()) return nullptr;
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (it->raycastable && Contains(*it, screenPoint)) return it->object;
    return nullptr;
}

// The button that takes the event for a target: on it or its nearest ancestor.
UIButton* ButtonFor(GameObject* target) {
    for (GameObject* g = target; g; g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr) {
        // A disabled button is passed over and the search goes on upwards. A non-interactable one
        // is still returned, so it absorbs the press instead of an ancestor.
        if (UIButton* b = g->GetComponent<UIButton>(); b && b->isActiveAndEnabled()) return b;
        // The root canvas's own object has been checked by now; its ancestors are not searched.
        if (g->GetComponent<Canvas>() && g->GetComponent<Canvas>()->isRootCanvas()) break;
    }
    return nullptr;
}

bool OverAnyTarget(const std::vector<UiSystem::Element>& elements, Vector2 screenPoint) {
    for (const auto& e : elements)
        if (e.raycastable && Contains(e, screenPoint)) return true;
    return false;
}

}  // namespace

void UiSystem::EnsureService() {
    // Re-registering replaces the entry in place; never do that while it runs.
    if (!State().inService) Engine::Get().AddFrameService("ui", &UiSystem::ProcessInput);
}

bool UiSystem::IsPointerOverUI() {
    PointerState& s = State();
    if (s.overFrame != Time::frameCount() && s.quietFrame == Time::frameCount()) {
        std::vector<Element>& elements = Elements();
        CollectElements(elements);
        s.overUI = !ScreenFader::BlocksPointer() && OverAnyTarget(elements, s.quietPos);
        s.overFrame = s.quietFrame;
    }
    return s.overFrame == Time::frameCount() && s.overUI;
}

GameObject* UiSystem::Raycast(Vector2 screenPoint) {
    std::vector<Element> elements;
    CollectElements(elements);
    return TopTarget(elements, screenPoint);
}

void UiSystem::ProcessInput() {
    PointerState& s = State();
    struct InService {
        bool& flag;
        explicit InService(bool& f) : flag(f) { flag = true; }
        ~InService() { flag = false; }
    } guard(s.inService);

    // One pointer: mouse button 0, or else the first touch.
    bool down = false, up = false, cancel = false;
    Vector2 pos = Input::mousePosition();
    const bool mouseBusy = Input::GetMouseButtonDown(0) || Input::GetMouseButton(0) || Input::GetMouseButtonUp(0);
    if (s.pressed.alive() && s.byTouch) {
        const Touch* t = nullptr;
        for (const Touch& tt : Input::touches())
            if (tt.fingerId == s.fingerId) t = &tt;
        if (!t) {
            cancel = true;
        } else {
            pos = t->position;
            up = t->phase == TouchPhase::Ended;
            cancel = t->phase == TouchPhase::Canceled;
        }
    } else if (mouseBusy || Input::touchCount() == 0) {
        down = Input::GetMouseButtonDown(0);
        up = Input::GetMouseButtonUp(0);
    } else {
        const Touch& t = Input::GetTouch(0);
        pos = t.position;
        down = t.phase == TouchPhase::Began;
        if (down) s.fingerId = t.fingerId;
    }

    UIButton* pressed = s.pressed.get();
    if (pressed && !pressed->isActiveAndEnabled()) {
        s.pressed = {};
        pressed = nullptr;
    }
    // Most frames the pointer neither presses, releases nor holds a button:
    // nothing here needs the elements under it then.
    if (!down && !cancel && !up && !pressed) {
        s.quietFrame = Time::frameCount();
        s.quietPos = pos;
        return;
    }
    std::vector<Element>& elements = Elements();
    CollectElements(elements);
    GameObject* target = TopTarget(elements, pos);
    s.overUI = !ScreenFader::BlocksPointer() && OverAnyTarget(elements, pos);
    s.overFrame = Time::frameCount();
    if (down) {
        if (pressed) pressed->PointerCancel();
        s.pressed = {};
        UIButton* b = ButtonFor(target);
        if (b && b->interactable) {
            b->PointerDown();
            s.pressed = b;
            s.byTouch = !Input::GetMouseButtonDown(0);
        }
    } else if (pressed && cancel) {
        pressed->PointerCancel();
        s.pressed = {};
    } else if (pressed && up) {
        bool same = ButtonFor(target) == pressed;
        pressed->PointerCancel();
        s.pressed = {};
        if (same && pressed->interactable) pressed->Click();
    } else if (pressed) {
        pressed->PointerHover(ButtonFor(target) == pressed);
    }
}

}  // namespace lp
