// The rate and invite menus, and the ways out of the game scene.

#include "ads/AdPlacements.h"
#include "audio/AudioClipManager.h"
#include "persistence/GlobalData.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/PrefKeys.h"
#include "platform/Scene.h"
#include "powers/Bottle.h"
#include "play/GameplayController.h"
#include "promo/NuvoLib.h"
#include "promo/RemoteUrl.h"
#include "scenes/BranchPairSetup.h"
#include "scenes/GameSceneController.h"
#include "scenes/LevelSelectController.h"
#include "scenes/LoadingSceneController.h"

namespace {
constexpr float kHandOver = 0.55f;  // seconds a closing menu takes before the next one shows
}  // namespace

// Only stores the continuation and opens the menu; HideRateMenu runs it later. With an empty
// function, closing the menu starts nothing.
void GameSceneController::ShowRateMenu(std::function<lp::Sequence()> onHide) {
    queuedCorountine = std::move(onHide);
    ShowMenu(RateMenu);
}

void GameSceneController::HideRateMenu() {
    if (RateMenu) RateMenu->SetActive(false);
    if (!queuedCorountine) return;
    // The continuation belongs to the play controller, whose sequences it drives.
    std::function<lp::Sequence()> next = std::move(queuedCorountine);
    // A moved-from std::function has no guaranteed state, so it is cleared explicitly. Clearing
    // before next() runs also keeps a continuation that is queued during that call.
    queuedCorountine = nullptr;
    lp::Component* owner = gamePlayController ? static_cast<lp::Component*>(gamePlayController) : this;
    owner->StartSequence(next());
}

// RATED is saved even when the URL is empty and no page opens. Hiding the menu comes last, because
// that starts the queued continuation.
void GameSceneController::ShowRate() {
    const std::string& url = NuvoLib::Get().RateURL;
    if (!url.empty()) RemoteUrl::Open(url, "Rating prompt");
    Utilities::PlayerPrefs::SetBool(PrefKeys::RATED.name, true);
    Utilities::PlayerPrefs::Flush();
    HideRateMenu();
}

// While swapping_ is true, the invite methods here and the resume, close and settings actions of
// the pause menu refuse to start, so two swaps cannot overlap. It must be cleared at the end, or
// those buttons would stay dead.
lp::Sequence GameSceneController::HandOverSequence(lp::GameObject* menu, lp::GameObject* then) {
    swapping_ = true;
    PlayState(menu, "HideCoinPopup");
    co_await lp::Wait{kHandOver};
    if (menu) menu->SetActive(false);
    if (then) {
        then->SetActive(true);
        PlayState(then, "OpenCoinPopup");
    }
    swapping_ = false;
}

void GameSceneController::ShowInviteMenu() {
    if (swapping_ || !IsOpen(LoseMenu)) return;
    StartSequence(HandOverSequence(LoseMenu, InviteMenu));
}

void GameSceneController::HideInviteMenu() {
    if (swapping_ || !IsOpen(InviteMenu)) return;
    StartSequence(HandOverSequence(InviteMenu, LoseMenu));
}

void GameSceneController::RestartLevel() {
    AudioClipManager::GetInstance()->ReleaseButton();
    // GlobalData keeps the mode and the level, so the same level starts again.
    LoadingSceneController::AsyncLoadScene("GameScene", true);
}

// Puzzle mode returns to the level map; any other mode reports to AdPlacements and then loads the
// home scene.
void GameSceneController::GoToHomeScene() {
    AudioClipManager::GetInstance()->ReleaseButton();
    needShowFade = true;
    BranchPairSetup::ResetAllValue();
    if (GlobalData::gameMode == GlobalData::PUZZLE_MODE) {
        LevelSelectController::NeedUpdateTouchInput = true;
        ++LevelSelectController::Count;
        lp::SceneManager::LoadScene("LevelSelect");
    } else {
        AdPlacements::LeavingEndlessGame();
        lp::SceneManager::LoadScene("HomeScene");
    }
}

void GameSceneController::NextLevel() {
    if (GlobalData::gameMode != GlobalData::PUZZLE_MODE) return;
    LevelSelectController::NeedUpdateTouchInput = true;
    // On level 7 this asks for the dialog of level 8, while Bottle::lastLevel below keeps 7. These
    // statics are set before GoToHomeScene requests the scene change.
    LevelSelectController::ShowPlayDialog(GlobalData::GetCurrentLevel() + 1);
    // The lanterns start the next level afresh.
    Bottle::isShowed = false;
    Bottle::lastLevel = GlobalData::GetCurrentLevel();
    GoToHomeScene();
}
