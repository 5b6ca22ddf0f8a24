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
class Kid;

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
    std::vector<Kid*> KitList;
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

    /// Queue a bubble to pop or to fall. A bubble already in either list is
    /// ignored; otherwise it is marked to kill and appended.
    void AddBubbleToKillList(Bubble* b);
    void AddBubbleToDropList(Bubble* b);
    /// The same for many bubbles at once, in order (a whole turn's worth).
    void AddBubblesToKillList(const std::vector<Bubble*>& bubbles);
    void AddBubblesToDropList(const std::vector<Bubble*>& bubbles);
    /// The lowest bubble of the list as (x, y - 0.2, z - 1), comparing
    /// against the stored, lowered y; (0, 0, 0) for an empty list.
    static lp::Vector3 CalculateLowestPosition(const std::vector<Bubble*>& list);
    /// Starts the pops of KillList (once WAIT_TO_KILL is clear), then after
    /// DROP_DELAY_TIME the falls of DropList; empties both.
    lp::Sequence ExecuteBubbleLists();
    void RemoveToLstSmokeBubble(Bubble* b);
    void RemoveToListCannon(CannonBubbleManager* c);
    /// After every shot: 0.5 s later each smoke cloud toggles.
    lp::Sequence UpdateSmokeBubble();
    /// Shows a hidden cloud or fades out a shown one.
    lp::Sequence UpdateSmokeAnimation(lp::GameObject* cloud);
    /// After every shot: 1 s later every cannon counts the shot.
    lp::Sequence UpdateCannonBubble();
    /// After a resolved turn: wait, then each morph bubble changes colour and
    /// the queue colours are checked once they all have.
    lp::Sequence UpdateQuestionMarkBubbles(float wait);
    lp::Sequence UpdateQuestionBubble(Bubble* b);

    // Lanterns, as far as popping needs them; the lanterns themselves come later.
    /// A matched group of colour bubbleType fills its lantern.
    void UpdateBottleStatus(int bubbleType, bool isForced);
    /// A popped lantern filler of colour ID fills its lantern at once.
    void PopLanternFill(int ID, lp::Vector3 position);
    /// A popped lantern drain empties the lanterns.
    void DrainLanterns();
    /// Lantern fills requested so far this level, by colour 0 to 3 (what the
    /// lanterns will act on).
    int lanternFillRequests[4] = {0, 0, 0, 0};
    int lanternDrainRequests = 0;

    // The shot queue's side of plus and badboon bubbles, as far as popping
    // needs it until the queue itself arrives.
    int AddedShootBubble = 0;   // plus effects counted by the board, not yet applied
    int ReduedShootBubble = 0;  // badboon effects likewise
    /// While a shot is flying or a plus effect is pending the level goes on.
    bool HasAnyChance();
    lp::Sequence AddShootTrigger(lp::Vector3 position);
    lp::Sequence ReduceShootTrigger(lp::Vector3 position);
    /// Queue bubbles whose colour left the board get a new one.
    void UpdateBulletBubbles();

    // ---- Scoring, targets and the end of a level ----

    /// Turn counters kept by the board's match resolution: turns in a row that
    /// popped something, and dropping turns since the last turn that took nothing.
    int shootScoredCount = 0;
    int shootDropedCount = 0;
    /// Kits shown as rescued in the HUD, and where the kit counter stands.
    int displayTarget = 0;
    lp::Vector3 CFP{0, 4.2f, -2};
    /// Adds points to the level's score.
    void GiveBubblePoint(int point);
    /// After a turn that dropped bubbles (arguments unused).
    void GiveComboReward(bool drop, int size);
    /// A kit's bubble left the board: one more kit rescued.
    void AddRescuedKitBubble();
    /// A kit's face has set off to the counter.
    void UpdateTarget();
    /// The level is won / lost: play stops.
    void AnnounceVictory();
    void AnnounceDefeated();

    // ---- Kits ----

    /// Keeps a freed kit for the rest of the level (once; nullptr is ignored).
    void AddKitToKitList(Kid* kit);
    /// True while a kit of KitList has been released and its flight has not ended.
    bool AnyKitFlying() const;
    /// At a defeat: every freed kit cries and goes back to its idle.
    void KitsCry();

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

    /// Frame-loop work that runs in every frame once the level is set up,
    /// also while paused or ended: the list execution and the morph hook.
    void UpdateExecution();
    void RegisterScoreDump();
    void UnregisterScoreDump();

    void RegisterDump();
    void UnregisterDump();
    void CreatePuzzleBoard();

    int state_ = 0;
};
