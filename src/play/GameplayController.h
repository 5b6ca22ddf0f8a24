#pragma once
// The in-game controller: one per game scene. It creates the board for the
// level, owns the play flags, the walls of the play field and the
// registries of the special bubbles, and runs the per-frame loop.
//
// The implementation is split by concern:
//   GameplayController.cpp        creation, start-up, the frame loop
//   GameplayControllerScreen.cpp  the walls and the bubble geometry from the camera
//   GameplayControllerLists.cpp   the special-bubble registries
//   GameplayControllerDump.cpp    the --dump-state members

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Sequence.h"

class Bubble;
class BoosterManager;
class CannonBubbleManager;
class IBubbleBoard;

class GameplayController : public lp::Component {
public:
    ~GameplayController() override;

    // Class-wide values.
    static inline GameplayController* Instance = nullptr;
    static inline float LeftWall = -2.15f;   // x of the left wall; recomputed at start-up
    static inline float RightWall = 2.2f;    // x of the right wall; recomputed at start-up
    static inline float TopWall = 3.0f;      // ceiling for wall events and aiming
    static inline float BotWall = 0.0f;      // floor for the kill-at-bottom wall event
    static inline float BotLimit = 0.0f;     // lower play limit, read by the board
    static inline float TopLimit = 3.0f;     // upper play limit, read by the board
    static inline float DROP_DELAY_TIME = 0; // seconds falling bubbles wait before they fall
    static inline bool WAIT_TO_KILL = false; // while set, popping waits frame by frame
    static inline int WinStreak = 0;         // wins since the last rate prompt (whole run)
    static inline float scaleRate = 1.0f;    // play-field scale of the both-sides scaler

    /// Board template, its anchor and the booster bar: scene references.
    lp::Template boardTemplate;
    lp::Transform* BoardAttachPoint = nullptr;
    BoosterManager* booster = nullptr;
    float moveTimeARow = 0.15f;  // seconds of the intro's camera pan per map row
    float _FlyingSpeedDiv = 4;

    /// The board created at start-up (owned by the scene).
    IBubbleBoard* _bubbleBoard = nullptr;

    // Shot queue.
    int BUBBLE_SHOOT = 0;  // the level's move count
    float shootDelay = 0;

    // Bubbles in motion and the special-bubble registries.
    std::vector<Bubble*> _flyingBubbles;   // shots still flying, in firing order
    std::vector<Bubble*> KitList;
    std::vector<Bubble*> lstQuestion;      // morph bubbles on the field
    std::vector<Bubble*> lstSmokeBubble;   // smoke bubbles on the field
    std::vector<CannonBubbleManager*> lstCannon;
    std::vector<Bubble*> KillList, DropList;

    // Play flags.
    bool callStarted = false;
    bool gameStarted = false;
    bool gameEnded = false;
    bool gamePaused = false;
    bool allLoadingDone = false;
    bool startGamePhase1Ended = false;
    bool isThrowing = false;
    bool isShooting = false;
    bool isSuperAim = false;

    // Work flags consumed by the frame loop.
    bool NeedUpdateFlyingBubbles = false;
    bool needUpdateBullet = true;
    bool needUpdateHUD = false;
    bool needUpdateRemainBubble = false;
    bool needUpdateArrowPosition = true;
    bool NeedExecutingBubbleList = false;
    bool NeedUpdateQuestionBubble = false;

    /// World y and grid row of the lowest bubble, written by the board.
    float LowestBubblePos = 0;
    float LowestBubblePosY = 0;

    float waitToFinishTime = 0;

    /// The play state: 0 playing, 4 defeat running, 5 victory running,
    /// 100 a booster loaded, 101 a lantern power loaded, 102 a shot fired.
    int State() const { return state_; }
    void SetState(int s) { state_ = s; }

    /// Builds the level: walls and geometry, the board, the level record.
    /// Called once by the scene controller when the scene starts.
    void StartGame();

    /// Play-field walls and bubble geometry from the main camera's view
    /// (margin 0.05 inside the view's edges). Needs a main camera.
    static void ComputeWallsAndGeometry();

    void AddToLstSmokeBubble(Bubble* b);
    void AddToListCannon(CannonBubbleManager* c);

    // ---- Shot queue: loading, refilling and swapping ----

    // ---- Aiming and shot input ----
    /// The wall event of a flying queue bubble at position (its motion
    /// callback): 1 left wall, 2 right wall, 3 above the ceiling, 4 lost
    /// below the floor after a bounce (the bubble then stops, leaves the
    /// flight and is queued for popping), else 0.
    int onBubbleMove(lp::Vector3 position, Bubble* b);

    // ---- Kill and drop execution, per-turn hooks ----

    // ---- Scoring, targets and the end of a level ----

    std::string TypeName() const override { return "GameplayController"; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // ---- Shot queue (private) ----

    // ---- Aiming and shot input (private) ----

    // ---- Kill and drop execution (private) ----

    void RegisterDump();
    void UnregisterDump();
    void CreatePuzzleBoard();

    int state_ = 0;
};
