#pragma once
// The ad-mediation service the game talks to. The built-in implementation is
// a simulation: a banner strip at the top of the window, and interstitials
// and rewarded videos shown as full-window placeholders with a countdown and
// a close control. Availability comes from settings (the "ads.json" file in
// the data folder, see AdSettings) and can be switched by tests.

#include <functional>
#include <memory>
#include <string>

#include "platform/Math.h"
#include "platform/Render.h"

namespace lp {

enum class BannerPosition { Top, Bottom };
enum class BannerType { Smart, Standard };

struct AdSettings {
    bool bannerAvailable = true;
    bool interstitialAvailable = true;
    bool rewardedAvailable = true;
    float interstitialSeconds = 3;   ///< before the close control works
    float rewardedSeconds = 5;       ///< a video watched this long counts as completed
    std::string networkName = "Simulated";
    /// Reads "ads.json" in the data folder when present; unknown or badly
    /// typed keys are logged and left at their defaults.
    static AdSettings Load();
};

class AdService {
public:
    /// Called with (completed, network name) when a rewarded video closes.
    using RewardCallback = std::function<void(bool completed, const std::string& network)>;
    virtual ~AdService() = default;

    virtual void Initialize() = 0;
    virtual bool IsBannerOnScreen() const = 0;
    virtual void ShowBanner(BannerPosition position, BannerType type) = 0;
    virtual bool IsBannerAvailable() const = 0;
    virtual void HideBanner() = 0;
    virtual bool IsInterstitialAvailable() const = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo(RewardCallback onClosed) = 0;
    /// True while an interstitial or a video covers the game.
    virtual bool IsShowingFullScreen() const = 0;
    /// While a full-screen ad is up and its close control takes a press now:
    /// true, with the control's screen rectangle (pixels, origin bottom left).
    virtual bool CloseControl(Rect&) const { return false; }

    /// The process-wide service (the simulated one unless replaced).
    static AdService& Get();
    static void Set(std::unique_ptr<AdService> service);
};

/// The built-in simulation. Its overlay is drawn over everything and takes
/// all pointer input while a full-screen ad is up.
class SimulatedAdService : public AdService {
public:
    explicit SimulatedAdService(AdSettings settings = AdSettings::Load());
    /// Its frame service and overlay stay registered but do nothing afterwards.
    ~SimulatedAdService() override;

    void Initialize() override;
    bool IsBannerOnScreen() const override { return bannerShown_; }
    void ShowBanner(BannerPosition position, BannerType type) override;
    bool IsBannerAvailable() const override { return initialized_ && settings_.bannerAvailable; }
    void HideBanner() override { bannerShown_ = false; }
    bool IsInterstitialAvailable() const override;
    void ShowInterstitial() override;
    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo(RewardCallback onClosed) override;
    bool IsShowingFullScreen() const override { return showing_ != Showing::None; }
    bool CloseControl(Rect& rect) const override;

    AdSettings& settings() { return settings_; }
    /// Seconds left on the countdown of the ad on screen (0 when none).
    float secondsLeft() const { return showing_ == Showing::None ? 0.0f : left_; }
    /// Screen rectangle of the close control, screen pixels, origin bottom left.
    Rect closeButtonRect() const;
    /// Closes the full-screen ad as the close control does.
    void Close();

    /// Frame service: countdown and pointer input.
    void Tick();
    /// Appends the overlay (banner, full-screen placeholder) to a draw list.
    void Draw(DrawList& list) const;

private:
    enum class Showing { None, Interstitial, Rewarded };
    void Hook();
    AdSettings settings_;
    bool initialized_ = false;
    bool bannerShown_ = false;
    BannerPosition bannerPos_ = BannerPosition::Top;
    Showing showing_ = Showing::None;
    float left_ = 0;
    RewardCallback onClosed_;
    // Seen by the engine hooks, which outlive a service that is replaced.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace lp
