#pragma once
// Puts the promotion surfaces and the rewarded video on the screens that
// show them: one call per screen.

#include "economy/Configurations.h"

namespace lp {
class Transform;
}
class NuvoAdsController;

namespace PromoWiring {
/// The home screen's surfaces, their buttons under anchor; the free-coins
/// panel offers the rewarded video. state, when given, is the home screen's
/// popup state the surfaces keep up to date.
NuvoAdsController* AddToHome(lp::Transform* anchor, Configurations::State* state = nullptr);
}  // namespace PromoWiring
