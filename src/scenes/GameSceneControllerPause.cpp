// Pausing: the pause menu, its buttons, the settings popup that takes its place.

#include "audio/AudioClipManager.h"
#include "platform/Animator.h"
#include "platform/ScenePause.h"
#include "platform/UIButton.h"
#include "play/GameplayController.h"
#include "scenes/GameSceneController.h"
#include "tutorial/TutorialController.h"

namespace {
constexpr float kActionDelay = 0.3f;  // seconds from a press to its toggle
constexpr float kMenuOut = 0.5f;      // seconds a closing menu takes before it hides
}  // namespace

bool GameSceneController::IsPaused() const { return gamePlayController && gamePlayController->gamePaused; }

bool GameSceneController::CanPause() const {
    const GameplayController* c = gamePlayController;
    if (!c || !c->gameStarted || c->gameEnded) return false;
    // A tutorial step that waits for the player keeps the game going.
    if (const TutorialController* t = TutorialController::instance)
        if (t->IsWaiting()) return false;
    return true;
}

void GameSceneController::ResetPauseButtonScale() {
    if (PauseButton) PauseButton->transform()->localScale = {1, 1, 1};
}

void GameSceneController::PauseGame() {
    ResetPauseButtonScale();
    if (!gamePlayController) return;
    if (IsPaused()) {
        gamePlayController->gamePaused = false;
        lp::ScenePause::Set(false);
        AudioClipManager::GetInstance()->Play();
        PlayState(PauseMenu, "HideCoinPopup");
        StopSequence(hidePause_);
        hidePause_ = StartSequence(HidePauseMenuSequence());
        SetPauseInteractable(true);
        return;
    }
    // Only pausing is refused: a paused game can always be resumed.
    if (!CanPause()) return;
    AudioClipManager::GetInstance()->PopupApprear();
    gamePlayController->gamePaused = true;
    lp::ScenePause::Set(true);
    AudioClipManager::GetInstance()->Pause();
    StopSequence(hidePause_);
    // The resume button works however the pause came (button, back key, focus loss).
    canClickOutsdie = true;
    ShowMenu(PauseMenu);
    SetPauseInteractable(false);
}

lp::Sequence GameSceneController::HidePauseMenuSequence() {
    co_await lp::Wait{kMenuOut};
    if (PauseMenu) PauseMenu->SetActive(false);
    if (PopupBackground) PopupBackground->SetActive(false);
}

bool GameSceneController::PauseTogglePending() const { return IsInvoking("PauseGame"); }

void GameSceneController::SchedulePauseToggle() {
    // One toggle per request: a second press while one is on its way would
    // undo the first.
    if (PauseTogglePending()) return;
    Invoke("PauseGame", kActionDelay, [this] { PauseGame(); });
}

void GameSceneController::PauseButtonAction() {
    if (PauseTogglePending() || IsPaused()) return;
    AudioClipManager::GetInstance()->ReleaseButton();
    canClickOutsdie = true;
    if (PauseButton) PlayState(PauseButton->gameObject(), "ButtonEffect");
    SchedulePauseToggle();
}

void GameSceneController::ResumeButtonAction() {
    if (!canClickOutsdie || !IsPaused() || PauseTogglePending() || swapping_) return;
    AudioClipManager::GetInstance()->ReleaseButton();
    SchedulePauseToggle();
    canClickOutsdie = false;
}

void GameSceneController::ClosePause() {
    if (!IsPaused() || PauseTogglePending() || swapping_) return;
    AudioClipManager::GetInstance()->ReleaseButton();
    SchedulePauseToggle();
    ResetPauseButtonScale();
}

void GameSceneController::ClosePauseIfClickOutside() {
    // The pause panel must be the menu on screen: not the settings, not a swap under way.
    if (!IsPaused() || !IsOpen(PauseMenu) || IsOpen(OptionMenu) || swapping_ || PauseTogglePending()) return;
    AudioClipManager::GetInstance()->ReleaseButton();
    SchedulePauseToggle();
    ResetPauseButtonScale();
}

void GameSceneController::OpenSetting() {
    if (swapping_ || !IsOpen(PauseMenu) || PauseTogglePending()) return;
    AudioClipManager::GetInstance()->ReleaseButton();
    SwapPopup(PauseMenu, OptionMenu);
}

void GameSceneController::CloseSetting() {
    if (swapping_ || !IsOpen(OptionMenu)) return;
    AudioClipManager::GetInstance()->ReleaseButton();
    SwapPopup(OptionMenu, PauseMenu);
}

void GameSceneController::SwapPopup(lp::GameObject* from, lp::GameObject* to) {
    swapping_ = true;
    StartSequence(SwapPopupSequence(from, to));
}

lp::Sequence GameSceneController::SwapPopupSequence(lp::GameObject* from, lp::GameObject* to) {
    PlayState(from, "HideCoinPopup");
    co_await lp::Wait{kMenuOut};
    if (from) from->SetActive(false);
    AudioClipManager::GetInstance()->PopupApprear();
    if (to) {
        to->SetActive(true);
        PlayState(to, "OpenCoinPopup");
    }
    swapping_ = false;
}
