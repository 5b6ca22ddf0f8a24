#pragma once
// The in-game controller: one per game scene. It creates the board for the
// level, owns the play flags, the walls of the play field and the
// registries of the special bubbles, and runs the per-frame loop.
//
// The implementation is split by concern:
//   GameplayController.cpp           creation, start-up, the frame loop, walls and geometry from the camera
//   GameplayControllerIntro.cpp      the intro, the moves-left banner, the launcher character
//   GameplayControllerHUD.cpp        the HUD refresh and the play members of --dump-state
//   GameplayControllerDump.cpp       the mode, level and geometry members of --dump-state
//   GameplayControllerQueue.cpp      the shot queue: pool, slots, loading, slot colours
//   GameplayControllerSwap.cpp       swapping, and the plus and badboon supply changes
//   GameplayControllerInput.cpp      input dispatch, the touch handlers, the aiming line
//   GameplayControllerShot.cpp       the throw, the triple shot, super-aim, the wall events
//   GameplayControllerExecution.cpp  the kill and drop lists, the special-bubble registries and hooks
//   GameplayControllerLanterns.cpp   filling the lanterns, a lantern's power into the loaded bubble
//   GameplayControllerScoring.cpp    points, the star bar, combos, the kits, the end announcements
//   GameplayControllerVictory.cpp    the won level's sequence and results
//   GameplayControllerDefeat.cpp     the lost level's sequence and the extra-bubble offer
//   GameplayControllerHost.cpp       the board's host (GameplayBoardHost)

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Sequence.h"
#include "play/GameplayBoardHost.h"
#include "play/PlayState.h"

namespace lp {
class Animator;
class Collider2D;
class RectTransform;
class SkeletonAnimation;
class TextMesh;
class UIImage;
class UIText;
}  // namespace lp
class ArrowController;
class Bottle;
class Bubble;
class BoosterManager;
class IPlayScene;
class MovingQueue;
class CannonBubbleManager;
class IBubbleBoard;
class Kid;

class GameplayController : public lp::Component, public GameplayBoardHost {
public:
    ~GameplayController() override;

    // Class-wide values.
    static inline GameplayController* Instance = nullptr;
    // The play field (PlayField documents them); the side walls are recomputed at start-up.
    static inline float LeftWall = PlayField{}.LeftWall, RightWall = PlayField{}.RightWall;
    static inline float TopWall = PlayField{}.TopWall, BotWall = PlayField{}.BotWall;
    static inline float BotLimit = PlayField{}.BotLimit, TopLimit = PlayField{}.TopLimit;
    static inline float DROP_DELAY_TIME = 0; // seconds falling bubbles wait before they fall
    static inline bool WAIT_TO_KILL = false; // while set, popping waits frame by frame
    static inline int WinStreak = 0;         // wins since the last rate prompt (whole run)
    static inline float scaleRate = 1.0f;    // play-field scale of the both-sides scaler
    static void ResetStatics();              // start values of the above (ClassWideState::ResetAll)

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
    bool callStarted = false, gameStarted = false, gameEnded = false, gamePaused = false;
    bool allLoadingDone = false, startGamePhase1Ended = false;
    bool isThrowing = false, isShooting = false, isSuperAim = false;

    // Work flags consumed by the frame loop.
    bool NeedUpdateFlyingBubbles = false, needUpdateBullet = true, needUpdateHUD = false;
    bool needUpdateRemainBubble = false, needUpdateArrowPosition = true;
    bool NeedExecutingBubbleList = false, NeedUpdateQuestionBubble = false;

    /// World y and grid row of the lowest bubble, written by the board.
    float LowestBubblePos = 0, LowestBubblePosY = 0;
    float waitToFinishTime = 0;  // extra seconds the end-of-level sequences wait

    /// The play state.
    PlayState State() const { return state_; }
    void SetState(PlayState s) { state_ = s; }
    /// Builds the level (walls and geometry, the board, the level record); the scene calls it once.
    void StartGame();
    /// Walls and bubble geometry from the main camera's view (margin 0.05 inside its edges).
    static void ComputeWallsAndGeometry();
    void AddToLstSmokeBubble(Bubble* b) override;
    void AddToListCannon(CannonBubbleManager* c) override;

    // Start-up, intro, HUD and the launcher character.
    Bottle* bottles = nullptr;                      // the lantern panel
    IPlayScene* gameSceneController = nullptr;      // the scene around play
    lp::SkeletonAnimation* skeAnim = nullptr;       // the launcher character
    lp::UIText *txtScore = nullptr, *txtWinScore = nullptr, *txtTarget = nullptr;
    std::vector<lp::UIText*> txtLevelLabels;
    lp::TextMesh* txtRemain = nullptr;              // bubbles left, beside the launcher
    lp::UIText* coinNumber = nullptr;
    lp::UIImage* Starbar = nullptr;
    std::array<lp::RectTransform*, 3> StarTargetFlags{};
    lp::GameObject* ReadyGoText = nullptr;          // animator state "ReadyGoAppear"
    lp::GameObject* _10moveLeft = nullptr;          // optional; animator state "_10MoveLeftAppear"

    int BigCatState = 0;  // launcher mood: 0 calm, 1 worried, 4 lost, 5 won
    int stateIdx = 1;     // aim sector 1, 2 or 3
    int curState = -1, curIdx = -1;
    float camMoveTime = 0;
    int displayTarget = 0;
    int shootScoredCount = 0, shootDropedCount = 0;
    float scale = 0;
    bool isRunningStarBar = false;
    int coinNum = 0;

    /// Score, and the bubbles left when needUpdateRemainBubble is set.
    void UpdateHUD();
    /// Switches the launcher character to the animation of (state, stateIdx) unless already shown.
    void SetAnimation(int state, int stateIdx);
    /// Animation of a state (0 calm, 1 worried, 2/3 their throws, 4 lost, 5 won) and sector; else empty.
    static std::string AnimationName(int state, int stateIdx);
    /// Whether the animation of a state loops.
    static bool AnimationLoops(int state);
    /// The intro: camera pan (skippable by a tap), lanterns, the ready-go banner.
    lp::Sequence StartTheGamePhase1();
    lp::Sequence StartTheGamePhase2();
    lp::Sequence Appear10MoveLeftPopup();
    /// The camera's mover (added to the main camera when it has none).
    MovingQueue* CameraMover();

    // ---- Shot queue: loading, refilling and swapping ----
    lp::Template bubbleTemplate;              // one queue bubble (scene content)
    lp::Transform* LoadedPosition = nullptr;  // the three slot anchors
    lp::Transform* WaitingPosition = nullptr;
    lp::Transform* PosWaitingPosition = nullptr;
    lp::Template plusTextTemplate;            // the flying "+2" and "-2" texts (a TextMesh each)
    lp::Template minusTextTemplate;
    Bubble* _loadedBubble = nullptr;
    Bubble* _waitingBubble = nullptr;
    Bubble* _postWaitingBubble = nullptr;
    std::vector<Bubble*> lstQueueBubble;      // the pool; bubbles leave from its end
    int ReduedShootBubble = 0;                // badboon effects counted by the board, not yet applied
    int AddedShootBubble = 0;                 // plus effects likewise
    int minusAmount = 0;                      // this turn's plus/badboon balance the pool did not absorb
    bool bubbleSwapping = false;
    bool needAnnounceDefeat = false;  // the turn's last badboon left no chance: defeat a second later

    /// Creates the pool: BUBBLE_SHOOT bubbles when it is above 0.
    void InitPoolingBubble();
    /// A new, colourless pool bubble appended to the pool.
    Bubble* CreateQueueBubble();
    /// Fills the waiting slot from the pool; id is ignored.
    void CreateBubbleBullet(int id);
    /// Moves the waiting bubble into the loaded slot and refills behind it.
    void LoadBubbleBullet();
    /// Fills the post-waiting slot in bubble-queue mode.
    void UpdateBarrel();
    /// Recolours slot bubbles whose colour has left the board.
    void UpdateBulletBubbles();
    bool ExistInBubbleBoard(int ID);
    /// The swap of the loaded and waiting bubbles (a rotation of three in bubble-queue mode).
    lp::Sequence SwappingBubble();
    void SetBubbleSwapping(bool swapping) { bubbleSwapping = swapping; }
    /// A popped plus bubble at position: two more bubbles, with the flying "+2".
    lp::Sequence AddShootTrigger(lp::Vector3 position) override;
    /// A popped badboon at position: two bubbles fewer, with the flying "-2".
    lp::Sequence ReduceShootTrigger(lp::Vector3 position) override;
    /// Bought bubbles: n more in the pool of the live controller, if any.
    static void AddExtraShoot(int n);
    void Add10ExtraShoot(int n);
    /// Whether a shot can still happen: one flying, a filled loaded or waiting slot, or a pending plus.
    bool HasAnyChance() const override;
    std::vector<Bubble*>& GetQueueBubble() { return lstQueueBubble; }
    /// The pool plus the occupied slots.
    int BubblesLeft() const;
    /// Moves obj to destination over duration with the arc rule of MovingQueue, after delay.
    lp::Sequence tweenTo(lp::GameObject* obj, lp::Vector3 destination, float duration, lp::Vector3 arc,
                         float delay);

    // ---- Aiming and shot input ----
    static constexpr float SHOOT_DELAY_TIME = 0.5f;
    /// The flattest upward aim in degrees, either side (no shot runs along a row forever).
    static constexpr float MIN_AIM_ANGLE = 8.0f;
    ArrowController* _shootArrow = nullptr;   // the main aiming arrow
    ArrowController* _shootArrow1 = nullptr;  // branch arrows of the triple shot
    ArrowController* _shootArrow2 = nullptr;
    lp::Template arrowTemplate;               // builds an arrow (the branch arrows)
    lp::Collider2D* touchableArea = nullptr;
    lp::Collider2D* swapBubbleArea = nullptr;
    int SHOOT_COUNT = 0;                      // aims begun in this level
    int shotsFired = 0;                       // shots that left the launcher in this level
    bool _usingArrow = false;
    bool _displayingArrow = false;
    bool _arrowUpgraded = false;
    lp::Vector3 MouseLastPosition{};

    /// Reads this frame's mouse or first changing touch and runs one handler.
    void UpdateTouchInput();
    // Touch handlers; points are in world space.
    void TouchBegan(lp::Vector3 point);
    void TouchMoved(lp::Vector3 point);
    void TouchEnded(lp::Vector3 point);
    void TouchCanceled(lp::Vector3 point) { (void)point; }
    /// Redraws the aiming line when it must be and shows or hides it.
    void UpdateArrow();
    /// Fires the loaded bubble towards point (and the side bubbles of a triple shot).
    void ShootBubble(lp::Vector3 point);
    /// The flight velocity for an angle in degrees: (cos, sin) / _FlyingSpeedDiv.
    lp::Vector2 GetVelocity(float angle) const;
    void CreateBranchArrow();
    void DestroyBranchArrow();
    static float GetArrow1Angle(float angle) { return angle + 30 < 160 ? angle + 30 : 160; }
    static float GetArrow2Angle(float angle) { return angle - 30 > 20 ? angle - 30 : 20; }
    bool IsSuperAim() const { return isSuperAim; }
    void SetIsSuperAim(bool on) { isSuperAim = on; }
    /// The super-aim booster (kind 2) upgrades the aiming line's extender.
    void PowerUp(int kind);
    /// Super-aim dimming: blur lifts the hint, else it applies again to the bubble loaded at the start.
    lp::Sequence ToogleBlurBubbles(bool blur, float wait);
    /// Aim sector of an angle in degrees: 3 below 85, 2 from 85 to 105, else 1.
    static int GetStateIndex(float angle);
    /// Bearing in degrees from LoadedPosition to point; upward ones within MIN_AIM_ANGLE of level.
    float AimAngle(lp::Vector3 point) const;
    /// Whether point lies above the launcher, so a shot towards it goes up.
    bool IsAimUpward(lp::Vector3 point) const;
    /// Whether the collider found at point is the touchable area's (or the swap area's).
    bool IsOverTouchableArea(lp::Vector3 point) const;
    bool IsOverSwapArea(lp::Vector3 point) const;
    /// Whether the loaded bubble can be fired now.
    bool CanShootNow();
    /// A flying queue bubble's wall event at position: 1 left, 2 right, 3 above the ceiling, 4 lost
    /// below the floor on its way down (it stops, leaves the flight, is queued to pop), else 0.
    int onBubbleMove(lp::Vector3 position, Bubble* b);

    // ---- Kill and drop execution, per-turn hooks ----
    /// Queue a bubble to pop or fall: unless in either list already, it is marked to kill and appended.
    void AddBubbleToKillList(Bubble* b) override;
    void AddBubbleToDropList(Bubble* b) override;
    /// The same for many bubbles at once, in order (a whole turn's worth).
    void AddBubblesToKillList(const std::vector<Bubble*>& bubbles) override;
    void AddBubblesToDropList(const std::vector<Bubble*>& bubbles) override;
    /// Lowest bubble of the list as (x, y - 0.2, z - 1), compared on the lowered y; zero when empty.
    static lp::Vector3 CalculateLowestPosition(const std::vector<Bubble*>& list);
    /// Pops KillList (once WAIT_TO_KILL is clear), after DROP_DELAY_TIME drops DropList; empties both.
    lp::Sequence ExecuteBubbleLists();
    void RemoveToLstSmokeBubble(Bubble* b) override;
    void RemoveToListCannon(CannonBubbleManager* c) override;
    /// After every shot: 0.5 s later each smoke cloud toggles.
    lp::Sequence UpdateSmokeBubble();
    /// Shows a hidden cloud or fades out a shown one.
    lp::Sequence UpdateSmokeAnimation(lp::GameObject* cloud);
    /// After every shot: 1 s later every cannon counts the shot.
    lp::Sequence UpdateCannonBubble();
    /// After a resolved turn: wait, each morph bubble changes colour, then the queue colours are checked.
    lp::Sequence UpdateQuestionMarkBubbles(float wait);
    lp::Sequence UpdateQuestionBubble(Bubble* b);

    // ---- Lanterns (the panel itself is the Bottle component) ----
    /// A group of colour bubbleType fills its lantern a little (isForced: at once); plays the fill cue.
    void UpdateBottleStatus(int bubbleType, bool isForced);
    /// One lantern's fill: water rises about fill a frame (faster above 80 %); anim plays animationName from 0.95.
    lp::Sequence FillLantern(lp::UIImage* water, float fill, lp::Animator* anim, std::string animationName,
                             bool isForced);
    /// A popped lantern filler of colour ID (0 to 3) at position fills its lantern.
    void PopLanternFill(int ID, lp::Vector3 position);
    /// A popped lantern drain empties the lanterns.
    void DrainLanterns();
    /// Puts power bubbleId (5 to 8) into the loaded bubble.
    void UpdateLoadedBubble(int bubbleId);

    // ---- Scoring, targets and the end of a level ----
    static constexpr int LAST_LEVEL = 300;
    static constexpr int BONUS_SHOT_POINTS = 500;
    /// The three stars on the in-game bar and the three of the win menu (hidden until earned).
    std::array<lp::GameObject*, 3> StarDisplayGame{};
    std::array<lp::GameObject*, 3> StarDisplay{};
    lp::Template Particle;                    // the star burst
    lp::Animator* FinishGameAnimator = nullptr; // states "Win" and "Lose"
    lp::GameObject* ComboDisplayer = nullptr;
    lp::Animator* FairyAnimator = nullptr;      // state "Appear"
    lp::TextMesh* ComboNumText = nullptr;
    MovingQueue* MoveControl = nullptr;         // moves the combo display away
    int wonStars = 0, wonCoins = 0;  // stars and coins of the last victory (what the win menu shows)

    /// Sets ComboCount of the level record.
    void SetComboCount(int count);
    /// One more unit of the endless resource; in puzzle mode reaching the requirement drops everything.
    void IncreaseResource();
    /// Opens the combo popup unless the previous one is still moving.
    void ShowComboPopup(int combo);
    /// The lose menu sequence (the store calls it when the offer is refused).
    void ShowLoseMenu();
    /// Stars a won level earns for a score: 3 from the third threshold, 2 from the second, else 1.
    static int StarsForScore(int score, const std::array<int, 3>& targets);
    /// Stores a won level's high score, stars (never lowered), the next level's
    /// unlock and its pending award of coins (WinAward), in one flush.
    static void StoreLevelResults(int level, int highScore, int stars, int awardCoins);
    /// Counts a win towards the rate prompt; true when it is due now (the streak starts again).
    static bool CountWinForRatePrompt();
    lp::Sequence StarBarProcess();
    lp::Sequence ShowStarBar(int k);
    lp::Sequence StartVictorySequence();
    /// A wait of the victory sequence: once the player has tapped (now or earlier), one with hurry set ends at once.
    lp::Sequence VictoryWait(float seconds, bool hurry);
    lp::Sequence ShowWinMenuSequence(int star, int bonusCoin);
    lp::Sequence StartDefeatSequence();
    lp::Sequence ShowLoseMenuSequence();

    lp::Vector3 CFP{0, 4.2f, -2};  // where the kit counter stands
    /// Adds points to the level's score.
    void GiveBubblePoint(int point) override;
    /// After a turn that dropped bubbles (arguments unused).
    void GiveComboReward(bool drop, int size) override;
    /// A kit's bubble left the board: one more kit rescued.
    void AddRescuedKitBubble() override;
    /// A kit's face has set off to the counter.
    void UpdateTarget() override;
    /// The level is won / lost: play stops.
    void AnnounceVictory() override;
    void AnnounceDefeated() override;

    // ---- Kits ----
    /// Keeps a freed kit for the rest of the level (once; nullptr is ignored).
    void AddKitToKitList(Kid* kit);
    /// True while a kit of KitList has been released and its flight has not ended.
    bool AnyKitFlying() const;
    /// At a defeat: every freed kit cries and goes back to its idle.
    void KitsCry();
    /// A won level: the rescued kits fly from the screen's edges to a row above the win menu (Kid::CelebrationSpots).
    void GatherKits();

    std::string TypeName() const override { return "GameplayController"; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // ---- Shot queue (private) ----
    /// After a short pause flies a +2/-2 label to the bubbles-left counter, then refreshes the counter.
    lp::Sequence FlyTextToCounter(lp::GameObject* text);
    void InstallMotionCallback(Bubble* b);
    void PlaceInSlot(Bubble* b, lp::Transform* anchor, int colour);
    void MoveSlotBubble(Bubble* b, lp::Transform* anchor, float duration, lp::Vector3 arc);
    lp::Sequence TweenSlotBubble(Bubble* b, lp::Vector3 destination, float duration, lp::Vector3 arc);
    void HideSlot(Bubble*& slot);
    void RecolourDots();
    lp::GameObject* MakeFlyingText(const lp::Template& tpl, lp::Vector3 position, const std::string& text);

    // ---- Aiming and shot input (private) ----
    lp::Sequence WaitThrow(lp::Vector3 point);
    void RotateArrows(float angle);
    void ForEachArrow(const std::function<void(ArrowController*)>& fn);
    Bubble* CopyShot(Bubble* source);

    // ---- Start-up and the --dump-state members (private) ----
    void CreatePuzzleBoard();
    void StopIntroOnTap();
    void RegisterDump();
    void UnregisterDump();
    void RegisterPlayDump();
    static bool TappedThisFrame();  // a mouse button or a finger went down this frame
    bool victoryHurried_ = false;  // the player tapped to hurry the bonus shots
    void RegisterScoreDump();
    void UnregisterScoreDump();

    PlayState state_ = PlayState::Playing;
    int64_t startedFrame_ = -1;

    // Reusable waits of the controller's sequences.
    lp::Wait zeroPointOne{0.1f}, zeroPointTwo{0.2f}, zeroPointTwentyFive{0.25f}, zeroPointThree{0.3f};
    lp::Wait zeroPointFour{0.4f}, zeroPointFive{0.5f}, zeroPointSix{0.6f}, zeroPointEight{0.8f};
    lp::Wait oneSecond{1.0f}, onePointThree{1.5f}, twoSecond{2.0f}, threeSecond{3.0f};
};
