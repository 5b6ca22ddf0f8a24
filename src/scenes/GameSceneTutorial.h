#pragma once
// The game scene's tutorial overlay: the help text with its arrows, the
// picture panel with the tutorial cat, and the ties between the tutorial
// sequencer and play, the lanterns and the booster bar.

#include <string>

#include "platform/Math.h"

class BoosterManager;
class GameplayController;
class GameSceneController;
class TutorialController;

/// Builds the overlay for tut and ties it to ctrl (and its booster bar).
void BuildTutorialOverlay(TutorialController& tut, GameplayController& ctrl, GameSceneController& scene);

/// A booster tutorial's free booster: the first time the step named sui
/// ("RainbowBubble", "PrecisionReticle", "BubbleQueue", "DragonBubble")
/// shows, one booster of that kind is added and the bar's count refreshed;
/// never again after that. buttonWorld gets the bar button's position.
/// False for other names.
bool TutorialBoosterStep(BoosterManager* booster, const std::string& sui, lp::Vector3& buttonWorld);
