// The elemental powers on the board: what a power may destroy, the
// dispatcher by effectID with its waits, and the fire, sun and sweep
// collectors. The row walks (water, vine) are in BubbleBoardPowerWalks.cpp.

#include <algorithm>
#include <cstdlib>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/BubbleKinds.h"
#include "board/MapData.h"
#include "board/BoardHost.h"

namespace {


// Decides which bubbles an elemental power takes and how late each of them pops. A landed power
// enters through UpdateProccessListForSpecialBubble, which sets the waits by effectID and runs one
// or two collectors that append to _nextProcessList. Fire and sun call the dispatcher again for
// powers they hit, so a chain reaction is a recursion, and membership in _nextProcessList is what
// ends it. Along the chain dieDelayCount grows, while rootDelay names the bubble from which column
// distances are measured. The whole chain shares movingDelay and the host's drop delay.
Bubble* Ref(Bubble* b) { return b->rootDelay ? b->rootDelay : b; }

int Dx(const Bubble* a, const Bubble* b) { return std::abs(a->_positionX - b->_positionX); }

// Neighbour order of the fire's ring walk: left, upper left, upper right,
// right, lower left, lower right (NeighbourCell numbers them 0, 1, 2, 3, 5, 4).
constexpr int kRingOrder[6] = {0, 1, 2, 3, 5, 4};

}  // namespace

// More than a test: for a lock's ID it also writes b->Lock, whatever the answer.
// GetLockedChainList picks its two walking directions by that number, so kLockOfTurn must agree
// with the order of kSides: turn index 1 gives Lock 3, the upper left and lower right pair.
bool BubbleBoard::CanRemovable(Bubble* b) {
    if (!b) return false;
    // A lock takes its Lock from its turn on the way: 0° 1, -60° 3, +60° 2.
    constexpr int kLockOfTurn[3] = {1, 3, 2};
    for (const auto& look : BubbleKind::Locks)
        for (int turn = 0; turn < 3; ++turn)
            if (look[turn] == b->ID) b->Lock = kLockOfTurn[turn];
    return BubbleKind::PowerMayTake(b->ID);
}

bool BubbleBoard::InsideGrid(int x, int y) const {
    const int r = ArrayRow(y);
    // Both lengthY and the array's real size bound the row, so the index stays valid even if the
    // two differ.
    return x >= 0 && x < kColumns && r >= 0 && r < lengthY && r < static_cast<int>(_bubblesArray.size());
}

bool BubbleBoard::InProcessList(const Bubble* b) const {
    return std::find(_nextProcessList.begin(), _nextProcessList.end(), b) != _nextProcessList.end();
}

void BubbleBoard::UpdateProccessListForSpecialBubble(Bubble* root, std::vector<Bubble*>& container,
                                                     std::vector<Bubble*>* checkList) {
    (void)container;
    (void)checkList;
    if (IsGone(root)) return;
    float& md = movingDelay;
    BoardHost* host = _gameplayController;
    // The fall delay: "dr = v" sets it, "dr += v" adds to what the outer power set.
    auto setDr = [host](float v) {
        if (host) host->SetDropDelay(v);
    };
    auto addDr = [host](float v) {
        if (host) host->AddDropDelay(v);
    };
    const int x = root->_positionX, y = root->_positionY;
    switch (root->effectID) {
    // Powers 1, 2, 4 and 8 add to the waits, so a fire that sets off another fire adds 0.65 + 0.65
    // = 1.3 to movingDelay. The other powers assign movingDelay and drop what the chain had
    // gathered before them.
    case 1: md += 0.65f, addDr(0.55f); FireProcess(root); break;
    case 2: md += 1.65f, addDr(1.55f); WaterProcess(root, y, y); break;
    // The fall delay is set after the fire, so whatever nested powers added to it is replaced by
    // 2.4, while their share of movingDelay stays: one nested power 1 makes it 2.5 + 0.65 = 3.15
    // before the water starts.
    case 3: md = 2.5f; FireProcess(root); setDr(2.4f); WaterProcess(root, y - 1, y + 1); break;
    case 4: md += 1.2f, addDr(1.2f); VineBubbleProcess(root, x, x, y + 1, y + 6); break;
    case 5: md = 3.0f, setDr(2.2f); FireProcess(root); VineBubbleProcess(root, x - 1, x + 1, y + 1, y + 6); break;
    case 6:
        md = 3.0f, setDr(2.8f);
        WaterProcess(root, y - 1, y + 1);
        VineBubbleProcess(root, x - 1, x + 1, y + 1, y + 6);
        break;
    case 7: md = 6.0f, setDr(4.5f); VineBubbleProcess(root, 0, 11, y - 3, y + 3); break;
    case 8: md += 0.45f, addDr(0.4f); SunBubbleProcess(root); break;
    case 9: md = 1.0f; FireProcess(root); break;
    case 10: md = 3.3f, setDr(3.0f); SunBubbleProcess(root); WaterProcess(root, y, y + 1); break;
    case 11: md = 5.5f, setDr(5.0f); VineBubbleProcess(root, 0, 11, y - 3, y + 3); break;
    case 12: md = 2.5f, setDr(2.2f); SunBubbleProcess(root); VineBubbleProcess(root, x, x, y + 1, y + 6); break;
    case 13: md = 6.0f, setDr(5.5f); FVSBubbleProcess(root); break;
    case 14: md = 6.0f, setDr(5.5f); WVSBubbleProcess(root); break;
    case 15: md = 4.0f, setDr(7.3f); VineBubbleProcess(root, 0, 11, y - 4, y + 4); break;
    default: break;
    }
    // Nested calls report their wait too; the outermost call comes last and passes on the value
    // after the whole chain.
    if (host) host->SetWaitToFinishTime(movingDelay);
}

void BubbleBoard::GetBubbleAround(Bubble* root, std::vector<Bubble*>& container, int times) {
    std::vector<std::pair<int, int>> visited;
    auto seen = [&](int x, int y) {
        return std::find(visited.begin(), visited.end(), std::pair{x, y}) != visited.end();
    };
    auto visitAround = [&](int x, int y) {
        for (int k : kRingOrder) {
            int nx = 0, ny = 0;
            NeighbourCell(x, y, k, nx, ny);
            if (!InsideGrid(nx, ny) || seen(nx, ny)) continue;
            visited.emplace_back(nx, ny);
        }
    };
    visitAround(root->_positionX, root->_positionY);
    for (int step = 1; step < times; ++step) {
        // The count is fixed before the pass, so each pass adds just one ring. Empty cells are
        // walked as well, so a gap does not stop the spread. Away from the edges, times = 2 gives
        // 6 + 12 cells plus root's own, which the second ring reaches again.
        const size_t reached = visited.size();
        for (size_t i = 0; i < reached; ++i) visitAround(visited[i].first, visited[i].second);
    }
    for (const auto& [cx, cy] : visited) {
        Bubble* b = BubbleAt(cx, cy);
        if (b && CanRemovable(b) && std::find(container.begin(), container.end(), b) == container.end())
            container.push_back(b);
    }
}

void BubbleBoard::FireProcess(Bubble* root, std::vector<Bubble*>* checkList) {
    (void)checkList;
    // Root is queued before the search so that neither this loop nor a nested power takes it
    // again.
    _nextProcessList.push_back(root);
    std::vector<Bubble*> around;
    GetBubbleAround(root, around, 2);
    for (Bubble* b : around) {
        // This also skips bubbles that a nested power queued earlier in this loop; they keep the
        // delay they got there.
        if (InProcessList(b)) continue;
        if (b->effectID == 0) b->effectID = -1;
        if (b != root) {
            // Counting from zero, a root in column 4 gives a bubble in column 6 a delay of 2 + 0 +
            // 10 = 12, and that bubble becomes its own rootDelay. If it is a power too, its victim
            // in column 8 gets 2 + 12 + 10 = 24 and inherits the same rootDelay, so distances
            // further down the chain are still measured from column 6.
            b->dieDelayCount += Dx(Ref(root), b) + root->dieDelayCount + 10;
            b->rootDelay = root->rootDelay ? root->rootDelay : b;
            // The delay and rootDelay must be set by now, because the nested power builds its
            // victims' delays on them.
            if (b->effectID >= 1) UpdateProccessListForSpecialBubble(b, _connectedList, nullptr);
        }
        b->isInSpecialList = true;
        _nextProcessList.push_back(b);
        if (b != root && std::find(root->linkedSpecialList.begin(), root->linkedSpecialList.end(), b) ==
                             root->linkedSpecialList.end())
            root->linkedSpecialList.push_back(b);
    }
}

void BubbleBoard::SunBubbleProcess(Bubble* root) {
    _nextProcessList.push_back(root);
    // A copy keeps the loop valid if a nested power changes root's links.
    const std::vector<Bubble*> neighbours = root->linkedBubbles;
    for (Bubble* n : neighbours) {
        // Neighbours with effect 9 or higher are left alone here, neither queued nor set off.
        if (IsGone(n) || InProcessList(n) || !CanRemovable(n) || n->effectID >= 9) continue;
        n->dieDelayCount += Dx(Ref(root), n) + root->dieDelayCount + 6;
        n->rootDelay = root->rootDelay ? root->rootDelay : n;
        n->isInSpecialList = true;
        // Queued before its power runs, so the nested search cannot take it a second time. For a
        // neighbour without a power the dispatcher collects nothing.
        _nextProcessList.push_back(n);
        UpdateProccessListForSpecialBubble(n, _connectedList, nullptr);
    }
}

namespace {

// The sweeps of the three-power combinations with sun: seven rows around
// root, column by column; delay(column) is each column's pop delay.
template <class Delay>
void Sweep(BubbleBoard& board, Bubble* root, bool leftToRight, Delay delay) {
    root->isInSpecialList = true;
    board._nextProcessList.push_back(root);
    const int y = root->_positionY;
    for (int i = 0; i < BubbleBoard::kColumns; ++i) {
        const int x = leftToRight ? i : BubbleBoard::kColumns - 1 - i;
        for (int row = y - 3; row <= y + 3; ++row) {
            if (!board.InsideGrid(x, row)) continue;
            Bubble* b = board.BubbleAt(x, row);
            if (!b || board.InProcessList(b) || !BubbleBoard::CanRemovable(b)) continue;
            b->isInSpecialList = true;
            // The delay depends on the column alone, not on root's own delay. Powers caught in the
            // sweep are queued but not set off.
            b->dieDelayCount += delay(x);
            board._nextProcessList.push_back(b);
        }
    }
}

}  // namespace

void BubbleBoard::FVSBubbleProcess(Bubble* root) {
    // Column 0 gets 70 and column 3 gets 5 * 3 + 70 = 85, rising in the direction of the walk.
    Sweep(*this, root, true, [](int x) { return 5 * x + 70; });
}

void BubbleBoard::WVSBubbleProcess(Bubble* root) {
    // The lambda receives the real column, not the loop counter, hence the reversal: the last
    // column gets 70 and each one to its left 4 more.
    Sweep(*this, root, false, [](int x) { return 4 * (kColumns - 1 - x) + 70; });
}
