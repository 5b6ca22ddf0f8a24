/*
 * Holds the one process-wide configuration object, fills it from four web documents and pays out
 * coins. It begins with shipped defaults, and each request posts a form, then a completion
 * callback parses the answer and replaces the matching members, so readers find usable values
 * before, during and after a transfer. Configure supplies the addresses and Start the identity
 * fields the forms send, so both belong before the requests. Document and picture transfers share
 * one running list, which Reset cancels. Coin grants change the stored balance first and then
 * count the registered labels up to it.
 */
#include "promo/NuvoLib.h"

#include <algorithm>
#include <climits>

#include "economy/CoinManager.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/PrefKeys.h"
#include "platform/AdService.h"
#include "platform/AppInfo.h"
#include "platform/EnginePrefs.h"
#include "platform/Log.h"
#include "platform/Network.h"
#include "platform/Random.h"
#include "platform/Render.h"
#include "platform/Screen.h"
#include "platform/StateDump.h"
#include "platform/Time.h"
#include "platform/UIText.h"
#include "platform/WebRequest.h"
#include "promo/CoinCountUp.h"
#include "promo/Parse.h"
#include "promo/RemoteDefaults.h"
#include "promo/RemotePicture.h"
#include "promo/RemoteUrl.h"

namespace {

// Shared by Get and Reset, so a reset object equals a freshly started one. Members not set here
// keep their initializers from the class.
NuvoLib MakeDefault() {
    NuvoLib n;
    n.APPID_ANDROID = RemoteDefaults::APPID_ANDROID;
    n.rewardInfo = RemoteDefaults::Rewards();
    n.InstallApp = RemoteDefaults::InstallApp();
    n.dataInfo.twiter_share = RemoteDefaults::TwitterShare();
    return n;
}

}  // namespace

// Built on the first call and kept for the whole process. The completion callbacks look the object
// up here instead of capturing a pointer.
NuvoLib& NuvoLib::Get() {
    static NuvoLib nuvoLib = MakeDefault();
    return nuvoLib;
}

// Loading replaces the settings whole, so the server override has to come second. It changes only
// the four addresses; size and time bounds from the file still apply.
void NuvoLib::Configure(const std::string& configServer) {
    settings = RemoteSettings::Load();
    if (!configServer.empty()) settings.UseServer(configServer);
}

void NuvoLib::Start() {
    if (started_) return;
    // Set before the work, so a second call cannot register the dump or ask for the banner again.
    started_ = true;
    lp::Application::setTargetFrameRate(60);
    appId = APPID_ANDROID;
    lp::AdService& ads = lp::AdService::Get();
    ads.Initialize();
    if (!ads.IsBannerOnScreen()) ads.ShowBanner(lp::BannerPosition::Top, lp::BannerType::Smart);
    // VERSION_NAME goes out with the main request and packageName forms the store link in Rate, so
    // both need Start to have run.
    packageName = lp::AppInfo::PackageId();
    VERSION_NAME = lp::AppInfo::Version();
    lp::StateDump::Register("remote", [](lp::JsonWriter& w) {
        NuvoLib& n = NuvoLib::Get();
        w.BeginObject();
        w.Key("rateCondition").Int(n.RateCondition());
        w.Key("videoReward").Int(n.rewardInfo.video_reward.coin);
        w.Key("rateReward").Int(n.rewardInfo.rate_reward.coin);
        w.Key("moreApps").Int(static_cast<int64_t>(n.MoreApp.size()));
        w.Key("installOffers").Int(static_cast<int64_t>(n.InstallApp.size()));
        w.Key("smartEntries").Int(static_cast<int64_t>(n.smartMoreApps.size()));
        w.Key("fullScreenPicture").Bool(n.FullSceenImage != nullptr);
        w.Key("requestsRunning").Int(static_cast<int64_t>(n.RunningRequests()));
        w.EndObject();
        return true;
    });
}

// Shares ownership of the request so that it can be counted and cancelled later. Finished entries
// are removed only when a new one arrives, which is why RunningRequests tests IsDone again. Null
// is accepted because a refused picture address yields no request.
void NuvoLib::Track(std::shared_ptr<lp::WebRequest> request) {
    if (!request) return;
    running_.erase(std::remove_if(running_.begin(), running_.end(), [](const auto& r) { return r->IsDone(); }),
                   running_.end());
    running_.push_back(std::move(request));
}

size_t NuvoLib::RunningRequests() const {
    return static_cast<size_t>(std::count_if(running_.begin(), running_.end(), [](const auto& r) { return !r->IsDone(); }));
}

// An empty address gives null, which each caller takes as "nothing to do"; this is how an
// unconfigured game stays off the network.
std::shared_ptr<lp::WebRequest> NuvoLib::Post(const std::string& url,
                                              std::vector<std::pair<std::string, std::string>> fields) {
    if (url.empty()) return nullptr;
    auto request = lp::WebRequest::PostForm(url, std::move(fields), settings.DocumentLimits());
    Track(request);
    return request;
}

void NuvoLib::RequestAll() {
    GetFullScreen();
    GetMoreApp();
    GetRateUrl();
    GetFreeCoin();
}

void NuvoLib::RequestOncePerRun() {
    if (requested_) return;
    // The flag is set even when no address is configured, so Configure must come before the first
    // call.
    requested_ = true;
    RequestAll();
}

void NuvoLib::GetFullScreen() {
    // The time text of the last main document, stored at the end of the callback below, is sent
    // back with the next request.
    const std::string time = lp::EnginePrefs::GetString(PrefKeys::TIME_REWARD.name, "");
    if (settings.fullScreenUrl.empty()) return;
    lp::Log::Message("Remote configuration: time sent = \"" + time + "\"");
    auto r = Post(settings.fullScreenUrl, {{"appId", appId},
                                                   {"uuid", UUID},
                                                   {"merchantId", MERCHANTID},
                                                   {"versionCode", VERSION_CODE},
                                                   {"versionName", VERSION_NAME},
                                                   {"screenWidth", std::to_string(lp::Screen::width())},
                                                   {"screenHigh", std::to_string(lp::Screen::height())},
                                                   {"time", time}});
    if (!r) return;
    r->OnDone([](lp::WebRequest& done) {
        NuvoLib& n = NuvoLib::Get();
        if (!done.Succeeded()) {
            lp::Log::Warning("Remote configuration: main document not received: " + done.Error());
            return;
        }
        std::string error;
        // The three lists are passed as pointers and filled in place, while the record comes back
        // separately and replaces dataInfo only when there is one. Without a record the steps
        // below work on the previous dataInfo.
        std::optional<DataInfo> info = Parse().GetFullScreen(done.Text(), {&n.smartMoreApps, &n.lstBanner, &n.lstFullScreen}, &error);
        if (!error.empty()) lp::Log::Warning("Remote configuration: main document: " + error);
        if (info) n.dataInfo = std::move(*info);
        if (!n.dataInfo.thumbnailUrl.empty()) n.IELoadImageFullScreen(n.dataInfo.thumbnailUrl);
        TwiterShare& share = n.dataInfo.twiter_share;
        if (!share.picture.empty()) {
            std::vector<std::string> parts;
            size_t from = 0;
            // Splits at each ";", leaving the last part for after the loop. For "a.png;b.png" the
            // loop finds 5, stores "a.png" and moves from to 6; the rest, "b.png", is added below.
            // Text without ";" gives a single part.
            for (size_t semi; (semi = share.picture.find(';', from)) != std::string::npos; from = semi + 1)
                parts.push_back(share.picture.substr(from, semi - from));
            parts.push_back(share.picture.substr(from));
            const std::string pick = parts[static_cast<size_t>(lp::Random::Range(0, static_cast<int>(parts.size())))];
            // A 1 by 1 texture stands in until the download finishes, and stays if the picked
            // address is refused or its download fails.
            share.twitterImage = lp::Texture::Create(1, 1);
            n.IELoadImageAndAddToList(pick, [](std::shared_ptr<lp::Texture> t) {
                NuvoLib::Get().dataInfo.twiter_share.twitterImage = std::move(t);
            });
        }
        lp::EnginePrefs::SetString(PrefKeys::TIME_REWARD.name, n.dataInfo.daily_reward.time);
    });
}

void NuvoLib::GetMoreApp() {
    auto r = Post(settings.moreAppUrl, {{"appId", appId},
                                                     {"screenWidth", std::to_string(lp::Screen::width())},
                                                     {"screenHigh", std::to_string(lp::Screen::height())}});
    if (!r) return;
    r->OnDone([](lp::WebRequest& done) {
        if (!done.Succeeded()) {
            lp::Log::Warning("Remote configuration: more-apps list not received: " + done.Error());
            return;
        }
        std::string error;
        // The old list survives a failed parse. An empty body gives neither a list nor an error,
        // so it passes without a log line.
        if (auto list = Parse().GetMoreApp(done.Text(), &error)) NuvoLib::Get().MoreApp = std::move(*list);
        else if (!error.empty()) lp::Log::Warning("Remote configuration: more-apps list ignored: " + error);
    });
}

void NuvoLib::GetRateUrl() {
    auto r = Post(settings.rateUrl, {{"appId", appId}});
    if (!r) return;
    r->OnDone([](lp::WebRequest& done) {
        if (!done.Succeeded()) {
            lp::Log::Warning("Remote configuration: rating link not received: " + done.Error());
            return;
        }
        std::string error;
        // An object without a link yields an empty text, which does replace RateURL; only a
        // missing value leaves the old link in place.
        if (auto url = Parse().GetRateUrl(done.Text(), &error)) NuvoLib::Get().RateURL = std::move(*url);
        else if (!error.empty()) lp::Log::Warning("Remote configuration: rating document ignored: " + error);
    });
}

void NuvoLib::GetFreeCoin() {
    auto r = Post(settings.freeCoinUrl, {{"appId", appId}});
    if (!r) return;
    r->OnDone([](lp::WebRequest& done) {
        if (!done.Succeeded()) {
            lp::Log::Warning("Remote configuration: free-coin document not received: " + done.Error());
            return;
        }
        NuvoLib& n = NuvoLib::Get();
        std::string debug;
        // The reward amounts are written straight into rewardInfo while parsing, so they take
        // effect even when the offer list is rejected and InstallApp stays as it was.
        if (auto list = Parse().GetInstallApp(done.Text(), n.rewardInfo, debug)) {
            n.IconInstallAppList.resize(n.IconInstallAppList.size() + list->size());
            n.InstallApp = std::move(*list);
        }
        lp::Log::Message("Remote configuration: free coin read" + (debug.empty() ? std::string() : ": " + debug));
    });
}

void NuvoLib::IELoadImageFullScreen(const std::string& url) {
    IELoadImageAndAddToList(url, [](std::shared_ptr<lp::Texture> t) { NuvoLib::Get().FullSceenImage = std::move(t); });
}

void NuvoLib::IELoadImageAndAddToList(const std::string& url, std::function<void(std::shared_ptr<lp::Texture>)> store) {
    if (!RemoteUrl::HasThreeLetterExtension(url)) return;
    // The store callback runs only with a decoded texture, so a failed download leaves the earlier
    // picture untouched.
    Track(RemotePicture::Download(url, "Remote configuration", [store = std::move(store)](auto texture, const std::string&) {
        if (texture) store(std::move(texture));
    }));
}

bool NuvoLib::IsInternetConnection() const { return lp::Network::IsReachable(); }

// True as soon as one offer is unpaid and worth coins, despite the name; an empty list gives
// false.
bool NuvoLib::checkAllAppInstall() const {
    return std::any_of(InstallApp.begin(), InstallApp.end(), [](const InstallItem& it) {
        return lp::EnginePrefs::GetInt(PrefKeys::INSTALLED.For(it.installUrl), PrefKeys::INSTALLED.defaultValue) == 0 &&
               it.coin > 0;
    });
}

bool NuvoLib::CheckFreeCoinAvailable() const {
    if (!IsInternetConnection()) return false;
    const bool rated = Utilities::PlayerPrefs::GetBool(PrefKeys::RATED.name, PrefKeys::RATED.defaultValue);
    // The rating counts only with both a link and a positive amount. With the shipped defaults it
    // is worth 50 coins but has no link, and there are no offers, so the result is false until a
    // document arrives.
    return checkAllAppInstall() || (!rated && !rewardInfo.rate_reward.url.empty() && rewardInfo.rate_reward.coin > 0);
}

void NuvoLib::AddCoin(int coin) {
    // A negative amount from a document would take coins away; it pays nothing.
    coin = std::max(coin, 0);
    const int before = lp::EnginePrefs::GetInt(PrefKeys::COIN.name, PrefKeys::COIN.defaultValue);
    // Caps the balance at INT_MAX without overflowing, which relies on coin being non-negative by
    // now. With before 2147483600 and coin 100, the limit is 2147483547, so after becomes
    // 2147483647 and the labels count up by 47.
    const int after = before > INT_MAX - coin ? INT_MAX : before + coin;
    lp::EnginePrefs::SetInt(PrefKeys::COIN.name, after);
    CoinCountUp::Start(coinNumbers, before, after - before);
}

bool NuvoLib::AddCoinOnce(int coin, std::string_view flag) {
    // Read before the gift, because the labels start from the old balance and the amount shown is
    // the real difference, not the coin argument.
    const int before = CoinManager::Balance();
    if (!CoinManager::GiftCoinsOnce(coin, flag)) return false;
    CoinCountUp::Start(coinNumbers, before, CoinManager::Balance() - before);
    return true;
}

void NuvoLib::PayRateReward() {
    // A stop between the two stores leaves the coins marked paid; the next
    // start sets "Rated" from that mark, so the reward is never paid twice.
    AddCoinOnce(rewardInfo.rate_reward.coin, PrefKeys::RATE_REWARD_PAID.name);
    // Set whatever AddCoinOnce returned: when the coins were paid earlier, this call still
    // completes the rated mark.
    Utilities::PlayerPrefs::SetBool(PrefKeys::RATED.name, true);
    Utilities::PlayerPrefs::Flush();
}

void NuvoLib::AddCoinLabel(lp::UIText* label) {
    // Labels destroyed with their scene leave empty references; dropping them first keeps the list
    // from growing with every scene change.
    std::erase_if(coinNumbers, [](const lp::Ref<lp::UIText>& r) { return !r; });
    for (const auto& r : coinNumbers)
        if (r.get() == label) return;
    coinNumbers.push_back(label);
}

void NuvoLib::Rate() { RemoteUrl::Open("market://details?id=" + packageName, "Rate"); }

int NuvoLib::RateCondition() {
    const std::string& text = dataInfo.number_level_passed_to_rate.rate_condition;
    int32_t value = 0;
    if (Parse::DecimalInt32(text, value)) return value;
    // The prompt must never block the win menu, so a bad remote value falls back.
    if (!reported_ || reportedBadCondition_ != text) {
        reported_ = true;
        reportedBadCondition_ = text;
        lp::Log::Warning("remote configuration: rate_condition \"" + text + "\" is not an integer; using " +
                         std::to_string(DEFAULT_RATE_CONDITION));
    }
    return DEFAULT_RATE_CONDITION;
}

void NuvoLib::Reset() {
    // Cancelling comes first because the assignment below discards the list. That assignment also
    // clears the settings and the run-once flags, so Configure, Start and RequestOncePerRun take
    // effect again afterwards.
    for (auto& r : running_) r->Cancel();
    *this = MakeDefault();
}
