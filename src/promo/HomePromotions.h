#pragma once
// The home screen's promotion surfaces in one call: the full-screen house
// advertisement, the smart more-apps panel, the more-apps list and the
// free-coins panel with the install-to-earn list, on a canvas of their own
// above the home screen, and their buttons under an anchor the screen gives.

#include <functional>

#include "economy/Configurations.h"

namespace lp {
class GameObject;
class Transform;
class UIText;
}  // namespace lp
class NuvoAdsController;

namespace HomePromotions {

struct Options {
    /// Where the "Games" and (when freeCoinsButton) "Free coins" buttons go.
    lp::Transform* anchor = nullptr;
    /// The home popup state the surfaces keep; null: their own.
    Configurations::State* state = nullptr;
    bool freeCoinsButton = true;
    /// The watch-video row of the free-coins panel (none when empty).
    std::function<void()> watchVideo;
    std::function<int()> videoCoins;
    std::function<bool()> videoAvailable;
    /// Called with the free-coins panel's balance label (so a video's payment counts it up too).
    std::function<void(lp::UIText*)> balanceLabel;
    /// Whether the coins button shows (looked at once a second; empty: always).
    std::function<bool()> freeCoinsAvailable;
};

/// Builds everything in the current scene and returns the controller.
NuvoAdsController* Build(const Options& options);
/// Opens the free-coins panel of the home screen built last (nothing when none),
/// keeping the home popup state.
void ShowFreeCoins();
/// Closes the free-coins panel; false when it was not open.
bool HideFreeCoins();

}  // namespace HomePromotions
