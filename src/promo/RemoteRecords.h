#pragma once
// The plain records of the remote configuration: what the configuration
// documents fill in and the promotion surfaces, the store and sharing read.
// Text fields are empty when absent.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lp {
class Texture;
}

struct FacebookShare {
    std::string name, caption, description, link, picture;
};

struct TwiterShare {
    /// The picture picked from `picture`, once downloaded (null until then).
    std::shared_ptr<lp::Texture> twitterImage;
    std::string message;
    /// One or more picture addresses separated by ";".
    std::string picture;
};

struct FacebookInvite {
    std::string message;
};

struct NumberLevelPassedToRate {
    /// Wins between two rating prompts, as decimal text.
    std::string rate_condition = "5";
};

struct LevelAds {
    std::string url, image;
};

struct DailyReward {
    std::string time, item;
};

struct DataInfo {
    LevelAds levelAds;
    std::string thumbnailUrl;
    std::string appUrl;
    FacebookShare facebook_share;
    TwiterShare twiter_share;
    FacebookInvite facebook_invite;
    NumberLevelPassedToRate number_level_passed_to_rate;
    DailyReward daily_reward;
};

struct RateReward {
    std::string url;
    int32_t coin = 0;
};

struct VideoReward {
    int32_t coin = 0;
};

struct FbLoginReward {
    std::string name;
    int32_t coin = 0;
};

struct ShareFBReward {
    int32_t time = 0;
    int32_t coin = 0;
};

struct RewardInfo {
    RateReward rate_reward;
    VideoReward video_reward;
    FbLoginReward fb_reward;
    ShareFBReward fb_Share_reward;
};

/// One entry of the more-apps list.
struct MoreVo {
    std::string appUrl, description, star, thumbnailUrl, title;
};

/// One install-to-earn offer; `id` is its position in the list.
struct InstallItem {
    int32_t id = 0;
    std::string name, description, iconUrl, installUrl;
    int32_t coin = 0;
};

/// One entry of the smart more-apps panel.
struct SmartMoreApp {
    std::string url, image;
};

/// One ad network in the banner or full-screen order.
struct AdShow {
    std::string name;
    int64_t index = 0;
};
