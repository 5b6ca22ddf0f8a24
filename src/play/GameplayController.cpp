#include "play/GameplayController.h"

#include <string>

#include "board/IBubbleBoard.h"
#include "board/MapData.h"
#include "persistence/GlobalData.h"
#include "platform/Log.h"
#include "play/GameManager.h"

GameplayController::~GameplayController() {
    if (Instance == this) Instance = nullptr;
}

void GameplayController::Awake() {
    Instance = this;
    callStarted = false;
    RegisterDump();
}

void GameplayController::Start() {
    isSuperAim = false;
    const int level = GlobalData::GetCurrentLevel();
    lp::Log::Message("Game Play - Level " + std::string(level >= 1 && level <= 9 ? "0" : "") + std::to_string(level));
}

void GameplayController::OnDestroy() {
    UnregisterDump();
    if (Instance == this) Instance = nullptr;
}

void GameplayController::StartGame() {
    ComputeWallsAndGeometry();
    if (GlobalData::gameMode == GlobalData::PUZZLE_MODE) {
        if (GameManager* gm = GameManager::currentInstance) {
            gm->CurrentScore = 0;
            gm->RequiredResource = 1;
        }
        CreatePuzzleBoard();
        MapData* map = _bubbleBoard ? _bubbleBoard->GetMapData() : nullptr;
        if (map) {
            BUBBLE_SHOOT = map->moves;
            if (GameManager* gm = GameManager::currentInstance) {
                gm->bombFill = map->bombFill;
                gm->horzFill = map->horzFill;
                gm->snakeFill = map->snakeFill;
                gm->fireFill = map->fireFill;
                gm->forcedFirstBubble = map->forcedFirstBubble;
                gm->forcedSecondBubble = map->forcedSecondBubble;
                gm->targetKit = map->target;
                for (size_t i = 0; i < gm->StarTargets.size() && i < map->targets.size(); ++i)
                    gm->StarTargets[i] = map->targets[i];
            }
        }
    }
    gameStarted = false;
    gameEnded = false;
    gamePaused = false;
    allLoadingDone = false;
    shootDelay = 0;
    callStarted = true;
}

void GameplayController::CreatePuzzleBoard() {
    lp::GameObject* board = lp::Instantiate(boardTemplate, BoardAttachPoint);
    if (!board) {
        lp::Log::Error("GameplayController: the scene has no puzzle-board template; the level cannot start");
        return;
    }
    _bubbleBoard = board->GetComponent<IBubbleBoard>();
    if (!_bubbleBoard) {
        lp::Log::Error("GameplayController: the puzzle-board template carries no board component");
        return;
    }
    _bubbleBoard->InitBubbleBoard();
}

void GameplayController::Update() {
    if (!callStarted) return;
    UpdateExecution();
    // The playing frame (queue refill, flights, input, aiming) and the
    // execution of the kill and drop lists join here with the shot queue.
}
