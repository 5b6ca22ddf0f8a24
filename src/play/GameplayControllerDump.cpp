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
    RegisterScoreDump();
}

void GameplayController::UnregisterDump() {
    lp::StateDump::Unregister("mode");
    lp::StateDump::Unregister("level");
    lp::StateDump::Unregister("geometry");
    for (const char* key : {"state", "gameStarted", "gameEnded", "gamePaused", "score", "highScore", "movesLeft", "queue"})
        lp::StateDump::Unregister(key);
    UnregisterScoreDump();
}
