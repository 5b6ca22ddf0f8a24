#pragma once
// Where banners and interstitials appear. Each scene calls the one line for
// its moment; the ad service decides what is available.

namespace AdPlacements {
/// The level map's start: the top banner when none is on screen.
void LevelMapStart();
/// The end of the level map's start-up: the banner goes when the service has one.
void LevelMapStarted();
/// Leaving an endless game for the home screen: the banner goes.
void LeavingEndlessGame();
/// The defeat announcement (after the coin warning or free-coin popup closes).
void DefeatAnnouncement();
/// The victory: an interstitial before the win menu when one is available.
void Victory();
}  // namespace AdPlacements
