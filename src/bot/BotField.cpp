/*
 * Plays one shot on a copied grid of cells: the flight with its bounces, the snap to a cell, what
 * pops and what then falls. CopyFrom reads the cells, the world geometry and the launch point from
 * the live game. Shoot steps the flight, asks Contact for a hit, lets Snap choose the cell and
 * hands it to Resolve, which changes this copy and fills the outcome. Rows are stored from the top
 * down, array row r being top_ - y, and a row's sideways shift follows from the parity of y and
 * startWithLeft. The work lists are scratch shared by the fields of a thread, so nothing in them
 * outlasts a resolution except the stamps.
 */
#include "bot/BotField.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/BubbleKinds.h"
#include "board/GridRounding.h"
#include "board/MapData.h"
#include "platform/Math.h"
#include "platform/Transform.h"
#include "play/GameplayController.h"

namespace bot {
namespace {

namespace K = BubbleKind;

// The remainder of a negative number is negative in C++, and rows can lie below 0: -3 % 2 is -1,
// which the added 2 turns into 1.
int Parity(int y) { return ((y % 2) + 2) % 2; }

bool IsBumper(int id) { return std::find(K::Bumpers.begin(), K::Bumpers.end(), id) != K::Bumpers.end(); }

bool IsLockKind(int id) { return K::IsLock(id); }

bool IsSmoke(int id) { return std::find(K::Smoke.begin(), K::Smoke.end(), id) != K::Smoke.end(); }

// What a power may destroy (the board's CanRemovable, without its side effect).
bool Removable(int id) { return K::PowerMayTake(id); }

// A bumper's deflection of a shot flying (vx, vy): flat ones mirror the
// vertical speed, turned ones turn it by the board's own rule; the two edge
// cases that need the physics overlap are left out.
void Deflect(int id, float& vx, float& vy, bool isBounced, float speedDiv) {
    namespace K = BubbleKind;
    constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
    // atan2 answers between -180 and 180, and the loop brings that to a bearing from 0 up: a shot
    // flying straight down has -90 and becomes 270.
    float d = std::atan2(vy, vx) * kDegrees;
    while (d < 0) d += 360.0f;
    const bool turnedMinus = id == K::BumperAMinus || id == K::BumperBMinus || id == K::BumperCMinus;
    const bool turnedPlus = id == K::BumperAPlus || id == K::BumperBPlus || id == K::BumperCPlus;
    if (!turnedMinus && !turnedPlus) {
        vy = -vy;
        return;
    }
    // The board's turn and its velocity for the new bearing.
    const float a = BubbleBoard::TurnedBumperDegrees(id, d, vy, isBounced) / kDegrees;
    // Dividing by speedDiv gives the same speed as at launch, so a turned bumper changes the
    // direction only.
    vx = std::cos(a) / speedDiv;
    vy = std::sin(a) / speedDiv;
}

// The flight advances this many velocities a frame (the bubble's own step).
constexpr float kStepScale = 1.2f;
// Ends a flight that keeps bouncing; Shoot then returns without placing the shot.
constexpr int kMaxFrames = 900;
// Bounds the walk back in Snap, where a nearly flat shot could slide along a full row for very
// long. NearestFree takes over when it runs out.
constexpr int kMaxBackSteps = 4000;

// Scratch of the turn resolution, one set a thread, so copies of a field
// carry only its cells.
struct Scratch {
    // A cell counts as visited when its mark equals the current stamp, so raising the stamp
    // forgets the earlier visits without clearing the list.
    std::vector<int> work, mark, taken, group;
    int stamp = 0;
};
thread_local Scratch t_scratch;

}  // namespace

// Keeps at least one row, because Resolve reads the front row without a check.
void BotField::Reset(int top, bool startLeft, int rows) {
    top_ = top;
    startWithLeft = startLeft;
    grid_.assign(static_cast<size_t>(std::max(rows, 1)), std::array<Cell, kColumns>{});
    lowestRow_ = top;
    nextOrder_ = 0;
}

// A cell beside the grid or above the top row is ignored, while one below it adds rows. The order
// given by the caller is overwritten, so the latest Put counts as the newest bubble in Contact.
void BotField::Put(int x, int y, Cell c) {
    const int r = ArrayRow(y);
    if (x < 0 || x >= kColumns || r < 0) return;
    Grow(r);
    c.order = nextOrder_++;
    grid_[static_cast<size_t>(r)][static_cast<size_t>(x)] = c;
    lowestRow_ = LowestRow();
}

// Returns false, with the field unchanged, when the board has no map or parent transform or the
// launcher has no slot.
bool BotField::CopyFrom(const BubbleBoard& board, const GameplayController& ctrl) {
    if (!board.mapData || !board.tmpTransform || !ctrl.LoadedPosition) return false;
    Reset(board.mapData->mapSizeY, board.mapData->isStartWithLeft, std::max(board.lengthY, 1));
    for (const Bubble* b : board._bubbleList) {
        // Drawn before the skips below, so the numbers follow the places in the board's list even
        // where an entry is left out.
        const int16_t order = nextOrder_++;
        if (!b || b->_positionX < 0) continue;
        const int r = ArrayRow(b->_positionY);
        if (r < 0 || b->_positionX >= kColumns) continue;
        Grow(r);
        Cell& c = grid_[static_cast<size_t>(r)][static_cast<size_t>(b->_positionX)];
        c.id = static_cast<int16_t>(b->ID);
        c.sub = static_cast<int16_t>(b->subID);
        c.data = static_cast<int16_t>(b->dataValue);
        c.effect = static_cast<int16_t>(b->effectID);
        c.order = order;
    }
    lowestRow_ = LowestRow();
    R = Bubble::BUBBLE_RADIUS;
    C = Bubble::BUBBLE_COLLIDE_RADIUS;
    H = board.RowHeight();
    // The world point of column 0 in the top row, before any half-cell shift; CellX and CellY are
    // offsets from it.
    const lp::Vector3 o = board.tmpTransform->TransformPoint({0, 0, 0});
    originX = o.x;
    originY = o.y;
    left = GameplayController::LeftWall;
    right = GameplayController::RightWall;
    topWall = GameplayController::TopWall;
    botWall = GameplayController::BotWall;
    // The shot leaves from where the loaded bubble is (a hair off its slot after the swap's tween).
    const lp::Vector3 l = ctrl._loadedBubble ? ctrl._loadedBubble->transform()->position() : ctrl.LoadedPosition->position();
    launchX = l.x;
    launchY = l.y;
    speedDiv = ctrl._FlyingSpeedDiv;
    return true;
}

// Even rows are shifted when startWithLeft is false, odd rows when it is true.
bool BotField::Shifted(int y) const { return (Parity(y) == 0) != startWithLeft; }

// R is the distance between neighbouring centres, so column 3 lies at 3 R in a plain row and at
// 3.5 R in a shifted one.
float BotField::CellX(int x, int y) const { return R * static_cast<float>(x) + (Shifted(y) ? R * 0.5f : 0.0f); }
float BotField::CellY(int y) const { return H * static_cast<float>(y - top_); }

// Sides run from the left one over the top and round to the lower left. In a shifted row p ^ s is
// 0, so column 3 has columns 3 and 4 above and below it; in a plain row it has 2 and 3. False
// means the cell is outside the stored grid, and nx and ny may then hold that outside position.
bool BotField::Neighbour(int x, int y, int k, int& nx, int& ny) const {
    const int p = Parity(y);
    const int s = startWithLeft ? 1 : 0;
    const int r = ArrayRow(y);
    const int rows = Rows();
    switch (k) {
    case 0: nx = x - 1, ny = y; return nx >= 0;
    case 1: nx = x - (p ^ s), ny = y + 1; return nx >= 0 && r - 1 >= 0;
    case 2: nx = x + (p ^ 1 ^ s), ny = y + 1; return nx <= kColumns - 1 && r - 1 >= 0;
    case 3: nx = x + 1, ny = y; return nx <= kColumns - 1;
    case 4: nx = x + (p ^ 1 ^ s), ny = y - 1; return nx <= kColumns - 1 && r + 1 < rows;
    case 5: nx = x - (p ^ s), ny = y - 1; return nx >= 0 && r + 1 < rows;
    default: return false;
    }
}

// Positions outside the grid answer with a shared empty cell, so searches may probe past the
// edges.
const Cell& BotField::At(int x, int y) const {
    static const Cell kNone{};
    const int r = ArrayRow(y);
    if (x < 0 || x >= kColumns || r < 0 || r >= Rows()) return kNone;
    return grid_[static_cast<size_t>(r)][static_cast<size_t>(x)];
}

// Unlike At this checks no bounds: the row must already exist.
Cell& BotField::Mut(int x, int y) { return grid_[static_cast<size_t>(ArrayRow(y))][static_cast<size_t>(x)]; }

bool BotField::Taken(int x, int y) const { return !At(x, y).Empty(); }

// A shifted row has one place fewer, since its last column would stick out half a cell on the
// right.
bool BotField::InPlay(int x, int y) const { return x >= 0 && x < kColumns && !(x == kColumns - 1 && Shifted(y)); }

bool BotField::TouchesField(int x, int y) const {
    if (y == top_) return true;
    for (int k = 0; k < 6; ++k) {
        int nx = 0, ny = 0;
        if (Neighbour(x, y, k, nx, ny) && Taken(nx, ny)) return true;
    }
    return false;
}

// Rows are added in pairs. Growing can move the storage, so a reference from At or Mut must not be
// held across it.
void BotField::Grow(int r) {
    while (r >= Rows()) grid_.resize(grid_.size() + 2, std::array<Cell, kColumns>{});
}

int BotField::LowestRow() const {
    for (int r = Rows() - 1; r >= 0; --r)
        for (const Cell& c : grid_[static_cast<size_t>(r)])
            if (!c.Empty()) return top_ - r;
    return top_;
}

// The row has to be settled first, because the shift that x is measured against depends on it. x
// is always brought into the columns, but y may lie above the top row unless lowerToTop is set,
// and may lie below the stored rows in either case.
void BotField::CellFromLocal(float lx, float ly, bool lowerToTop, int& x, int& y) const {
    y = top_ + GridRounding::RoundHalfEven(ly / H);
    if (lowerToTop && y > top_) y = top_;
    const float o = Shifted(y) ? R * 0.5f : 0.0f;
    x = std::clamp(GridRounding::RoundHalfEven((lx - o) / R), 0, kColumns - 1);
}

// Considers only free cells in play that touch the field, and writes x and y only when it finds
// one. With topRowFirst, top-row cells are compared by sideways distance alone, and any free one
// there wins before lower rows are looked at. On equal distance the first found stays.
bool BotField::NearestFree(float lx, float ly, int& x, int& y, bool topRowFirst) const {
    constexpr float kNone = std::numeric_limits<float>::max();
    float best = kNone;
    for (int r = 0; r < Rows(); ++r) {
        if (r == 1 && topRowFirst && best < kNone) return true;
        const int cy = top_ - r;
        for (int cx = 0; cx < kColumns; ++cx) {
            if (!InPlay(cx, cy) || Taken(cx, cy) || !TouchesField(cx, cy)) continue;
            const float px = CellX(cx, cy), py = CellY(cy);
            const float d = r == 0 && topRowFirst ? std::abs(px - lx) : std::hypot(px - lx, py - ly);
            if (d < best) best = d, x = cx, y = cy;
        }
    }
    return best < kNone;
}

// The snap of a shot whose centre is at world (px, py) flying with velocity (vx, vy).
void BotField::Snap(float px, float py, float vx, float vy, int& x, int& y) {
    const float leftStop = left + R * 0.5f, rightStop = right - R * 0.5f;
    // A tenth of the velocity per step back, fine enough to stop near the first free cell on the
    // path.
    float bx = vx / 10.0f, by = vy / 10.0f;
    CellFromLocal(px - originX, py - originY, true, x, y);
    int r = ArrayRow(y);
    int steps = 0;
    // Retraces the flight until the cell under the centre is free, turning at the walls as the
    // shot did. It also ends when the path leaves the stored rows at either end.
    while (r < Rows() && r >= 0 && Taken(x, y) && steps++ < kMaxBackSteps) {
        px -= bx;
        py -= by;
        if (px <= leftStop) {
            px = leftStop;
            bx = -bx;
        } else if (px >= rightStop) {
            px = rightStop;
            bx = -bx;
        }
        CellFromLocal(px - originX, py - originY, false, x, y);
        r = ArrayRow(y);
    }
    // The walk ended above the top row or ran out of steps on a taken cell.
    if (r < 0 || (r < Rows() && Taken(x, y))) {
        if (!NearestFree(px - originX, py - originY, x, y, true)) {
            // No free cell touches the field, so new rows are added and column 0 of the last one
            // stands in; the check below can then search those rows for a better cell.
            Grow(Rows());
            y = top_ - (Rows() - 1);
            x = 0;
        }
    }
    // The free cell may be the unusable last column of a shifted row or hang in the air; the
    // nearest proper cell replaces it.
    if (!InPlay(x, y) || !TouchesField(x, y)) {
        int ax = x, ay = y;
        if (NearestFree(px - originX, py - originY, ax, ay, false)) x = ax, y = ay;
    }
    // The cell may be below the stored rows, and Resolve writes to it through Mut.
    Grow(ArrayRow(y));
}

// Tests the block of three by three cells around the probe, and writes hx and hy only on a hit.
bool BotField::Contact(float qx, float qy, int& hx, int& hy) const {
    int cx = 0, cy = 0;
    CellFromLocal(qx - originX, qy - originY, false, cx, cy);
    // The board walks its list from the newest bubble: of two squares that
    // hold the probe (a bumper beside a bubble), the later placed one counts.
    int best = -1;
    for (int yy = cy - 1; yy <= cy + 1; ++yy)
        for (int xx = cx - 1; xx <= cx + 1; ++xx) {
            const Cell& c = At(xx, yy);
            if (c.Empty() || c.order <= best) continue;
            if (std::abs(originY + CellY(yy) - qy) >= C || std::abs(originX + CellX(xx, yy) - qx) >= C) continue;
            hx = xx, hy = yy, best = c.order;
        }
    return best >= 0;
}

ShotOutcome BotField::Shoot(float degrees, int id, int effect) {
    ShotOutcome out;
    // The launcher's own formula, to the last bit: straight up has no sideways speed at all.
    const float a = (90 - degrees) * lp::kPi / 180;
    // An aim of 90 gives a = 0 and flies straight up; an aim of 30 gives 60 degrees off upright,
    // so vx is about 0.87 and vy 0.5 before the division, up and to the right.
    float vx = std::sin(a) / speedDiv, vy = std::cos(a) / speedDiv;
    float px = launchX, py = launchY;
    const float half = R * 0.5f;
    bool bounced = false;
    // Fixed for the whole flight, since the cells change only in Resolve.
    const float lowestY = originY + CellY(lowestRow_);
    for (int frame = 0; frame < kMaxFrames; ++frame) {
        px += vx * kStepScale;
        py += vy * kStepScale;
        if (px < left + half) {
            px = left + half;
            vx = -vx;
        } else if (px > right - half) {
            px = right - half;
            vx = -vx;
        }
        // A shot below the floor is lost only if it is falling or has met a bumper, so one still
        // on its first way up flies on.
        if (py < botWall - half && (bounced || vy < 0)) {
            out.landed = false;
            out.lowestRow = lowestRow_;
            return out;
        }
        if (py < lowestY - R) continue;
        // Past the centre line of the top row there is nothing left to hit, and Snap lowers the
        // shot into that row.
        if (py > originY) {
            int x = 0, y = 0;
            Snap(px, py, vx, vy, x, y);
            Resolve(x, y, id, effect, out);
            return out;
        }
        // Contact: a bubble whose square of half-side C holds the probe one
        // velocity ahead; the board looks for none while the probe is still
        // more than C plus the rows' overlap below the lowest bubble.
        int hx = 0, hy = 0;
        const bool met = py + vy >= lowestY - (C + H - R) && Contact(px + vx, py + vy, hx, hy);
        if (met && IsBumper(At(hx, hy).id)) {
            // bounced is passed on before it is set, so the first bumper of a flight is told that
            // there was none before it. The new velocity takes effect on the next frame.
            Deflect(At(hx, hy).id, vx, vy, bounced, speedDiv);
            bounced = true;
            continue;
        }
        if (met) {
            int x = 0, y = 0;
            Snap(px, py, vx, vy, x, y);
            Resolve(x, y, id, effect, out);
            return out;
        }
    }
    // The frames ran out: the field is unchanged and no cell was chosen.
    out.lowestRow = lowestRow_;
    return out;
}

// The counters read the cell, so it is cleared last. The lists may name a cell twice, as the
// overlapping steps of the fire power do; the second visit finds it empty and counts nothing.
void BotField::Take(int x, int y, ShotOutcome& out, bool dropped) {
    Cell& c = Mut(x, y);
    if (c.Empty()) return;
    if (c.sub == BubbleSubType::Kit) ++out.kits;
    if (c.sub == BubbleSubType::Plus) ++out.plus;
    if (c.sub == BubbleSubType::Badboon) ++out.badboon;
    if (c.sub == BubbleSubType::LanternFiller) ++out.fillers;
    ++(dropped ? out.dropped : out.popped);
    c = Cell{};
}

// effect is a set of bits, so several powers can add their cells in one call. Duplicates are left
// in the list for Take to ignore.
void BotField::Power(int x, int y, int effect, std::vector<int>& cells) {
    auto add = [&](int cx, int cy) {
        if (cx < 0 || cx >= kColumns || ArrayRow(cy) < 0 || ArrayRow(cy) >= Rows()) return;
        const Cell& c = At(cx, cy);
        if (!c.Empty() && Removable(c.id)) cells.push_back(ArrayRow(cy) * kColumns + cx);
    };
    if (effect & Bubble::EFFECT_FIRE) {
        // Two neighbour steps around the cell.
        for (int k = 0; k < 6; ++k) {
            int nx = 0, ny = 0;
            if (!Neighbour(x, y, k, nx, ny)) continue;
            add(nx, ny);
            for (int j = 0; j < 6; ++j) {
                int mx = 0, my = 0;
                if (Neighbour(nx, ny, j, mx, my)) add(mx, my);
            }
        }
    }
    if (effect & Bubble::EFFECT_WATER)
        for (int cx = 0; cx < kColumns; ++cx) add(cx, y);
    // Six rows straight up in the same column index; add drops those above the top row.
    if (effect & Bubble::EFFECT_VINE)
        for (int cy = y + 1; cy <= y + 6; ++cy) add(x, cy);
    if (effect & Bubble::EFFECT_SUN)
        for (int k = 0; k < 6; ++k) {
            int nx = 0, ny = 0;
            if (Neighbour(x, y, k, nx, ny)) add(nx, ny);
        }
}

// Puts the shot in its cell, collects what goes, removes it, and only then looks for what has lost
// its hold. The cell's row must exist. The shot is placed first so that the searches below count
// it.
void BotField::Resolve(int x, int y, int id, int effect, ShotOutcome& out) {
    out.landed = true;
    out.x = x;
    out.y = y;
    Cell& shot = Mut(x, y);
    shot.id = static_cast<int16_t>(id);
    shot.sub = -1;
    shot.data = -1;
    shot.effect = static_cast<int16_t>(effect);
    shot.order = nextOrder_++;

    Scratch& sc = t_scratch;
    std::vector<int>& work_ = sc.work;
    std::vector<int>& mark_ = sc.mark;
    std::vector<int>& taken = sc.taken;
    const size_t cellCount = grid_.size() * kColumns;
    // The list only grows, and marks left by another field carry older stamps, so they match
    // nothing here. New entries are 0, which no pass uses as its stamp.
    if (mark_.size() < cellCount) mark_.resize(cellCount, 0);
    // Two stamps a resolution (the group, then what holds).
    if (sc.stamp > std::numeric_limits<int>::max() - 4) {
        std::fill(mark_.begin(), mark_.end(), 0);
        sc.stamp = 0;
    }
    int& markStamp_ = sc.stamp;
    ++markStamp_;
    auto index = [&](int cx, int cy) { return ArrayRow(cy) * kColumns + cx; };
    taken.clear();

    // Needs a pass of its own: whether a spike or death neighbour wastes the shot depends on all
    // six sides, so a colour found on the last side still saves it.
    bool hasNormal = false;
    for (int k = 0; k < 6; ++k) {
        int nx = 0, ny = 0;
        if (Neighbour(x, y, k, nx, ny) && K::IsColour(At(nx, ny).id)) hasNormal = true;
    }
    for (int k = 0; k < 6; ++k) {
        int nx = 0, ny = 0;
        if (!Neighbour(x, y, k, nx, ny)) continue;
        const int nid = At(nx, ny).id;
        if ((nid == K::Spike || nid == K::Death) && !hasNormal) out.wasted = true;
        // These kinds go when a shot lands beside them, whatever its colour, unless the shot is
        // wasted.
        if (nid == K::Cloud || IsSmoke(nid) || nid == K::Neutralised || nid == K::LanternDrain)
            taken.push_back(index(nx, ny));
    }
    // A wasted shot removes itself alone; the neighbours collected above stay.
    if (out.wasted) {
        taken.clear();
        taken.push_back(index(x, y));
    } else if (effect & Bubble::EFFECT_ALL_POWERS) {
        taken.push_back(index(x, y));
        Power(x, y, effect, taken);
    } else if (effect == Bubble::EFFECT_RAINBOW || id == K::Rainbow) {
        taken.push_back(index(x, y));
        for (int k = 0; k < 6; ++k) {
            int nx = 0, ny = 0;
            if (!Neighbour(x, y, k, nx, ny)) continue;
            const int nid = At(nx, ny).id;
            if (nid < 0 || nid > 4) continue;
            // Its group of two or more goes.
            work_.assign(1, index(nx, ny));
            std::vector<int>& group = sc.group;
            group.clear();
            // The six sides share one stamp. A neighbour already gathered from an earlier side
            // finds its group stamped, stays a group of one and adds nothing.
            mark_[static_cast<size_t>(index(nx, ny))] = markStamp_;
            for (size_t h = 0; h < work_.size(); ++h) {
                const int i = work_[h];
                group.push_back(i);
                const int cx = i % kColumns, cy = top_ - i / kColumns;
                for (int j = 0; j < 6; ++j) {
                    int mx = 0, my = 0;
                    if (!Neighbour(cx, cy, j, mx, my)) continue;
                    const Cell& m = At(mx, my);
                    const int mi = index(mx, my);
                    if (m.id != nid || m.effect != 0 || mark_[static_cast<size_t>(mi)] == markStamp_) continue;
                    mark_[static_cast<size_t>(mi)] = markStamp_;
                    work_.push_back(mi);
                }
            }
            if (group.size() >= 2) taken.insert(taken.end(), group.begin(), group.end());
        }
    } else if (K::IsColour(id)) {
        // The group: same kind without powers, and locks of that inner colour.
        work_.assign(1, index(x, y));
        mark_[static_cast<size_t>(index(x, y))] = markStamp_;
        for (size_t h = 0; h < work_.size(); ++h) {
            const int i = work_[h];
            const int cx = i % kColumns, cy = top_ - i / kColumns;
            const Cell& cur = At(cx, cy);
            // A lock joins the group but does not pass it on: a bubble of the same colour that is
            // reachable only through the lock stays.
            if (IsLockKind(cur.id)) continue;
            for (int j = 0; j < 6; ++j) {
                int mx = 0, my = 0;
                if (!Neighbour(cx, cy, j, mx, my)) continue;
                const Cell& m = At(mx, my);
                const int mi = index(mx, my);
                if (m.Empty() || mark_[static_cast<size_t>(mi)] == markStamp_) continue;
                const bool follow = (m.id == cur.id && m.effect == 0) || (IsLockKind(m.id) && m.data == cur.id);
                if (!follow) continue;
                mark_[static_cast<size_t>(mi)] = markStamp_;
                work_.push_back(mi);
            }
        }
        // The shot is one of the three, so two matching cells, locks included, are enough.
        if (work_.size() >= 3) {
            taken.insert(taken.end(), work_.begin(), work_.end());
        } else {
            for (int k = 0; k < 6; ++k) {
                int nx = 0, ny = 0;
                if (Neighbour(x, y, k, nx, ny) && At(nx, ny).id == id) ++out.sameNeighbours;
            }
        }
    }
    for (int i : taken) Take(i % kColumns, top_ - i / kColumns, out, false);

    // What falls: everything not linked, through any kind, to the top row or a cloud.
    ++markStamp_;
    work_.clear();
    // Cells of the top row hold themselves. Clouds are added from the second row down only, since
    // those in the top row are already in the list.
    for (int cx = 0; cx < kColumns; ++cx)
        if (!grid_.front()[static_cast<size_t>(cx)].Empty()) work_.push_back(cx);
    for (int r = 0; r < Rows(); ++r)
        for (int cx = 0; cx < kColumns; ++cx)
            if (grid_[static_cast<size_t>(r)][static_cast<size_t>(cx)].id == K::Cloud && r > 0)
                work_.push_back(r * kColumns + cx);
    for (int i : work_) mark_[static_cast<size_t>(i)] = markStamp_;
    for (size_t h = 0; h < work_.size(); ++h) {
        const int i = work_[h];
        const int cx = i % kColumns, cy = top_ - i / kColumns;
        for (int j = 0; j < 6; ++j) {
            int mx = 0, my = 0;
            if (!Neighbour(cx, cy, j, mx, my) || !Taken(mx, my)) continue;
            const int mi = index(mx, my);
            if (mark_[static_cast<size_t>(mi)] == markStamp_) continue;
            mark_[static_cast<size_t>(mi)] = markStamp_;
            work_.push_back(mi);
        }
    }
    // Runs after the search is complete. The shot can fall as well: if a cloud just taken was its
    // only neighbour below the top row, it counts as dropped.
    for (int r = 0; r < Rows(); ++r)
        for (int cx = 0; cx < kColumns; ++cx)
            if (!grid_[static_cast<size_t>(r)][static_cast<size_t>(cx)].Empty() &&
                mark_[static_cast<size_t>(r * kColumns + cx)] != markStamp_)
                Take(cx, top_ - r, out, true);
    // The next Shoot on this field, such as a side shot of a triple, measures its contact height
    // from this.
    lowestRow_ = LowestRow();
    out.lowestRow = lowestRow_;
}

int BotField::KitsLeft() const {
    int n = 0;
    for (const auto& row : grid_)
        for (const Cell& c : row)
            if (!c.Empty() && c.sub == BubbleSubType::Kit) ++n;
    return n;
}

// Compares the cell's own id, so a lock counts as a lock and not as its inner colour; HasColour is
// therefore false for a colour found only inside locks.
int BotField::CountKind(int id) const {
    int n = 0;
    for (const auto& row : grid_)
        for (const Cell& c : row)
            if (c.id == id) ++n;
    return n;
}

bool BotField::HasColour(int id) const { return CountKind(id) > 0; }

}  // namespace bot
