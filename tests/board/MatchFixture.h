#pragma once
// A playing level whose turns are resolved by hand: a shot is placed into a
// cell as if it had just landed and the board resolves the turn, either at
// once (Resolve) or through the frame step (the next frame).

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "FlightFixture.h"
#include "platform/Animator.h"
#include "play/GameManager.h"

class MatchTest : public FlightTest {
protected:
    void SetUp() override {
        FlightTest::SetUp();
        Bubble::showPointTexts = true;
    }

    /// Starts the level and play, without scrolling delays left from the start.
    void Play(const leveldocs::Doc& doc) {
        FlightTest::Play(doc);
        board->movingDelay = 0;
        GameplayController::DROP_DELAY_TIME = 0;
    }
    /// The same on a board hosted by the fake; the lanterns the board asks
    /// to fill are recorded in fills.
    void PlayHosted(const leveldocs::Doc& doc) {
        FlightTest::PlayHosted(doc);
        board->movingDelay = 0;
        fills.clear();
        LanternHooks::installed.updateBottleStatus = [this](int type, bool forced) {
            fills.emplace_back(type, forced);
        };
    }

    /// A shot of a kind that has just landed in cell (x, y): on the grid,
    /// linked, and the shot that ends the turn.
    Bubble* Land(int x, int y, int id, int effect = 0, int sub = -1) {
        Bubble* b = board->CreateBubbleAt(x, y, id, 0, sub, -1);
        if (!b) return nullptr;
        b->effectID = effect;
        board->_lastFlyingBubble = b;
        return b;
    }

    /// Resolves the turn now, as the frame step does.
    void Resolve() { board->UpdateProcessList(); }

    static std::pair<int, int> Cell(const Bubble* b) { return {b->_positionX, b->_positionY}; }
    static std::set<std::pair<int, int>> Cells(const std::vector<Bubble*>& list) {
        std::set<std::pair<int, int>> out;
        for (const Bubble* b : list)
            if (b) out.insert(Cell(b));
        return out;
    }
    bool OnField(int x, int y) const {
        const Bubble* b = board->BubbleAt(x, y);
        return b && std::find(board->_bubbleList.begin(), board->_bubbleList.end(), b) != board->_bubbleList.end();
    }
    int Score() const { return GameManager::currentInstance ? GameManager::currentInstance->CurrentScore : 0; }

    std::vector<std::pair<int, bool>> fills;  // (bubble kind, forced)
};
