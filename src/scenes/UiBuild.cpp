/*
 * Creates named game objects, adds the UI component each one needs and returns that component for
 * the caller to adjust. ScreenCanvas creates its object without a parent, while Label gets its
 * object from Rect, so a change to how Rect places things moves the labels too.
 */
#include "scenes/UiBuild.h"

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/UIText.h"

using namespace lp;

namespace uibuild {

Canvas* ScreenCanvas(const std::string& name, int sortingOrder) {
    GameObject* canvasObj = GameObject::Create(name);
    auto* canvas = canvasObj->AddComponent<Canvas>();
    canvas->referenceResolution = {540, 960};
    canvas->matchWidthOrHeight = 0.5f;
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

RectTransform* Rect(Transform* parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject* g = GameObject::Create(name, parent);
    auto* rt = g->AddComponent<RectTransform>();
    // With both anchors on one point the rectangle does not stretch with its parent, so sizeDelta
    // is its full size.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

UIText* Label(Transform* parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
              const std::string& text, float fontSize, Color color, TextAnchor align) {
    auto* t = Rect(parent, name, anchor, pos, size)->gameObject()->AddComponent<UIText>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = align;
    t->bold = true;
    t->outline = Color(0, 0, 0, 0.55f);
    t->raycastTarget = false;
    return t;
}

}  // namespace uibuild
