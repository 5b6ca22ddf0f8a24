/*
 * Translates between cells, array rows and positions, and keeps the links and lowest-bubble
 * figures that depend on them. Row y grows upwards to mapSizeY, while array rows count down from 0
 * at the top, so lookups pass through ArrayRow. Which rows are shifted decides both a cell's
 * position and its neighbours' columns, so IsShiftedRow and NeighbourCell have to agree. The
 * random colour choice draws on the normal bubbles still listed.
 */
#include "board/BoardHost.h"
#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/MapData.h"
#include "platform/Random.h"

#include <algorithm>

namespace {

// The added 2 keeps rows below zero right: -3 % 2 is -1 in C++, and the result here is 1.
int Parity(int y) { return ((y % 2) + 2) % 2; }

}  // namespace

float BubbleBoard::RowHeight() const { return Bubble::BUBBLE_RADIUS + reduceY; }

// With mapSizeY 10, row 10 is array row 0 and row 7 is array row 3. Rows above the top come out
// negative, so callers check the range.
int BubbleBoard::ArrayRow(int y) const { return (mapData ? mapData->mapSizeY : 0) - y; }

// When the map starts left the odd rows are shifted, otherwise the even ones.
bool BubbleBoard::IsShiftedRow(int y) const {
    const bool startLeft = mapData ? mapData->isStartWithLeft : true;
    return (Parity(y) == 0) != startLeft;
}

// The position is relative to the board's transform: the top row lies at y 0 and rows under it
// step by RowHeight. Columns are one R apart, so R * 0.5f is half a column.
lp::Vector3 BubbleBoard::CellLocalPosition(int x, int y) const {
    const float R = Bubble::BUBBLE_RADIUS;
    const int top = mapData ? mapData->mapSizeY : 0;
    return {R * static_cast<float>(x) + (IsShiftedRow(y) ? R * 0.5f : 0.0f),
            RowHeight() * static_cast<float>(y - top), 0};
}

lp::Vector3 BubbleBoard::IndexToPosition(int x, int y) {
    lp::Vector3 p = CellLocalPosition(x, y);
    p.z = -1;
    return p;
}

// Neighbours run from the left one (k 0) clockwise to the lower left (k 5). False means the cell
// is off the grid, though nx and ny have been written for k 0 to 5.
bool BubbleBoard::NeighbourCell(int x, int y, int k, int& nx, int& ny) const {
    const int p = Parity(y);
    const int s = (mapData ? mapData->isStartWithLeft : true) ? 1 : 0;
    const int r = ArrayRow(y);
    switch (k) {
    case 0:
        nx = x - 1, ny = y;
        return nx >= 0;
    case 1:
        // In a shifted row p ^ s is 0, so x = 4 has upper neighbours 4 and 5; in an unshifted row
        // it is 1, giving 3 and 4.
        nx = x - (p ^ s), ny = y + 1;
        return nx >= 0 && r - 1 >= 0;
    case 2:
        nx = x + (p ^ 1 ^ s), ny = y + 1;
        return nx <= kColumns - 1 && r - 1 >= 0;
    case 3:
        nx = x + 1, ny = y;
        return nx <= kColumns - 1;
    case 4:
        nx = x + (p ^ 1 ^ s), ny = y - 1;
        return nx <= kColumns - 1 && r + 1 < lengthY;
    case 5:
        nx = x - (p ^ s), ny = y - 1;
        return nx >= 0 && r + 1 < lengthY;
    default:
        return false;
    }
}

// Null stands for both an empty cell and one outside the grid, so callers that must tell them
// apart check the bounds themselves.
Bubble* BubbleBoard::BubbleAt(int x, int y) const {
    const int r = ArrayRow(y);
    if (x < 0 || x >= kColumns || r < 0 || r >= static_cast<int>(_bubblesArray.size())) return nullptr;
    return _bubblesArray[static_cast<size_t>(r)][static_cast<size_t>(x)];
}

bool BubbleBoard::IsValidPosition(int x, int y) {
    if (x < 0 || x > kColumns - 1) return false;
    const int r = ArrayRow(y);
    if (r < 0) return false;
    // Odd array rows are the shifted ones when the top row is even; their
    // column 11 would stand beyond the right wall.
    if (r % 2 == 1 && x == kColumns - 1) return false;
    if (r >= lengthY) return false;
    return BubbleAt(x, y) == nullptr;
}

// Links both ways, but checks for duplicates just on the neighbour's side. Calling it again for
// the same bubble would list its neighbours twice.
void BubbleBoard::SetBubbleLinks(Bubble* bubble) {
    if (!bubble) return;
    for (int k = 0; k < 6; ++k) {
        int nx = 0, ny = 0;
        if (!NeighbourCell(bubble->_positionX, bubble->_positionY, k, nx, ny)) continue;
        Bubble* n = BubbleAt(nx, ny);
        if (!n) continue;
        bubble->linkedBubbles.push_back(n);
        if (std::find(n->linkedBubbles.begin(), n->linkedBubbles.end(), bubble) == n->linkedBubbles.end())
            n->linkedBubbles.push_back(bubble);
    }
}

// Scans upwards from the bottom and stops at the first occupied cell. On an empty field the
// position falls back to BoardY, while lowestBubbleY keeps its old value and the host is not told.
void BubbleBoard::UpdateBoardedBubbles() {
    lowestBubblePos = BoardY();
    for (int r = lengthY - 1; r >= 0; --r) {
        if (r >= static_cast<int>(_bubblesArray.size())) continue;
        for (int x = 0; x < kColumns; ++x) {
            Bubble* b = _bubblesArray[static_cast<size_t>(r)][static_cast<size_t>(x)];
            if (!b) continue;
            lowestBubblePos = b->transform()->position().y;
            lowestBubbleY = b->_positionY;
            if (_gameplayController) _gameplayController->SetLowestBubble(lowestBubblePos, lowestBubbleY);
            return;
        }
    }
}

std::vector<Bubble*> BubbleBoard::GetNormalList() const {
    std::vector<Bubble*> out;
    for (Bubble* b : _bubbleList)
        if (b && b->IsNormalID()) out.push_back(b);
    return out;
}

// Limits runs of one colour. count is 0 at a colour's first draw and 2 at its third, so a fourth
// in a row is redrawn, up to ten draws in total. With no normal bubbles it returns 0.
int BubbleBoard::GetRandomColor() {
    const std::vector<Bubble*> list = GetNormalList();
    const int n = static_cast<int>(list.size());
    int c = -1;
    if (n > 0) {
        // The most recently placed normal bubble is never drawn unless it is the only one.
        auto draw = [&] { return list[static_cast<size_t>(lp::Random::Range(0, n - 1))]->ID; };
        c = draw();
        for (int draws = 1; draws < 10 && count >= 2 && c == oldId; ++draws) c = draw();
    }
    if (c == oldId) {
        ++count;
    } else {
        oldId = c;
        count = 0;
    }
    return c == -1 ? 0 : c;
}

float BubbleBoard::BoardY() const { return tmpTransform ? tmpTransform->position().y : 0.0f; }

// Bubbles are created as children of this transform, so moving it moves the whole field.
void BubbleBoard::SetBoardY(float y) {
    if (!tmpTransform) return;
    lp::Vector3 p = tmpTransform->position();
    p.y = y;
    tmpTransform->SetPosition(p);
}
