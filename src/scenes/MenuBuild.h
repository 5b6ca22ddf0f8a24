#pragma once
// Builders of the game scene's menus: pictures, labels, pill buttons and the
// card every menu sits on (hidden, opening and closing like every popup).
// Sizes are canvas units of the 540 x 960 portrait layout, positions from the
// parent's centre.

#include <functional>
#include <memory>
#include <string>

#include "platform/Math.h"
#include "platform/Render.h"

namespace lp {
class GameObject;
class RectTransform;
class Transform;
class UIButton;
class UIImage;
class UIText;
}  // namespace lp

namespace menubuild {

lp::RectTransform* Rect(lp::Transform* parent, const std::string& name, lp::Vector2 pos, lp::Vector2 size);
/// A picture; catches presses only when catches is set.
lp::UIImage* Image(lp::Transform* parent, const std::string& name, lp::Vector2 pos, lp::Vector2 size,
                   std::shared_ptr<lp::Sprite> sprite, bool catches = false);
lp::UIText* Text(lp::Transform* parent, const std::string& name, lp::Vector2 pos, lp::Vector2 size,
                 const std::string& text, float fontSize, lp::Color color);
/// A pill button of a MenuArt tint (0 green, 1 orange, 2 blue) with a label.
lp::UIButton* Button(lp::Transform* parent, const std::string& name, lp::Vector2 pos, lp::Vector2 size, int tint,
                     const std::string& label, std::function<void()> action);
/// A menu card with a ribbon and a title, hidden, with the popup states.
lp::GameObject* Card(lp::Transform* parent, const std::string& name, lp::Vector2 size, bool win,
                     const std::string& title);

}  // namespace menubuild
