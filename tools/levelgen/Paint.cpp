// Colouring a drawn field: every scheme is a pattern of bands, rings or
// patches that keeps the field's mirror symmetry, so the colours read as a
// design rather than as noise. Picture details take a colour of their own.

#include <algorithm>
#include <cmath>
#include <deque>

#include "board/BubbleKinds.h"
#include "Level.h"

namespace levelgen {

namespace {

constexpr double kMid = 5.5;
constexpr double kRowStep = 0.866;

// Steps from each filled cell to the nearest empty cell or the field's side
// or bottom edge: 0 on the outline, growing inwards.
std::vector<int> EdgeDistance(const Field& f) {
    std::vector<int> dist(static_cast<size_t>(f.Rows()) * kColumns, -1);
    std::deque<Pos> queue;
    for (const Pos& p : f.FilledCells()) {
        bool edge = p.x == 0 || p.x == Field::RowWidth(p.y) - 1 || p.y == 0;
        const std::vector<Pos> around = f.Neighbours(p.x, p.y);
        for (const Pos& n : around) edge = edge || !f.Filled(n.x, n.y);
        if (p.y != f.Top() && around.size() < 6) edge = true;
        if (edge) {
            dist[f.Index(p.x, p.y)] = 0;
            queue.push_back(p);
        }
    }
    while (!queue.empty()) {
        const Pos c = queue.front();
        queue.pop_front();
        for (const Pos& n : f.Neighbours(c.x, c.y))
            if (f.Filled(n.x, n.y) && dist[f.Index(n.x, n.y)] < 0) {
                dist[f.Index(n.x, n.y)] = dist[f.Index(c.x, c.y)] + 1;
                queue.push_back(n);
            }
    }
    return dist;
}

int SameNeighbours(const Field& f, const Pos& p, int colour) {
    int n = 0;
    for (const Pos& q : f.Neighbours(p.x, p.y)) n += f.Filled(q.x, q.y) && f.At(q.x, q.y).kind == colour ? 1 : 0;
    return n;
}

// Breaks every same-colour group larger than `cap` by recolouring a cell (and
// its mirror twin) at regular steps through the group, so no single shot
// clears half the field.
void CapGroups(Field& f, const std::vector<int>& palette, int cap) {
    for (int pass = 0; pass < 6; ++pass) {
        bool changed = false;
        std::vector<bool> seen(static_cast<size_t>(f.Rows()) * kColumns, false);
        for (const Pos& start : f.FilledCells()) {
            const int colour = f.At(start.x, start.y).kind;
            if (seen[f.Index(start.x, start.y)] || !BubbleKind::IsColour(colour)) continue;
            std::vector<Pos> group;
            std::deque<Pos> queue = {start};
            seen[f.Index(start.x, start.y)] = true;
            while (!queue.empty()) {
                const Pos c = queue.front();
                queue.pop_front();
                group.push_back(c);
                for (const Pos& n : f.Neighbours(c.x, c.y))
                    if (f.Filled(n.x, n.y) && !seen[f.Index(n.x, n.y)] && f.At(n.x, n.y).kind == colour) {
                        seen[f.Index(n.x, n.y)] = true;
                        queue.push_back(n);
                    }
            }
            if (static_cast<int>(group.size()) <= cap) continue;
            for (size_t i = static_cast<size_t>(cap) / 2; i < group.size(); i += static_cast<size_t>(cap) / 2 + 1) {
                const Pos p = group[i];
                int best = colour, bestScore = 99;
                for (int c : palette) {
                    if (c == colour) continue;
                    const int score = SameNeighbours(f, p, c);
                    if (score < bestScore) best = c, bestScore = score;
                }
                f.At(p.x, p.y).kind = best;
                const Pos m = Field::Mirror(p);
                if (f.Filled(m.x, m.y) && f.At(m.x, m.y).kind == colour) f.At(m.x, m.y).kind = best;
                changed = true;
            }
        }
        if (!changed) return;
    }
}

}  // namespace

const char* SchemeName(int scheme) {
    static const char* const names[] = {"outline", "rows", "stripes", "chevrons", "rings", "patches", "mirror"};
    return names[scheme];
}

int SchemeCount() { return 7; }

void PaintColours(LevelDoc& doc, Rng& rng) {
    Field& f = doc.field;
    const std::vector<int>& palette = doc.palette;
    const int n = static_cast<int>(palette.size());
    const int scheme = doc.scheme;
    const int width = doc.plan.tension < 0.3 ? 2 : rng.Range(1, 2);
    const double slope = rng.Real(0.6, 1.4);
    const double ringY = rng.Real(0.2, 0.6) * f.Top() * kRowStep;
    const std::vector<int> edge = EdgeDistance(f);
    // The mirror scheme paints the left half in clusters and copies it across.
    const double stick = doc.plan.tension < 0.3 ? 0.7 : 0.55;
    for (const Pos& p : f.AllCells()) {
        Cell& c = f.At(p.x, p.y);
        if (c.Empty()) continue;
        const int d = f.Depth(p.y);
        const double ax = std::fabs(Field::CentreX(p.x, p.y) - kMid);
        int band = 0;
        switch (scheme) {
            case 0: band = std::max(0, edge[f.Index(p.x, p.y)]) / width; break;
            case 1: band = d / width; break;
            case 2: band = static_cast<int>((ax + 0.5) / width); break;
            case 3: band = static_cast<int>((ax * slope + d) / (width + 0.5)); break;
            case 4: band = static_cast<int>(std::hypot(ax, d * kRowStep - ringY) / (width + 0.5)); break;
            case 5: band = static_cast<int>((ax + 0.5) / (width + 1)) + d / (width + 1); break;
            default: {
                const Pos m = Field::Mirror(p);
                if (m.x < p.x && f.Filled(m.x, m.y)) {
                    c.kind = f.At(m.x, m.y).kind;
                    continue;
                }
                std::vector<int> near;
                for (const Pos& q : f.Neighbours(p.x, p.y))
                    if (f.Filled(q.x, q.y) && (q.y > p.y || (q.y == p.y && q.x < p.x))) near.push_back(f.At(q.x, q.y).kind);
                c.kind = !near.empty() && rng.Chance(stick) ? near[rng.Range(0, static_cast<int>(near.size()) - 1)]
                                                            : palette[rng.Range(0, n - 1)];
                continue;
            }
        }
        c.kind = palette[band % n];
    }
    // Details of a picture: each letter its own colour, the first one apart from the scheme's first band.
    for (const Pos& p : f.FilledCells()) {
        const char letter = doc.detail.empty() ? 0 : doc.detail[f.Index(p.x, p.y)];
        if (letter) f.At(p.x, p.y).kind = palette[(letter - 'a' + 1) % n];
    }
    CapGroups(f, palette, doc.plan.tension < 0.3 ? 18 : doc.plan.tension < 0.6 ? 14 : 11);
    // Random class bubbles, from level 12: a few mirror pairs draw their colours anew each attempt.
    if (doc.plan.level > 11 && !doc.plan.intro && rng.Chance(0.4)) {
        std::vector<Pos> pool;
        for (const Pos& p : f.FilledCells())
            if (f.Depth(p.y) > 1 && Field::Mirror(p).x >= p.x && BubbleKind::IsColour(f.At(p.x, p.y).kind)) pool.push_back(p);
        const int pairs = std::min<int>(static_cast<int>(pool.size()), rng.Range(1, 3));
        const int cls = rng.Chance(0.6) ? 0 : rng.Range(1, 12);
        for (int i = 0; i < pairs; ++i) {
            const Pos p = pool[static_cast<size_t>(rng.Range(0, static_cast<int>(pool.size()) - 1))];
            for (const Pos& q : {p, Field::Mirror(p)})
                if (f.Filled(q.x, q.y) && f.Depth(q.y) > 1) f.At(q.x, q.y).kind = BubbleKind::RandomClasses[static_cast<size_t>(cls)];
        }
    }
}

}  // namespace levelgen
