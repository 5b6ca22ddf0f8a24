#pragma once
// The in-game controller's side of BoardHost, for the operations that are
// plumbing (flags, counters, lists the board reports into) rather than the
// controller's own named operations, which the controller overrides itself.
// Only GameplayController derives from it; GameplayControllerHost.cpp
// implements it on the controller's members.

#include <vector>

#include "board/BoardHost.h"

class GameplayBoardHost : public BoardHost {
public:
    void RequestExecution() final;
    std::vector<Bubble*>& FlyingBubbles() final;
    void ShotLanded(Bubble* shot) final;
    void SetIsShooting(bool shooting) final;
    void SetDropDelay(float seconds) final;
    void AddDropDelay(float seconds) final;
    void SetWaitToFinishTime(float seconds) final;
    void SetWaitToKill(bool wait) final;
    void RequestArrowUpdate() final;
    bool IsGameStarted() const final;
    bool IsGameEnded() const final;
    void SetGameEnded(bool ended) final;
    void SetLowestBubble(float worldY, int row) final;
    float FlyingSpeedDiv() const final;
    void RunSequence(lp::Sequence seq) final;
    IBubbleBoard* GetBubbleBoard() const final;
    void AddToLstQuestion(Bubble* b) final;
    void RemoveToLstQuestion(Bubble* b) final;
    int ShootScoredCount() const final;
    int ShootDropedCount() const final;
    void CountScoringTurn() final;
    void CountDroppingTurn() final;
    lp::Vector3 KitCounterPosition() const final;
    bool ReleaseKit(lp::GameObject* kit) final;
    bool HasLevelRecord() const final;
    bool AllKitsRescued() const final;
    void CountAddedShoot() final;
    void CountReducedShoot() final;
    void SetActiveAntiBooster(int kind) final;
    PlayField Field() const final;

protected:
    GameplayBoardHost() = default;
};
