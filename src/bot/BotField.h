#pragma once
// The bot's copy of a puzzle field: the grid of kinds, the board's geometry
// and the walls, with the board's rules for a shot replayed on the copy —
// the flight frame by frame with its wall bounces and contact squares, the
// snap into a cell, the group it completes, the clouds, spikes and death
// bubbles next to it, the powers it carries, and what falls afterwards.
//
// A copy is cheap (a few kilobytes) and a shot on it takes microseconds, so
// the bot can try every aim it considers, and a second shot after each.

#include <array>
#include <cstdint>
#include <vector>

class BubbleBoard;
class GameplayController;

namespace bot {

struct Cell {
    int16_t id = -1;       // kind code; -1 empty
    int16_t sub = -1;      // sub-type (kit, plus, badboon, lantern filler)
    int16_t data = -1;     // dataValue (a lock's inner colour, a morph's mark)
    int16_t effect = 0;    // power bits
    int16_t order = 0;     // place in the board's list: where a shot meets two at once, the later one counts
    bool Empty() const { return id < 0; }
};

/// What one shot did to the copy.
struct ShotOutcome {
    bool landed = false;   // the shot joined the field (false: lost below the floor)
    int x = -1, y = 0;     // its cell
    int popped = 0;        // bubbles taken by the group, the powers, the clouds (the shot included)
    int dropped = 0;       // bubbles that fell because nothing held them
    int kits = 0;          // kits freed by either
    int plus = 0, badboon = 0;
    int fillers = 0;       // lantern fillers taken
    bool wasted = false;   // a spike or a death bubble took the shot
    int sameNeighbours = 0;  // same-colour bubbles touching the landed shot (no group formed)
    int lowestRow = 0;     // the lowest occupied grid row afterwards
};

class BotField {
public:
    static constexpr int kColumns = 12;

    /// Copies the live board and the controller's geometry. False when there is no field.
    bool CopyFrom(const BubbleBoard& board, const GameplayController& ctrl);

    /// Fires a shot of kind `id` carrying `effect` at `degrees` (0 right, 90
    /// up) and resolves the turn on this copy.
    ShotOutcome Shoot(float degrees, int id, int effect);

    int KitsLeft() const;
    int CountKind(int id) const;
    /// Colours present among the field's normal bubbles (bit per kind code 0..3, 69, 70 as 4, 5).
    bool HasColour(int id) const;
    const Cell& At(int x, int y) const;
    int Top() const { return top_; }
    int Rows() const { return static_cast<int>(grid_.size()); }

    // Geometry (world units), public for tests and the benches.
    float R = 0.43f, C = 0.32f, H = 0.37f;
    float left = -2.15f, right = 2.2f, topWall = 3.0f, botWall = 0.0f;
    float originX = 0, originY = 0;  // world position of local (0, 0): the top row's left cell
    float launchX = 0, launchY = 0;
    float speedDiv = 4.0f;
    bool startWithLeft = false;
    /// Builds a copy from explicit cells (tests and the benches); rows are grid rows from `top` down.
    void Reset(int top, bool startLeft, int rows);
    void Put(int x, int y, Cell c);

private:
    int ArrayRow(int y) const { return top_ - y; }
    bool Shifted(int y) const;
    bool Neighbour(int x, int y, int k, int& nx, int& ny) const;
    bool Taken(int x, int y) const;
    bool InPlay(int x, int y) const;
    bool TouchesField(int x, int y) const;
    bool NearestFree(float lx, float ly, int& x, int& y, bool topRowFirst) const;
    void CellFromLocal(float lx, float ly, bool lowerToTop, int& x, int& y) const;
    float CellX(int x, int y) const;
    float CellY(int y) const;
    Cell& Mut(int x, int y);
    void Grow(int r);
    /// The occupied cell whose contact square holds world point (qx, qy).
    bool Contact(float qx, float qy, int& hx, int& hy) const;
    void Snap(float px, float py, float vx, float vy, int& x, int& y);
    void Resolve(int x, int y, int id, int effect, ShotOutcome& out);
    void Take(int x, int y, ShotOutcome& out, bool dropped);
    void Power(int x, int y, int effect, std::vector<int>& cells);
    int LowestRow() const;

    int top_ = 0;
    int16_t nextOrder_ = 0;
    std::vector<std::array<Cell, kColumns>> grid_;  // [top - y][x]
    int lowestRow_ = 0;
};

}  // namespace bot
