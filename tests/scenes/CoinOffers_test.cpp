// The ways to earn coins as a player meets them on the home screen: what each
// offer says it pays is what it pays, and an offer that is gone takes its
// words with it.

#include <gtest/gtest.h>

#include <string>

#include "SceneFixture.h"
#include "economy/CartController.h"
#include "economy/CoinManager.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/PrefKeys.h"
#include "platform/AdService.h"
#include "platform/GameObject.h"
#include "platform/Network.h"
#include "platform/Transform.h"
#include "platform/UIText.h"
#include "promo/NuvoLib.h"

namespace {

class CoinOffers : public OnlineSceneTest {
protected:
    static CartController& Cart() { return *CartController::cartcontroller; }
    static bool Has(const char* control) {
        lp::Vector2 at;
        return lp::TapControls::Find(control, at);
    }
    // Taps a control until the next one shows: a popup still opening lets a
    // tap pass unanswered, and a player taps again.
    static bool TapUntil(const char* control, const char* next) {
        for (int i = 0; i < 4 && !Has(next); ++i)
            if (!Tap(control, 1) || !FrameUntil([next] { return Has(next); }, 90)) continue;
        return Has(next);
    }
    // The home screen's store, then its buy-coins popup.
    static void OpenBuyCoins() {
        Enter("HomeScene", 5);
        ASSERT_TRUE(TapUntil("StoreButton", "btnGetCoins"));
        ASSERT_TRUE(TapUntil("btnGetCoins", "btnFreeCoins"));
    }
    // A text somewhere under the named object, as drawn now.
    static std::string TextUnder(const char* object, const char* path) {
        lp::GameObject* g = lp::GameObject::Find(object);
        if (!g) return "(no " + std::string(object) + ")";
        lp::Transform* t = g->transform()->Find(path);
        auto* text = t ? t->gameObject()->GetComponent<lp::UIText>() : nullptr;
        return text ? text->text : "(no " + std::string(path) + ")";
    }
    // A rewarded video started with a tap on start, watched to its end and closed.
    static void WatchVideo(const char* start) {
        ASSERT_TRUE(TapUntil(start, "AdClose"));
        ASSERT_TRUE(lp::AdService::Get().IsShowingFullScreen());
        Frame(60 * 8);  // the whole video, so it counts as watched
        ASSERT_TRUE(Tap("AdClose"));
        Frame(60 * 4);  // the reward panel and the count-up
    }
};

TEST_F(CoinOffers, BothVideoOffersPayWhatTheySay) {
    lp::EnginePrefs::SetInt(PrefKeys::COIN.name, 7);
    OpenBuyCoins();
    const std::string said = Cart().txt_coinVL->text;
    WatchVideo("btnVideoCoins");
    const int paid = CoinManager::Balance() - 7;
    EXPECT_GT(paid, 0);
    EXPECT_EQ(said, "+" + std::to_string(paid)) << "the buy-coins popup's video";

    // The free-coins panel offers the same video for the same reward.
    ASSERT_TRUE(TapUntil("btnFreeCoins", "WatchVideoButton"));
    EXPECT_EQ(TextUnder("GetFreeCoinPopup", "FreeCoinsCard/WatchVideoRow/Reward"),
              "+" + std::to_string(paid) + " coins");
    const int before = CoinManager::Balance();
    WatchVideo("WatchVideoButton");
    EXPECT_EQ(CoinManager::Balance() - before, paid) << "the free-coins panel's video";
}

TEST_F(CoinOffers, TheRatingRewardIsOfferedOnlyWhileTheGameIsNotRated) {
    for (bool rated : {false, true}) {
        SCOPED_TRACE(rated ? "rated" : "not rated");
        Utilities::PlayerPrefs::SetBool(PrefKeys::RATED.name, rated);
        OpenBuyCoins();
        EXPECT_EQ(Has("btnRateCoins"), !rated);
        ASSERT_NE(Cart().txtRate, nullptr);
        EXPECT_EQ(Cart().txtRate->gameObject()->activeInHierarchy(), !rated)
            << "the hint \"" << Cart().txtRate->text << "\" goes with the rate button";
    }
}

TEST_F(CoinOffers, TheInstallHintSaysWhenThereIsNothingToInstall) {
    const struct {
        const char* name;
        bool offer;
        int coin;
        bool paid;
        const char* hint;
    } cases[] = {{"no offer", false, 0, false, "No games to install right now"},
                 {"an unpaid offer", true, 40, false, "Install a game, earn coins once"},
                 {"an offer already paid", true, 40, true, "No games to install right now"},
                 {"an offer that pays nothing", true, 0, false, "No games to install right now"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NuvoLib& n = NuvoLib::Get();
        n.InstallApp.clear();
        n.IconInstallAppList.clear();
        if (c.offer) {
            n.InstallApp = {{0, "A", "get A", "https://i.test/a.png", "https://s.test/a", c.coin}};
            n.IconInstallAppList.resize(1);
        }
        lp::EnginePrefs::SetInt(PrefKeys::INSTALLED.For("https://s.test/a"), c.paid ? 1 : 0);
        OpenBuyCoins();
        ASSERT_TRUE(TapUntil("btnFreeCoins", "CloseFreeCoins"));
        EXPECT_EQ(TextUnder("GetFreeCoinPopup", "FreeCoinsCard/InstallHint"), c.hint);
    }
}

}  // namespace
