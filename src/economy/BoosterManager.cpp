#include "economy/BoosterManager.h"

void BoosterManager::SetActiveAntiBooster(int kind) {
    switch (kind) {
    case 13:
        dragonBubbleShown = false;
        antiDeathShown = true;
        break;
    case 14:
        dragonBubbleShown = false;
        antiBadboonShown = true;
        break;
    case 64:
        dragonBubbleShown = false;
        antiLaternDrainShown = true;
        break;
    default:
        antiBadboonShown = antiDeathShown = antiLaternDrainShown = false;
        dragonBubbleShown = true;
        break;
    }
}
