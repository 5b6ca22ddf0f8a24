/*
 * Stands in for the game scene by turning the board's calls into data: bubbles and kinds go into
 * vectors in call order, events into counters, and the latest settings into plain fields. Nothing
 * here acts on a report, so queued kills and drops stay in their vectors and a defeat is just a
 * number. A few members work both ways: the flight list and the ended flag are set by a test and
 * also changed through the host's calls, so later answers reflect them.
 */
#pragma once
// A host for a board on its own: it records what the board reports and
// answers from its public fields, in place of the whole game scene.

#include <string>
#include <vector>

#include "board/BoardHost.h"
#include "board/IBubbleBoard.h"
#include "platform/Component.h"

/// Records every report; the answers it gives are its public fields.
class FakeHost : public lp::Component, public BoardHost {
public:
    // What the board reported.
    std::vector<Bubble*> killed, dropped, smoke, question;
    std::vector<CannonBubbleManager*> cannons;
    std::vector<int> antiBoosters, points;
    int executions = 0, scoringTurns = 0, droppingTurns = 0, combos = 0, kitsRescued = 0, targets = 0;
    int addedShoots = 0, reducedShoots = 0, victories = 0, defeats = 0, arrowUpdates = 0;
    std::vector<Bubble*> landed;
    float dropDelay = 0, waitToFinish = 0;
    bool waitToKill = false, shooting = true;
    float lowestY = 0;
    int lowestRow = 0;

    // What the board is told.
    std::vector<Bubble*> flying;
    bool started = true, ended = false, hasRecord = true, allKits = false, chance = true;
    int scoredCount = 0, droppedCount = 0;
    PlayField field;
    // Not owned and null until assigned from outside; GetBubbleBoard hands it out as it is.
    IBubbleBoard* board = nullptr;

    void AddBubbleToKillList(Bubble* b) override { killed.push_back(b); }
    void AddBubbleToDropList(Bubble* b) override { dropped.push_back(b); }
    // Appends without checking for duplicates, so a bubble reported twice is listed twice.
    void AddBubblesToKillList(const std::vector<Bubble*>& bs) override {
        killed.insert(killed.end(), bs.begin(), bs.end());
    }
    void AddBubblesToDropList(const std::vector<Bubble*>& bs) override {
        dropped.insert(dropped.end(), bs.begin(), bs.end());
    }
    void RequestExecution() override { ++executions; }
    // Returns the list itself, not a copy, so shots pushed through the reference are in flight for
    // the host too.
    std::vector<Bubble*>& FlyingBubbles() override { return flying; }
    // Takes the shot out of the flight as well as recording it; a test that waits for a landing
    // watches for it to leave this list.
    void ShotLanded(Bubble* shot) override {
        landed.push_back(shot);
        std::erase(flying, shot);
    }
    void SetIsShooting(bool s) override { shooting = s; }
    void SetDropDelay(float s) override { dropDelay = s; }
    // Adds to what SetDropDelay last stored: set 0.5, then add 0.25, gives 0.75.
    void AddDropDelay(float s) override { dropDelay += s; }
    void SetWaitToFinishTime(float s) override { waitToFinish = s; }
    void SetWaitToKill(bool w) override { waitToKill = w; }
    void RequestArrowUpdate() override { ++arrowUpdates; }
    bool IsGameStarted() const override { return started; }
    bool IsGameEnded() const override { return ended; }
    void SetGameEnded(bool e) override { ended = e; }
    void SetLowestBubble(float y, int row) override { lowestY = y, lowestRow = row; }
    // Matches the test headings, which divide cosine and sine by 4; change both together.
    float FlyingSpeedDiv() const override { return 4; }
    // Runs the sequence on this component, so it advances with the engine's frames, not within
    // this call.
    void RunSequence(lp::Sequence seq) override { StartSequence(std::move(seq)); }
    IBubbleBoard* GetBubbleBoard() const override { return board; }
    void AddToLstSmokeBubble(Bubble* b) override { smoke.push_back(b); }
    void RemoveToLstSmokeBubble(Bubble* b) override { std::erase(smoke, b); }
    void AddToListCannon(CannonBubbleManager* c) override { cannons.push_back(c); }
    void RemoveToListCannon(CannonBubbleManager* c) override { std::erase(cannons, c); }
    void AddToLstQuestion(Bubble* b) override { question.push_back(b); }
    void RemoveToLstQuestion(Bubble* b) override { std::erase(question, b); }
    void GiveBubblePoint(int p) override { points.push_back(p); }
    void GiveComboReward(bool, int) override { ++combos; }
    // Answers from a field the test sets; CountScoringTurn does not raise it.
    int ShootScoredCount() const override { return scoredCount; }
    int ShootDropedCount() const override { return droppedCount; }
    void CountScoringTurn() override { ++scoringTurns; }
    void CountDroppingTurn() override { ++droppingTurns; }
    void AddRescuedKitBubble() override { ++kitsRescued; }
    void UpdateTarget() override { ++targets; }
    lp::Vector3 KitCounterPosition() const override { return {0, 4.2f, -2}; }
    bool ReleaseKit(lp::GameObject*) override { return false; }
    bool HasLevelRecord() const override { return hasRecord; }
    bool AllKitsRescued() const override { return allKits; }
    // The bare co_return makes this a coroutine that finishes without waiting for a frame.
    lp::Sequence AddShootTrigger(lp::Vector3) override { co_return; }
    lp::Sequence ReduceShootTrigger(lp::Vector3) override { co_return; }
    void CountAddedShoot() override { ++addedShoots; }
    void CountReducedShoot() override { ++reducedShoots; }
    bool HasAnyChance() const override { return chance; }
    void AnnounceVictory() override { ++victories; }
    // Leaves the ended flag alone; that changes through SetGameEnded.
    void AnnounceDefeated() override { ++defeats; }
    void SetActiveAntiBooster(int kind) override { antiBoosters.push_back(kind); }
    // Returns a copy, so a wall moved in the field shows up at the next call.
    PlayField Field() const override { return field; }
};
