#pragma once
// The process-wide remote configuration: reward amounts, the promotion
// lists, the house advertisements, sharing texts and the rating condition,
// with the defaults they have before (or without) any document, the four
// configuration requests that refresh them, and the shared helpers for the
// network check, the free-coin check and granting coins.
//
// The requests run in the background (one web poll a frame); nothing here
// waits for the network. With no addresses set (RemoteSettings) they never run.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"
#include "promo/RemoteRecords.h"
#include "promo/RemoteSettings.h"

namespace lp {
class Texture;
class UIText;
class WebRequest;
struct Sprite;
}  // namespace lp
class VungleController;

class NuvoLib {
public:
    static constexpr int DEFAULT_RATE_CONDITION = 5;

    /// The live configuration (one per process).
    static NuvoLib& Get();

    DataInfo dataInfo;
    RewardInfo rewardInfo;
    std::string packageName;
    std::string APPID_ANDROID;
    /// The address the in-game rating prompt opens; empty opens nothing.
    std::string RateURL;
    std::vector<MoreVo> MoreApp;
    std::vector<InstallItem> InstallApp;
    /// Icons of the install offers by offer id; null while not downloaded.
    std::vector<std::shared_ptr<lp::Sprite>> IconInstallAppList;
    std::vector<AdShow> lstBanner, lstFullScreen;
    /// The full-screen house advertisement's picture, once downloaded.
    std::shared_ptr<lp::Texture> FullSceenImage;
    std::vector<SmartMoreApp> smartMoreApps;
    std::string VERSION_CODE = "1";
    std::string VERSION_NAME = "1.0";
    std::string UUID;
    std::string MERCHANTID = "1";
    std::string appId;
    /// The rewarded-video controller, once the ads start.
    lp::Ref<VungleController> VideoAds;

    /// Endpoints and bounds of the requests.
    RemoteSettings settings;
    /// The coin labels of the current scene's store; AddCoin counts them up.
    std::vector<lp::Ref<lp::UIText>> coinNumbers;
    /// Adds a label to coinNumbers once (labels gone with their scene are dropped).
    void AddCoinLabel(lp::UIText* label);

    /// Reads the settings from the data folder; a non-empty configServer
    /// replaces the four addresses with paths under it.
    void Configure(const std::string& configServer);
    /// Once per run: frame rate 60, identity, the ad service and its banner.
    void Start();
    /// Starts the four requests (when their addresses are set).
    void RequestAll();
    /// RequestAll the first time it is called in a run (the home scene's first start).
    void RequestOncePerRun();
    void GetFullScreen();
    void GetMoreApp();
    void GetRateUrl();
    void GetFreeCoin();
    /// Downloads the full-screen picture into FullSceenImage.
    void IELoadImageFullScreen(const std::string& url);
    /// Downloads a picture and hands it to store (three-letter extensions only).
    void IELoadImageAndAddToList(const std::string& url, std::function<void(std::shared_ptr<lp::Texture>)> store);
    /// Number of configuration transfers (documents and pictures) still running.
    size_t RunningRequests() const;

    bool IsInternetConnection() const;
    /// Some install offer has not paid yet and pays coins.
    bool checkAllAppInstall() const;
    bool CheckFreeCoinAvailable() const;
    /// Adds coin to the balance at once and counts the store's labels up to it.
    void AddCoin(int coin);
    /// Adds coin and sets the engine-store flag in one transaction, then counts
    /// the labels up; false, paying nothing, when the flag was set already.
    bool AddCoinOnce(int coin, std::string_view flag);
    /// The rating reward: its coins once (marked in the engine store with the
    /// coins), then "Rated" in the file store, flushed.
    void PayRateReward();
    /// Opens the game's page in the app store.
    void Rate();

    /// rate_condition read as a decimal integer; text that is not one counts
    /// as DEFAULT_RATE_CONDITION and is logged once per distinct text.
    int RateCondition();

    /// Back to the defaults; running requests are dropped (tests).
    void Reset();

private:
    void Track(std::shared_ptr<lp::WebRequest> request);
    std::shared_ptr<lp::WebRequest> Post(const std::string& url,
                                         std::vector<std::pair<std::string, std::string>> fields);

    std::vector<std::shared_ptr<lp::WebRequest>> running_;
    std::string reportedBadCondition_;
    bool reported_ = false;
    bool started_ = false;
    bool requested_ = false;
};
