#pragma once
// Ties the store to the screens that open it: the home screen's and the level
// map's hooks, the rewarded-video controller, and the defeat's ad moment.

namespace StoreWiring {
/// Sets the store's scene hooks (once at start-up; harmless to repeat).
void Install();
}  // namespace StoreWiring
