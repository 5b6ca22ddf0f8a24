#pragma once
// The per-level record: score, star thresholds, lantern fill rates, forced
// first colours and the kits to rescue. One in the game scene.

#include <array>
#include <string>

#include "platform/Component.h"

class GameManager : public lp::Component {
public:
    GameManager();
    ~GameManager() override;

    /// The record of the level in play (set when constructed and when its object is created).
    static inline GameManager* currentInstance = nullptr;

    int CurrentScore = 0;
    int CurrentHighScore = 0;
    int EndlessLastScore = 0, EndlessTargetScore = 0;
    int ComboCount = 0;
    int CurrentResource = 0;
    int RequiredResource = 1;
    // Fill added per match to the red, blue, green and yellow lanterns; 0 = absent.
    float bombFill = 0, horzFill = 0, snakeFill = 0, fireFill = 0;
    int forcedFirstBubble = -1, forcedSecondBubble = -1;
    int targetKit = 0;
    int result = 0;  // kits rescued so far
    bool isCompleted = false;
    std::array<int, 3> StarTargets{0, 0, 0};

    std::string TypeName() const override { return "GameManager"; }

protected:
    void Awake() override;
};
