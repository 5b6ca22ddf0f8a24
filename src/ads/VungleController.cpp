/*
 * Pays coins for rewarded videos through one controller whose host object survives scene changes.
 * StartVideo hands the ad service a callback; its answer runs through CompleteMethod and
 * adFinished to AddCoin, which stores the new balance before any label moves. The labels then
 * catch up in a timed sequence, so they can lag behind the stored balance.
 */
#include "ads/VungleController.h"

#include <algorithm>
#include <climits>

#include "persistence/PrefKeys.h"
#include "platform/AdService.h"
#include "platform/EnginePrefs.h"
#include "platform/Log.h"
#include "platform/UIText.h"
#include "promo/NuvoLib.h"

VungleController* VungleController::Get() {
    NuvoLib& n = NuvoLib::Get();
    if (VungleController* live = n.VideoAds.get()) return live;
    lp::GameObject* host = lp::GameObject::Create("VideoAds");
    lp::GameObject::DontDestroyOnLoad(host);
    auto* ctrl = host->AddComponent<VungleController>();
    n.VideoAds = ctrl;
    return ctrl;
}

bool VungleController::CanOffer() const { return coinAddVL > 0 && lp::AdService::Get().IsRewardedVideoAvailable(); }

void VungleController::StartVideo() {
    lp::AdService& ads = lp::AdService::Get();
    if (!ads.IsRewardedVideoAvailable()) return;
    // The controller may be gone when the video closes, so the callback holds a Ref and tests it
    // rather than capturing this.
    lp::Ref<VungleController> self(this);
    ads.ShowRewardedVideo([self](bool completed, const std::string& network) {
        if (VungleController* me = self.get()) me->CompleteMethod(completed, network);
    });
}

void VungleController::CompleteMethod(bool completed, const std::string& advertiser) {
    lp::Log::Message("Closed rewarded from: " + advertiser + " -> Completed " + (completed ? "True" : "False"));
    if (completed) adFinished();
}

void VungleController::adFinished() {
    AddCoin(coinAddVL);
    if (SetcoinNumber) SetcoinNumber();
}

void VungleController::AddCoin(int coin) {
    // Clamping to 0 also keeps INT_MAX - coin below from overflowing. The sum saturates: a balance
    // 10 short of INT_MAX plus 25 coins stops at INT_MAX, and only 10 are logged and counted up.
    coin = std::max(coin, 0);
    const int before = lp::EnginePrefs::GetInt(PrefKeys::COIN.name, PrefKeys::COIN.defaultValue);
    const int after = before > INT_MAX - coin ? INT_MAX : before + coin;
    // One durable write; the log line follows it, so a payment logged is a payment kept.
    lp::EnginePrefs::SetInt(PrefKeys::COIN.name, after);
    lp::Log::Message("Rewarded video paid " + std::to_string(after - before) + " coins; balance " +
                     std::to_string(after));
    for (auto& label : CoinText)
        if (lp::UIText* t = label.get()) t->text = std::to_string(before);
    StartSequence(CountUp(before, after - before));
}

lp::Sequence VungleController::CountUp(int from, int coin) {
    co_await lp::Wait{0.5f};
    int shown = from;
    // One coin per 0.1 s: 25 coins finish about 3 s after the payment. Labels are looked up again
    // at each step because they may vanish during a wait.
    for (int i = 0; i < coin; ++i) {
        ++shown;
        for (auto& label : CoinText)
            if (lp::UIText* t = label.get()) t->text = std::to_string(shown);
        co_await lp::Wait{0.1f};
    }
}

void VungleController::MinusCoin(int coin) {
    const int balance = lp::EnginePrefs::GetInt(PrefKeys::COIN.name, PrefKeys::COIN.defaultValue);
    lp::EnginePrefs::SetInt(PrefKeys::COIN.name, balance - coin);
}
