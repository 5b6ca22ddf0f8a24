/*
 * Places the kits and the special bubbles on a field that is already painted. PlaceKits must run
 * first, because PlaceSpecials keeps off the kit cells and measures distances from them.
 * PlaceSpecials chooses families by level, shares out a budget among them, and gets its cells
 * through Pick, which offers only cells that Free accepts. A placed special changes a cell's kind
 * or sub-type, so later families cannot take it again. The random draws come from one shared Rng,
 * so adding or reordering a draw changes what follows it in a level.
 */
#include <algorithm>
#include <cmath>

#include "board/BubbleKinds.h"
#include "Level.h"

namespace levelgen {

namespace {

bool IsKit(const LevelDoc& doc, int x, int y) {
    for (const Pos& k : doc.kits)
        if (k.x == x && k.y == y) return true;
    return false;
}

// Hex distance is awkward on offset rows; two neighbour rings are enough here.
bool NearKit(const LevelDoc& doc, int x, int y, int rings) {
    // The search widens ring by ring: 0 tests just the cell itself, 1 adds its neighbours, 2 adds
    // theirs. Cells may repeat in the frontier because visited ones are not tracked, which costs
    // little at so few rings.
    std::vector<Pos> frontier = {{x, y}};
    for (int r = 0; r <= rings; ++r) {
        std::vector<Pos> next;
        for (const Pos& p : frontier) {
            if (IsKit(doc, p.x, p.y)) return true;
            if (r < rings)
                for (const Pos& n : doc.field.Neighbours(p.x, p.y)) next.push_back(n);
        }
        frontier = next;
    }
    return false;
}

// A cell still holding a plain or random colour, below the top row, with no sub-type.
bool Free(const LevelDoc& doc, const Pos& p) {
    const Cell& c = doc.field.At(p.x, p.y);
    if (c.Empty() || c.sub != BubbleSubType::None || doc.field.Depth(p.y) == 0) return false;
    // Kits are tested separately through the kit list, so their bubbles keep a plain colour that
    // ForcedColours can use for the opening shot.
    return (BubbleKind::IsColour(c.kind) || BubbleKind::IsRandomClass(c.kind)) && !IsKit(doc, p.x, p.y);
}

// Draws up to count different free cells at random, and returns fewer, or none, when the pool runs
// out. A kitRings of 1 or 2 keeps that many rings around a kit clear; 0 and -1 come to the same,
// as Free already refuses the kit cell. With plainOnly, cells holding a random class are left out
// too.
std::vector<Pos> Pick(LevelDoc& doc, Rng& rng, int count, int kitRings, bool plainOnly = false) {
    std::vector<Pos> pool;
    for (const Pos& p : doc.field.FilledCells()) {
        if (!Free(doc, p)) continue;
        if (plainOnly && !BubbleKind::IsColour(doc.field.At(p.x, p.y).kind)) continue;
        if (kitRings >= 0 && NearKit(doc, p.x, p.y, kitRings)) continue;
        pool.push_back(p);
    }
    std::vector<Pos> out;
    while (static_cast<int>(out.size()) < count && !pool.empty()) {
        const int i = rng.Range(0, static_cast<int>(pool.size()) - 1);
        out.push_back(pool[i]);
        // Removing the drawn cell is what keeps the result free of duplicates.
        pool.erase(pool.begin() + i);
    }
    return out;
}

// A random class has no single colour, so the first palette colour stands in for it. The palette
// must not be empty.
int PlainColourOf(const LevelDoc& doc, const Cell& c) {
    return BubbleKind::IsColour(c.kind) ? c.kind : doc.palette.front();
}

// One step along a lock's axis, as the chain walk takes it.
Pos Step(const Pos& p, int turn, bool firstSide) {
    // The row's parity shifts the diagonals just as in Field::Neighbours. With turn 1, (4, 3)
    // steps to (4, 4) on the first side and to (5, 2) on the other. The result may lie outside the
    // field, so callers check it.
    const int par = p.y & 1;
    switch (turn) {
        case 0: return firstSide ? Pos{p.x - 1, p.y} : Pos{p.x + 1, p.y};
        case 1: return firstSide ? Pos{p.x - (par ^ 1), p.y + 1} : Pos{p.x + par, p.y - 1};
        default: return firstSide ? Pos{p.x + par, p.y + 1} : Pos{p.x - (par ^ 1), p.y - 1};
    }
}

// Builds up to groups locks, each with one or two chain pieces wanted on either side, and returns
// how many were made. All groups share the 60 tries, so a crowded field may get fewer.
int PlaceLocks(LevelDoc& doc, Rng& rng, int groups) {
    int placed = 0;
    for (int tries = 0; tries < 60 && placed < groups; ++tries) {
        const std::vector<Pos> at = Pick(doc, rng, 1, 0);
        if (at.empty()) break;
        const int turn = rng.Range(0, 2);
        const Pos lock = at[0];
        std::vector<Pos> sides[2];
        for (int s = 0; s < 2; ++s) {
            const int want = rng.Range(1, 2);
            Pos p = lock;
            for (int i = 0; i < want; ++i) {
                p = Step(p, turn, s == 0);
                // A diagonal walk downwards never reaches row 0, so no piece goes there.
                const bool inReach = turn == 0 || p.y >= 1;
                // Stopping at the first unusable cell keeps each side's pieces in an unbroken line
                // from the lock.
                if (!doc.field.InField(p.x, p.y) || !inReach || !Free(doc, p)) break;
                sides[s].push_back(p);
            }
        }
        // Nothing has been written to the field yet, so a group with fewer than two pieces can be
        // dropped without undoing anything. Both pieces may be on the same side.
        if (sides[0].size() + sides[1].size() < 2) continue;
        Cell& l = doc.field.At(lock.x, lock.y);
        // The colour has to be saved in data before kind is overwritten on the next line, since
        // PlainColourOf reads it from kind. The chain pieces below follow the same order.
        l.data = PlainColourOf(doc, l);
        l.kind = BubbleKind::Locks[rng.Range(0, 2)][turn];
        for (int s = 0; s < 2; ++s) {
            // The second chain look is held only on the lock's left, the third only on its right.
            const bool leftSide = (turn == 2) ? s == 1 : s == 0;
            for (const Pos& p : sides[s]) {
                Cell& c = doc.field.At(p.x, p.y);
                c.data = PlainColourOf(doc, c);
                const int look = rng.Chance(0.5) ? 0 : (leftSide ? 1 : 2);
                c.kind = BubbleKind::Chains[look][turn];
            }
        }
        ++placed;
    }
    return placed;
}

// The indices follow the order of doc.fills, which is red, blue, green, yellow and not the
// palette's colour order. Other colours have no lantern and give -1.
int FillIndexOfColour(int colour) {
    switch (colour) {
        case BubbleKind::Red: return 0;
        case BubbleKind::Blue: return 1;
        case BubbleKind::Green: return 2;
        case BubbleKind::Yellow: return 3;
        default: return -1;
    }
}

bool LanternOn(const LevelDoc& doc, int colour) {
    const int i = FillIndexOfColour(colour);
    // Fills writes exactly "0" for a lantern that is off, so comparing the text is enough. The
    // fills must be set before any special is placed.
    return i >= 0 && doc.fills[i] != "0";
}

std::string GiftTable(const LevelDoc& doc) {
    // Section 0 opens into a power bubble, 1 into a plus, 2 into an obstacle and
    // 3 into a lantern filler (or a plain colour when no lantern burns).
    std::string plus, fillers, plain;
    // Appends one "a|b|1" item, with a comma before all but the first. For a palette of codes 0
    // and 1, plain becomes "0|-1|1,1|-1|1".
    auto entry = [](std::string& list, int a, int b) {
        if (!list.empty()) list.push_back(',');
        list.append(std::to_string(a)).push_back('|');
        list.append(std::to_string(b)).append("|1");
    };
    for (int c : doc.palette) {
        entry(plus, BubbleSubType::Plus, c);
        entry(plain, c, -1);
        if (LanternOn(doc, c)) entry(fillers, BubbleSubType::LanternFiller, c);
    }
    std::string table = "5|-1|1,6|-1|1,7|-1|1,8|-1|1,10|-1|0";
    // Colons separate the four sections, so exactly three are added.
    table.push_back(':');
    table.append(plus).push_back(':');
    table.append("12|-1|1,10|-1|1").push_back(':');
    table.append(fillers.empty() ? plain : fillers);
    return table;
}

// PlaceSpecials compares the name with its branches, so a new row needs a branch of its own or it
// places nothing.
struct Family {
    const char* name;
    int intro;  // the first level that uses it; its tutorial shows there
};

// Rows must stay sorted by intro, because PlaceSpecials takes the last available row as the newest
// family.
const Family kFamilies[] = {
    {"metal", 11},  {"power", 16},   {"frozen", 21},  {"filler", 26}, {"spike", 31},
    {"bumper", 41}, {"morph", 51},   {"lock", 61},    {"badboon", 71}, {"plus", 81},
    {"death", 91},  {"cloud", 101},  {"drain", 111},  {"gift", 121},  {"smoke", 131},
    {"cannon", 141},
};

// Clears data along with the kind, so no old value stays behind on the new bubble. The sub-type is
// left alone, as cells from Pick have none.
void SetKind(LevelDoc& doc, const std::vector<Pos>& cells, int kind) {
    for (const Pos& p : cells) {
        Cell& c = doc.field.At(p.x, p.y);
        c.kind = kind;
        c.data = -1;
    }
}

}  // namespace

// Puts kits on plain coloured bubbles that a shot can reach. The field must hold at least one
// bubble, or the fallback below has no cell to take.
void PlaceKits(LevelDoc& doc, Rng& rng) {
    Field& f = doc.field;
    const int level = doc.level;
    const std::vector<bool> open = f.OpenFromBelow();
    std::vector<Pos> exposed;
    for (const Pos& p : f.FilledCells()) {
        if (!BubbleKind::IsColour(f.At(p.x, p.y).kind)) continue;
        // The open flags are set just for empty cells, so one open neighbour means the bubble can
        // be hit. Bubbles in row 0 have nothing beneath them and always count.
        bool reach = p.y == 0;
        for (const Pos& n : f.Neighbours(p.x, p.y)) reach = reach || open[f.Index(n.x, n.y)];
        if (reach) exposed.push_back(p);
    }
    if (exposed.empty()) {
        // Every bottom cell drew a random class: make the lowest one a plain colour.
        std::vector<Pos> cells = f.FilledCells();
        const Pos low = cells.back();
        f.At(low.x, low.y).kind = doc.palette.front();
        exposed.push_back(low);
    }
    std::stable_sort(exposed.begin(), exposed.end(), [](const Pos& a, const Pos& b) { return a.y < b.y; });
    // At level 140 this gives 1 + 2 plus 0 or 1, so three or four kits; the cap of six applies to
    // any level.
    const int wanted = level <= 5 ? 1 : level <= 10 ? rng.Range(1, 2) : std::min(6, 1 + level / 70 + rng.Range(0, 1));
    // Early kits sit low in the field; later ones may hide anywhere a shot can get to.
    const double reachUp = level <= 10 ? 0.4 : std::min(1.0, 0.45 + level / 350.0);
    // The list is sorted from the bottom up, so the band is its lowest part. With 20 exposed
    // bubbles at level 10, 0.4 * 20 leaves the lowest eight. The minimum of one keeps the draw
    // below valid.
    const int band = std::max(1, static_cast<int>(reachUp * exposed.size()));
    for (int k = 0; k < wanted; ++k) {
        for (int tries = 0; tries < 40; ++tries) {
            const Pos p = exposed[rng.Range(0, band - 1)];
            // The first 30 tries also keep kits from touching; the last ten just avoid using a
            // cell twice. A kit that finds no place is skipped, but the first one always succeeds
            // because no other kit is there yet, and ForcedColours depends on having it.
            if (NearKit(doc, p.x, p.y, tries < 30 ? 1 : 0)) continue;
            doc.kits.push_back(p);
            f.At(p.x, p.y).sub = BubbleSubType::Kit;
            break;
        }
    }
}

void PlaceSpecials(LevelDoc& doc, Rng& rng) {
    const int level = doc.level;
    if (level <= 10) return;
    std::vector<int> available;
    for (int i = 0; i < static_cast<int>(std::size(kFamilies)); ++i)
        if (kFamilies[i].intro <= level) available.push_back(i);
    // Limiting this to the available families lets the loop below finish, since it draws until it
    // has that many different ones. The result is at least one, so the later division by
    // chosen.size() is valid.
    const int want = std::min<int>(available.size(), 1 + (level - 11) / 60 + rng.Range(0, 1));
    std::vector<int> chosen;
    // A family's first chapter always shows it.
    if (level - kFamilies[available.back()].intro < 10) chosen.push_back(available.back());
    while (static_cast<int>(chosen.size()) < want) {
        const int f = available[rng.Range(0, static_cast<int>(available.size()) - 1)];
        if (std::find(chosen.begin(), chosen.end(), f) == chosen.end()) chosen.push_back(f);
    }
    // Families are placed in table order, so earlier rows get first choice of the free cells.
    std::sort(chosen.begin(), chosen.end());
    // The share of bubbles turned special rises from 5% at level 11 to 18% at level 300. There,
    // 100 bubbles give a budget of 18, or three for each of six families.
    const double density = 0.05 + 0.13 * (level - 11) / 289.0;
    const int budget = std::max<int>(chosen.size(), static_cast<int>(std::lround(doc.field.Count() * density)));
    const int per = std::max<int>(1, budget / static_cast<int>(chosen.size()));
    for (int fi : chosen) {
        const std::string name = kFamilies[fi].name;
        int used = 0;
        if (name == "metal" || name == "frozen") {
            // Metal and frozen use the full share, whereas the other families have caps. What a
            // family leaves unused is not passed on to the next.
            const auto cells = Pick(doc, rng, per, -1);
            SetKind(doc, cells, name == "metal" ? BubbleKind::Metal : BubbleKind::Frozen);
            used = cells.size();
        } else if (name == "power") {
            for (const Pos& p : Pick(doc, rng, std::min(2, per), -1)) {
                SetKind(doc, {p}, BubbleKind::Fire + rng.Range(0, 3));
                ++used;
            }
        } else if (name == "filler" || name == "badboon" || name == "plus") {
            const int sub = name == "filler" ? BubbleSubType::LanternFiller : name == "badboon" ? BubbleSubType::Badboon : BubbleSubType::Plus;
            for (const Pos& p : Pick(doc, rng, std::min(3, per), name == "badboon" ? 0 : -1, true)) {
                Cell& c = doc.field.At(p.x, p.y);
                // A filler is kept just where its colour's lantern is on, so fewer than the picked
                // cells may change.
                if (sub == BubbleSubType::LanternFiller && !LanternOn(doc, c.kind)) continue;
                c.sub = sub;
                ++used;
            }
            if (sub == BubbleSubType::Badboon) doc.badboons += used;
        } else if (name == "spike" || name == "bumper" || name == "smoke" || name == "cloud" || name == "drain") {
            const int cap = name == "drain" ? 2 : name == "bumper" ? 6 : name == "cloud" ? 4 : 5;
            for (const Pos& p : Pick(doc, rng, std::min(cap, per), name == "cloud" ? -1 : 0)) {
                int kind = BubbleKind::Cloud;
                if (name == "spike") kind = BubbleKind::Spike;
                if (name == "bumper") kind = BubbleKind::Bumpers[rng.Range(0, 8)];
                if (name == "smoke") kind = BubbleKind::Smoke[rng.Range(0, 3)];
                if (name == "drain") kind = BubbleKind::LanternDrain;
                SetKind(doc, {p}, kind);
                ++used;
            }
        } else if (name == "morph") {
            const auto cells = Pick(doc, rng, std::min(6, per), -1);
            SetKind(doc, cells, BubbleKind::Morph);
            used = cells.size();
        } else if (name == "lock") {
            // A group takes several cells, so the share is divided by three: a share of 7 gives
            // two groups, and the result stays between one and three.
            used = PlaceLocks(doc, rng, std::clamp(per / 3, 1, 3));
        } else if (name == "death") {
            const auto cells = Pick(doc, rng, std::min(2, per), 2);
            SetKind(doc, cells, BubbleKind::Death);
            // The counts of deaths, badboons and cannons feed the slack in EstimateMoves, so
            // specials must be placed before the moves are estimated.
            doc.deaths += cells.size();
            used = cells.size();
        } else if (name == "gift") {
            for (const Pos& p : Pick(doc, rng, std::min(4, per), -1)) {
                SetKind(doc, {p}, BubbleKind::GiftFirst + rng.Range(0, 3));
                ++used;
            }
            // One table serves all gifts of the level; without a gift bubble the string stays
            // empty.
            if (used) doc.gift = GiftTable(doc);
        } else if (name == "cannon") {
            for (const Pos& p : Pick(doc, rng, std::min(2, per / 2 + 1), 1)) {
                SetKind(doc, {p}, BubbleKind::CannonFirst + rng.Range(0, 5));
                ++doc.cannons;
                ++used;
            }
        }
        // A family that found no cell is left out, so the list names just the specials really on
        // the field.
        if (used) doc.specials.push_back(name);
    }
}

}  // namespace levelgen
