#pragma once
// The game scene: the camera, the in-game controller and its companions,
// the board anchor and the background.

class GameplayController;

/// The registered builder of "GameScene". On the first build of a run with
/// --level N it makes N the current level; it loads the level cache when it
/// is not loaded yet and ends the program with status 1 (after logging the
/// broken level) when that fails.
void BuildGameScene();

/// Creates the scene's objects (inside a scene build or a BuildScope) and
/// returns the controller. The level and the level cache must be ready.
GameplayController* BuildGameSceneObjects();
