#include "scenes/GameSceneController.h"

#include <algorithm>

#include "ads/AdPlacements.h"
#include "art/Sounds.h"
#include "audio/AudioClipManager.h"
#include "economy/CartController.h"
#include "persistence/GlobalData.h"
#include "persistence/PlayerPrefs.h"
#include "powers/Bottle.h"
#include "persistence/PrefKeys.h"
#include "platform/Animator.h"
#include "platform/Scene.h"
#include "platform/StateDump.h"
#include "platform/Time.h"
#include "platform/UIButton.h"
#include "play/GameplayController.h"
#include "promo/NuvoLib.h"
#include "promo/RemoteUrl.h"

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

void GameSceneController::Awake() {
    instance = this;
    lp::StateDump::Register("popups", [this](lp::JsonWriter& w) {
        w.BeginArray();
        for (const std::string& name : OpenPopups()) w.String(name);
        w.EndArray();
        return true;
    });
}

void GameSceneController::OnDestroy() { lp::StateDump::Unregister("popups"); }

void GameSceneController::ShowMenu(lp::GameObject* menu) {
    if (PopupBackground) PopupBackground->SetActive(true);
    if (!menu) return;
    menu->SetActive(true);
    if (auto* a = menu->GetComponent<lp::Animator>()) a->Play("OpenCoinPopup");
}

std::vector<std::string> GameSceneController::OpenPopups() const {
    std::vector<std::string> open;
    for (lp::GameObject* menu : {WinMenu, LoseMenu, RateMenu})
        if (menu && menu->activeSelf()) open.push_back(menu->name);
    if (CartController* cart = CartController::cartcontroller)
        for (std::string& name : cart->OpenPopups()) open.push_back(std::move(name));
    return open;
}

void GameSceneController::ShowRateMenu(std::function<lp::Sequence()> onHide) {
    queuedCorountine = std::move(onHide);
    ShowMenu(RateMenu);
}

void GameSceneController::HideRateMenu() {
    if (RateMenu) RateMenu->SetActive(false);
    if (!queuedCorountine) return;
    // The continuation belongs to the play controller, whose sequences it drives.
    std::function<lp::Sequence()> next = std::move(queuedCorountine);
    queuedCorountine = nullptr;
    lp::Component* owner = gamePlayController ? static_cast<lp::Component*>(gamePlayController) : this;
    owner->StartSequence(next());
}

void GameSceneController::ShowRate() {
    const std::string& url = NuvoLib::Get().RateURL;
    if (!url.empty()) RemoteUrl::Open(url, "Rating prompt");
    Utilities::PlayerPrefs::SetBool(PrefKeys::RATED.name, true);
    Utilities::PlayerPrefs::Flush();
    HideRateMenu();
}

void GameSceneController::RestartLevel() {
    AudioClipManager::GetInstance()->ReleaseButton();
    lp::SceneManager::LoadScene("GameScene");
}

void GameSceneController::GoToHomeScene() {
    AudioClipManager::GetInstance()->ReleaseButton();
    if (GlobalData::gameMode == GlobalData::PUZZLE_MODE) {
        lp::SceneManager::LoadScene("LevelSelect");
    } else {
        AdPlacements::LeavingEndlessGame();
        lp::SceneManager::LoadScene("HomeScene");
    }
}

void GameSceneController::NextLevel() {
    if (GlobalData::gameMode != GlobalData::PUZZLE_MODE) return;
    ShowPlayDialogLevel = std::min(GlobalData::GetCurrentLevel() + 1, GameplayController::LAST_LEVEL);
    GoToHomeScene();
}

void GameSceneController::ResetStatics() { ShowPlayDialogLevel = -1; }
