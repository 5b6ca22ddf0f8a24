// The controller as the board's host: what a turn's resolution reports, and
// what the board reads of play.

#include <algorithm>

#include "economy/BoosterManager.h"
#include "platform/GameObject.h"
#include "play/GameManager.h"
#include "play/GameplayController.h"
#include "play/Kid.h"

namespace {

// GameplayBoardHost is a base of the controller only.
GameplayController& C(GameplayBoardHost* h) { return static_cast<GameplayController&>(*h); }
const GameplayController& C(const GameplayBoardHost* h) { return static_cast<const GameplayController&>(*h); }

}  // namespace

// Only raises flags, so the board can call this while it is still resolving a turn; nothing is
// killed, dropped or recoloured inside the call.
void GameplayBoardHost::RequestExecution() {
    GameplayController& c = C(this);
    c.needUpdateBullet = true;
    c.NeedUpdateQuestionBubble = true;
    c.NeedExecutingBubbleList = true;
}

std::vector<Bubble*>& GameplayBoardHost::FlyingBubbles() { return C(this)._flyingBubbles; }

// Once landed, the shot no longer keeps the aim dump's ready value false, and the wait at the
// start of StartDefeatSequence falls to zero unless it is set again.
void GameplayBoardHost::ShotLanded(Bubble* shot) {
    std::erase(C(this)._flyingBubbles, shot);
    C(this).waitToFinishTime = 0;
}

void GameplayBoardHost::SetIsShooting(bool shooting) { C(this).isShooting = shooting; }
// The delay is static, shared by all controllers. Setting replaces it and adding extends it: a set
// of 0.2 followed by two adds of 0.1 makes ExecuteBubbleLists hold the drop for 0.4 s.
void GameplayBoardHost::SetDropDelay(float seconds) { GameplayController::DROP_DELAY_TIME = seconds; }
void GameplayBoardHost::AddDropDelay(float seconds) { GameplayController::DROP_DELAY_TIME += seconds; }
void GameplayBoardHost::SetWaitToFinishTime(float seconds) { C(this).waitToFinishTime = seconds; }
// While this is true, ExecuteBubbleLists stays in its frame-by-frame wait, so each true needs a
// later false or neither list is carried out.
void GameplayBoardHost::SetWaitToKill(bool wait) { GameplayController::WAIT_TO_KILL = wait; }
void GameplayBoardHost::RequestArrowUpdate() { C(this).needUpdateArrowPosition = true; }
bool GameplayBoardHost::IsGameStarted() const { return C(this).gameStarted; }
bool GameplayBoardHost::IsGameEnded() const { return C(this).gameEnded; }
void GameplayBoardHost::SetGameEnded(bool ended) { C(this).gameEnded = ended; }

// The two fields have similar names but different units: LowestBubblePos is a world height,
// LowestBubblePosY a row number stored as a float.
void GameplayBoardHost::SetLowestBubble(float worldY, int row) {
    C(this).LowestBubblePos = worldY;
    C(this).LowestBubblePosY = static_cast<float>(row);
}

float GameplayBoardHost::FlyingSpeedDiv() const { return C(this)._FlyingSpeedDiv; }
// The sequence is moved into the controller, which runs it; the caller's copy is spent.
void GameplayBoardHost::RunSequence(lp::Sequence seq) { C(this).StartSequence(std::move(seq)); }
IBubbleBoard* GameplayBoardHost::GetBubbleBoard() const { return C(this)._bubbleBoard; }
void GameplayBoardHost::AddToLstQuestion(Bubble* b) { C(this).lstQuestion.push_back(b); }
// Erases every matching entry, and does nothing if the bubble was not listed.
void GameplayBoardHost::RemoveToLstQuestion(Bubble* b) { std::erase(C(this).lstQuestion, b); }
int GameplayBoardHost::ShootScoredCount() const { return C(this).shootScoredCount; }
int GameplayBoardHost::ShootDropedCount() const { return C(this).shootDropedCount; }

// Has to run while KillList still holds the turn's kills, because ExecuteBubbleLists empties it. A
// turn without kills ends both streaks: after counts of 3 and 2, one miss brings them to 0 and 0.
void GameplayBoardHost::CountScoringTurn() {
    GameplayController& c = C(this);
    if (!c.KillList.empty()) {
        c.shootScoredCount += 1;
    } else {
        c.shootScoredCount = 0;
        c.shootDropedCount = 0;
    }
}

void GameplayBoardHost::CountDroppingTurn() { C(this).shootDropedCount += 1; }
lp::Vector3 GameplayBoardHost::KitCounterPosition() const { return C(this).CFP; }

// False means that nothing was released: no object was given, or it holds no Kid. Otherwise the
// kid joins the controller's list before it starts to move.
bool GameplayBoardHost::ReleaseKit(lp::GameObject* kit) {
    Kid* kid = kit ? kit->GetComponentInChildren<Kid>(true) : nullptr;
    if (!kid) return false;
    C(this).AddKitToKitList(kid);
    kid->Move();
    return true;
}

bool GameplayBoardHost::HasLevelRecord() const { return GameManager::currentInstance != nullptr; }

// Without a manager the answer is false, and the match is exact, so a count on either side of the
// target does not pass.
bool GameplayBoardHost::AllKitsRescued() const {
    const GameManager* gm = GameManager::currentInstance;
    return gm && gm->result == gm->targetKit;
}

void GameplayBoardHost::CountAddedShoot() { C(this).AddedShootBubble += 1; }
void GameplayBoardHost::CountReducedShoot() { C(this).ReduedShootBubble += 1; }

// Without a booster manager the request is dropped.
void GameplayBoardHost::SetActiveAntiBooster(int kind) {
    if (BoosterManager* booster = C(this).booster) booster->SetActiveAntiBooster(kind);
}

PlayField GameplayBoardHost::Field() const {
    using G = GameplayController;
    // Filled by position: after the four walls the bottom limit comes before the top one, and
    // swapping them would still compile.
    return {G::LeftWall, G::RightWall, G::TopWall, G::BotWall, G::BotLimit, G::TopLimit};
}
