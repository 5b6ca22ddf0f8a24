#pragma once
// The obstacle and bonus bubbles: metal, spike, ice, death, cloud, lantern
// drain, gift, smoke and its clouds, cannon, and the morph mark.

#include <memory>

#include "platform/Render.h"

class SpecialArt {
public:
    static std::shared_ptr<lp::Sprite> Metal();
    static std::shared_ptr<lp::Sprite> Spike();
    static std::shared_ptr<lp::Sprite> Ice();
    static std::shared_ptr<lp::Sprite> Death();
    static std::shared_ptr<lp::Sprite> Cloud();
    /// What a popped cloud shows for a moment.
    static std::shared_ptr<lp::Sprite> CloudBurst();
    static std::shared_ptr<lp::Sprite> LanternDrain();
    static std::shared_ptr<lp::Sprite> Gift();
    static std::shared_ptr<lp::Sprite> SmokeBubble();
    /// The smoke that covers a smoke bubble and its neighbours; the board
    /// shrinks it for the small-cloud kinds.
    static std::shared_ptr<lp::Sprite> SmokeCloud();
    /// The cannon, its barrel pointing along +x.
    static std::shared_ptr<lp::Sprite> Cannon();
    /// Two chasing arrows drawn over a morph bubble.
    static std::shared_ptr<lp::Sprite> MorphMark();
};
