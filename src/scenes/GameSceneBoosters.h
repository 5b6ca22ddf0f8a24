#pragma once
// The game scene's booster bar, the barrel behind the queue and the store.

class GameplayController;

/// Builds the bar's seven buttons for ctrl.booster, the barrel, and the
/// scene's store, and ties them to play.
void BuildBoosterBar(GameplayController& ctrl);
