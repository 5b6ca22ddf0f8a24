/*
 * Sells the fill of one lantern for coins through a popup. Show picks the lantern and writes the
 * texts; lantern_ then holds its index, while -1 means closed, and Buy and Update go by that
 * state. The booster's storeShown follows the popup: Show sets it and Close clears it.
 */
#include "powers/LanternRefillOffer.h"

#include <cctype>

#include "art/LanternArt.h"
#include "audio/AudioClipManager.h"
#include "economy/BoosterManager.h"
#include "persistence/PrefKeys.h"
#include "platform/Animator.h"
#include "platform/EnginePrefs.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "play/GameplayController.h"
#include "powers/Bottle.h"

void LanternRefillOffer::Show(int i) {
    // An index outside 0 to 3 would read past the end of powers, so it is turned away and an offer
    // already open stays as it is.
    if (i < 0 || i > 3) return;
    lantern_ = i;
    std::string name = Bottle::Name(i);
    // toupper is undefined for negative values, hence the cast through unsigned char.
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    static const char* const powers[] = {"Fire", "Water", "Vine", "Sun"};
    if (txtTitle) txtTitle->text = "Fill the " + name + " lantern?\nIts " + powers[i] + " goes with your next shot.";
    if (txtPrice) txtPrice->text = "Fill " + std::to_string(Bottle::REFILL_PRICE);
    if (txtWarning) txtWarning->gameObject()->SetActive(false);
    if (icon && bottles && bottles->icons[static_cast<size_t>(i)]) {
        icon->sprite = bottles->icons[static_cast<size_t>(i)]->sprite;
        icon->color = LanternArt::Colour(i);
    }
    if (booster) booster->storeShown = true;
    if (popup) {
        popup->SetActive(true);
        if (auto* a = popup->GetComponent<lp::Animator>()) a->Play("OpenCoinPopup");
    }
    AudioClipManager::GetInstance()->PopupApprear();
    lp::Log::Message("Lantern Refill Screen");
}

bool LanternRefillOffer::Buy() {
    if (lantern_ < 0) return false;
    const int coins = lp::EnginePrefs::GetInt(PrefKeys::COIN.name, PrefKeys::COIN.defaultValue);
    // A balance of 14 shows "14 of 15" and leaves the stored coins alone; exactly 15 buys and
    // leaves 0.
    if (coins < Bottle::REFILL_PRICE) {
        if (txtWarning) {
            txtWarning->text = "Not enough coins: " + std::to_string(coins) + " of " + std::to_string(Bottle::REFILL_PRICE);
            txtWarning->gameObject()->SetActive(true);
        }
        return false;
    }
    lp::EnginePrefs::SetInt(PrefKeys::COIN.name, coins - Bottle::REFILL_PRICE);
    // Must be read before Close, which resets lantern_ to -1. Red, lantern 0, gives bubble colour
    // 1.
    const int colour = Bottle::ColourOfLantern(lantern_);
    Close();
    if (GameplayController* c = bottles ? bottles->gamePlayController : GameplayController::Instance)
        c->UpdateBottleStatus(colour, true);
    return true;
}

void LanternRefillOffer::Close() {
    lantern_ = -1;
    if (booster) booster->storeShown = false;
    if (popup) popup->SetActive(false);
}

void LanternRefillOffer::Update() {
    if (IsOpen() && lp::Input::BackPressed()) Close();
}
