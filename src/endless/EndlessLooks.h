#pragma once
// The endless kinds' looks, in the style of the puzzle bubbles: nine colours
// each with its own colour-blind symbol, iron, thunder, plasma, the chameleon
// shot, the bomb, changing bubbles (a dashed ring) and squirrels (an acorn).

#include <memory>

#include "platform/GameObject.h"
#include "platform/Render.h"

namespace EndlessLooks {
/// The base colour of endless colour 1 to 9.
lp::Color BaseColour(int colour);
/// The sprite of an endless kind; nullptr for a code with no look.
std::shared_ptr<lp::Sprite> Sprite(int kind);
/// The template of an endless kind (empty for a code with no look).
lp::Template TemplateFor(int kind);
}  // namespace EndlessLooks
