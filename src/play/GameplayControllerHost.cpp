// The controller as the board's host: what a turn's resolution reports.

#include <algorithm>

#include "economy/BoosterManager.h"
#include "platform/GameObject.h"
#include "play/GameManager.h"
#include "play/GameplayController.h"
#include "play/Kid.h"

void GameplayController::RequestExecution() {
    needUpdateBullet = true;
    NeedUpdateQuestionBubble = true;
    NeedExecutingBubbleList = true;
}

void GameplayController::ShotLanded(Bubble* shot) {
    std::erase(_flyingBubbles, shot);
    waitToFinishTime = 0;
}

void GameplayController::SetLowestBubble(float worldY, int row) {
    LowestBubblePos = worldY;
    LowestBubblePosY = static_cast<float>(row);
}

void GameplayController::RemoveToLstQuestion(Bubble* b) { std::erase(lstQuestion, b); }

void GameplayController::CountScoringTurn() {
    if (!KillList.empty()) {
        shootScoredCount += 1;
    } else {
        shootScoredCount = 0;
        shootDropedCount = 0;
    }
}

bool GameplayController::ReleaseKit(lp::GameObject* kit) {
    Kid* kid = kit ? kit->GetComponentInChildren<Kid>(true) : nullptr;
    if (!kid) return false;
    AddKitToKitList(kid);
    kid->Move();
    return true;
}

bool GameplayController::HasLevelRecord() const { return GameManager::currentInstance != nullptr; }

bool GameplayController::AllKitsRescued() const {
    const GameManager* gm = GameManager::currentInstance;
    return gm && gm->result == gm->targetKit;
}

void GameplayController::SetActiveAntiBooster(int kind) {
    if (booster) booster->SetActiveAntiBooster(kind);
}
