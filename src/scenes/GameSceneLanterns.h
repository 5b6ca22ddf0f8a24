#pragma once
// The lantern panel of the game scene: the four lanterns beside the launcher
// (buttons bottleRed, bottleBlue, bottleGreen, bottleYellow), their effects,
// the loaded power's label and the refill offer.

class BubbleTemplateManager;
class GameplayController;
class Bottle;

/// Builds the panel on its own canvas and hands it to the controller; the
/// sparks a lantern filler sends to its lantern go into templates.
Bottle* BuildLanternPanel(GameplayController& ctrl, BubbleTemplateManager& templates);
