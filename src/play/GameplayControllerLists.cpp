/*
 * Appends smoke bubbles and cannons to the controller's lists, ignoring null pointers.
 */
#include "play/GameplayController.h"

void GameplayController::AddToLstSmokeBubble(Bubble* b) {
    if (b) lstSmokeBubble.push_back(b);
}

void GameplayController::AddToListCannon(CannonBubbleManager* c) {
    if (c) lstCannon.push_back(c);
}
