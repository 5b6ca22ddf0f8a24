// The level map's play dialog, its booster offers, the back key and drag scrolling.

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/AudioClipManager.h"
#include "economy/CoinManager.h"
#include "persistence/GlobalData.h"
#include "persistence/PrefKeys.h"
#include "platform/Animator.h"
#include "platform/EnginePrefs.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "promo/LevelAdsController.h"
#include "promo/NuvoLib.h"
#include "scenes/BranchPairSetup.h"
#include "scenes/LevelSelectController.h"
#include "scenes/LoadingSceneController.h"
#include "scenes/SceneHooks.h"
#include "scenes/SelectLevel.h"

using namespace lp;

namespace {

// Reads the stored balance afresh on each call; SetRemainCoin limits how often the map asks for
// it.
int Coins() { return EnginePrefs::GetInt(PrefKeys::COIN.name, PrefKeys::COIN.defaultValue); }

// The kind indexes the key table with no range check, so callers must pass a valid kind; the
// offers draw theirs from 0 to 3.
int Stock(int kind) {
    const auto& key = PrefKeys::BOOSTER_STOCK[static_cast<size_t>(kind)];
    return EnginePrefs::GetInt(key.name, key.defaultValue);
}

// The map's own purchase while no store is there: the price in coins for one more in stock.
bool BuyWithCoins(int kind) {
    // Coins and stock change together or not at all.
    return CoinManager::Buy(CoinManager::BOOSTER_PRICE[static_cast<size_t>(kind)],
                            PrefKeys::BOOSTER_STOCK[static_cast<size_t>(kind)].name);
}

// Indexed by offer kind, in the same order as helps and descs, so the tables must be reordered
// together.
const char* const kBoosterNames[] = {"Rainbow", "Super Aim", "Super Swap", "Dragon Egg"};

// A long line breaks at the space nearest its middle, to fit under the picture.
std::string WrapInTwo(const std::string& text) {
    // Texts under 24 characters stay on one line.
    if (text.size() < 24) return text;
    const size_t mid = text.size() / 2;
    // Both searches include mid itself, so a space exactly there is found by both and wins.
    const size_t before = text.rfind(' ', mid), after = text.find(' ', mid);
    size_t cut = before == std::string::npos ? after : before;
    // The later space wins only when strictly nearer. The Super Aim text has 49 characters, so mid
    // is 24, with spaces at 23 and 29: distance 5 against 1 keeps 23, and the second line starts
    // at "gives".
    if (after != std::string::npos && (cut == std::string::npos || after - mid < mid - cut)) cut = after;
    if (cut == std::string::npos) return text;
    return text.substr(0, cut) + "\n" + text.substr(cut + 1);
}

// Does nothing for a null object or one without an Animator, so callers needn't check optional
// scene references.
void PlayState(GameObject* g, const char* state) {
    if (!g) return;
    if (auto* a = g->GetComponent<Animator>()) a->Play(state);
}

}  // namespace

bool LevelSelectController::PlayDialogOpen() const { return ConfirmPlayMenu && ConfirmPlayMenu->activeSelf(); }

// Fills the dialog from QueuedLevel and QueuedStar before showing it. The free-coin offer can take
// its place, in which case the method returns with the dialog still hidden.
void LevelSelectController::OpenPlayDialog() {
    SelectLevel* button = mapLoader->GetButtonObject(QueuedLevel, true);
    PlaceMarkerOn(button);
    if (LevelText) LevelText->text = "Level " + std::to_string(QueuedLevel);
    ShowBoosterItem();
    SetRemainCoin();
    // QueuedStar is a count: 2 shows the stars at index 0 and 1 and hides index 2.
    for (size_t i = 0; i < HighestStars.size(); ++i)
        if (HighestStars[i]) HighestStars[i]->SetActive(static_cast<int>(i) < QueuedStar);
    // The rate must be tested above zero before the modulo, which would otherwise divide by zero.
    // With a rate of 3, a Count of 3, 6 or 9 qualifies.
    const int rate = NuvoLib::Get().RateCondition();
    if (Count > 0 && rate > 0 && Count % rate == 0 && !AutoShowFreeCoinDone && SceneHooks::FreeCoinsAvailable() &&
        SceneHooks::showFreeCoins) {
        // Holds the offer back on later openings until PlaySequence clears the flag.
        AutoShowFreeCoinDone = true;
        SceneHooks::showFreeCoins(4);
        return;
    }
    // PlayGame switches the button off, so each opening has to switch it on again.
    if (PlayButton) PlayButton->interactable = true;
    if (ConfirmPlayMenu) ConfirmPlayMenu->SetActive(true);
    PlayState(ConfirmPlayPopup, "OpenCoinPopup");
    NeedUpdateTouchInput = false;
    // Drops leftover coasting speed, so the map doesn't glide on once the dialog closes.
    velocity = 0;
}

// The drawn pair stays until ClosePlayDialog raises the flag, so opening the dialog again without
// closing it that way keeps the same offers.
void LevelSelectController::ShowBoosterItem() {
    if (!NeedUpdateBoosterItem) return;
    NeedUpdateBoosterItem = false;
    Item1.kind = Random::Range(0, 4);
    // Redraws the second kind until it differs from the first; with four kinds to draw from, a
    // different one always exists.
    do {
        Item2.kind = Random::Range(0, 4);
    } while (Item2.kind == Item1.kind);
    RefreshOffer(Item1);
    RefreshOffer(Item2);
}

// Rewrites every widget the offer has from its kind and the stored stock, replacing any message
// left in the description. Null widgets are skipped, but the kind must be a valid index.
void LevelSelectController::RefreshOffer(BoosterOffer& item) {
    const auto k = static_cast<size_t>(item.kind);
    if (item.picture) item.picture->sprite = helps[k];
    if (item.desc) item.desc->text = WrapInTwo(descs[k]);
    if (item.name) item.name->text = kBoosterNames[k];
    if (item.price) item.price->text = std::to_string(CoinManager::BOOSTER_PRICE[k]);
    if (item.stock) item.stock->text = "x" + std::to_string(Stock(item.kind));
    if (item.buy) item.buy->interactable = true;
}

// A buyBooster hook takes precedence over the map's own coin purchase. Whatever the outcome, stock
// and balance are read again, so the dialog shows what is really stored.
void LevelSelectController::BuyOffer(BoosterOffer& item) {
    const bool bought = SceneHooks::buyBooster ? SceneHooks::buyBooster(item.kind) : BuyWithCoins(item.kind);
    // The store's purchase opens its own buy-coins popup when the coins do not reach.
    if (!bought && !SceneHooks::buyBooster && SceneHooks::HasStore()) SceneHooks::openStore(2);
    // Must come before the "Not enough coins" text, because the refresh rewrites the description.
    RefreshOffer(item);
    if (!bought && !SceneHooks::HasStore() && item.desc) item.desc->text = "Not enough coins";
    SetRemainCoin();
}

void LevelSelectController::Item1_ShowBuyBoosterPopup() { BuyOffer(Item1); }
void LevelSelectController::Item2_ShowBuyBoosterPopup() { BuyOffer(Item2); }

void LevelSelectController::SetRemainCoin(bool force) {
    // The balance lives in the engine's database; a few reads a second keep
    // the texts current without a query every frame.
    if (!force && --coinCheckIn_ > 0) return;
    // Forced reads restart the countdown too. After any read, nine unforced calls return early and
    // the tenth reads again.
    coinCheckIn_ = 10;
    const int balance = Coins();
    // coinsShown_ starts at -1, so the first balance of zero or more always reaches the texts.
    if (balance == coinsShown_) return;
    coinsShown_ = balance;
    const std::string coins = std::to_string(balance);
    if (PlayDialogRemailCoinText) PlayDialogRemailCoinText->text = coins;
    if (FreeCoinRemainCoinText) FreeCoinRemainCoinText->text = coins;
}

void LevelSelectController::PlayGame() {
    NeedUpdateTouchInput = false;
    AudioClipManager::GetInstance()->ReleaseButton();
    // Keeps a second press from starting another PlaySequence during the half second before the
    // scene changes.
    if (PlayButton) PlayButton->interactable = false;
    StartSequence(PlaySequence());
}

// Lets the button sound and fade play for 0.3 + 0.2 seconds, then sets mode and level before
// asking for the game scene, so they are in place when it loads.
Sequence LevelSelectController::PlaySequence() {
    co_await Wait{0.3f};
    if (FadeInScene) {
        FadeInScene->SetActive(true);
        PlayState(FadeInScene, "FadeOut");
    }
    co_await Wait{0.2f};
    GlobalData::gameMode = GlobalData::PUZZLE_MODE;
    GlobalData::SetCurrentLevel(QueuedLevel);
    AutoShowFreeCoinDone = false;
    LoadingSceneController::AsyncLoadScene("GameScene", true);
}

void LevelSelectController::ClosePlayDialog() {
    AudioClipManager::GetInstance()->ReleaseButton();
    // Makes the next opening draw a new pair of offers.
    NeedUpdateBoosterItem = true;
    PlayState(ConfirmPlayPopup, "HideCoinPopup");
    StartSequence(CloseDialog());
}

Sequence LevelSelectController::CloseDialog() {
    // Leaves the hide animation time to play; deactivating the menu at once would cut it off.
    co_await Wait{0.55f};
    // UpdateTouchInput coasts only while this is false, so the map rests until the next drag is
    // released.
    isSwiping = true;
    if (ConfirmPlayMenu) ConfirmPlayMenu->SetActive(false);
    NeedUpdateTouchInput = true;
}

void LevelSelectController::ShowUnavailable(int level) {
    AudioClipManager::GetInstance()->PopupApprear();
    if (UnavailableText)
        UnavailableText->text = "Level " + std::to_string(level) + " could not be loaded.\nPlease try another level.";
    if (UnavailableNotice) {
        UnavailableNotice->SetActive(true);
        PlayState(UnavailableNotice, "OpenCoinPopup");
    }
    // Stays off until HideUnavailable turns it on again.
    NeedUpdateTouchInput = false;
}

void LevelSelectController::HideUnavailable() {
    if (UnavailableNotice) UnavailableNotice->SetActive(false);
    NeedUpdateTouchInput = true;
    isSwiping = true;
}

void LevelSelectController::BackToHomeScene() {
    AudioClipManager::GetInstance()->TapButton();
    SceneManager::LoadScene("HomeScene");
}

// Each branch returns, so one press closes one thing. The scene is left only when no popup and no
// store is open.
void LevelSelectController::UpdateBackClick() {
    if (levelAdsController && LevelAdsController::isPopupLevelAds) {
        levelAdsController->CloseLevelAds();
        return;
    }
    if (PlayDialogOpen()) {
        ClosePlayDialog();
        return;
    }
    if (UnavailableNotice && UnavailableNotice->activeSelf()) {
        HideUnavailable();
        return;
    }
    if (!SceneHooks::StoreOpen()) {
        SceneManager::LoadScene("HomeScene");
        return;
    }
    if (SceneHooks::closeStorePopup) SceneHooks::closeStorePopup();
}

// Turns a press into a drag measured from its starting point, and its release into a coasting
// speed. Press, release and hold are tested in that order, and each returns, so coasting runs only
// in frames that handle none of them.
void LevelSelectController::UpdateTouchInput() {
    bool down = Input::GetMouseButtonDown(0);
    bool up = Input::GetMouseButtonUp(0);
    bool held = Input::GetMouseButton(0);
    Vector2 pos = Input::mousePosition();
    // A touch replaces the mouse readings entirely, so the two never mix within a frame.
    if (Input::touchCount() > 0) {
        const Touch& t = Input::GetTouch(0);
        down = t.phase == TouchPhase::Began;
        up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        held = !up;
        pos = t.position;
    }
    if (down) {
        MouseStartPosY = pos.y;
        CamStartPosY = CameraY();
        isSwiping = true;
        isDown = true;
        velocity = 0;
        return;
    }
    if (isDown && up) {
        isSwiping = false;
        isDown = false;
        const float moved = CameraY() - CamStartPosY;
        // Only the direction of the drag sets the speed, not its length: 2.5 units of camera
        // travel gives 0.2, -2.5 gives -0.2, and 0.6 gives none.
        velocity = std::fabs(moved) > 1.0f ? (moved > 0 ? 0.2f : -0.2f) : 0.0f;
        return;
    }
    if (isDown && held) {
        if (pos.y == MouseStartPosY && CameraY() == CamStartPosY) return;
        const float dy = (pos.y - MouseStartPosY) / static_cast<float>(Screen::height());
        // A full screen height equals 10 world units, in the opposite direction: a pointer y grown
        // by a quarter of the height puts the camera 2.5 below its start. Working from the start
        // position keeps errors from adding up. std::clamp needs minCam no greater than maxCam.
        SetCameraY(std::clamp(CamStartPosY + dy * -10.0f, minCam, maxCam));
        mapLoader->LoadMap(false);
        return;
    }
    if (!isSwiping) Coast();
}

// Loses 5% of the speed per call, whatever the frame time. From 0.2 it takes 104 calls to fall
// under 0.001 and stop, covering about 3.8 units unless a camera limit intervenes.
void LevelSelectController::Coast() {
    if (!FinishedSetup || velocity == 0) return;
    velocity *= 0.95f;
    const float before = CameraY();
    SetCameraY(std::clamp(before + velocity, minCam, maxCam));
    CamStartPosY = before;
    if (std::fabs(velocity) < 0.001f) velocity = 0;
}
