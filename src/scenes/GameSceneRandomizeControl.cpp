/*
 * Draws one index on Awake, calls only that factory and hands its sprite to the renderer.
 */
#include "scenes/GameSceneRandomizeControl.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Random.h"

void GameSceneRandomizeControl::Awake() {
    if (!Bg || Bgs.empty()) {
        lp::Log::Error("GameSceneRandomizeControl: no background image or no backgrounds to choose from");
        return;
    }
    picked = lp::Random::Range(0, static_cast<int>(std::min<size_t>(3, Bgs.size())));
    const auto& make = Bgs[static_cast<size_t>(picked)];
    // An empty factory leaves the renderer without a sprite.
    Bg->sprite = make ? make() : nullptr;
}
