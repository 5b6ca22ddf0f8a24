#pragma once
// The configuration values the game ships with: what every surface shows
// before a document arrives, or for good when no configuration service is set.

#include <string>
#include <vector>

#include "promo/RemoteRecords.h"

namespace RemoteDefaults {

/// The identifier sent to the configuration service as "appId".
inline constexpr const char* APPID_ANDROID = "com.lanternpop.game";

/// Reward amounts before the free-coin document: a rating pays 50 coins
/// once it has a link, a video 25; social-network rewards are never paid.
inline RewardInfo Rewards() {
    RewardInfo r;
    r.rate_reward.coin = 50;
    r.video_reward.coin = 25;
    return r;
}

/// No install offers until the free-coin document lists some.
inline std::vector<InstallItem> InstallApp() { return {}; }

/// The share texts before the main document.
inline TwiterShare TwitterShare() {
    TwiterShare t;
    t.message = "Come and free the kits with me in Lantern Pop!";
    return t;
}

}  // namespace RemoteDefaults
