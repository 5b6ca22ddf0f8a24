#include "scenes/GameSceneController.h"

#include "platform/Animator.h"
#include "platform/UIButton.h"
#include "play/GameplayController.h"

GameSceneController::~GameSceneController() {
    if (instance == this) instance = nullptr;
}

void GameSceneController::Start() {
    if (gamePlayController) gamePlayController->StartGame();
}

void GameSceneController::ShowGameScene() {
    if (!FadeObject) return;
    FadeObject->SetActive(true);
    if (auto* a = FadeObject->GetComponent<lp::Animator>()) a->Play("FadeIn");
}

void GameSceneController::SetPauseInteractable(bool enable) {
    if (PauseButton) PauseButton->interactable = enable;
}
