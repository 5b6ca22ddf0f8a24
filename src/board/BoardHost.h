#pragma once
// What the board and its bubbles need from the play that hosts them. The
// board owns this interface and calls nothing above it; the in-game
// controller implements it. A board or bubble without a host plays on its
// own: what it would report is dropped.

#include <vector>

#include "platform/Math.h"
#include "platform/Sequence.h"

namespace lp {
class GameObject;
}
class Bubble;
class CannonBubbleManager;
class IBubbleBoard;

/// The play field's walls and play limits, world units.
struct PlayField {
    float LeftWall = -2.15f;  // x of the left wall
    float RightWall = 2.2f;   // x of the right wall
    float TopWall = 3.0f;     // ceiling for wall events and aiming
    float BotWall = 0.0f;     // floor for the kill-at-bottom wall event
    float BotLimit = 0.0f;    // lower play limit
    float TopLimit = 3.0f;    // upper play limit
};

class BoardHost {
public:
    virtual ~BoardHost() = default;

    // ---- The turn ----
    /// Queue a bubble (or many, in order) to pop or to fall.
    virtual void AddBubbleToKillList(Bubble* b) = 0;
    virtual void AddBubbleToDropList(Bubble* b) = 0;
    virtual void AddBubblesToKillList(const std::vector<Bubble*>& bubbles) = 0;
    virtual void AddBubblesToDropList(const std::vector<Bubble*>& bubbles) = 0;
    /// A resolved turn asks play to run its lists, refresh the queue's
    /// colours and change the morph bubbles.
    virtual void RequestExecution() = 0;
    /// The shots in flight, in firing order (owned by play).
    virtual std::vector<Bubble*>& FlyingBubbles() = 0;
    /// A shot left the flight and joined the field.
    virtual void ShotLanded(Bubble* shot) = 0;
    /// The turn's scrolling ended: the next shot may go.
    virtual void SetIsShooting(bool shooting) = 0;
    /// Seconds falling bubbles wait before they fall (set, or added to).
    virtual void SetDropDelay(float seconds) = 0;
    virtual void AddDropDelay(float seconds) = 0;
    /// Extra seconds the end-of-level sequences wait (the powers' longest effect).
    virtual void SetWaitToFinishTime(float seconds) = 0;
    /// While set, popping waits frame by frame (the field is lifted).
    virtual void SetWaitToKill(bool wait) = 0;
    /// The aiming line must be redrawn (the field moved).
    virtual void RequestArrowUpdate() = 0;
    virtual bool IsGameStarted() const = 0;
    virtual bool IsGameEnded() const = 0;
    virtual void SetGameEnded(bool ended) = 0;
    /// World y and grid row of the lowest bubble.
    virtual void SetLowestBubble(float worldY, int row) = 0;
    /// Divisor of the flight velocity.
    virtual float FlyingSpeedDiv() const = 0;
    /// Runs a sequence owned by play (it outlives the bubble that asked).
    virtual void RunSequence(lp::Sequence seq) = 0;
    /// The board in play.
    virtual IBubbleBoard* GetBubbleBoard() const = 0;

    // ---- Registries of the special bubbles ----
    virtual void AddToLstSmokeBubble(Bubble* b) = 0;
    virtual void RemoveToLstSmokeBubble(Bubble* b) = 0;
    virtual void AddToListCannon(CannonBubbleManager* c) = 0;
    virtual void RemoveToListCannon(CannonBubbleManager* c) = 0;
    virtual void AddToLstQuestion(Bubble* b) = 0;
    virtual void RemoveToLstQuestion(Bubble* b) = 0;

    // ---- Scoring and kits ----
    virtual void GiveBubblePoint(int point) = 0;
    virtual void GiveComboReward(bool drop, int size) = 0;
    /// Turns in a row that scored and that dropped bubbles (the points' multipliers).
    virtual int ShootScoredCount() const = 0;
    virtual int ShootDropedCount() const = 0;
    /// After a match: one more scoring turn while the kill list holds
    /// bubbles, else both counts start again.
    virtual void CountScoringTurn() = 0;
    /// A turn dropped bubbles.
    virtual void CountDroppingTurn() = 0;
    virtual void AddRescuedKitBubble() = 0;
    virtual void UpdateTarget() = 0;
    /// Where the kit counter stands.
    virtual lp::Vector3 KitCounterPosition() const = 0;
    /// Takes the kit object a bubble let go: it joins the freed kits and sets
    /// off. False when the object carries no kit.
    virtual bool ReleaseKit(lp::GameObject* kit) = 0;
    /// Whether the level's record exists, and whether all its kits are rescued.
    virtual bool HasLevelRecord() const = 0;
    virtual bool AllKitsRescued() const = 0;

    // ---- The supply ----
    /// A popped plus bubble / badboon at position (sequences for RunSequence).
    virtual lp::Sequence AddShootTrigger(lp::Vector3 position) = 0;
    virtual lp::Sequence ReduceShootTrigger(lp::Vector3 position) = 0;
    /// A plus bubble / badboon taken by a match, applied by the turn's end.
    virtual void CountAddedShoot() = 0;
    virtual void CountReducedShoot() = 0;
    virtual bool HasAnyChance() const = 0;

    // ---- Announcements ----
    virtual void AnnounceVictory() = 0;
    virtual void AnnounceDefeated() = 0;
    /// A bad bubble of this kind is on the field: its counter-booster may be offered.
    virtual void SetActiveAntiBooster(int kind) = 0;

    // ---- The field (read-only) ----
    virtual PlayField Field() const = 0;

    /// The field of a host, or the default field without one.
    static PlayField FieldOf(const BoardHost* host) { return host ? host->Field() : PlayField{}; }
};
