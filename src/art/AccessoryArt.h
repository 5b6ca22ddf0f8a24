#pragma once
// What a bubble can carry in front of it: a kit, a badboon, a plus badge or a
// lantern filler.

#include <memory>

#include "platform/Render.h"

class AccessoryArt {
public:
    static std::shared_ptr<lp::Sprite> Kit();
    static std::shared_ptr<lp::Sprite> Badboon();
    static std::shared_ptr<lp::Sprite> Plus();
    static std::shared_ptr<lp::Sprite> LanternFiller();
};
