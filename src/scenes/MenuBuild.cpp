/*
 * Assembles menu widgets in layers: Rect fixes the anchor to the parent's centre, Image and Text
 * build on that anchor, and Button and Card combine them. Children are placed relative to their
 * picture, so they move and hide with it. The returned pointers let callers wire up or show the
 * result.
 */
#include "scenes/MenuBuild.h"

#include "art/MenuArt.h"
#include "platform/AnimClips.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "scenes/UiBuild.h"

using namespace lp;

namespace menubuild {

namespace {
const Vector2 kMid{0.5f, 0.5f};
}

RectTransform* Rect(Transform* parent, const std::string& name, Vector2 pos, Vector2 size) {
    return uibuild::Rect(parent, name, kMid, pos, size);
}

UIImage* Image(Transform* parent, const std::string& name, Vector2 pos, Vector2 size, std::shared_ptr<Sprite> sprite,
               bool catches) {
    auto* img = Rect(parent, name, pos, size)->gameObject()->AddComponent<UIImage>();
    img->sprite = std::move(sprite);
    img->raycastTarget = catches;
    return img;
}

UIText* Text(Transform* parent, const std::string& name, Vector2 pos, Vector2 size, const std::string& text,
             float fontSize, Color color) {
    return uibuild::Label(parent, name, kMid, pos, size, text, fontSize, color);
}

UIButton* Button(Transform* parent, const std::string& name, Vector2 pos, Vector2 size, int tint,
                 const std::string& label, std::function<void()> action) {
    UIImage* img = Image(parent, name, pos, size, MenuArt::Button(tint), true);
    // The font follows the button height: 100 units high gives size 42.
    Text(img->transform(), "Label", {0, 3}, size, label, size.y * 0.42f, Color::White());
    auto* b = img->gameObject()->AddComponent<UIButton>();
    b->onClick = std::move(action);
    return b;
}

GameObject* Card(Transform* parent, const std::string& name, Vector2 size, bool win, const std::string& title) {
    // The card catches presses, so they don't fall through to what lies behind it.
    UIImage* card = Image(parent, name, {0, 0}, size, MenuArt::Card(), true);
    AnimClips::AddPopupStates(*card->gameObject()->AddComponent<Animator>());
    // Offsets count from the card's centre: at height 600 the ribbon sits at 274 and the title at
    // 286, near the top edge.
    Image(card->transform(), "Ribbon", {0, size.y / 2 - 26}, {408, 124}, MenuArt::Ribbon(win));
    Text(card->transform(), "Title", {0, size.y / 2 - 14}, {330, 60}, title, 38, Color::Hex(0xfff6dc));
    // Callers must activate the card before it can be seen.
    card->gameObject()->SetActive(false);
    return card->gameObject();
}

}  // namespace menubuild
