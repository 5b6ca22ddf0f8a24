/*
 * Chooses the colours of a generated level, paints them onto the field and writes the colour sets
 * of random bubbles and cannons as flag strings. ChoosePalette runs first, since its result feeds
 * the other three public functions. PaintColours may swap some painted cells for random class
 * codes, and RandomClassStrings lists the classes in the order those codes index. The random
 * choices come from the Rng passed in, so adding, removing or reordering a draw changes what later
 * draws give for the same seed.
 */
#include <algorithm>
#include <cmath>

#include "board/BubbleKinds.h"
#include "Level.h"

namespace levelgen {

namespace {

// The chance of a fourth colour climbs from 0.35 at level 11 to 0.35 + 0.45 * 49 / 49 = 0.8 at
// level 60. Levels up to 8 make no draw.
int ColourCount(int level, Rng& rng) {
    if (level <= 8) return 3;
    if (level <= 10) return rng.Chance(0.5) ? 4 : 3;
    if (level <= 60) return rng.Chance(0.35 + 0.45 * (level - 11) / 49.0) ? 4 : 3;
    if (level <= 210) return rng.Chance(0.9) ? 4 : 3;
    // Purple and pink arrive together at level 211 with their own tutorial.
    if (level <= 250) return rng.Chance(0.3) ? 6 : 5;
    return rng.Chance(0.6) ? 6 : 5;
}

// The colour a lantern needs on the field in the level that introduces it.
int RequiredColour(int level) {
    switch (level) {
        case 5: return BubbleKind::Red;
        case 8: return BubbleKind::Green;
        case 15: return BubbleKind::Blue;
        case 18: return BubbleKind::Yellow;
        default: return -1;
    }
}

// One character per class, in class order: for the classes {Red, Blue} and {Blue}, Red gives
// "1,0".
std::string Flags(const std::vector<std::vector<int>>& classes, int colour) {
    std::string s;
    for (size_t i = 0; i < classes.size(); ++i) {
        if (i) s += ',';
        s += std::find(classes[i].begin(), classes[i].end(), colour) != classes[i].end() ? '1' : '0';
    }
    return s;
}

}  // namespace

std::vector<int> ChoosePalette(int level, Rng& rng) {
    const int count = ColourCount(level, rng);
    std::vector<int> base = {BubbleKind::Blue, BubbleKind::Red, BubbleKind::Yellow, BubbleKind::Green};
    // A Fisher-Yates shuffle, so taking the first few entries picks random plain colours.
    for (size_t i = base.size() - 1; i > 0; --i) std::swap(base[i], base[rng.Range(0, static_cast<int>(i))]);
    const int required = RequiredColour(level);
    if (required >= 0) {
        // The front entry is kept by every count, since at least three plain colours are taken.
        std::iter_swap(base.begin(), std::find(base.begin(), base.end(), required));
    }
    std::vector<int> palette;
    // Purple and Pink use two of the places: a count of 5 leaves 3 plain colours, 6 leaves 4.
    const int plain = count <= 4 ? count : count - 2;
    palette.assign(base.begin(), base.begin() + std::min(plain, 4));
    if (count >= 5) {
        palette.push_back(BubbleKind::Purple);
        palette.push_back(BubbleKind::Pink);
    }
    // Puts the palette in BubbleKind::Colours order, so the shuffle decides which colours are in
    // but not their order.
    std::vector<int> ordered;
    for (int c : BubbleKind::Colours)
        if (std::find(palette.begin(), palette.end(), c) != palette.end()) ordered.push_back(c);
    return ordered;
}

// The palette must not be empty, as its size is used as a divisor.
void PaintColours(Field& f, const std::vector<int>& palette, int level, Rng& rng) {
    const int n = static_cast<int>(palette.size());
    auto pick = [&] { return palette[rng.Range(0, n - 1)]; };
    // Early levels grow large same-colour clusters so that most shots pop something.
    const int scheme = level <= 10 ? 0 : rng.Range(0, 4);
    const double stick = level <= 10 ? 0.72 : rng.Real(0.45, 0.65);
    const double noise = level <= 10 ? 0.0 : rng.Real(0.05, 0.2);
    const int width = rng.Range(2, 3);
    const int offset = rng.Range(0, n - 1);
    for (const Pos& p : f.AllCells()) {
        Cell& c = f.At(p.x, p.y);
        if (c.Empty()) continue;
        const int d = f.Depth(p.y);
        int colour = 0;
        switch (scheme) {
            case 0: {  // clusters: follow an already painted neighbour now and then
                // Repeated colours stay in the list, so a colour held by two of three neighbours
                // is the likelier one to be copied.
                std::vector<int> near;
                for (const Pos& q : f.Neighbours(p.x, p.y))
                    if (f.Filled(q.x, q.y) && (q.y > p.y || (q.y == p.y && q.x < p.x)))
                        near.push_back(f.At(q.x, q.y).kind);
                colour = !near.empty() && rng.Chance(stick) ? near[rng.Range(0, static_cast<int>(near.size()) - 1)]
                                                            : pick();
                break;
            }
            // With width 2, offset 1 and 3 colours, depths 0 and 1 take palette[1], 2 and 3 take
            // palette[2], and 4 and 5 take palette[0].
            case 1: colour = palette[(d / width + offset) % n]; break;                   // horizontal bands
            case 2: colour = palette[(p.x / width + offset) % n]; break;                 // vertical bands
            case 3: colour = palette[((p.x + d) / (width + 1) + offset) % n]; break;     // diagonal bands
            default: {                                                                   // rings around the middle
                const double dist = std::hypot(Field::CentreX(p.x, p.y) - 5.5, d * 0.866);
                colour = palette[(static_cast<int>(dist / width) + offset) % n];
                break;
            }
        }
        if (scheme != 0 && rng.Chance(noise)) colour = pick();
        c.kind = colour;
    }
    // Random class bubbles: from level 11 some levels draw part of their colours anew each attempt.
    if (level > 10 && rng.Chance(0.45)) {
        const double share = rng.Real(0.03, 0.12);
        for (const Pos& p : f.FilledCells()) {
            // Cells at depth 0 keep their painted colour.
            if (f.Depth(p.y) == 0 || !rng.Chance(share)) continue;
            // The index must stay within the 13 classes that RandomClassStrings writes, 0 to 12.
            const int cls = rng.Chance(0.6) ? 0 : rng.Range(1, 12);
            f.At(p.x, p.y).kind = BubbleKind::RandomClasses[cls];
        }
    }
}

std::array<std::string, 6> RandomClassStrings(const std::vector<int>& palette) {
    // Class 0 (code 27) draws from every colour of the level; classes 1 to 6
    // leave one colour out, classes 7 to 12 draw from a pair. None is empty.
    const int n = static_cast<int>(palette.size());
    std::vector<std::vector<int>> classes;
    classes.push_back(palette);
    for (int i = 1; i <= 12; ++i) {
        // With 3 colours, class 4 leaves out palette[4 % 3], which is palette[1], and class 7
        // pairs palette[1] with palette[2]. A single colour is kept, so no class ends up empty.
        std::vector<int> c;
        if (i <= 6) {
            for (int j = 0; j < n; ++j)
                if (j != i % n || n == 1) c.push_back(palette[j]);
        } else {
            c.push_back(palette[i % n]);
            if (n > 1) c.push_back(palette[(i + 1) % n]);
        }
        classes.push_back(c);
    }
    std::array<std::string, 6> out;
    for (size_t k = 0; k < BubbleKind::Colours.size(); ++k) out[k] = Flags(classes, BubbleKind::Colours[k]);
    return out;
}

// Slot 0 holds the ranges, slot 1 the frequencies and slots 2 to 7 one flag string per colour,
// each with six entries.
std::array<std::string, 8> CannonStrings(const std::vector<int>& palette, int level, Rng& rng) {
    const int n = static_cast<int>(palette.size());
    std::vector<std::vector<int>> entries;
    std::string range, freq;
    for (int i = 0; i < 6; ++i) {
        if (i) {
            range += ',';
            freq += ',';
        }
        range += std::to_string(rng.Range(3, 8));
        // Later cannons fire more often.
        freq += std::to_string(std::max(2, rng.Range(3, 6) - (level > 220 ? 1 : 0)));
        // Even entries take the full palette and odd ones drop a colour: with 3 colours, entry 1
        // drops palette[1] and entry 3 drops palette[0].
        std::vector<int> c;
        for (int j = 0; j < n; ++j)
            if (i % 2 == 0 || j != i % n || n == 1) c.push_back(palette[j]);
        entries.push_back(c);
    }
    std::array<std::string, 8> out;
    out[0] = range;
    out[1] = freq;
    for (size_t k = 0; k < BubbleKind::Colours.size(); ++k) out[2 + k] = Flags(entries, BubbleKind::Colours[k]);
    return out;
}

}  // namespace levelgen
