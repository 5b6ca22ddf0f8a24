#pragma once
// A board on its own: the field of a level written by the test, hosted by a
// fake that records what the board reports instead of the whole game scene.

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "board/BoardHost.h"
#include "board/BubbleTemplateManager.h"
#include "board/SpriteManager.h"
#include "platform/Camera.h"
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
    IBubbleBoard* board = nullptr;

    void AddBubbleToKillList(Bubble* b) override { killed.push_back(b); }
    void AddBubbleToDropList(Bubble* b) override { dropped.push_back(b); }
    void AddBubblesToKillList(const std::vector<Bubble*>& bs) override {
        killed.insert(killed.end(), bs.begin(), bs.end());
    }
    void AddBubblesToDropList(const std::vector<Bubble*>& bs) override {
        dropped.insert(dropped.end(), bs.begin(), bs.end());
    }
    void RequestExecution() override { ++executions; }
    std::vector<Bubble*>& FlyingBubbles() override { return flying; }
    void ShotLanded(Bubble* shot) override {
        landed.push_back(shot);
        std::erase(flying, shot);
    }
    void SetIsShooting(bool s) override { shooting = s; }
    void SetDropDelay(float s) override { dropDelay = s; }
    void AddDropDelay(float s) override { dropDelay += s; }
    void SetWaitToFinishTime(float s) override { waitToFinish = s; }
    void SetWaitToKill(bool w) override { waitToKill = w; }
    void RequestArrowUpdate() override { ++arrowUpdates; }
    bool IsGameStarted() const override { return started; }
    bool IsGameEnded() const override { return ended; }
    void SetGameEnded(bool e) override { ended = e; }
    void SetLowestBubble(float y, int row) override { lowestY = y, lowestRow = row; }
    float FlyingSpeedDiv() const override { return 4; }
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
    lp::Sequence AddShootTrigger(lp::Vector3) override { co_return; }
    lp::Sequence ReduceShootTrigger(lp::Vector3) override { co_return; }
    void CountAddedShoot() override { ++addedShoots; }
    void CountReducedShoot() override { ++reducedShoots; }
    bool HasAnyChance() const override { return chance; }
    void AnnounceVictory() override { ++victories; }
    void AnnounceDefeated() override { ++defeats; }
    void SetActiveAntiBooster(int kind) override { antiBoosters.push_back(kind); }
    PlayField Field() const override { return field; }
};

class HostedBoardTest : public BoardTest {
protected:
    /// Lays out the cached level on a board whose host is the fake: the
    /// bubble looks, the camera the board raises, the host under the name the
    /// board looks for, the board. Returns the board even when its loading stopped.
    BubbleBoard* BuildHosted() {
        {
            lp::BuildScope scope;
            lp::GameObject* camera = lp::GameObject::Create("Main Camera");
            camera->tag = "MainCamera";
            camera->transform()->localPosition = {0, 0, -10};
            camera->AddComponent<lp::Camera>()->orthographicSize = 5;
            lp::GameObject* content = lp::GameObject::Create("BubbleContent");
            auto* templates = content->AddComponent<BubbleTemplateManager>();
            templates->InstallDefaultContent();
            templates->ArmCannons();
            content->AddComponent<SpriteManager>()->InstallDefaultContent();
            host = lp::GameObject::Create("GameSceneController")->AddComponent<FakeHost>();
            lp::GameObject* g = lp::GameObject::Create("BubbleBoard");
            board = g->AddComponent<BubbleBoard>();
            board->bubbleTemplate = [](lp::Transform* parent) {
                lp::GameObject* b = lp::GameObject::Create("Bubble", parent);
                b->AddComponent<Bubble>()->KillID = 0;
                return b;
            };
        }
        host->board = board;
        board->InitBubbleBoard();
        return board;
    }
    /// The document's field on a hosted board; null unless it loaded.
    BubbleBoard* StartHosted(const leveldocs::Doc& doc) {
        Cache(doc);
        BuildHosted();
        return board->isDoneLoading() ? board : nullptr;
    }

    /// As a level opens: the cached level laid out on a hosted board and one
    /// frame for the board's own start, the host's game not yet started.
    BubbleBoard* Open() {
        BuildHosted();
        host->started = false;
        Frame();
        return board;
    }
    BubbleBoard* Open(const leveldocs::Doc& doc) {
        Cache(doc);
        return Open();
    }

    FakeHost* host = nullptr;
};
