// The store's coins and labels: balance and price labels, stock counts,
// purchases (one transaction each), rewards with their counting animation,
// and the free ways of getting coins.

#include "economy/CartController.h"

#include "audio/AudioClipManager.h"
#include "economy/BoosterManager.h"
#include "economy/CoinManager.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/PrefKeys.h"
#include "platform/AdService.h"
#include "platform/Log.h"
#include "platform/Network.h"
#include "platform/UIButton.h"
#include "platform/UIText.h"
#include "promo/NuvoLib.h"
#include "promo/RemoteUrl.h"

using Item = Configurations::BoosterItem;

namespace {

// A null object is skipped, so callers can pass a button or panel that the current scene does not
// have.
void Show(lp::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

}  // namespace

void CartController::Awake() {
    cartcontroller = this;
    CoinManager::RegisterDump();
}

void CartController::OnDestroy() {
    // Cleared only while it still names this object: another controller may already have
    // registered itself, and an unconditional reset would drop that one.
    if (cartcontroller == this) cartcontroller = nullptr;
}

void CartController::Start() {
    cartcontroller = this;
    Show(btnGetFreeCoin, NuvoLib::Get().CheckFreeCoinAvailable());
    SetcoinNumber(CoinManager::Balance());
    SetItemPrices();
    SetEnableButton();
    SetTextItem();
}

bool CartController::IsInternetConnection() { return lp::Network::IsReachable(); }

// Writes the labels and nothing else. The ledger in CoinManager holds the real balance, so the
// count-up can pass in-between numbers here without changing any coins.
void CartController::SetcoinNumber(int coins) {
    for (lp::UIText* t : coinNumbers)
        if (t) t->text = std::to_string(coins);
}

void CartController::SetItemPrices() {
    // The index is the BoosterItem value, so label 3 shows 100, the dragon egg's price. The loop
    // ends at the shorter list, and a null entry leaves its label out without shifting the others.
    for (size_t i = 0; i < ItemPrices.size() && i < CoinManager::BOOSTER_PRICE.size(); ++i)
        if (ItemPrices[i]) ItemPrices[i]->text = std::to_string(CoinManager::BOOSTER_PRICE[i]);
}

void CartController::SetEnableButton() {
    if (txt_coinVL) txt_coinVL->text = "+" + std::to_string(coinVideoVL);
    if (txt_coinCB) txt_coinCB->text = "+" + std::to_string(coinVideoCB);
    const int rate = NuvoLib::Get().rewardInfo.rate_reward.coin;
    if (txtRate) txtRate->text = "Rate App to get " + std::to_string(rate) + " coins";
    const bool online = IsInternetConnection();
    // Offline there is no video and no rating: the ways to them are hidden.
    Show(btnGetCoins, online);
    Show(btnVideoCoins, online);
    const bool rated = Utilities::PlayerPrefs::GetBool(PrefKeys::RATED.name, PrefKeys::RATED.defaultValue);
    Show(btnRateCoins, online && !rated);
    // The hint promises the rating reward: it goes with the button it stands under.
    if (txtRate) Show(txtRate->gameObject(), online && !rated);
    if (!online) return;
    if (watchVideo) {
        // With no videoAdsCoins hook the reward counts as 0, which keeps the button hidden even
        // when a video is ready.
        const int reward = videoAdsCoins ? videoAdsCoins() : 0;
        watchVideo->gameObject()->SetActive(reward > 0 && lp::AdService::Get().IsRewardedVideoAvailable());
    }
    if (rateApp) {
        rateApp->gameObject()->SetActive(!rated);
        rateApp->interactable = !rated;
    }
}

void CartController::SetTextItem() {
    // Both arrays must keep the order of CoinManager::KEYITEM, because one index ties key, field
    // and label together: index 2 reads "superswap" into superSwapCount and superswapCount. The
    // loop stops at seven since the eighth key, "none", has no stock.
    int* fields[] = {&rainbowCount,     &superAimCount,  &superSwapCount,        &dragonEggCount,
                     &antiBadboonCount, &antiDeathCount, &antiLaternDrainCount};
    lp::UIText* labels[] = {boosterTextCount.rainbowCount,     boosterTextCount.superaimCount,
                            boosterTextCount.superswapCount,   boosterTextCount.dragoneggCount,
                            boosterTextCount.antiBadboonCount, boosterTextCount.antiDeathCount,
                            boosterTextCount.antiLaternDrainCount};
    for (size_t i = 0; i < 7; ++i) {
        *fields[i] = CoinManager::Stock(CoinManager::KEYITEM[i]);
        if (labels[i]) labels[i]->text = std::to_string(*fields[i]);
    }
    if (!booster) return;
    booster->UpdateBoosterItem(booster->rainBow, rainbowCount);
    booster->UpdateBoosterItem(booster->superSwap, superSwapCount);
    booster->UpdateBoosterItem(booster->superAim, superAimCount);
    booster->UpdateBoosterItem(booster->dragonBubble, dragonEggCount);
    booster->UpdateBoosterItem(booster->antiBadboon, antiBadboonCount);
    booster->UpdateBoosterItem(booster->antiDeath, antiDeathCount);
    booster->UpdateBoosterItem(booster->antiLaternDrain, antiLaternDrainCount);
    booster->LoadBooster2();
}

bool CartController::BuyChecker(int itemCost, const std::string& keyItem) {
    const int b = CoinManager::Balance();
    // Buy charges and adds the unit in one transaction and can still refuse after the balance
    // test, when the store cannot be written. Either refusal changes nothing and ends in the same
    // popup. With 30 coins a Super Aim at 25 leaves 5; with 20 coins the balance stays at 20.
    if (b < itemCost || !CoinManager::Buy(itemCost, keyItem)) {
        SetcoinNumber(b);
        OpenBuyCoinsPopup(2);
        return false;
    }
    SetcoinNumber(CoinManager::Balance());
    // An item sold under "none" changes no count, so the stock labels and the booster bar need no
    // redraw.
    if (keyItem != CoinManager::NO_STOCK) SetTextItem();
    return true;
}

void CartController::BuyItem(Item what) {
    const int cost = CoinManager::Price(what);
    switch (what) {
    case Item::_10EXTRA:
        if (!BuyChecker(cost, std::string(CoinManager::NO_STOCK))) return;
        // The bubbles are handed over as soon as the charge succeeds, before any animation. The
        // flow below waits for the offer to close before it opens the confirmation, so the two do
        // not overlap.
        if (addExtraShoot) addExtraShoot(10);
        Run([this]() -> lp::Sequence {
            co_await Close(_10ExtraPopup);
            co_await Open(ConfirmPopup);
        });
        return;
    case Item::LANDTERNFILL_BLUE:
    case Item::LANDTERNFILL_RED:
    case Item::LANDTERNFILL_YELLOW:
    case Item::LANDTERNFILL_GREEN:
        if (!BuyChecker(cost, std::string(CoinManager::NO_STOCK))) return;
        // The hook wants a lantern number counted from 0, hence the offset from the first lantern
        // item: yellow is 10 - 8 = 2. This relies on the four lantern items staying consecutive
        // and in the hook's colour order.
        if (fillLantern) fillLantern(static_cast<int>(what) - static_cast<int>(Item::LANDTERNFILL_BLUE));
        CloseBuyBoosterPopup(true);
        return;
    default:
        BuyChecker(cost, std::string(CoinManager::StockKey(what)));
        return;
    }
}

// AddCoins stores the reward at once and returns the balance before it, so the labels start at the
// old number and climb. The amount to count is the difference of the two balances, not coin,
// because the ledger caps the sum. A count still running is stopped first, or both would write the
// labels in turn. From 100, a reward of 15 shows 100, then 101 up to 115.
void CartController::AddCoin(int coin) {
    const int b = CoinManager::AddCoins(coin);
    SetcoinNumber(b);
    if (counting_) StopSequence(counting_);
    counting_ = StartSequence(CountUp(CoinManager::Balance() - b, b));
}

// Shows one more coin every 0.1 s, so 15 coins take 1.5 s. With coin at 0 or less the labels stay
// as they are.
lp::Sequence CartController::CountUp(int coin, int from) {
    int shown = from;
    for (int i = 0; i < coin; ++i) {
        SetcoinNumber(++shown);
        co_await lp::Wait{0.1f};
    }
}

// TakeCoins returns the new balance, unlike AddCoins, which returns the old one, so the result can
// go straight to the labels.
void CartController::MinusCoin(int coin) { SetcoinNumber(CoinManager::TakeCoins(coin, "a store button")); }

lp::Sequence CartController::Grant(int coin) {
    Show(pn, true);
    co_await lp::Wait{1.5f};
    // AddCoin starts the count-up as its own sequence and returns at once, so the panel disappears
    // as the numbers begin to climb.
    AddCoin(coin);
    Show(pn, false);
}

void CartController::ShowVideoVungle() {
    lp::AdService& ads = lp::AdService::Get();
    if (!IsInternetConnection() || !ads.IsRewardedVideoAvailable()) return;
    // The video ends at some later time, when this controller may be gone. The callback therefore
    // holds a Ref and tests it before touching any member.
    lp::Ref<CartController> self(this);
    ads.ShowRewardedVideo([self](bool completed, const std::string& advertiser) {
        lp::Log::Message("Closed rewarded from: " + advertiser + " -> Completed " + (completed ? "True" : "False"));
        CartController* me = self.get();
        if (!completed || !me) return;
        // The reward is stored now; the panel and the count-up are only its show.
        const int b = CoinManager::AddCoins(me->coinVideoVL);
        me->SetcoinNumber(b);
        // The count-up is started only on an active object; otherwise the labels take the final
        // balance directly.
        if (me->gameObject()->activeInHierarchy())
            me->StartSequence([](CartController* c, int from, int coin) -> lp::Sequence {
                // The values arrive as parameters because a coroutine keeps its parameters in its
                // own frame. Captures would live in the lambda object, a temporary that is gone
                // before the first wait ends.
                Show(c->pn, true);
                co_await lp::Wait{1.5f};
                Show(c->pn, false);
                co_await c->CountUp(coin, from);
            }(me, b, CoinManager::Balance() - b));
        else
            me->SetcoinNumber(CoinManager::Balance());
    });
}

void CartController::PlayVideo() {
    if (playVideoAds) playVideoAds();
}

void CartController::ShowVideoCharBoot() {
    if (!IsInternetConnection()) return;
    StartSequence(Grant(coinVideoCB));
}

void CartController::GetRewardRateApp() {
    if (!IsInternetConnection()) return;
    NuvoLib& n = NuvoLib::Get();
    n.Rate();
    n.PayRateReward();
    SetcoinNumber(CoinManager::Balance());
    if (rateApp) rateApp->interactable = false;
    // Comes last because it reads the RATED flag again and, once that is set, hides the rating
    // button and its hint.
    SetEnableButton();
}

void CartController::GetRate2() {
    if (IsInternetConnection()) RemoteUrl::Open("https://play.google.com/store/apps/details?id=" + NuvoLib::Get().packageName, "Rate");
}
