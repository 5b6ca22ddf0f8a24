#pragma once
// Puts the promotion surfaces and the rewarded video on the screens that
// show them: one call per screen.

namespace lp {
class Transform;
}
class NuvoAdsController;

namespace PromoWiring {
/// The home screen's surfaces, their buttons under anchor; the free-coins
/// panel offers the rewarded video.
NuvoAdsController* AddToHome(lp::Transform* anchor);
}  // namespace PromoWiring
