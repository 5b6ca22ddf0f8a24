// The end of a lost level: the character is sad, the offer of ten more
// bubbles when the bubbles ran out (buying them resumes play), and the lose
// menu.

#include <string>

#include "audio/AudioClipManager.h"
#include "board/Bubble.h"
#include "board/IBubbleBoard.h"
#include "economy/BoosterManager.h"
#include "persistence/GlobalData.h"
#include "persistence/PrefKeys.h"
#include "platform/Animator.h"
#include "platform/EnginePrefs.h"
#include "platform/UIText.h"
#include "play/GameManager.h"
#include "play/GameplayController.h"
#include "play/IPlayScene.h"

lp::Sequence GameplayController::StartDefeatSequence() {
    SetState(PlayState::DefeatRunning);
    co_await lp::Wait{waitToFinishTime};
    for (Bubble* b : _flyingBubbles)
        if (b) b->gameObject()->SetActive(false);
    _flyingBubbles.clear();
    HideSlot(_loadedBubble);
    HideSlot(_waitingBubble);
    AudioClipManager::GetInstance()->MamaSad();
    BigCatState = 4;
    SetAnimation(4, 0);

    // Bubbles left in the pool mean the level was lost another way (a death
    // bubble): buying more would not help.
    if (!lstQueueBubble.empty()) {
        co_await ShowLoseMenuSequence();
        co_return;
    }
    co_await twoSecond;
    if (booster) {
        booster->ShowAddExtraBubblePopup();
        co_await lp::WaitUntil{[this] { return !booster->IsShopActive(); }};
    }
    if (!lstQueueBubble.empty()) {
        gameEnded = false;
        if (gameSceneController) gameSceneController->SetPauseInteractable(true);
        BigCatState = 1;
        SetState(PlayState::Playing);
        SetAnimation(1, stateIdx);
        co_return;
    }
    co_await ShowLoseMenuSequence();
}

lp::Sequence GameplayController::ShowLoseMenuSequence() {
    KitsCry();
    co_await onePointThree;
    if (GlobalData::gameMode == GlobalData::ENDLESS_MODE) {
        if (_bubbleBoard) _bubbleBoard->DropEveryThing();
        co_await twoSecond;
    }
    AudioClipManager::GetInstance()->BadBoonLaugh();
    if (FinishGameAnimator) {
        FinishGameAnimator->gameObject()->SetActive(true);
        if (auto* t = FinishGameAnimator->GetComponent<lp::UIText>()) t->text = "Out of Bubbles";
        FinishGameAnimator->Play("Lose");
    }
    co_await lp::Wait{1.2f};
    AudioClipManager::GetInstance()->Fail();
    UpdateHUD();
    co_await twoSecond;
    co_await zeroPointFive;
    coinNum = lp::EnginePrefs::GetInt(PrefKeys::COIN.name, PrefKeys::COIN.defaultValue);
    if (coinNumber) coinNumber->text = std::to_string(coinNum);
    if (gameSceneController) gameSceneController->ShowMenu(IPlayScene::Menu::Lose);
}
