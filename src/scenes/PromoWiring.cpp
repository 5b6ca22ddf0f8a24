#include "scenes/PromoWiring.h"

#include "ads/VungleController.h"
#include "platform/UIText.h"
#include "promo/HomePromotions.h"
#include "promo/NuvoLib.h"

namespace PromoWiring {

NuvoAdsController* AddToHome(lp::Transform* anchor, Configurations::State* state) {
    HomePromotions::Options o;
    o.anchor = anchor;
    o.state = state;
    o.watchVideo = [] { VungleController::Get()->StartVideo(); };
    o.videoCoins = [] { return VungleController::Get()->coinAddVL; };
    // Offline the panel offers no video, like the store.
    o.videoAvailable = [] { return NuvoLib::Get().IsInternetConnection() && VungleController::Get()->CanOffer(); };
    o.balanceLabel = [](lp::UIText* label) {
        auto& labels = VungleController::Get()->CoinText;
        std::erase_if(labels, [](const lp::Ref<lp::UIText>& r) { return !r; });
        labels.push_back(label);
    };
    return HomePromotions::Build(o);
}

}  // namespace PromoWiring
