#pragma once
// Puts the promotion surfaces and the rewarded video on the screens that
// show them: one call per screen, and the hooks the home screen and the
// level map reach them through.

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
/// The level map's surfaces: the level advertisement's button under anchor,
/// its panel and the free-coins panel on a canvas of their own.
void AddToMap(lp::Transform* anchor);
/// Sets the scene hooks of the level map's promotions (the free-coins
/// button and popup, the level advertisement and its back key). Hooks a
/// store has set already are kept.
void RegisterHooks();
/// Whether free coins can be had now: an unpaid install offer or the rating
/// reward (the remote configuration's check), or a rewarded video to watch.
bool FreeCoinsAvailable();
}  // namespace PromoWiring
