#pragma once
// Where the store and the promotion surfaces plug into the home screen and
// the level map. Each hook is empty until the feature behind it sets it; an
// empty hook means the feature is not there, and the screens leave its button
// out rather than show one that does nothing.

#include <functional>

namespace lp {
class Transform;
}

struct SceneHooks {
    // ---- Store ----
    /// Opens the store over the scene of the given build index.
    static inline std::function<void(int sceneIndex)> openStore;
    /// Whether a store popup is open now (drag scrolling and the back key wait).
    static inline std::function<bool()> storeOpen;
    /// Closes the top-most store popup; false when none was open.
    static inline std::function<bool()> closeStorePopup;
    /// Buys one booster of kind (0 rainbow, 1 super aim, 2 super swap, 3
    /// dragon egg); true when bought. Empty: the map's own coin purchase.
    static inline std::function<bool(int kind)> buyBooster;

    // ---- Promotions ----
    /// Whether free coins can be offered now.
    static inline std::function<bool()> freeCoinsAvailable;
    /// Opens the free-coin popup (index: where it was opened from).
    static inline std::function<void(int index)> showFreeCoins;
    /// Called once the map is built, with the anchor its promotion buttons go under.
    static inline std::function<void(lp::Transform* anchor)> mapBuilt;

    // ---- Modes ----
    /// Whether endless mode is in the game (its button shows only then).
    static inline std::function<bool()> endlessAvailable;

    static bool HasStore() { return static_cast<bool>(openStore); }
    static bool StoreOpen() { return storeOpen && storeOpen(); }
    static bool FreeCoinsAvailable() { return freeCoinsAvailable && freeCoinsAvailable(); }
};
