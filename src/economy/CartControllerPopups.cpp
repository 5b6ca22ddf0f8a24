// The store's popup flows: each step closes a popup (its "HideCoinPopup",
// 0.55 s, then it goes) or opens one ("OpenCoinPopup", 0.55 s); taps wait
// while a step runs. The origin of a coin flow (IndexPopup, popupidx) decides
// where closing a later popup returns to.

#include "economy/CartController.h"

#include "audio/AudioClipManager.h"
#include "economy/CoinManager.h"
#include "platform/Animator.h"
#include "platform/Log.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "tutorial/TutorialController.h"

using State = Configurations::State;

// Counts running steps for as long as an instance lives, so an early co_return also releases its
// share. It is a counter and not a flag because steps nest: Run holds one while the Close or Open
// inside it holds another, taking busy_ from 1 to 2 and back. A copy would count down twice for
// one count up, hence the deleted copies.
struct CartController::Busy {
    CartController* cart;
    explicit Busy(CartController* c) : cart(c) { ++cart->busy_; }
    ~Busy() { --cart->busy_; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
};

namespace {

// Looks at the popup's own flag, not its parents', and treats a null popup as closed.
bool Active(const lp::GameObject* g) { return g && g->activeSelf(); }

void Play(lp::GameObject* g, std::string_view state) {
    if (!g) return;
    // The popup's card animates; its dimmed backdrop stays put.
    if (auto* a = g->GetComponentInChildren<lp::Animator>(true)) a->Play(std::string(state));
}

}  // namespace

// Does nothing outside the home screen, so flows shared by the scenes can call it without checking
// where they run.
void CartController::SetHomeState(State s) {
    if (sceneIndex != HOME_SCENE) return;
    (homeState ? *homeState : ownHomeState) = s;
}

// Starts a flow of several steps under one Busy. That outer count also covers the moment between a
// Close and the next Open, so no tap slips in between two popups.
void CartController::Run(std::function<lp::Sequence()> flow) {
    gameObject()->SetActive(true);
    // The inner lambda captures nothing and takes its data as parameters, which a coroutine keeps
    // in its own frame. The flow f does capture, and its captures live in the function object, so
    // f must stay in this frame until co_await f() has finished.
    StartSequence([](CartController* c, std::function<lp::Sequence()> f) -> lp::Sequence {
        Busy busy(c);
        co_await f();
    }(this, std::move(flow)));
}

// A null or inactive popup ends the step at once, without the 0.55 s wait. Flows can therefore
// list each popup that might be up: closing three in a row with only one shown takes 0.55 s, not
// 1.65 s.
lp::Sequence CartController::Close(lp::GameObject* popup) {
    if (!Active(popup)) co_return;
    Busy busy(this);
    Play(popup, CoinManager::POPUP_HIDE_ANIMATION);
    co_await lp::Wait{CoinManager::POPUP_DELAY_TIME};
    // Deactivating comes after the wait; done earlier, it would cut off the hide animation.
    popup->SetActive(false);
}

lp::Sequence CartController::Open(lp::GameObject* popup, bool animate) {
    if (!popup) co_return;
    Busy busy(this);
    popup->SetActive(true);
    if (animate) Play(popup, CoinManager::POPUP_SHOW_ANIMATION);
    AudioClipManager::GetInstance()->PopupApprear();
    // The wait keeps Busy alive until the show animation is over, so taps are ignored up to that
    // point.
    co_await lp::Wait{CoinManager::POPUP_DELAY_TIME};
}

// Holds a single pending step: a new call stops the one before it, whose nextstep then never runs.
// Work that must not be dropped belongs in Run, which does not replace earlier flows.
void CartController::waitToDo(float delayTime, std::function<void()> nextstep) {
    if (waitToDo_) StopSequence(waitToDo_);
    gameObject()->SetActive(true);
    waitToDo_ = StartSequence([](CartController* c, float t, std::function<void()> next) -> lp::Sequence {
        Busy busy(c);
        co_await lp::Wait{t};
        next();
    }(this, delayTime, std::move(nextstep)));
}

// A tap during an animation is dropped, not queued for later.
void CartController::Tap(const std::function<void()>& action) {
    if (IsBusy() || !action) return;
    action();
}

// Hides everything at once, without animations. Flows call it after their last wait, since the
// object their sequence was started on goes inactive here; what follows it, such as reopening the
// level dialog, runs without waiting.
void CartController::Finish() {
    for (lp::GameObject* p :
         {StorePopup, BuyBoosterPopup, _10ExtraPopup, ConfirmPopup, BuyCoinPopup, NotEnoughPopup, GetFreeCoinPopup, pn})
        if (p) p->SetActive(false);
    gameObject()->SetActive(false);
}

bool CartController::IsOpen() const { return gameObject()->activeSelf(); }

std::vector<std::string> CartController::OpenPopups() const {
    std::vector<std::string> open;
    if (!IsOpen()) return open;
    for (lp::GameObject* p :
         {StorePopup, BuyBoosterPopup, _10ExtraPopup, ConfirmPopup, BuyCoinPopup, NotEnoughPopup, GetFreeCoinPopup})
        if (Active(p)) open.push_back(p->name);
    return open;
}

bool CartController::BackPress() {
    if (!IsOpen()) return false;
    // The press is reported as handled although nothing closes, so it does not travel further
    // along the back-key chain during an animation.
    if (IsBusy()) return true;
    // The order goes from the top-most popup down. The buy-coins popup can lie over the ten-bubble
    // offer or the single-item popup, which stay active beneath it, so it has to be tested before
    // them.
    if (Active(GetFreeCoinPopup)) CloseFreeCoinPopup();
    else if (Active(NotEnoughPopup)) CloseWarning();
    else if (Active(BuyCoinPopup)) CloseBuyCoinsPopup();
    else if (Active(ConfirmPopup)) CloseConfirmPopup();
    else if (Active(_10ExtraPopup)) CloseAddExtraBubble();
    else if (Active(BuyBoosterPopup)) CloseBuyBoosterPopup(false);
    else if (Active(StorePopup)) CloseStorePopup();
    else Finish();
    return true;
}

void CartController::OpenStorePopup() {
    SetHomeState(State::DELAY);
    IndexPopup = PopupIndex::StorePopup;
    gameObject()->SetActive(true);
    SetcoinNumber(CoinManager::Balance());
    SetTextItem();
    SetEnableButton();
    if (StorePopup) {
        StorePopup->SetActive(true);
        Play(StorePopup, CoinManager::POPUP_SHOW_ANIMATION);
    }
    if (GetFreeCoinPopup) GetFreeCoinPopup->SetActive(false);
    AudioClipManager::GetInstance()->PopupApprear();
    // On the home screen the state is DELAY during the animation and becomes SHOPPING only when it
    // ends.
    waitToDo(CoinManager::POPUP_DELAY_TIME, [this] { SetHomeState(State::SHOPPING); });
    lp::Log::Message("Shop Screen");
}

void CartController::CloseStorePopup() {
    Play(StorePopup, CoinManager::POPUP_HIDE_ANIMATION);
    waitToDo(CoinManager::POPUP_DELAY_TIME, [this] {
        SetHomeState(State::NOTHING);
        if (StorePopup) StorePopup->SetActive(false);
        Finish();
    });
}

void CartController::ClosePopup() {
    if (sceneIndex != GAME_SCENE) return;
    Play(StorePopup, CoinManager::POPUP_HIDE_ANIMATION);
    waitToDo(0.5f, [this] { Finish(); });
}

// popupIndex names the popup to close first: 2 the store, 1 the warning. A purchase refused in the
// ten-bubble offer also arrives with 2; the store is not up then, so that step ends at once and
// the offer stays active underneath.
void CartController::OpenBuyCoinsPopup(int popupIndex) {
    SetEnableButton();
    lp::Log::Message("Get Coins Screen");
    Run([this, popupIndex]() -> lp::Sequence {
        if (popupIndex == 2) co_await Close(StorePopup);
        if (popupIndex == 1) co_await Close(NotEnoughPopup);
        // Marks this popup as the origin, so that closing the free-coin popup later leads back
        // here.
        IndexPopup = PopupIndex::BuyCoins;
        co_await Open(BuyCoinPopup);
    });
}

// The level map ends the flow here. Elsewhere the store comes back only if no offer lies
// underneath: after a refused Buy10Extra the ten-bubble popup is still active, so only the coins
// popup goes.
void CartController::CloseBuyCoinsPopup() {
    Run([this]() -> lp::Sequence {
        co_await Close(BuyCoinPopup);
        if (sceneIndex == LEVEL_SELECT) {
            Finish();
        } else if (!Active(_10ExtraPopup) && !Active(BuyBoosterPopup)) {
            // Back to the store, unless an offer is still waiting under the popup.
            co_await Open(StorePopup);
            SetHomeState(State::SHOPPING);
        }
    });
}

void CartController::ShowFreeCoinPopup(int indx) {
    gameObject()->SetActive(true);
    if (StorePopup) StorePopup->SetActive(false);
    OpenFreeCoinPopup(indx);
}

void CartController::OpenFreeCoinPopup(int popupindex) {
    SetEnableButton();
    // Kept for CloseFreeCoinPopup, which uses it to choose the way back. Values 1 and 2 come from
    // another popup, and from 3 upwards there is none to return to.
    popupidx = popupindex;
    lp::Log::Message("Get Free Coins Screen");
    Run([this, popupindex]() -> lp::Sequence {
        if (sceneIndex == HOME_SCENE) {
            SetHomeState(State::DELAY);
            if (popupindex == 2) {
                co_await Close(StorePopup);
                co_await Close(NotEnoughPopup);
                co_await Close(BuyCoinPopup);
            } else if (popupindex == 1) {
                co_await Close(NotEnoughPopup);
            }
            co_await Open(GetFreeCoinPopup);
            SetHomeState(State::GETFREECOIN);
            co_return;
        }
        if (popupindex == 2) co_await Close(BuyCoinPopup);
        if (popupindex == 1) co_await Close(NotEnoughPopup);
        co_await Open(GetFreeCoinPopup);
    });
}

// Two values steer the way back. popupidx is checked first: 3 or more ends the flow, and outside
// the home screen 4 also brings the level dialog back. Below 3 the home screen reopens the
// buy-coins popup, while the other scenes decide by IndexPopup.
void CartController::CloseFreeCoinPopup() {
    Run([this]() -> lp::Sequence {
        if (sceneIndex == HOME_SCENE) {
            SetHomeState(State::DELAY);
            co_await Close(GetFreeCoinPopup);
            if (popupidx > 2) {
                SetHomeState(State::NOTHING);
                Finish();
                co_return;
            }
            co_await Open(BuyCoinPopup);
            SetHomeState(State::SHOPPING);
            co_return;
        }
        co_await Close(GetFreeCoinPopup);
        if (popupidx >= 3) {
            Finish();
            if (popupidx == 4 && showLevelSelectDialog) showLevelSelectDialog();
            co_return;
        }
        switch (IndexPopup) {
        case PopupIndex::StorePopup:
        case PopupIndex::BuyCoins:
            co_await Open(BuyCoinPopup);
            break;
        case PopupIndex::ExtraPopup:
            // The flow began at the ten-bubble offer of a lost level, so leaving it carries on
            // with the defeat.
            co_await StartAnnounceDefeated(CoinManager::POPUP_DELAY_TIME);
            break;
        case PopupIndex::StartFromLevelSelect:
            Finish();
            if (showLevelSelectDialog) showLevelSelectDialog();
            break;
        case PopupIndex::BuyBooster:
            Finish();
            break;
        default:
            break;
        }
    });
}

void CartController::HideFreeCoinPopup() {
    if (GetFreeCoinPopup) GetFreeCoinPopup->SetActive(false);
    Finish();
}

// Replaces whatever is open with the not-enough-coins popup. Outside the home screen it also
// records in IndexPopup where the player came from, for CloseWarning to read.
void CartController::Warning() {
    Run([this]() -> lp::Sequence {
        if (sceneIndex == HOME_SCENE) {
            SetHomeState(State::DELAY);
            co_await Close(StorePopup);
            co_await Open(NotEnoughPopup);
            SetHomeState(State::WARNING);
        } else if (sceneIndex == LEVEL_SELECT) {
            if (Active(StorePopup)) {
                // The origin is settled while the store is still active; once Close has run,
                // Active could no longer tell the two cases apart.
                IndexPopup = PopupIndex::StartFromStorePopupInLevelSelect;
                co_await Close(StorePopup);
            } else {
                IndexPopup = PopupIndex::StartFromLevelSelect;
                // The map's dialog is not one of this controller's popups but closes with the same
                // animation. Without the hook, Close receives null and ends at once.
                co_await Close(levelSelectDialog ? levelSelectDialog() : nullptr);
            }
            co_await Open(NotEnoughPopup);
        } else {
            if (Active(StorePopup)) {
                IndexPopup = PopupIndex::StorePopup;
                co_await Close(StorePopup);
            } else if (Active(_10ExtraPopup)) {
                IndexPopup = PopupIndex::ExtraPopup;
                co_await Close(_10ExtraPopup);
            } else if (Active(BuyBoosterPopup)) {
                IndexPopup = PopupIndex::BuyBooster;
                co_await Close(BuyBoosterPopup);
            }
            co_await Open(NotEnoughPopup);
        }
    });
}

// Goes back to the origin noted in IndexPopup: the map's dialog, the store, or the defeat
// sequence. The home screen notes no origin in Warning and returns to the store.
void CartController::CloseWarning() {
    Run([this]() -> lp::Sequence {
        if (sceneIndex == HOME_SCENE) {
            SetHomeState(State::DELAY);
            co_await Close(NotEnoughPopup);
            co_await Open(StorePopup);
            SetHomeState(State::SHOPPING);
            co_return;
        }
        co_await Close(NotEnoughPopup);
        switch (IndexPopup) {
        case PopupIndex::StartFromLevelSelect:
            Finish();
            if (showLevelSelectDialog) showLevelSelectDialog();
            break;
        case PopupIndex::StartFromStorePopupInLevelSelect:
        case PopupIndex::StorePopup:
            co_await Open(StorePopup);
            break;
        case PopupIndex::BuyBooster:
            // The player leaves without buying, so coins lent by the tutorial go back before the
            // flow ends.
            ReturnGift();
            Finish();
            break;
        case PopupIndex::ExtraPopup:
            co_await StartAnnounceDefeated(CoinManager::POPUP_DELAY_TIME);
            break;
        default:
            break;
        }
    });
}

// Takes the tutorial's coins back at most once: with bonusCoin at 50 the first call removes 50 and
// sets it to 0, and a second call changes nothing.
void CartController::ReturnGift() {
    if (bonusCoin > 0) SetcoinNumber(CoinManager::TakeCoins(bonusCoin, "the tutorial coin gift"));
    bonusCoin = 0;
}

void CartController::ShowBuyBoosterPopup(Configurations::BoosterItem what, int cost, std::shared_ptr<lp::Sprite> picture,
                                         const std::string& text) {
    if (TutorialController* tut = TutorialController::instance) {
        // The gift equals the price, so the player can afford the item. bonusCoin remembers the
        // amount only if GiftCoinsOnce reports true; otherwise there is nothing to take back on
        // closing.
        if (tut->isWaitingCoin && CoinManager::GiftCoinsOnce(cost, CoinManager::PROMOTION)) bonusCoin = cost;
        // Cleared whether or not a gift was made, so the next item popup does not try again.
        tut->isWaitingCoin = false;
    }
    // BuyBooster buys this item and charges CoinManager::Price for it, not the cost shown here, so
    // callers must pass the matching price.
    item = what;
    if (price) price->text = std::to_string(cost);
    if (icon) icon->sprite = std::move(picture);
    if (desc) desc->text = text;
    // Read after the gift above, so the label already includes those coins.
    SetcoinNumber(CoinManager::Balance());
    if (StorePopup) StorePopup->SetActive(false);
    Run([this]() -> lp::Sequence { co_await Open(BuyBoosterPopup); });
}

void CartController::CloseBuyBoosterPopup(bool isInnsideBuyItemMethod) {
    if (!isInnsideBuyItemMethod) ReturnGift();
    // After a purchase the gift counts as spent. Forgetting the amount keeps a later close from
    // taking it out of the player's own coins.
    bonusCoin = 0;
    Run([this]() -> lp::Sequence {
        co_await Close(BuyBoosterPopup);
        Finish();
        // The store's object is inactive before the map shows its dialog again.
        if (sceneIndex == LEVEL_SELECT && showLevelSelectDialog) showLevelSelectDialog();
    });
}

// The wording switches at 2: for 1 it reads "1 pet" and "save it", for 3 "3 pets" and "save them".
// A 0, which is also used when the kitsLeft hook is empty, takes the singular form.
std::string CartController::OfferText(int kitsLeft) {
    const bool one = kitsLeft < 2;
    return "The only " + std::to_string(kitsLeft) + (one ? " pet" : " pets") + " to save\r\nGet 10 bubbles to save " +
           (one ? "it" : "them");
}

void CartController::ShowAddExtraBubblePopup() {
    if (txtOffer10Extra) txtOffer10Extra->text = OfferText(kitsLeft ? kitsLeft() : 0);
    if (txtPrice10Extra) txtPrice10Extra->text = "Buy " + std::to_string(CoinManager::COST_10EXTRA);
    // With this origin, closing the warning or the free-coin popup leads to StartAnnounceDefeated
    // instead of the store.
    IndexPopup = PopupIndex::ExtraPopup;
    if (StorePopup) StorePopup->SetActive(false);
    SetcoinNumber(CoinManager::Balance());
    lp::Log::Message("Extra Bubbles Screen");
    Run([this]() -> lp::Sequence { co_await Open(_10ExtraPopup); });
}

void CartController::CloseAddExtraBubble() {
    Run([this]() -> lp::Sequence {
        co_await Close(_10ExtraPopup);
        Finish();
    });
}

void CartController::CloseConfirmPopup() {
    Run([this]() -> lp::Sequence {
        co_await Close(ConfirmPopup);
        Finish();
    });
}

// Awaited from within the flows of CloseWarning and CloseFreeCoinPopup, so their Busy also covers
// this delay and taps stay blocked. An empty hook is skipped, and Finish still clears the store
// away.
lp::Sequence CartController::StartAnnounceDefeated(float delayTime) {
    co_await lp::Wait{delayTime};
    // The defeat sequence waits for the store to go and then shows the lose menu.
    if (defeatAnnouncement) defeatAnnouncement();
    Finish();
}
