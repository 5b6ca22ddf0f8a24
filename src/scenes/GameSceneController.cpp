#include "scenes/GameSceneController.h"

#include "art/Sounds.h"
#include "audio/AudioClipManager.h"
#include "platform/Animator.h"
#include "platform/Time.h"
#include "platform/UIButton.h"
#include "play/GameplayController.h"

GameSceneController::~GameSceneController() {
    if (instance == this) instance = nullptr;
}

void GameSceneController::Start() {
    if (gamePlayController) gamePlayController->StartGame();
    // Headless runs hear nothing, so they skip making the tune.
    if (!lp::Application::isHeadless()) AudioClipManager::GetInstance()->PlayMusic(Sounds::GameMusic());
}

void GameSceneController::ShowGameScene() {
    if (!FadeObject) return;
    FadeObject->SetActive(true);
    if (auto* a = FadeObject->GetComponent<lp::Animator>()) a->Play("FadeIn");
}

void GameSceneController::SetPauseInteractable(bool enable) {
    if (PauseButton) PauseButton->interactable = enable;
}
