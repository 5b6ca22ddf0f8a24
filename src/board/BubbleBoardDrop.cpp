// What falls after a turn, and the fall of the whole field at the end of a level.

#include <algorithm>

#include "board/BoardHost.h"
#include "board/BoardTurn.h"
#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/BubbleKinds.h"
#include "board/CannonBubbleManager.h"
#include "board/MapData.h"

// Removes b from the list and the grid; its links stay, so callers disconnect it themselves. A
// bubble never placed has column -1, fails the range test and leaves the grid untouched.
void BoardTurn::TakeOffField(BubbleBoard& board, Bubble* b) {
    if (!b) return;
    std::erase(board._bubbleList, b);
    const int r = board.ArrayRow(b->_positionY);
    const int x = b->_positionX;
    if (r >= 0 && r < static_cast<int>(board._bubblesArray.size()) && x >= 0 && x < BubbleBoard::kColumns) {
        Bubble*& cell = board._bubblesArray[static_cast<size_t>(r)][static_cast<size_t>(x)];
        // The cell is emptied only if it still holds b, so another bubble there is kept.
        if (cell == b) cell = nullptr;
    }
}

void BoardTurn::TakeOffField(BubbleBoard& board, const std::vector<Bubble*>& bubbles) {
    if (bubbles.empty()) return;
    // Small groups scan the list once per bubble. From eight on, sorted pointers allow a single
    // pass over the list, and the entries must not be null.
    if (bubbles.size() < 8) {
        for (Bubble* b : bubbles) TakeOffField(board, b);
        return;
    }
    std::vector<const Bubble*> gone(bubbles.begin(), bubbles.end());
    std::sort(gone.begin(), gone.end());
    std::erase_if(board._bubbleList, [&](const Bubble* b) { return std::binary_search(gone.begin(), gone.end(), b); });
    for (Bubble* b : bubbles) {
        const int r = board.ArrayRow(b->_positionY);
        const int x = b->_positionX;
        if (r < 0 || r >= static_cast<int>(board._bubblesArray.size()) || x < 0 || x >= BubbleBoard::kColumns) continue;
        Bubble*& cell = board._bubblesArray[static_cast<size_t>(r)][static_cast<size_t>(x)];
        if (cell == b) cell = nullptr;
    }
}

// Finds what lost its hold by marking what is held: isVisited must be cleared first, since
// whatever stays unmarked after both searches falls.
void BoardTurn::DropUnheld(BubbleBoard& board) {
    BoardHost* ctrl = board._gameplayController;
    board.ClearVisited(true);

    // Everything linked to the ceiling, through bubbles of any kind, holds.
    std::vector<Bubble*> held;
    if (!board._bubblesArray.empty())
        for (Bubble* b : board._bubblesArray.front())
            if (b) board.GetConnectedBubble(b, held, true, 0, 1, 0);

    // Clouds hold too; a group of clouds hanging from nothing else pops.
    std::vector<Bubble*> lostClouds;
    // A group containing any other kind stays up with its clouds. An empty group also passes the
    // test below but adds nothing.
    for (Bubble* c : board._CloudBubbles) {
        if (!c) continue;
        std::vector<Bubble*> group;
        board.GetConnectedBubble(c, group, true, 0, 1, 0);
        const bool allClouds =
            std::all_of(group.begin(), group.end(), [](const Bubble* b) { return b->ID == BubbleKind::Cloud; });
        if (allClouds) lostClouds.insert(lostClouds.end(), group.begin(), group.end());
    }

    std::vector<Bubble*> falling;
    for (auto it = board._bubbleList.rbegin(); it != board._bubbleList.rend(); ++it)
        if (*it && !(*it)->isVisited) falling.push_back(*it);

    if (!falling.empty()) {
        // The fall wait grows with the group: 10 bubbles give 0.4.
        board.drop_time = 0.04f * static_cast<float>(falling.size());
        if (ctrl) ctrl->GiveComboReward(true, static_cast<int>(falling.size()));
        for (Bubble* f : falling) {
            // Keeps DropEveryThing from collecting this bubble a second time.
            f->markedToKill = true;
            if (ctrl) {
                if (f->dataValue == BubbleKind::Morph) {
                    ctrl->RemoveToLstQuestion(f);
                } else if (f->IsCannon()) {
                    lp::GameObject* shown = f->ShowingPart.get();
                    if (shown) ctrl->RemoveToListCannon(shown->GetComponent<CannonBubbleManager>());
                } else if (f->IsSmoke()) {
                    ctrl->RemoveToLstSmokeBubble(f);
                }
            }
            // Passing false means frozen neighbours do not thaw and gifts do not open, as they
            // would for a pop.
            f->DisconnectBubble(false);
            if (f->subID == Bubble::SUB_KIT && ctrl) ctrl->AddRescuedKitBubble();
        }
        TakeOffField(board, falling);
        if (ctrl) ctrl->AddBubblesToDropList(falling);
        if (ctrl) ctrl->CountDroppingTurn();
    }

    for (Bubble* c : lostClouds) {
        if (!c) continue;
        // Kill waits 0.05 s per count, so these clouds pop 0.5 s later than their own delay.
        c->dieDelayCount += 10;
        if (ctrl) ctrl->AddBubbleToKillList(c);
        TakeOffField(board, c);
        // Safe for the loop, which walks lostClouds, a separate list.
        std::erase(board._CloudBubbles, c);
    }
}

// Takes the whole field down at once, without the combo reward or dropping-turn count of
// DropUnheld. Bubbles already marked are left to the pop or fall that claimed them.
void BubbleBoard::DropEveryThing() {
    std::vector<Bubble*> all;
    for (auto it = _bubbleList.rbegin(); it != _bubbleList.rend(); ++it)
        if (*it && !(*it)->markedToKill) all.push_back(*it);
    BoardTurn::TakeOffField(*this, all);
    for (Bubble* b : all) b->DisconnectBubble(false);
    if (_gameplayController) _gameplayController->AddBubblesToDropList(all);
}
