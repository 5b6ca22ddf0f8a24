#include "scenes/PromoWiring.h"

#include "ads/VungleController.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/UIText.h"
#include "promo/HomePromotions.h"
#include "promo/InstallApp.h"
#include "promo/NuvoLib.h"
#include "scenes/SceneHooks.h"
#include "scenes/UiBuild.h"

namespace PromoWiring {

namespace {

bool VideoOffered() { return NuvoLib::Get().IsInternetConnection() && VungleController::Get()->CanOffer(); }

FreeCoinsPanel::Video Video() {
    return {[] { VungleController::Get()->StartVideo(); }, [] { return VungleController::Get()->coinAddVL; },
            // Offline the panel offers no video, like the store.
            VideoOffered};
}

// A video's payment counts the panel's balance up too.
void CountWithVideos(lp::UIText* label) {
    auto& labels = VungleController::Get()->CoinText;
    std::erase_if(labels, [](const lp::Ref<lp::UIText>& r) { return !r; });
    labels.push_back(label);
}

}  // namespace

bool FreeCoinsAvailable() { return NuvoLib::Get().CheckFreeCoinAvailable() || VideoOffered(); }

NuvoAdsController* AddToHome(lp::Transform* anchor, Configurations::State* state) {
    HomePromotions::Options o;
    o.anchor = anchor;
    o.state = state;
    const FreeCoinsPanel::Video v = Video();
    o.watchVideo = v.watch;
    o.videoCoins = v.coins;
    o.videoAvailable = v.available;
    o.balanceLabel = CountWithVideos;
    o.freeCoinsAvailable = FreeCoinsAvailable;
    return HomePromotions::Build(o);
}

void AddToMap(lp::Transform*) {
    lp::Transform* top = uibuild::ScreenCanvas("MapPromotions", 30)->transform();
    lp::UIText* balance = nullptr;
    FreeCoinsPanel::SetCurrent(FreeCoinsPanel::Build(top, [] { FreeCoinsPanel::Hide(); }, Video(), &balance));
    if (balance) CountWithVideos(balance);
}

void RegisterHooks() {
    SceneHooks::mapBuilt = AddToMap;
    // The map offers free coins by itself at times; only real offers count there.
    if (!SceneHooks::freeCoinsAvailable) SceneHooks::freeCoinsAvailable = [] { return NuvoLib::Get().CheckFreeCoinAvailable(); };
    if (!SceneHooks::showFreeCoins) SceneHooks::showFreeCoins = [](int) { FreeCoinsPanel::Show(); };
    // The free-coins panel counts as a store popup for the map's back key and
    // drag scrolling, beside the store's own (it sits above them, so it closes first).
    auto storeOpen = SceneHooks::storeOpen;
    SceneHooks::storeOpen = [storeOpen] { return FreeCoinsPanel::IsOpen() || (storeOpen && storeOpen()); };
    auto closeStorePopup = SceneHooks::closeStorePopup;
    SceneHooks::closeStorePopup = [closeStorePopup] {
        return FreeCoinsPanel::Hide() || (closeStorePopup && closeStorePopup());
    };
}

}  // namespace PromoWiring
