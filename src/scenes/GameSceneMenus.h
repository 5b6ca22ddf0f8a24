#pragma once
// The game scene's end-of-level screens: the win, lose and rate menus, the
// offer of ten more bubbles, the dimming layer behind them, the "level
// complete" / "out of bubbles" banner, the stars of the in-game bar with their
// burst, and the combo display. Laid out for a 540 x 960 portrait screen.

class GameplayController;
class GameSceneController;

/// Creates the screens (hidden) and hands them to the controllers. Run after BuildGameHUD.
void BuildGameMenus(GameplayController& ctrl, GameSceneController& scene);
