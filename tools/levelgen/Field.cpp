/*
 * Implements the grid walks that the generator builds on. Neighbours hides the offset rows, and
 * both floods, PruneUnanchored down from the top row and OpenFromBelow up from the bottom row,
 * spread through it. Cells sit in one flat vector addressed by Index, and the floods' mark vectors
 * use the same indexing.
 */
#include "Field.h"

#include <deque>

namespace levelgen {

// Each row gets twelve slots, so an odd row has a spare last slot that RowWidth keeps out of every
// walk.
Field::Field(int rows) : rows_(rows), cells_(static_cast<size_t>(rows) * kColumns) {}

std::vector<Pos> Field::Neighbours(int x, int y) const {
    // A puzzle level starts with the left side: odd rows sit half a cell to the
    // right, so their upper and lower neighbours are in columns x and x + 1.
    const int p = y & 1;
    // For x = 4 in even row 2, p is 0 and the upper pair is columns 3 and 4 of row 3.
    const Pos candidates[6] = {
        {x - 1, y}, {x - (p ^ 1), y + 1}, {x + p, y + 1}, {x + 1, y}, {x + p, y - 1}, {x - (p ^ 1), y - 1},
    };
    std::vector<Pos> out;
    for (const Pos& c : candidates)
        if (InField(c.x, c.y)) out.push_back(c);
    return out;
}

std::vector<Pos> Field::AllCells() const {
    std::vector<Pos> out;
    // PlaceKits relies on this order: the last filled cell is one in the lowest occupied row.
    for (int y = Top(); y >= 0; --y)
        for (int x = 0; x < RowWidth(y); ++x) out.push_back({x, y});
    return out;
}

std::vector<Pos> Field::FilledCells() const {
    std::vector<Pos> out;
    for (const Pos& p : AllCells())
        if (!At(p.x, p.y).Empty()) out.push_back(p);
    return out;
}

int Field::Count() const { return static_cast<int>(FilledCells().size()); }

void Field::PruneUnanchored() {
    std::vector<bool> held(cells_.size(), false);
    std::deque<Pos> queue;
    for (int x = 0; x < RowWidth(Top()); ++x)
        if (Filled(x, Top())) {
            // Marking a cell when it is queued, not when it is taken out, keeps it from being
            // queued twice.
            held[Index(x, Top())] = true;
            queue.push_back({x, Top()});
        }
    while (!queue.empty()) {
        const Pos c = queue.front();
        queue.pop_front();
        for (const Pos& n : Neighbours(c.x, c.y))
            if (Filled(n.x, n.y) && !held[Index(n.x, n.y)]) {
                held[Index(n.x, n.y)] = true;
                queue.push_back(n);
            }
    }
    // With an empty top row nothing is held, so this clears the whole field.
    for (const Pos& p : AllCells())
        if (!held[Index(p.x, p.y)]) At(p.x, p.y) = Cell{};
}

std::vector<bool> Field::OpenFromBelow() const {
    std::vector<bool> open(cells_.size(), false);
    std::deque<Pos> queue;
    // A completely filled bottom row leaves no start cell, and then nothing counts as open.
    for (int x = 0; x < RowWidth(0); ++x)
        if (!Filled(x, 0)) {
            open[Index(x, 0)] = true;
            queue.push_back({x, 0});
        }
    while (!queue.empty()) {
        const Pos c = queue.front();
        queue.pop_front();
        for (const Pos& n : Neighbours(c.x, c.y))
            if (!Filled(n.x, n.y) && !open[Index(n.x, n.y)]) {
                open[Index(n.x, n.y)] = true;
                queue.push_back(n);
            }
    }
    return open;
}

}  // namespace levelgen
