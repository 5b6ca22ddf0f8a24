#pragma once
// Picks the game scene's background when the scene is made: Bg shows one of
// the first three of Bgs, drawn from the game's random source. Only the one
// picked is made (each is a large picture).

#include <functional>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Render.h"

class GameSceneRandomizeControl : public lp::Component {
public:
    /// The backgrounds to choose from (at least three), each made when picked.
    std::vector<std::function<std::shared_ptr<lp::Sprite>()>> Bgs;
    /// The background image.
    lp::SpriteRenderer* Bg = nullptr;
    /// The index shown; -1 before the pick.
    int picked = -1;

    std::string TypeName() const override { return "GameSceneRandomizeControl"; }

protected:
    void Awake() override;
};
