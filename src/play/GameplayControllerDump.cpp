/*
 * Publishes the controller's live state to StateDump as named callbacks that write JSON from the
 * current fields, and withdraws them again. Several callbacks capture this, so UnregisterDump must
 * run before the controller goes away, or a later dump would read a dead object. The keys removed
 * include those that RegisterPlayDump adds, so both registering methods depend on this one
 * cleanup.
 */
#include "board/Bubble.h"
#include "board/IBubbleBoard.h"
#include "persistence/GlobalData.h"
#include "platform/StateDump.h"
#include "play/GameplayController.h"

void GameplayController::RegisterDump() {
    lp::StateDump::Register("mode", [](lp::JsonWriter& w) {
        w.Int(static_cast<int>(GlobalData::gameMode));
        return true;
    });
    lp::StateDump::Register("level", [](lp::JsonWriter& w) {
        w.Int(GlobalData::GetCurrentLevel());
        return true;
    });
    lp::StateDump::Register("geometry", [this](lp::JsonWriter& w) {
        IBubbleBoard* board = _bubbleBoard;
        w.BeginObject();
        w.Key("R").Number(Bubble::BUBBLE_RADIUS);
        // Without a board the row height falls back to the radius plus the default reduction, so H
        // is written either way.
        w.Key("H").Number(board ? board->RowHeight() : Bubble::BUBBLE_RADIUS + IBubbleBoard::kDefaultReduceY);
        if (board) {
            const lp::Vector3 p = board->transform()->position();
            w.Key("board").BeginObject().Key("x").Number(p.x).Key("y").Number(p.y).EndObject();
        }
        if (LoadedPosition) {
            const lp::Vector3 l = LoadedPosition->position();
            w.Key("launcher").BeginObject().Key("x").Number(l.x).Key("y").Number(l.y).EndObject();
        }
        w.Key("walls").BeginObject();
        w.Key("left").Number(LeftWall).Key("right").Number(RightWall);
        w.Key("top").Number(TopWall).Key("bot").Number(BotWall);
        w.EndObject();
        w.EndObject();
        return true;
    });
    // Whether the player can fire now, and what a shot in progress is waiting for.
    lp::StateDump::Register("aim", [this](lp::JsonWriter& w) {
        const bool loaded = _loadedBubble && !_loadedBubble->isMoving;
        // A positive shootDelay or a moving board holds the next shot back even with a bubble
        // loaded and none flying; a missing board counts as not moving.
        const bool ready = gameStarted && !gameEnded && !gamePaused && !isShooting && _flyingBubbles.empty() &&
                           loaded && shootDelay <= 0 && !(_bubbleBoard && _bubbleBoard->IsMoving());
        w.BeginObject();
        w.Key("ready").Bool(ready).Key("shooting").Bool(isShooting);
        w.Key("flying").Int(static_cast<int>(_flyingBubbles.size())).Key("fired").Int(shotsFired);
        w.EndObject();
        return true;
    });
    RegisterScoreDump();
}

void GameplayController::UnregisterDump() {
    lp::StateDump::Unregister("mode");
    lp::StateDump::Unregister("level");
    lp::StateDump::Unregister("geometry");
    lp::StateDump::Unregister("aim");
    // These keys come from RegisterPlayDump; a key added there needs an entry here too.
    for (const char* key :
         {"state", "gameStarted", "gameEnded", "gamePaused", "score", "highScore", "movesLeft", "queue"})
        lp::StateDump::Unregister(key);
    UnregisterScoreDump();
}
