#pragma once
// The game scene's screen overlay: score, star bar with its flags, level
// label, kits counter, coins, pause button, the ready-go and moves-left
// banners and the fade; laid out for a portrait phone screen.

class GameplayController;
class GameSceneController;

/// Creates the overlay and hands its parts to the controllers.
void BuildGameHUD(GameplayController& ctrl, GameSceneController& scene);
