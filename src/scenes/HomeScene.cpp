/*
 * Runs the home screen: it shows or hides the endless button and record, starts the tune, leads to
 * the map, the first level or endless mode, and opens and closes the settings popup. The state
 * field remembers which popup was opened last, but several surfaces close themselves, so back
 * presses ask those surfaces first and use the state only as a fallback. Start loads the level and
 * tutorial data if no earlier scene has done so.
 */
#include "scenes/HomeScene.h"

#include "art/Sounds.h"
#include "audio/AudioClipManager.h"
#include "endless/EndlessMode.h"
#include "persistence/GlobalData.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/PrefKeys.h"
#include "platform/AppInfo.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/OpenURL.h"
#include "platform/Scene.h"
#include "platform/StateDump.h"
#include "platform/Time.h"
#include "platform/UIText.h"
#include "play/ScoreText.h"
#include "scenes/BranchPairSetup.h"
#include "scenes/LoadingSceneController.h"
#include "scenes/SettingsPanel.h"
#include "scenes/SceneHooks.h"
#include "promo/HomePromotions.h"
#include "promo/NuvoAdsController.h"
#include "promo/NuvoLib.h"

using namespace lp;
using State = Configurations::State;

HomeScene::~HomeScene() {
    // Cleared only if it still points here, since a newer home screen may already have put itself
    // in its place.
    if (home == this) home = nullptr;
}

void HomeScene::Awake() {
    home = this;
    // Reports the settings popup's name while it is open, otherwise an empty list. The callback
    // holds this object, so OnDestroy has to unregister it.
    StateDump::Register("popups", [this](JsonWriter& w) {
        w.BeginArray();
        if (OptionMenu && OptionMenu->activeSelf()) w.String(OptionMenu->name);
        w.EndArray();
        return true;
    });
}

void HomeScene::OnDestroy() { StateDump::Unregister("popups"); }

void HomeScene::Start() {
    Log::Message("Home Screen");
    // Must come before ShowEndlessRecord, which reads whether the button is active.
    if (EndlessButton) EndlessButton->SetActive(SceneHooks::endlessAvailable && SceneHooks::endlessAvailable());
    ShowEndlessRecord();
    if (!GlobalData::DataLoaded) {
        GlobalData::LoadLevelData();
        GlobalData::LoadTutorial();
    }
    // The tune is given even with music off (it starts only while isMusic is
    // on), so switching music on in the settings plays it.
    AudioClipManager::GetInstance()->PlayTune(Sounds::HOME_MUSIC);
    NuvoLib::Get().RequestOncePerRun();
}

void HomeScene::ShowEndlessRecord() {
    if (!EndlessRecord) return;
    const int best = EndlessMode::BestScore(), stage = EndlessMode::BestStage();
    // A best score of 0 counts as no record, and the line is hidden along with the button.
    const bool shown = EndlessButton && EndlessButton->activeSelf() && best > 0;
    EndlessRecord->gameObject()->SetActive(shown);
    if (shown) EndlessRecord->text = "Endless best " + GroupedDigits(best) + ", stage " + std::to_string(stage);
}

void HomeScene::Update() {
    if (Input::BackPressed()) BackPress();
}

void HomeScene::PlayHome() {
    AudioClipManager::GetInstance()->ReleaseButton();
    // While level 2 is locked the map has nothing to choose from, so play goes straight into level
    // 1. After that it opens the map.
    if (!Utilities::PlayerPrefs::GetBool(PrefKeys::LEVEL_UNLOCKED.For(2), PrefKeys::LEVEL_UNLOCKED.defaultValue)) {
        GlobalData::gameMode = GlobalData::PUZZLE_MODE;
        GlobalData::SetCurrentLevel(1);
        LoadingSceneController::AsyncLoadScene("GameScene", true);
        return;
    }
    GotoLevelScene();
}

void HomeScene::GotoLevelScene() {
    AudioClipManager::GetInstance()->ReleaseButton();
    Invoke("doGotoLevelScene", 0.01f, [] {
        BranchPairSetup::ResetAllValue();
        SceneManager::LoadScene("LevelSelect");
    });
}

void HomeScene::StartEndlessMode() {
    BranchPairSetup::ResetAllValue();
    // Set before loading, because the game scene's builders read the mode, for example for the
    // pause menu's label.
    GlobalData::gameMode = GlobalData::ENDLESS_MODE;
    GlobalData::SetCurrentLevel(1);
    SceneManager::LoadScene("GameScene");
}

void HomeScene::ShowOptionMenu() {
    AudioClipManager::GetInstance()->ReleaseButton();
    if (OptionMenu) {
        OptionMenu->SetActive(true);
        if (auto* a = OptionMenu->GetComponent<Animator>()) a->Play("OpenCoinPopup");
    }
    // Set even when there is no menu object, so the next back press goes to the SETTING case.
    state = State::SETTING;
}

// Only starts the closing clip; the menu stays active until the sequence below switches it off.
void HomeScene::HideOptionMenu() {
    AudioClipManager::GetInstance()->ReleaseButton();
    if (!OptionMenu) return;
    if (auto* a = OptionMenu->GetComponent<Animator>()) a->Play("HideCoinPopup");
    StartSequence(HideOptionMenuLater());
}

Sequence HomeScene::HideOptionMenuLater() {
    // Leaves time for the closing clip, which would be cut off if the object were switched off at
    // once.
    co_await Wait{0.55f};
    if (OptionMenu) OptionMenu->SetActive(false);
    // Another popup may have set its own state during the wait, and that must not be overwritten.
    if (state == State::SETTING) state = State::NOTHING;
}

std::string HomeScene::RateLink() {
    return "https://play.google.com/store/apps/details?id=" + AppInfo::PackageId();
}

void HomeScene::ShowRate() { Platform::OpenURL(RateLink()); }

// Closes one thing per press, from the topmost down, and stops at the first surface that reports
// it closed. The state is consulted only when none did, and with nothing open the press quits the
// game.
void HomeScene::BackPress() {
    // The settings panel lies over everything, so it closes first.
    if (SettingsPanel::CloseOnBack()) return;
    // An open promotion surface closes first, whatever the state says.
    if (HomePromotions::HideFreeCoins()) return;
    if (promotions && promotions->BackPress()) return;
    // Any of the store's popups (the store, the coin popups, the warning) closes next.
    if (SceneHooks::StoreOpen() && SceneHooks::closeStorePopup && SceneHooks::closeStorePopup()) return;
    switch (state) {
        case State::NOTHING:
            Application::Quit();
            break;
        case State::GETFREECOIN:
            state = State::NOTHING;
            break;
        case State::SHOPPING:
        case State::WARNING:
            if (SceneHooks::closeStorePopup) SceneHooks::closeStorePopup();
            break;
        case State::FULLSCREEN:
        case State::MOREAPP:
            // The surfaces closed themselves above; the state only lagged behind.
            state = State::NOTHING;
            break;
        case State::SETTING:
            HideOptionMenu();
            // Cleared at once instead of after the 0.55 s wait, so the sequence's own check later
            // finds nothing to change.
            state = State::NOTHING;
            break;
        default:
            break;
    }
}

// Leaves the home pointer alone, as Awake and the destructor look after it.
void HomeScene::ResetStatics() { EnterFirstTime = true; }
