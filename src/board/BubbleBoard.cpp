#include "board/BubbleBoard.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/StateDump.h"
#include "play/GameplayController.h"

void BubbleBoard::Awake() {
    if (lp::GameObject* g = lp::GameObject::Find("GameSceneController"))
        _gameplayController = g->GetComponent<GameplayController>();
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
    GameplayController* ctrl = _gameplayController;
    if (!ctrl || !ctrl->gameStarted || ctrl->gameEnded) return;
    if (needUpdateBoard) {
        needUpdateBoard = false;
        UpdateProcessList();
        UpdateWinLose();
    }
    if (needUpdateMoving) {
        if (needMovingBack) {
            isMovingBack = true;
            StartSequence(UpdateMoving(-distance));
        } else {
            UpdateBoardedBubbles();
            StartSequence(UpdateMoving(distance));
            ctrl->needUpdateArrowPosition = true;
        }
        needMovingBack = false;
        needUpdateMoving = false;
    }
    if (!ctrl->_flyingBubbles.empty()) UpdateFlyingBubble();
}
