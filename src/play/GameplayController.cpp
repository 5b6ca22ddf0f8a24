/*
 * Builds a level once and then drives it frame by frame. StartGame sets the walls, creates the
 * board, copies the map's settings into the level record, fills the shot queue and finally raises
 * callStarted, which lets Update work from the next frame. Update first waits for the board to
 * load and runs the intro, then handles refills, input and aiming. Other code mostly asks for work
 * by raising a flag, which Update turns into a sequence and lowers again.
 */
#include "play/GameplayController.h"

#include <string>

#include "board/Bubble.h"
#include "board/IBubbleBoard.h"
#include "board/MapData.h"
#include "economy/BoosterManager.h"
#include "persistence/GlobalData.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/PrefKeys.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Render.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/UIText.h"
#include "play/ArrowController.h"
#include "play/GameManager.h"
#include "play/ModeBoards.h"
#include "play/IPlayScene.h"
#include "powers/Bottle.h"

// Clears Instance only if it still points here, so a controller created later keeps its
// registration when this one goes.
GameplayController::~GameplayController() {
    if (Instance == this) Instance = nullptr;
}

void GameplayController::Awake() {
    Instance = this;
    callStarted = false;
    RegisterDump();
    RegisterPlayDump();
}

void GameplayController::Start() {
    isSuperAim = false;
    if (txtRemain) txtRemain->sortingOrder = 1;
    const int level = GlobalData::GetCurrentLevel();
    // Levels 1 to 9 get a leading zero: 7 logs as "07", 12 as "12".
    lp::Log::Message("Game Play - Level " + std::string(level >= 1 && level <= 9 ? "0" : "") + std::to_string(level));
}

void GameplayController::OnDestroy() {
    UnregisterDump();
    if (Instance == this) Instance = nullptr;
}

void GameplayController::StartGame() {
    // Comes before the board and queue are created, so both start out with this view's walls and
    // bubble size.
    ComputeWallsAndGeometry();
    const int level = GlobalData::GetCurrentLevel();
    GameManager* gm = GameManager::currentInstance;
    if (GlobalData::gameMode == GlobalData::PUZZLE_MODE) {
        if (gm) {
            gm->CurrentHighScore =
                Utilities::PlayerPrefs::GetInt(PrefKeys::LEVEL_HIGH_SCORE.For(level), PrefKeys::LEVEL_HIGH_SCORE.defaultValue);
            gm->CurrentScore = 0;
            gm->RequiredResource = 1;
        }
        CreatePuzzleBoard();
        MapData* map = _bubbleBoard ? _bubbleBoard->GetMapData() : nullptr;
        if (map) {
            // Must be set before InitPoolingBubble below, which sizes the pool from it.
            BUBBLE_SHOOT = map->moves;
            if (gm) {
                gm->bombFill = map->bombFill;
                gm->horzFill = map->horzFill;
                gm->snakeFill = map->snakeFill;
                gm->fireFill = map->fireFill;
                gm->forcedFirstBubble = map->forcedFirstBubble;
                gm->forcedSecondBubble = map->forcedSecondBubble;
                gm->targetKit = map->target;
                // Stops at the shorter of the two lists; thresholds the map lacks keep their
                // earlier value.
                for (size_t i = 0; i < gm->StarTargets.size() && i < map->targets.size(); ++i)
                    gm->StarTargets[i] = map->targets[i];
            }
        }
        // The third threshold is the divisor, so a zero leaves the flags where they are. Flags sit
        // from -50 to 50 along the bar: targets 1000, 2500 and 5000 give x = -30, 0 and 50.
        if (gm && gm->StarTargets[2] != 0) {
            for (size_t i = 0; i < StarTargetFlags.size(); ++i)
                if (lp::RectTransform* flag = StarTargetFlags[i])
                    flag->anchoredPosition.x =
                        static_cast<float>(gm->StarTargets[i]) / static_cast<float>(gm->StarTargets[2]) * 100.0f - 50.0f;
        }
        if (txtTarget && gm) txtTarget->text = std::to_string(gm->result) + "/" + std::to_string(gm->targetKit);
        LevelMapMarks::NewUnlockedLevel = -1;
        LevelMapMarks::needUpdateMoveSquirrelIcon = false;
        if (bottles) bottles->ShowBottles();
        if (booster) booster->ShowBooster();
    } else if (ModeBoards::createEndless) {
        _bubbleBoard = ModeBoards::createEndless(*this);
    } else {
        // Start-up carries on after this, but without a board Update never reaches the intro.
        lp::Log::Error("GameplayController: this game has no endless board; the game cannot start");
    }
    for (lp::UIText* label : txtLevelLabels)
        if (label) label->text = std::to_string(level);
    UpdateHUD();
    gameStarted = false;
    gameEnded = false;
    gamePaused = false;
    allLoadingDone = false;
    // The pool has to exist first, because CreateBubbleBullet fills the waiting slot from it.
    InitPoolingBubble();
    CreateBubbleBullet(-1);
    shootDelay = 0;
    _usingArrow = false;
    _arrowUpgraded = false;
    if (_shootArrow) _shootArrow->CreateDots();
    callStarted = true;
    startedFrame_ = lp::Time::frameCount();
}

// On failure _bubbleBoard stays null and StartGame goes on without map data. On success
// InitBubbleBoard has run by the time StartGame asks for the map.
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
    // The loop starts on the frame after StartGame.
    if (!callStarted || lp::Time::frameCount() == startedFrame_) return;
    if (!gameStarted || gameEnded || gamePaused) {
        // allLoadingDone is the latch here: while it is false, this branch is taken again each
        // frame once the board has loaded.
        if (_bubbleBoard && _bubbleBoard->isDoneLoading() && !allLoadingDone) {
            if (gameSceneController) gameSceneController->ShowGameScene();
            StartSequence(StartTheGamePhase1());
            UpdateBulletBubbles();
        } else if (allLoadingDone && !startGamePhase1Ended) {
            StopIntroOnTap();
        }
    } else {
        // Runs below zero without a clamp, as only values above 0 block a shot. It stands still
        // while paused or ended.
        shootDelay -= lp::Time::deltaTime();
        if (!_waitingBubble) CreateBubbleBullet(-1);
        // The waiting bubble moves up only when it has come to rest and no throw is under way.
        if (!_loadedBubble && _waitingBubble && !isThrowing && !_waitingBubble->isMoving) LoadBubbleBullet();
        if (_flyingBubbles.empty() && touchableArea) touchableArea->SetEnabled(true);
        if (NeedUpdateFlyingBubbles) {
            for (Bubble* b : _flyingBubbles)
                if (b) b->StartSequence(b->Move());
            NeedUpdateFlyingBubbles = false;
        }
        if (needUpdateBullet) UpdateBulletBubbles();

        // Counts the pool alone, not the slots: 8 or fewer turns calm to worried, 9 or more turns
        // it back. Moods 4 and 5 match neither test and stay. The banner is tied to the change of
        // mood, so it does not repeat each frame.
        const size_t q = lstQueueBubble.size();
        if (q < 9 && !isThrowing && BigCatState == 0) {
            BigCatState = 1;
            SetAnimation(1, stateIdx);
            if (_10moveLeft && SHOOT_COUNT > 0) StartSequence(Appear10MoveLeftPopup());
        } else if (q > 8 && !isThrowing && BigCatState == 1) {
            BigCatState = 0;
            SetAnimation(0, stateIdx);
        }
        // Input goes first so the line is drawn from this frame's aim.
        UpdateTouchInput();
        UpdateArrow();
    }

    // Popping and falling run while paused or ended too (the kill and drop
    // execution consumes NeedExecutingBubbleList).
    if (NeedExecutingBubbleList) {
        StartSequence(ExecuteBubbleLists());
        NeedExecutingBubbleList = false;
    } else {
        const bool cannotShoot = (_loadedBubble && _loadedBubble->isMoving) || shootDelay > 0 ||
                                 (_bubbleBoard && _bubbleBoard->IsMoving());
        if (cannotShoot && booster && _loadedBubble && isSuperAim) StartSequence(ToogleBlurBubbles(false, 1.3f));
    }
    if (NeedUpdateQuestionBubble) {
        StartSequence(UpdateQuestionMarkBubbles(0.8f));
        NeedUpdateQuestionBubble = false;
    }
    UpdateHUD();
    if (needAnnounceDefeat) {
        // Lowered before the call, so a request raised during it would survive to the next frame.
        needAnnounceDefeat = false;
        AnnounceDefeated();
    }
}

bool GameplayController::TappedThisFrame() {
    bool tap = lp::Input::GetMouseButtonDown(0);
    for (const lp::Touch& t : lp::Input::touches())
        if (t.phase == lp::TouchPhase::Began) tap = true;
    return tap;
}

void GameplayController::StopIntroOnTap() {
    if (!TappedThisFrame()) return;
    // Set first, so another tap cannot start phase 2 again. The running sequences must stop before
    // phase 2 starts, or it would be stopped with them.
    startGamePhase1Ended = true;
    StopAllSequences();
    StartSequence(StartTheGamePhase2());
}

void GameplayController::ResetStatics() {
    // A default PlayField holds the same start values as the header's initialisers. Instance is
    // left alone.
    const PlayField field;
    LeftWall = field.LeftWall;
    RightWall = field.RightWall;
    TopWall = field.TopWall;
    BotWall = field.BotWall;
    BotLimit = field.BotLimit;
    TopLimit = field.TopLimit;
    DROP_DELAY_TIME = 0;
    WAIT_TO_KILL = false;
    WinStreak = 0;
    scaleRate = 1.0f;
}

// For a 540 x 960 screen and an orthographic size of 5, a = 0.5625 * 5 = 2.8125, so the walls
// stand at -2.7625 and 2.7625 and bubbles are sized for a width of 5.625. The casts matter:
// integer division would give 0 for a portrait screen.
void GameplayController::ComputeWallsAndGeometry() {
    lp::Camera* cam = lp::Camera::main();
    if (!cam) {
        lp::Log::Error("GameplayController: no main camera; the walls and the bubble size keep their values");
        return;
    }
    // Half the view's width in world units.
    const float a = static_cast<float>(lp::Screen::width()) / static_cast<float>(lp::Screen::height()) *
                    cam->orthographicSize;
    LeftWall = 0.05f - a;
    RightWall = a - 0.05f;
    Bubble::ApplyViewWidth(2 * a);
}
