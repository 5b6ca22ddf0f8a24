#pragma once
// The game scene's pause menu (with the press-outside closer), the settings
// popup that takes its place, the invite menu reached from the lose menu,
// and the pause button's wiring. Laid out for a 540 x 960 portrait screen.

namespace lp {
class GameObject;
class Transform;
}  // namespace lp
class GameSceneController;

/// Builds the menus (hidden) on the menus canvas root and hands them to the scene.
void BuildPauseMenus(lp::Transform* root, GameSceneController& scene);
/// Gives the HUD's pause button its action and its press effect.
void BuildPauseButton(lp::GameObject* button, GameSceneController& scene);
