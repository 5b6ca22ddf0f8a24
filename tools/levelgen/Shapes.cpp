/*
 * Draws a layout by asking, for each cell of the field, whether it lies inside a shape described
 * by a few random numbers. Each family first draws its parameters from the generator, then hands
 * Fill a test that uses them; a table maps family numbers to these functions. Draw runs the chosen
 * one and, unless the family is a slanted one, copies the left half over the right, so there the
 * left half alone decides the result. The number and order of random draws are part of the output:
 * an added or moved draw changes the values that follow it.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace levelgen {

namespace {

// Horizontal positions run from 0 to 11, which is why 11.0 - px is used below as the mirrored
// position.
constexpr double kMid = 5.5;       // horizontal middle of the field in cell widths
// About half the square root of 3, the row distance of touching circles, so that circles and
// slopes keep their proportions on the hex grid.
constexpr double kRowStep = 0.866; // row height relative to a cell width

using Predicate = std::function<bool(double px, double py, int d, int x)>;

// Tests each cell by its centre (px, py, in cell widths) and by its grid place (d rows below the
// top, column x). Cells outside the shape are left as they were, not cleared.
void Fill(Field& f, const Predicate& inside) {
    for (const Pos& p : f.AllCells()) {
        const int d = f.Depth(p.y);
        if (inside(Field::CentreX(p.x, p.y), d * kRowStep, d, p.x)) f.At(p.x, p.y).kind = 0;
    }
}

// 0.25 gives 0.5, 0.5 gives 1 and 0.75 gives 0.5 again. Subtracting the floor makes negative input
// work too: -0.25 becomes 0.75.
double Triangle(double t) {  // 0..1..0 over one period
    t -= std::floor(t);
    return t < 0.5 ? 2 * t : 2 - 2 * t;
}

void Block(Field& f, Rng& r) {
    const double left = r.Range(0, 2) * 0.5, right = r.Range(0, 2) * 0.5;
    std::vector<int> bottom(kColumns);
    int edge = f.Top() - r.Range(0, 2);
    for (int& b : bottom) {
        // The lower edge wanders by at most one row per column, and the clamp keeps it within
        // three rows of the bottom, so it is ragged without deep notches.
        edge = std::clamp(edge + r.Range(-1, 1), f.Top() - 3, f.Top());
        b = edge;
    }
    Fill(f, [&](double px, double, int d, int x) {
        return px >= left && px <= 11.0 - right && d <= bottom[x];
    });
}

void Funnel(Field& f, Rng& r) {
    const double top = r.Real(5.0, 6.2), tip = r.Real(0.4, 1.4);
    Fill(f, [&](double px, double, int d, int) {
        // 0 at the top row and 1 at the bottom one, so Top() must be above 0. With top 6 and tip 1
        // the half-width is 3.5 halfway down.
        const double t = static_cast<double>(d) / f.Top();
        return std::fabs(px - kMid) <= top + (tip - top) * t;
    });
}

void Pyramid(Field& f, Rng& r) {
    const double apex = r.Real(0.6, 1.8), base = r.Real(4.5, 6.2);
    const int steps = r.Range(0, 1) ? r.Range(3, 5) : 0;
    Fill(f, [&](double px, double, int d, int) {
        double t = static_cast<double>(d) / f.Top();
        // Rounds the depth up to the next step, so several rows share one width. With 4 steps, 0.3
        // becomes floor(2.199) / 4 = 0.5. Adding 0.999 instead of 1 leaves 0 at 0 and 1 at 1, so
        // the top keeps the apex width and the bottom does not exceed base.
        if (steps) t = std::floor(t * steps + 0.999) / steps;
        return std::fabs(px - kMid) <= apex + (base - apex) * t;
    });
}

void Columns(Field& f, Rng& r) {
    const int count = r.Range(2, 4);
    const int width = r.Range(1, 2);
    const int bar = r.Range(1, 2);
    std::vector<double> centre, length;
    for (int i = 0; i < count; ++i) {
        // Centres of equal slices plus some jitter: for two columns 3.275 and 8.225 before the
        // jitter.
        centre.push_back(0.8 + (10.0 - 0.1) * (i + 0.5) / count + r.Real(-0.4, 0.4));
        length.push_back(r.Range(f.Top() * 2 / 3, f.Top()));
    }
    Fill(f, [&](double px, double, int d, int) {
        // The full rows at the top are what the columns hang from.
        if (d < bar) return true;
        for (int i = 0; i < count; ++i)
            if (std::fabs(px - centre[i]) <= width * 0.55 + 0.2 && d <= length[i]) return true;
        return false;
    });
}

void Diamonds(Field& f, Rng& r) {
    const int count = r.Range(1, 3);
    struct D { double cx, cy, rad; };
    std::vector<D> ds;
    const double maxDepth = f.Top() * kRowStep;
    for (int i = 0; i < count; ++i) {
        const double rad = std::min(r.Real(2.2, 3.6), maxDepth / 2.2);
        // A single diamond stays near the middle and must not reach the other formula, which
        // divides by count - 1. Three of them sit at 2.6, 5.75 and 8.9.
        const double cx = count == 1 ? kMid + r.Real(-1, 1) : 2.6 + 6.3 * i / (count - 1);
        // The inner max keeps the upper bound above the lower one in a shallow field. With Top()
        // at 8, maxDepth is about 6.93; a radius of 3.1 then gives 3.9 to 4.0, where maxDepth -
        // rad alone would be 3.83.
        ds.push_back({cx, r.Real(rad + 0.8, std::max(rad + 0.9, maxDepth - rad)), rad});
    }
    Fill(f, [&](double px, double py, int d, int) {
        if (d == 0) return true;
        for (const D& k : ds) {
            if (std::fabs(px - k.cx) + std::fabs(py - k.cy) <= k.rad) return true;
            // Centres in a row are one width apart, so each row has a cell within half a width of
            // k.cx, and such cells in neighbouring rows touch. As drawn, the stem therefore has no
            // gap.
            if (std::fabs(px - k.cx) <= 0.5 && py <= k.cy) return true;  // the stem it hangs by
        }
        return false;
    });
}

void Stripes(Field& f, Rng& r) {
    const int band = r.Range(2, 3), gap = r.Range(1, 2);
    const double c1 = r.Real(1.0, 4.0), c2 = r.Real(7.5, 10.5);
    Fill(f, [&](double px, double, int d, int) {
        if (d % (band + gap) < band) return true;
        // Two thin vertical links carry the lower bands across the gap rows. With band 2 and gap 1
        // the full rows are 0, 1, 3, 4 and so on.
        return std::fabs(px - c1) <= 0.5 || std::fabs(px - c2) <= 0.5;
    });
}

void Ring(Field& f, Rng& r) {
    const double maxDepth = f.Top() * kRowStep;
    // The radius is capped so that the ring and the space above it fit into the depth of the
    // field.
    const double outer = std::min(r.Real(3.8, 5.6), (maxDepth - 1.2) / 2);
    const double inner = outer - r.Real(1.2, 2.0);
    const double cy = r.Real(outer + 1.0, std::max(outer + 1.1, maxDepth - outer));
    const bool hub = r.Chance(0.6);
    const int bar = r.Range(1, 2);
    Fill(f, [&](double px, double py, int d, int) {
        if (d < bar) return true;
        const double dist = std::hypot(px - kMid, py - cy);
        if (dist >= inner && dist <= outer) return true;
        // The stem in the middle. With a hub it runs down to the centre, otherwise it ends at the
        // ring's inner edge: for cy 5.5 and inner 2.5 that is depth 5.5 or 3.0.
        if (std::fabs(px - kMid) <= 0.5 && py <= cy) return hub || py <= cy - inner;
        return hub && dist <= inner * 0.45;
    });
}

void Zigzag(Field& f, Rng& r) {
    const double period = r.Real(6.0, 11.0), phase = r.Unit();
    const double thick = r.Real(1.4, 2.6);
    const bool twin = r.Chance(0.5);
    Fill(f, [&](double px, double py, int d, int) {
        if (d < 1) return true;
        // The band's centre swings between 1.2 and 10.3. This family is not mirrored afterwards,
        // so the optional twin supplies the opposite band itself.
        const double c = 1.2 + 9.1 * Triangle(py / period + phase);
        if (std::fabs(px - c) <= thick) return true;
        return twin && std::fabs(px - (11.0 - c)) <= thick;
    });
}

void Islands(Field& f, Rng& r) {
    const int count = r.Range(2, 4);
    struct I { double cx, cy, rad; };
    std::vector<I> is;
    const double maxDepth = f.Top() * kRowStep;
    for (int i = 0; i < count; ++i) {
        const double rad = r.Real(1.4, 2.6);
        const double cx = 1.6 + 8.3 * (i + 0.5) / count + r.Real(-0.6, 0.6);
        // The min lowers the near bound when the field is too shallow for rad + 1.5, so that the
        // range does not turn round.
        is.push_back({cx, r.Real(std::min(rad + 1.5, maxDepth - rad), maxDepth - rad), rad});
    }
    Fill(f, [&](double px, double py, int d, int) {
        if (d == 0) return true;
        for (const I& k : is) {
            if (std::hypot(px - k.cx, py - k.cy) <= k.rad) return true;
            if (std::fabs(px - k.cx) <= 0.5 && py <= k.cy) return true;  // the thread it hangs by
        }
        return false;
    });
}

void Chevron(Field& f, Rng& r) {
    const double slope = r.Real(0.35, 0.8), thick = r.Real(1.0, 2.0);
    const bool filledTop = r.Chance(0.5);
    Fill(f, [&](double px, double py, int d, int) {
        if (d == 0 || (filledTop && d < 3)) return true;
        // The arms start at both edges and close in with depth: at py 4 and slope 0.5 they are 3.5
        // from the middle, at 2.0 and 9.0. Once they meet, the max below holds them at 0 and they
        // go on as one vertical trunk.
        const double arm = kMid - py * slope;
        return std::fabs(std::fabs(px - kMid) - std::max(arm, 0.0)) <= thick;
    });
}

void Hourglass(Field& f, Rng& r) {
    const double waist = r.Real(0.8, 1.8), wide = r.Real(4.8, 6.0);
    const double at = r.Real(0.35, 0.65);
    Fill(f, [&](double px, double, int d, int) {
        const double t = static_cast<double>(d) / f.Top();
        // 1 at the top, 0 at the waist and 1 again at the bottom. Both divisors stay above zero
        // because the waist lies between 0.35 and 0.65 of the depth.
        const double k = t < at ? (at - t) / at : (t - at) / (1 - at);
        return std::fabs(px - kMid) <= waist + (wide - waist) * k;
    });
}

void Curtain(Field& f, Rng& r) {
    const double amp = r.Real(1.5, 3.5), freq = r.Real(0.5, 1.3), phase = r.Real(0, 6.28);
    const double base = f.Top() - amp;
    const bool holes = r.Chance(0.5);
    Fill(f, [&](double px, double, int d, int x) {
        // Single-cell holes in every fourth row, shifted one column each time: row 2 has them
        // where x % 4 is 0, row 6 where it is 1, row 10 where it is 2.
        if (holes && d > 1 && d % 4 == 2 && x % 4 == (d / 4) % 4) return false;
        return d <= base + amp * std::sin(px * freq + phase);
    });
}

void Stairs(Field& f, Rng& r) {
    const int stepW = r.Range(2, 4);
    // The divisor is larger than the number of drops, so the shortest step keeps some length in a
    // field of normal depth. With Top() 12 and stepW 4, stepH is 3 and the steps end at depths 12,
    // 9 and 6.
    const int stepH = std::max(1, f.Top() / (12 / stepW + 1));
    const bool descendRight = r.Chance(0.5);
    Fill(f, [&](double px, double, int d, int) {
        const double u = descendRight ? px : 11.0 - px;
        return d <= f.Top() - static_cast<int>(u / stepW) * stepH;
    });
}

void Lattice(Field& f, Rng& r) {
    const int spacing = r.Range(3, 4);
    const int skew = r.Range(0, 2);
    const int rowPitch = r.Range(2, 3);
    Fill(f, [&](double, double, int d, int x) {
        if (d == 0) return true;
        // Hole rows alternate with full ones, and skew shifts the holes from one hole row to the
        // next. With spacing 3, skew 1 and rowPitch 2, row 1 is open at 1, 4, 7, 10 and row 3 at
        // 0, 3, 6, 9.
        return !(d % rowPitch == 1 && (x + skew * (d / rowPitch)) % spacing == 1);
    });
}

void Cross(Field& f, Rng& r) {
    const double arm = r.Real(0.9, 1.8), bar = r.Real(0.9, 1.6);
    const double cy = r.Real(0.35, 0.6) * f.Top() * kRowStep;
    const int top = r.Range(1, 2);
    Fill(f, [&](double px, double py, int d, int) {
        if (d < top) return true;
        // The vertical post reaches the full rows at the top and so carries the crossbar.
        return std::fabs(px - kMid) <= arm || std::fabs(py - cy) <= bar;
    });
}

void Heart(Field& f, Rng& r) {
    const double maxDepth = f.Top() * kRowStep;
    const double lobe = r.Real(2.3, 3.0), lobeY = lobe * 0.8;
    // At least 2 below the lobes' centres, which also keeps the divisor in the taper above zero.
    const double tipY = std::max(lobeY + 2.0, maxDepth - r.Real(0, 1.5));
    Fill(f, [&](double px, double py, int d, int) {
        if (d == 0) return true;
        if (std::hypot(px - (kMid - lobe * 0.95), py - lobeY) <= lobe) return true;
        if (std::hypot(px - (kMid + lobe * 0.95), py - lobeY) <= lobe) return true;
        if (py < lobeY || py > tipY) return false;
        // Below the lobes the width shrinks in a straight line to the tip. With lobe 2.5, lobeY 2
        // and tipY 8 the half-width at py 5 is 2.5.
        return std::fabs(px - kMid) <= 2 * lobe * (tipY - py) / (tipY - lobeY);
    });
}

void Arch(Field& f, Rng& r) {
    const int bar = r.Range(2, 3);
    const double leg = r.Real(1.5, 2.8);
    const bool drop = r.Chance(0.6);
    // Drawn even when there is no middle drop, so both cases use the same number of random values.
    const int dropLen = r.Range(f.Top() / 3, f.Top() * 2 / 3);
    Fill(f, [&](double px, double, int d, int) {
        if (d < bar) return true;
        if (px <= leg || px >= 11.0 - leg) return true;
        return drop && std::fabs(px - kMid) <= 1.0 && d <= dropLen;
    });
}

void Arcs(Field& f, Rng& r) {
    const double cy = -r.Real(1.0, 4.0), band = r.Real(1.5, 2.2);
    const double spoke = r.Real(1.5, 3.5);
    Fill(f, [&](double px, double py, int, int) {
        const double dist = std::hypot(px - kMid, py - cy);
        // Rings around a point above the field, alternately filled and open. The top row is not
        // filled as a whole here: with cy -2 and band 2 its middle has distance 2, which falls in
        // an open ring. The two spokes below cross the open rings.
        if (static_cast<int>(dist / band) % 2 == 0) return true;
        return std::fabs(px - kMid - spoke) <= 0.5 || std::fabs(px - kMid + spoke) <= 0.5;
    });
}

void Checker(Field& f, Rng& r) {
    const int size = r.Range(2, 3), offset = r.Range(0, size);
    Fill(f, [&](double, double, int d, int x) {
        if (d == 0) return true;
        // Blocks of size by size cells, plus thin diagonals that cross the open ones. With size 2
        // and offset 0, the cell x 8, d 2 is in an open block (4 + 1 is odd) but is filled because
        // 8 + 2 is divisible by 5.
        return ((x + offset) / size + d / size) % 2 == 0 || (x + d) % 5 == 0;
    });
}

void Diagonals(Field& f, Rng& r) {
    const double width = r.Real(1.2, 2.2), pitch = r.Real(3.5, 5.0);
    const double dir = r.Chance(0.5) ? 1.0 : -1.0;
    Fill(f, [&](double px, double py, int d, int) {
        if (d < 2) return true;
        const double u = px + dir * py * 0.9;
        // fmod keeps the sign of its input, and u can be negative when dir is -1. With pitch 4 and
        // u -1 the added multiple gives 3; without it the result would be -1 and pass as inside
        // the stripe.
        return std::fmod(u + 100 * pitch, pitch) < width;
    });
}

void Stalactites(Field& f, Rng& r) {
    std::vector<int> length(kColumns);
    int x = 0;
    while (x < kColumns) {
        const int w = r.Range(2, 3);
        const int len = r.Range(f.Top() / 3, f.Top());
        // Neighbouring columns share a length to form one spike, and the last spike is cut off at
        // the field's edge.
        for (int i = x; i < std::min(kColumns, x + w); ++i) length[i] = len;
        x += w;
    }
    Fill(f, [&](double, double, int d, int col) { return d <= length[col]; });
}

struct Family {
    const char* name;
    void (*draw)(Field&, Rng&);
};

// Families whose look is a slant or a sweep; every other one is made mirror
// symmetric after drawing.
bool Slanted(const char* name) {
    // A std::string makes the comparisons below compare text instead of pointers. They use the
    // table's names, so renaming one of these families there needs the same change here.
    const std::string n = name;
    return n == "stairs" || n == "diagonals" || n == "zigzag";
}

// The position in this table is the family number, so reordering entries changes what a given
// number draws.
const Family kFamilies[] = {
    {"block", Block},         {"funnel", Funnel},       {"pyramid", Pyramid},
    {"columns", Columns},     {"diamonds", Diamonds},   {"stripes", Stripes},
    {"ring", Ring},           {"zigzag", Zigzag},       {"islands", Islands},
    {"chevron", Chevron},     {"hourglass", Hourglass}, {"curtain", Curtain},
    {"stairs", Stairs},       {"lattice", Lattice},     {"cross", Cross},
    {"heart", Heart},         {"arch", Arch},           {"arcs", Arcs},
    {"checker", Checker},     {"diagonals", Diagonals},
    {"stalactites", Stalactites},
};

}  // namespace

namespace Shapes {

int Count() { return static_cast<int>(sizeof(kFamilies) / sizeof(kFamilies[0])); }

const char* Name(int family) { return kFamilies[family].name; }

void Draw(Field& field, int family, Rng& rng) {
    kFamilies[family].draw(field, rng);
    if (Slanted(kFamilies[family].name)) return;
    // The left half, mirrored onto the right.
    for (const Pos& p : field.AllCells()) {
        const Pos m = Field::Mirror(p);
        // Only cells right of the middle are written and only cells left of it are read, so the
        // order of the walk does not matter. Empty cells are copied too, which removes whatever
        // was drawn on the right. A middle cell is its own mirror and stays.
        if (m.x < p.x) field.At(p.x, p.y) = field.At(m.x, m.y);
    }
}

}  // namespace Shapes

}  // namespace levelgen
