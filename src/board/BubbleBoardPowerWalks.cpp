// The row walks of the elemental powers: water across rows and the vine
// over a rectangle of cells (which also clears whole rows for the big combos).

#include <algorithm>
#include <cstdlib>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"

namespace {

// The origin for delays: the bubble that set b off, or b itself if nothing did.
Bubble* Ref(Bubble* b) { return b->rootDelay ? b->rootDelay : b; }

int Distance(const Bubble* a, const Bubble* b) {
    return std::abs(a->_positionX - b->_positionX) + std::abs(a->_positionY - b->_positionY);
}

// The extra pop delay a vine gives what it takes, by the vine's effectID.
int VineDelay(int effectID) {
    switch (effectID) {
    case 4: return 12;
    case 5: return 32;
    case 6: return 40;
    case 7: return 80;
    case 11: return 85;
    case 12: return 30;
    case 15: return 60;
    default: return 0;
    }
}

}  // namespace

// Gathers removable bubbles on rows fromRow to toRow inclusive, adding their distance from the
// origin to the delay they already have. Rows outside the grid are skipped, and so are bubbles
// with effectID 9 or more.
void BubbleBoard::GetBubblesOnRows(Bubble* root, std::vector<Bubble*>& container, int fromRow, int toRow) {
    Bubble* ref = Ref(root);
    for (int y = fromRow; y <= toRow; ++y) {
        if (!InsideGrid(0, y)) continue;
        for (int x = 0; x < kColumns; ++x) {
            Bubble* b = BubbleAt(x, y);
            if (!b || !CanRemovable(b) || b->effectID >= 9) continue;
            if (std::find(container.begin(), container.end(), b) != container.end()) continue;
            b->dieDelayCount += Distance(ref, b);
            b->rootDelay = ref;
            container.push_back(b);
        }
    }
}

// Puts the water bubble on the process list, then what its rows hold, setting off powers met on
// the way.
void BubbleBoard::WaterProcess(Bubble* root, int fromRow, int toRow) {
    _nextProcessList.push_back(root);
    std::vector<Bubble*> rows;
    // Gathered into a local list first, so powers chained in the loop cannot change what is being
    // walked.
    GetBubblesOnRows(root, rows, fromRow, toRow);
    for (Bubble* b : rows) {
        if (!b || b == root || InProcessList(b)) continue;
        b->isInSpecialList = true;
        switch (root->effectID) {
        // For a bubble 3 cells away with no earlier delay and a root delay of 4, this gives 3 + 4
        // + 18 = 25.
        case 2: b->dieDelayCount += root->dieDelayCount + 18; break;
        case 3: b->dieDelayCount += root->dieDelayCount + 30; break;
        case 6: b->dieDelayCount += root->dieDelayCount + 20; break;
        // Assigns instead of adding, so distance drops out and the whole row set gets the same
        // delay.
        case 10: b->dieDelayCount = root->dieDelayCount + 50; break;
        default: break;
        }
        // A water bubble carried along by water does not pour its own.
        if (b->effectID >= 1 && b->effectID != 2) UpdateProccessListForSpecialBubble(b, _connectedList, nullptr);
        _nextProcessList.push_back(b);
    }
}

// Does not look for duplicates, so a bubble passed twice is listed twice and has its distance
// added twice.
void BubbleBoard::AddToContainer(Bubble* root, std::vector<Bubble*>& container, Bubble* b) {
    Bubble* ref = Ref(root);
    b->dieDelayCount += Distance(ref, b);
    b->rootDelay = ref;
    container.push_back(b);
}

// Bounds are inclusive. Columns are clamped and rows checked cell by cell, so a rectangle may
// reach past the grid. Unlike the row walk, it also takes bubbles that cannot be removed; the
// caller sorts those out.
void BubbleBoard::GetBubbleByGrowedVine(Bubble* root, std::vector<Bubble*>& container, int fromCol, int toCol,
                                        int fromRow, int toRow) {
    for (int x = std::max(fromCol, 0); x <= std::min(toCol, kColumns - 1); ++x)
        for (int y = fromRow; y <= toRow; ++y) {
            if (!InsideGrid(x, y)) continue;
            if (Bubble* b = BubbleAt(x, y)) AddToContainer(root, container, b);
        }
}

void BubbleBoard::VineBubbleProcess(Bubble* root, int fromCol, int toCol, int fromRow, int toRow) {
    // The root leads the list and may come up again from its own cell, so the loop relies on
    // InProcessList to drop repeats.
    std::vector<Bubble*> grown{root};
    GetBubbleByGrowedVine(root, grown, fromCol, toCol, fromRow, toRow);
    const int extra = VineDelay(root->effectID);
    for (Bubble* b : grown) {
        // A bubble that cannot be removed is still taken if it carries an effect.
        if (InProcessList(b) || (!CanRemovable(b) && b->effectID < 1)) continue;
        // The root's power is the one acting now, so it is not set off again. For the rest, a vine
        // with effectID 4 adds 12: at distance 3, with no earlier delay, that makes 15.
        if (b != root) {
            b->dieDelayCount += extra;
            UpdateProccessListForSpecialBubble(b, _connectedList, nullptr);
        }
        b->isInSpecialList = true;
        _nextProcessList.push_back(b);
    }
}
