/*
 * Runs the popup that sells extra bubbles. Showing it fills in the texts and sets the open flag; a
 * purchase or a close clears that flag, and the outside reads it to learn that the offer is over.
 * The scene pointers are tested before use, so the offer also works with parts of its popup
 * absent.
 */
#include "economy/ExtraBubbleOffer.h"

#include "audio/AudioClipManager.h"
#include "persistence/PrefKeys.h"
#include "platform/Animator.h"
#include "platform/EnginePrefs.h"
#include "platform/Log.h"
#include "platform/UIButton.h"
#include "platform/UIText.h"
#include "play/GameplayController.h"

std::string ExtraBubbleOffer::OfferText(int kitsLeft) {
    // Zero also takes the singular: 1 gives "1 pet" and "it", 2 gives "2 pets" and "them".
    const bool one = kitsLeft < 2;
    return "The only " + std::to_string(kitsLeft) + (one ? " pet" : " pets") + " to save\nGet 10 bubbles to save " +
           (one ? "it" : "them");
}

void ExtraBubbleOffer::ShowAddExtraBubblePopup(int kitsLeft) {
    open_ = true;
    if (txtOffer) txtOffer->text = OfferText(kitsLeft);
    if (txtPrice10Extra) txtPrice10Extra->text = "Buy " + std::to_string(COST_10EXTRA);
    // Close leaves the warning as it was, so one from an earlier failed purchase must be hidden
    // here.
    if (txtWarning) txtWarning->gameObject()->SetActive(false);
    if (background) background->SetActive(true);
    if (popup) {
        popup->SetActive(true);
        if (auto* a = popup->GetComponent<lp::Animator>()) a->Play("OpenCoinPopup");
    }
    AudioClipManager::GetInstance()->PopupApprear();
    lp::Log::Message("Extra Bubbles Screen");
}

bool ExtraBubbleOffer::Buy10Extra() {
    // A second press after a purchase finds the offer closed and is not charged again.
    if (!open_) return false;
    const int coins = lp::EnginePrefs::GetInt(PrefKeys::COIN.name, PrefKeys::COIN.defaultValue);
    if (coins < COST_10EXTRA) {
        if (txtWarning) {
            txtWarning->text = "Not enough coins: " + std::to_string(coins) + " of " + std::to_string(COST_10EXTRA);
            txtWarning->gameObject()->SetActive(true);
        }
        return false;
    }
    lp::EnginePrefs::SetInt(PrefKeys::COIN.name, coins - COST_10EXTRA);
    GameplayController::AddExtraShoot(EXTRA_BUBBLES);
    Close();
    return true;
}

void ExtraBubbleOffer::CloseAddExtraBubble() {
    if (open_) Close();
}

void ExtraBubbleOffer::Close() {
    open_ = false;
    if (popup) popup->SetActive(false);
    if (background) background->SetActive(false);
}
