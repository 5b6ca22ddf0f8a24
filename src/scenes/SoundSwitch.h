#pragma once
// One switch of a sound panel: a button showing its on or its off picture,
// flipping at once with its own tap sound.

#include <memory>
#include <string>

#include "platform/Math.h"
#include "platform/Render.h"

namespace lp {
class Transform;
}
class CustomToggle;

/// A switch on a new child of parent, anchored at anchor, at pos from it.
CustomToggle* BuildSoundSwitch(const std::string& name, lp::Transform* parent, lp::Vector2 anchor, lp::Vector2 pos,
                               lp::Vector2 size, std::shared_ptr<lp::Sprite> (*picture)(bool on));
