#include "scenes/GameSceneController.h"

#include "art/Sounds.h"
#include "audio/AudioClipManager.h"
#include "economy/CartController.h"
#include "persistence/GlobalData.h"
#include "platform/AdService.h"
#include "platform/Animator.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/ScenePause.h"
#include "platform/StateDump.h"
#include "platform/Time.h"
#include "platform/UIButton.h"
#include "play/GameplayController.h"
#include "scenes/LevelSelectController.h"
#include "scenes/SettingsPanel.h"

GameSceneController::~GameSceneController() {
    if (instance == this) instance = nullptr;
}

void GameSceneController::Awake() {
    instance = this;
    canClickOutsdie = false;
    // The controller opens and closes the pause, so the pause never holds it.
    runsWhilePaused = true;
    lp::StateDump::Register("popups", [this](lp::JsonWriter& w) {
        w.BeginArray();
        for (const std::string& name : OpenPopups()) w.String(name);
        w.EndArray();
        return true;
    });
}

void GameSceneController::OnDestroy() {
    lp::StateDump::Unregister("popups");
    lp::ScenePause::Set(false);
}

void GameSceneController::Start() {
    if (gamePlayController) gamePlayController->StartGame();
    // Only a win in this visit marks a level for the map's marker walk.
    LevelSelectController::NewUnlockedLevel = -1;
    LevelSelectController::needUpdateMoveSquirrelIcon = false;
    lp::Log::Message("GameScene-" + std::to_string(GlobalData::GetCurrentLevel()));
    // The top banner would lie over the HUD's score and pause button: play goes without it.
    if (lp::AdService& ads = lp::AdService::Get(); ads.IsBannerOnScreen()) ads.HideBanner();
    // Headless runs hear nothing, so they skip making the tune.
    if (!lp::Application::isHeadless()) {
        if (gamebackgroundMusic)
            AudioClipManager::GetInstance()->PlayMusic(gamebackgroundMusic);
        else
            AudioClipManager::GetInstance()->PlayTune(Sounds::GAME_MUSIC);
    }
}

void GameSceneController::Update() {
    if (needShowFade) {
        needShowFade = false;
        PlayState(FadeObject, "FadeOut");
    }
    if (lp::Input::BackPressed()) BackKey();
    // A call coming in, or the player switching away: the game waits for them.
    if (lp::Input::FocusLost() && !IsPaused() && !PauseTogglePending() && CanPause()) PauseGame();
}

void GameSceneController::BackKey() {
    // The desktop settings panel lies over everything, the menus too.
    if (SettingsPanel::CloseOnBack()) return;
    CartController* store = CartController::cartcontroller;
    const bool storeOpen = store && store->IsOpen();
    if (IsOpen(InviteMenu)) {
        HideInviteMenu();
    } else if (IsOpen(RateMenu)) {
        HideRateMenu();
    } else if (IsOpen(OptionMenu)) {
        CloseSetting();
    } else if (IsOpen(PauseMenu)) {
        ClosePause();
    } else if (IsOpen(LoseMenu) || IsOpen(WinMenu)) {
        GoToHomeScene();
    } else if (!storeOpen) {
        PauseGame();
    } else {
        // The store closes its top-most popup.
        store->BackPress();
    }
}

bool GameSceneController::IsOpen(const lp::GameObject* menu) { return menu && menu->activeSelf(); }

void GameSceneController::PlayState(lp::GameObject* menu, const char* state) {
    if (!menu) return;
    if (auto* a = menu->GetComponent<lp::Animator>()) a->Play(state);
}

void GameSceneController::ShowGameScene() {
    if (!FadeObject) return;
    FadeObject->SetActive(true);
    PlayState(FadeObject, "FadeIn");
}

void GameSceneController::SetPauseInteractable(bool enable) {
    if (PauseButton) PauseButton->interactable = enable;
}

void GameSceneController::ShowMenu(lp::GameObject* menu) {
    if (PopupBackground) PopupBackground->SetActive(true);
    if (!menu) return;
    menu->SetActive(true);
    PlayState(menu, "OpenCoinPopup");
}

std::vector<std::string> GameSceneController::OpenPopups() const {
    std::vector<std::string> open;
    for (lp::GameObject* menu : {PauseMenu, OptionMenu, WinMenu, LoseMenu, RateMenu, InviteMenu})
        if (IsOpen(menu)) open.push_back(menu->name);
    if (CartController* cart = CartController::cartcontroller)
        for (std::string& name : cart->OpenPopups()) open.push_back(std::move(name));
    return open;
}

void GameSceneController::ResetStatics() { needShowFade = false; }
