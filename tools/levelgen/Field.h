#pragma once
// A level's grid while it is being generated: rows 0 (bottom) to Top(), twelve
// columns, odd rows shifted right by half a cell and one cell shorter, as the
// puzzle board lays them out.

#include <cstddef>
#include <vector>

namespace levelgen {

constexpr int kColumns = 12;
constexpr int kEmpty = -1000;

struct Pos {
    int x = 0;
    int y = 0;
};

struct Cell {
    int kind = kEmpty;
    int sub = -1;
    int data = -1;
    bool Empty() const { return kind == kEmpty; }
};

class Field {
public:
    explicit Field(int rows);

    int Rows() const { return rows_; }
    int Top() const { return rows_ - 1; }
    /// Columns a row holds in play: 12 for even rows, 11 for the shifted odd rows.
    static int RowWidth(int y) { return (y & 1) ? kColumns - 1 : kColumns; }
    bool InField(int x, int y) const { return y >= 0 && y < rows_ && x >= 0 && x < RowWidth(y); }

    Cell& At(int x, int y) { return cells_[static_cast<size_t>(y) * kColumns + x]; }
    const Cell& At(int x, int y) const { return cells_[static_cast<size_t>(y) * kColumns + x]; }
    bool Filled(int x, int y) const { return InField(x, y) && !At(x, y).Empty(); }

    /// Horizontal centre of a cell in cell widths (0 to 11) and its depth below the top row.
    static double CentreX(int x, int y) { return x + ((y & 1) ? 0.5 : 0.0); }
    int Depth(int y) const { return Top() - y; }
    /// The cell across the field's vertical middle line.
    static Pos Mirror(const Pos& p) { return {RowWidth(p.y) - 1 - p.x, p.y}; }

    /// In-field neighbour cells in the board's order: left, upper left, upper
    /// right, right, lower right, lower left.
    std::vector<Pos> Neighbours(int x, int y) const;
    /// Every in-field cell, top row first, columns left to right.
    std::vector<Pos> AllCells() const;
    std::vector<Pos> FilledCells() const;
    int Count() const;

    /// Empties every bubble that does not hang from the top row through its neighbours.
    void PruneUnanchored();
    /// Empty cells a shot from below can reach: flood through empty cells from the bottom row.
    std::vector<bool> OpenFromBelow() const;
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * kColumns + x; }

private:
    int rows_;
    std::vector<Cell> cells_;
};

}  // namespace levelgen
