#pragma once
// Steps of a turn's resolution shared by the board's match and drop code.

#include <vector>

class Bubble;
class BubbleBoard;

class BoardTurn {
public:
    /// Takes b out of the board's bubble list and its grid cell (the cell
    /// is cleared only while it still holds b).
    static void TakeOffField(BubbleBoard& board, Bubble* b);
    /// Takes every bubble of bubbles out of the bubble list in one pass,
    /// keeping the order of the others, and clears their cells.
    static void TakeOffField(BubbleBoard& board, const std::vector<Bubble*>& bubbles);
    /// The drop check: every bubble that no longer hangs from the top row or
    /// from a cloud falls; cloud groups hanging from nothing pop 0.5 s late.
    static void DropUnheld(BubbleBoard& board);
};
