#pragma once
// The cannon on a cannon bubble's visible part. The board installs its cell
// and its entry of the level's cannon table when it builds the field; after
// every freq-th shot it fires a bubble of one of its colours into the
// nearest free cell.

#include <vector>

#include "platform/Component.h"

namespace lp {
class Animator;
}
class BubbleBoard;

class CannonBubbleManager : public lp::Component {
public:
    lp::Animator* anim = nullptr;
    int _OrgPositionX = 0, _OrgPositionY = 0;
    int range = 0;                 // item 0 of the cannon entry; carried, drives nothing
    int freq = 0;                  // fire period, in shots
    std::vector<int> randomrange;  // the colours it fires
    int count = 0;                 // shots since the last firing
    BubbleBoard* board = nullptr;  // the field it fires into, installed with the cell

    /// One shot has passed: fires after every freq-th shot (every shot for
    /// freq 1 or less).
    void Randomchance();
    /// Finds the cell to fire at and fires a bubble of a colour drawn from
    /// randomrange. Without colours the cannon stays silent (logged once).
    void SetBubbleLinks();
    /// The cell a shot goes to: a breadth-first walk over the grid from the
    /// cannon's cell, neighbours in the order left, upper left, upper
    /// right, right, lower right, lower left; the first cell the board
    /// accepts wins. False when no cell of the grid is free.
    bool FindTargetCell(int& x, int& y) const;
    /// Creates a bubble of colour id at the cannon, puts it into cell (x, y)
    /// at once, turns the cannon towards it and sends it there in 0.2 s.
    void CreateBubbleCannonShot(int id, int x, int y);

    std::string TypeName() const override;

private:
    bool silenceReported_ = false;
};
