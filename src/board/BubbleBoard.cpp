#include "board/BubbleBoard.h"

#include "board/BoardHost.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

void BubbleBoard::Awake() {
    if (lp::GameObject* g = lp::GameObject::Find("GameSceneController"))
        _gameplayController = g->GetComponent<BoardHost>();
    if (!_gameplayController)
        lp::Log::Error("BubbleBoard: no GameplayController on the scene object \"GameSceneController\"");
    tmpTransform = transform();
    RegisterDump();
}

void BubbleBoard::Start() {
    needUpdateMoving = false;
    needUpdateBoard = false;
}

void BubbleBoard::OnDestroy() {
    lp::StateDump::Unregister("board");
    lp::StateDump::Unregister("lastLanding");
}

void BubbleBoard::Update() {
    BoardHost* ctrl = _gameplayController;
    if (!ctrl || !ctrl->IsGameStarted() || ctrl->IsGameEnded()) return;
    if (needUpdateBoard) {
        needUpdateBoard = false;
        UpdateProcessList();
        UpdateWinLose();
    }
    // One scroll at a time: a request made while the field moves (the last
    // bubble of a triple shot landing while the first one's lift runs) waits
    // for it; two at once would pull the field both ways for ever.
    if (needUpdateMoving && !isMoving) {
        if (needMovingBack) {
            isMovingBack = true;
            StartSequence(UpdateMoving(-distance));
        } else {
            UpdateBoardedBubbles();
            StartSequence(UpdateMoving(distance));
            ctrl->RequestArrowUpdate();
        }
        needMovingBack = false;
        needUpdateMoving = false;
    }
    if (!ctrl->FlyingBubbles().empty()) UpdateFlyingBubble();
}

void BubbleBoard::ResetStatics() { needUpdateMoving = false; }
