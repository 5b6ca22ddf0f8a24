// Points, kit counts and the announcement of a level's end, as far as the
// pops and falls need them; the star bar, the combo popup and the victory
// and defeat sequences build on these.

#include "persistence/GlobalData.h"
#include "platform/StateDump.h"
#include "play/GameManager.h"
#include "play/GameplayController.h"

void GameplayController::GiveBubblePoint(int point) {
    if (GameManager* gm = GameManager::currentInstance) gm->CurrentScore += point;
    needUpdateHUD = true;
}

void GameplayController::GiveComboReward(bool drop, int size) {
    (void)drop;
    (void)size;
    needUpdateHUD = true;
}

void GameplayController::AddRescuedKitBubble() {
    if (GameManager* gm = GameManager::currentInstance) gm->result += 1;
    needUpdateHUD = true;
}

void GameplayController::UpdateTarget() { displayTarget += 1; }

void GameplayController::AnnounceVictory() {
    if (GlobalData::gameMode != GlobalData::PUZZLE_MODE) return;
    gameEnded = true;
}

void GameplayController::AnnounceDefeated() { gameEnded = true; }

void GameplayController::RegisterScoreDump() {
    lp::StateDump::Register("shootScoredCount", [this](lp::JsonWriter& w) {
        w.Int(shootScoredCount);
        return true;
    });
    lp::StateDump::Register("shootDropedCount", [this](lp::JsonWriter& w) {
        w.Int(shootDropedCount);
        return true;
    });
    lp::StateDump::Register("kits", [this](lp::JsonWriter& w) {
        const GameManager* gm = GameManager::currentInstance;
        if (!gm) return false;
        w.BeginObject();
        w.Key("rescued").Int(gm->result).Key("shown").Int(displayTarget).Key("target").Int(gm->targetKit);
        w.EndObject();
        return true;
    });
}

void GameplayController::UnregisterScoreDump() {
    for (const char* key : {"shootScoredCount", "shootDropedCount", "kits"}) lp::StateDump::Unregister(key);
}
