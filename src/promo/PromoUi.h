#pragma once
// The few pieces every promotion surface is built from: a full-screen panel
// that takes the pointer, a titled card, buttons, pictures and labels.

#include <functional>
#include <memory>
#include <string>

#include "platform/Math.h"
#include "platform/Render.h"

namespace lp {
class GameObject;
class Transform;
class UIButton;
class UIImage;
class UIText;
}  // namespace lp

namespace promoui {

/// A hidden full-screen object under parent: a dim backdrop that catches
/// every press, so nothing below it reacts while the surface is open.
lp::GameObject* Overlay(lp::Transform* parent, const std::string& name, float dim = 0.72f);
/// A card of the given size centred at pos, with a title along its top.
lp::UIImage* Card(lp::Transform* parent, const std::string& name, lp::Vector2 pos, lp::Vector2 size,
                  const std::string& title);
/// A picture at pos (anchored at the parent's centre) that lets presses through.
lp::UIImage* Picture(lp::Transform* parent, const std::string& name, lp::Vector2 pos, lp::Vector2 size,
                     std::shared_ptr<lp::Sprite> sprite);
/// A pill button with a label, tint 0 green, 1 orange, 2 blue.
lp::UIButton* Button(lp::Transform* parent, const std::string& name, lp::Vector2 pos, lp::Vector2 size, int tint,
                     const std::string& label, std::function<void()> action);
/// The round close button at pos.
lp::UIButton* CloseButton(lp::Transform* parent, const std::string& name, lp::Vector2 pos,
                          std::function<void()> action);
/// A label centred at pos.
lp::UIText* Text(lp::Transform* parent, const std::string& name, lp::Vector2 pos, lp::Vector2 size,
                 const std::string& text, float fontSize, lp::Color color,
                 lp::TextAnchor align = lp::TextAnchor::MiddleCenter);

/// text cut to limit characters (UTF-8 code points) followed by "...", or
/// unchanged when shorter than limit.
std::string Cut(const std::string& text, size_t limit);
/// text broken into lines of at most width characters at spaces (a word
/// longer than a line stays whole).
std::string Wrap(const std::string& text, size_t width);

}  // namespace promoui
