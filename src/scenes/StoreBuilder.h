#pragma once
// Builds the store and its coin popups into the current scene, and the one
// entry point the home screen, the level map and the game scene open it by.

class CartController;

namespace StoreBuilder {
/// The store of the scene with this build index (1 home, 2 level map,
/// 3 game scene), hidden until a popup opens.
CartController* Build(int sceneIndex);
/// Opens the store of the current scene (nothing when it has none).
void OpenStore();
}  // namespace StoreBuilder
