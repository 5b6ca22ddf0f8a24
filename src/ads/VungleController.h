#pragma once
// Rewarded videos that pay coins: shows a video through the ad service when
// one is available and, only when it was watched to the end, adds coinAddVL
// coins to the balance (stored before the log line says so) and counts its
// labels up to the new balance. Lives across scenes; the store opens videos
// through it.

#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Sequence.h"

namespace lp {
class UIText;
}

class VungleController : public lp::Component {
public:
    /// Coins for one video watched to the end; 0 or less hides the watch-video button.
    int coinAddVL = 25;
    /// The labels this component counts up when it pays.
    std::vector<lp::Ref<lp::UIText>> CoinText;

    /// The store's hook: shows the new balance on the store's labels at once
    /// (empty while the scene has no store).
    static inline std::function<void()> SetcoinNumber;

    /// The live controller (made on first use, kept across scenes; also NuvoLib's VideoAds).
    static VungleController* Get();

    /// Whether a video can be offered now (a video available and a reward to pay).
    bool CanOffer() const;
    /// Shows a rewarded video when one is available; otherwise nothing.
    void StartVideo();
    /// The ad service's answer when the video closes.
    void CompleteMethod(bool completed, const std::string& advertiser);
    void adFinished();
    void AddCoin(int coin);
    void MinusCoin(int coin);

    std::string TypeName() const override { return "VungleController"; }

private:
    lp::Sequence CountUp(int from, int coin);
};
