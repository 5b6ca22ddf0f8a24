/*
 * Gives a board that overrides nothing harmless answers: queries return false, 0, a zero vector or
 * a null pointer, and actions do nothing. MeetAnyBubble is the exception, handing out a real
 * record that the board keeps in unplacedBubble_.
 */
#include "board/IBubbleBoard.h"

#include "board/Bubble.h"

// Defined here, where Bubble is a complete type: destroying the unique_ptr member needs it, and
// the header only forward-declares the class.
IBubbleBoard::~IBubbleBoard() = default;

bool IBubbleBoard::isDoneLoading() { return false; }
MapData* IBubbleBoard::GetMapData() { return nullptr; }
std::vector<Bubble*>* IBubbleBoard::GetBubbleList() { return nullptr; }
void IBubbleBoard::ClearBubbleList() {}
void IBubbleBoard::InitBubbleBoard() {}
bool IBubbleBoard::IsMoving() { return false; }
void IBubbleBoard::SetNeedUpdateBoard(bool) {}
void IBubbleBoard::increaseBubbleType() {}
void IBubbleBoard::UpdateWinLose() {}
void IBubbleBoard::AddFlyingBubble(Bubble*) {}
void IBubbleBoard::AddFlyingBubble(Bubble*, Bubble*) {}
void IBubbleBoard::AddFlyingBubble(Bubble*, int, int) {}
int IBubbleBoard::GetRandomColor() { return 0; }
bool IBubbleBoard::IsValidPosition(int, int) { return false; }
void IBubbleBoard::AddCannonBubble(Bubble*, int, int) {}
void IBubbleBoard::DropEveryThing() {}

// Each call replaces the record and destroys the previous one, so the returned pointer is
// borrowed.
Bubble* IBubbleBoard::MeetAnyBubble(lp::Vector3, bool, Bubble*) {
    // A record with every field at its initial value and no cell: callers
    // read it as "met nothing placed".
    unplacedBubble_ = std::make_unique<Bubble>();
    return unplacedBubble_.get();
}

lp::Vector3 IBubbleBoard::IndexToPosition(int, int) { return {0, 0, 0}; }
void IBubbleBoard::ResetBadBubbles(int, int) {}
void IBubbleBoard::ResetGiftBubble(Bubble*) {}
float IBubbleBoard::RowHeight() const { return Bubble::BUBBLE_RADIUS + kDefaultReduceY; }
bool IBubbleBoard::IsOwnShotKind(int) const { return false; }
