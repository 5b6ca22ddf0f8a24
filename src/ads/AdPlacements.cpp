/*
 * Ties moments of the game to calls on the shared ad service, each behind a query, so a moment
 * with nothing to show or hide passes without effect.
 */
#include "ads/AdPlacements.h"

#include "platform/AdService.h"

namespace AdPlacements {

namespace {
void Interstitial() {
    lp::AdService& ads = lp::AdService::Get();
    if (ads.IsInterstitialAvailable()) ads.ShowInterstitial();
}
}  // namespace

void LevelMapStart() {
    lp::AdService& ads = lp::AdService::Get();
    if (!ads.IsBannerOnScreen()) ads.ShowBanner(lp::BannerPosition::Top, lp::BannerType::Smart);
}

// Tests availability, whereas LeavingEndlessGame tests whether the banner is on screen.
void LevelMapStarted() {
    lp::AdService& ads = lp::AdService::Get();
    if (ads.IsBannerAvailable()) ads.HideBanner();
}

void LeavingEndlessGame() {
    lp::AdService& ads = lp::AdService::Get();
    if (ads.IsBannerOnScreen()) ads.HideBanner();
}

void DefeatAnnouncement() { Interstitial(); }

void Victory() { Interstitial(); }

}  // namespace AdPlacements
