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
/// The level map's free-coins panel on a canvas of its own (the map builds
/// its level advertisement itself).
void AddToMap(lp::Transform* anchor);
/// Sets the scene hooks of the level map's promotions (the free-coins
/// button and popup and its back key). Hooks a store has set already are kept.
void RegisterHooks();
/// Whether the home screen's coins button shows: an unpaid install offer or
/// the rating reward (the remote configuration's check, which alone drives
/// the level map's free-coin button and offer), or a rewarded video to watch.
bool FreeCoinsAvailable();
}  // namespace PromoWiring
