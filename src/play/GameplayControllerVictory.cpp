// The end of a won level: the last kit lands, the board drops, the bubbles
// left become bonus shots, the results are stored, and the win menu opens
// (behind the rate prompt after a streak of wins).

#include <algorithm>
#include <string>

#include "ads/AdPlacements.h"
#include "audio/AudioClipManager.h"
#include "board/Bubble.h"
#include "board/IBubbleBoard.h"
#include "persistence/GlobalData.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/PrefKeys.h"
#include "persistence/WinAward.h"
#include "platform/Animator.h"
#include "platform/EnginePrefs.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/UIText.h"
#include "play/GameManager.h"
#include "play/GameplayController.h"
#include "play/IPlayScene.h"
#include "play/ScoreText.h"
#include "promo/NuvoLib.h"

using Utilities::PlayerPrefs;

namespace {

// Coins live in EnginePrefs, while stars, scores and unlocks go through PlayerPrefs;
// ShowWinMenuSequence writes the new total back to this same key.
int StoredCoins() { return lp::EnginePrefs::GetInt(PrefKeys::COIN.name, PrefKeys::COIN.defaultValue); }

}  // namespace

// Tests the thresholds from the highest down, so targets must ascend. With targets {1000, 2000,
// 3000}, a score of 2000 gives 2 stars, 1999 gives 1, and so does 500.
int GameplayController::StarsForScore(int score, const std::array<int, 3>& targets) {
    // A won level always earns a star; the first threshold only places it on the bar.
    if (score >= targets[2]) return 3;
    if (score >= targets[1]) return 2;
    return 1;
}

void GameplayController::StoreLevelResults(int level, int highScore, int stars, int awardCoins) {
    const std::string starKey = PrefKeys::LEVEL_STAR.For(level);
    const int stored = PlayerPrefs::GetInt(starKey, PrefKeys::LEVEL_STAR.defaultValue);
    // The coins go to the other store later; noted here, in the same flush as
    // the stars, so no stop in between can keep the stars and lose the coins.
    WinAward::Record(awardCoins);
    PlayerPrefs::SetInt(PrefKeys::LEVEL_HIGH_SCORE.For(level), highScore);
    PlayerPrefs::SetInt(starKey, std::max(stored, stars));
    if (level + 1 <= LAST_LEVEL) {
        PlayerPrefs::SetBool(PrefKeys::LEVEL_UNLOCKED.For(level + 1), true);
        LevelMapMarks::NewUnlockedLevel = level + 1;
        LevelMapMarks::needUpdateMoveSquirrelIcon = true;
    }
    PlayerPrefs::Flush();
}

// Counts the win as well as testing it, so it must run once per win. With a RateCondition of 3,
// two wins return false, then the third returns true and restarts the count. Once RATED is set,
// the count stays put.
bool GameplayController::CountWinForRatePrompt() {
    if (PlayerPrefs::GetBool(PrefKeys::RATED.name, PrefKeys::RATED.defaultValue)) return false;
    WinStreak += 1;
    if (WinStreak < NuvoLib::Get().RateCondition()) return false;
    WinStreak = 0;
    return true;
}

lp::Sequence GameplayController::VictoryWait(float seconds, bool hurry) {
    // Counted down the way the engine's timed waits are, so it ends on the same frame.
    double left = seconds;
    while (left > 1e-6) {
        if (TappedThisFrame()) victoryHurried_ = true;
        if (hurry && victoryHurried_) break;
        co_await lp::NextFrame{};
        left -= lp::Time::deltaTime();
    }
}

lp::Sequence GameplayController::StartVictorySequence() {
    SetState(PlayState::VictoryRunning);
    victoryHurried_ = false;
    co_await lp::Wait{waitToFinishTime};
    co_await lp::WaitUntil{[this] {
        if (TappedThisFrame()) victoryHurried_ = true;
        const GameManager* gm = GameManager::currentInstance;
        return !gm || gm->isCompleted;
    }};
    for (Bubble* b : _flyingBubbles)
        if (b) b->gameObject()->SetActive(false);
    _flyingBubbles.clear();
    // The shots still in the slots go back to the pool to be fired as bonus shots.
    for (Bubble** slot : {&_loadedBubble, &_waitingBubble}) {
        if (!*slot) continue;
        (*slot)->StopAllSequences();
        (*slot)->gameObject()->SetActive(false);
        lstQueueBubble.push_back(*slot);
        *slot = nullptr;
    }
    if (needUpdateHUD) {
        UpdateHUD();
        needUpdateHUD = false;
    }
    GatherKits();
    co_await VictoryWait(1.0f, false);

    AudioClipManager::GetInstance()->MamaHappy();
    BigCatState = 5;
    SetAnimation(5, 0);
    size_t boardCount = 0;
    if (std::vector<Bubble*>* list = _bubbleBoard ? _bubbleBoard->GetBubbleList() : nullptr) {
        boardCount = list->size();
        for (auto it = list->rbegin(); it != list->rend(); ++it)
            if (Bubble* b = *it; b && b->gameObject()->activeInHierarchy()) b->StartSequence(b->Drop({0, 0, 0}, -1));
    }
    // A tap hurries the field's fall and the bonus shots (one a frame) to the banner.
    co_await VictoryWait(static_cast<float>(boardCount) * 0.04f, true);

    if (_bubbleBoard) _bubbleBoard->ClearBubbleList();
    const float boardScale = _bubbleBoard ? _bubbleBoard->transform()->localScale.x : 1.0f;
    while (!lstQueueBubble.empty()) {
        Bubble* b = lstQueueBubble.back();
        lstQueueBubble.pop_back();
        if (WaitingPosition) b->transform()->SetPosition(WaitingPosition->position());
        const float s = boardScale * Bubble::BUBBLE_SCALE + 0.09f;
        b->transform()->localScale = {s, s, 1};
        b->gameObject()->SetActive(true);
        const int colour = lp::Random::Range(0, 4);
        b->SetBubbleColor(colour, 0, false, 0, -1);
        b->UpdateEffectID(colour);
        b->StartSequence(b->ShootUp(BONUS_SHOT_POINTS));
        needUpdateRemainBubble = true;
        UpdateHUD();
        if (victoryHurried_)
            co_await lp::NextFrame{};
        else
            co_await VictoryWait(0.1f, true);
    }
    co_await VictoryWait(1.5f, true);

    if (FinishGameAnimator) {
        FinishGameAnimator->gameObject()->SetActive(true);
        if (auto* t = FinishGameAnimator->GetComponent<lp::UIText>()) t->text = "Level Complete!";
        FinishGameAnimator->Play("Win");
    }
    co_await threeSecond;

    GameManager* gm = GameManager::currentInstance;
    const int level = GlobalData::GetCurrentLevel();
    int stars = 1;
    if (gm) {
        gm->CurrentHighScore = std::max(gm->CurrentHighScore, gm->CurrentScore);
        stars = StarsForScore(gm->CurrentScore, gm->StarTargets);
    }
    const int bonusCoin = stars;
    if (gm) StoreLevelResults(level, gm->CurrentHighScore, stars, bonusCoin);
    wonStars = stars;
    wonCoins = bonusCoin;
    coinNum = StoredCoins();
    if (coinNumber) coinNumber->text = std::to_string(coinNum);
    if (txtWinScore) txtWinScore->text = GroupedDigits(gm ? gm->CurrentScore : 0);
    co_await zeroPointFive;

    if (CountWinForRatePrompt() && gameSceneController) {
        gameSceneController->ShowRateMenu([this, stars, bonusCoin] { return ShowWinMenuSequence(stars, bonusCoin); });
        co_return;
    }
    co_await ShowWinMenuSequence(stars, bonusCoin);
}

lp::Sequence GameplayController::ShowWinMenuSequence(int star, int bonusCoin) {
    AdPlacements::Victory();
    co_await zeroPointFive;

    AudioClipManager::GetInstance()->Win();
    int shown = coinNum;
    WinAward::Settle();
    coinNum = StoredCoins();
    if (coinNumber) coinNumber->text = std::to_string(shown);
    if (gameSceneController) gameSceneController->ShowMenu(IPlayScene::Menu::Win);
    for (lp::GameObject* s : StarDisplay)
        if (s) s->SetActive(false);
    for (int i = 0; i < star && i < 3; ++i) {
        if (lp::GameObject* s = StarDisplay[static_cast<size_t>(i)]) {
            s->SetActive(true);
            if (auto* a = s->GetComponent<lp::Animator>()) a->Play("Appear");
        }
        co_await zeroPointFour;
        AudioClipManager::GetInstance()->TallyStar();
    }
    for (int i = 0; i < bonusCoin; ++i) {
        shown += 1;
        if (coinNumber) coinNumber->text = std::to_string(shown);
        co_await lp::NextFrame{};
    }
    lp::Log::Message("Win Screen");
}
