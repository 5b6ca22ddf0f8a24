#include <algorithm>
#include <deque>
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

bool Has(const std::vector<Pos>& cells, const Pos& p) {
    for (const Pos& c : cells)
        if (c.x == p.x && c.y == p.y) return true;
    return false;
}

// Up to `count` free cells, in mirror pairs where the twin is free too (a cell
// on the middle line is its own twin), so specials keep the field's symmetry.
std::vector<Pos> Pick(LevelDoc& doc, Rng& rng, int count, int kitRings, bool plainOnly = false) {
    auto usable = [&](const Pos& p) {
        if (!Free(doc, p)) return false;
        if (plainOnly && !BubbleKind::IsColour(doc.field.At(p.x, p.y).kind)) return false;
        return kitRings < 0 || !NearKit(doc, p.x, p.y, kitRings);
    };
    std::vector<Pos> pool;
    for (const Pos& p : doc.field.FilledCells())
        if (Field::Mirror(p).x >= p.x && usable(p)) pool.push_back(p);
    std::vector<Pos> out;
    while (static_cast<int>(out.size()) < count && !pool.empty()) {
        const int i = rng.Range(0, static_cast<int>(pool.size()) - 1);
        const Pos p = pool[static_cast<size_t>(i)];
        pool.erase(pool.begin() + i);
        if (Has(out, p)) continue;
        out.push_back(p);
        const Pos m = Field::Mirror(p);
        if (static_cast<int>(out.size()) < count && m.x != p.x && usable(m) && !Has(out, m)) out.push_back(m);
    }
    return out;
}

// A random class has no single colour, so the first palette colour stands in for it. The palette
// must not be empty.
int PlainColourOf(const LevelDoc& doc, const Cell& c) {
    return BubbleKind::IsColour(c.kind) ? c.kind : doc.palette.front();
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

// In the order the tutorials teach them: each family's first level is the
// first level of a world, where its tutorial shows (the powers are taught on
// 16, the vine on 17 and fire on 25, inside the second and third worlds).
const Family kFamilies[] = {
    {"metal", 11},  {"power", 16},   {"frozen", 21},  {"filler", 26}, {"spike", 31},
    {"bumper", 41}, {"morph", 51},   {"lock", 61},    {"badboon", 71}, {"plus", 81},
    {"death", 91},  {"cloud", 101},  {"drain", 111},  {"gift", 121},  {"smoke", 131},
    {"cannon", 141},
};

int FamilyIndex(const std::string& name) {
    for (int i = 0; i < static_cast<int>(std::size(kFamilies)); ++i)
        if (name == kFamilies[i].name) return i;
    return -1;
}

// The powers a level may show: water and sun from 16, the vine from 17, fire from 25.
std::vector<int> PowersFor(int level) {
    std::vector<int> out;
    if (level >= 16) out = {BubbleKind::Water, BubbleKind::Sun};
    if (level >= 17) out.push_back(BubbleKind::Vine);
    if (level >= 25) out.push_back(BubbleKind::Fire);
    return out;
}

// The bumper seen in a mirror: the turned looks swap.
int MirroredBumper(int kind) {
    for (int i = 0; i < 9; i += 3) {
        if (kind == BubbleKind::Bumpers[static_cast<size_t>(i + 1)]) return BubbleKind::Bumpers[static_cast<size_t>(i + 2)];
        if (kind == BubbleKind::Bumpers[static_cast<size_t>(i + 2)]) return BubbleKind::Bumpers[static_cast<size_t>(i + 1)];
    }
    return kind;
}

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

bool IntroducesKind(int level) {
    if (level == 17 || level == 25) return true;
    for (const Family& f : kFamilies)
        if (f.intro == level) return true;
    return level == 211;  // the new colours
}

namespace {

// How many groups stand between each cell and a shot from below: 0 for a
// bubble whose group a shot can touch, one more for each group in front of
// it (a run of one plain colour is one group, any other bubble is its own).
// Empty cells stay at -1.
std::vector<int> Burial(const Field& f) {
    const std::vector<bool> open = f.OpenFromBelow();
    std::vector<int> depth(static_cast<size_t>(f.Rows()) * kColumns, -1);
    std::deque<Pos> queue;
    for (const Pos& p : f.FilledCells()) {
        bool reach = p.y == 0;
        for (const Pos& n : f.Neighbours(p.x, p.y)) reach = reach || open[f.Index(n.x, n.y)];
        if (reach) {
            depth[f.Index(p.x, p.y)] = 0;
            queue.push_back(p);
        }
    }
    auto sameGroup = [&](const Pos& a, const Pos& b) {
        const int k = f.At(a.x, a.y).kind;
        return BubbleKind::IsColour(k) && k == f.At(b.x, b.y).kind;
    };
    // Breadth first with steps of 0 inside a group and 1 into the next.
    while (!queue.empty()) {
        const Pos c = queue.front();
        queue.pop_front();
        const int here = depth[f.Index(c.x, c.y)];
        for (const Pos& n : f.Neighbours(c.x, c.y)) {
            if (!f.Filled(n.x, n.y)) continue;
            const int step = sameGroup(c, n) ? 0 : 1;
            int& there = depth[f.Index(n.x, n.y)];
            if (there >= 0 && there <= here + step) continue;
            there = here + step;
            if (step == 0)
                queue.push_front(n);
            else
                queue.push_back(n);
        }
    }
    return depth;
}

// Cells that fall when one shot pops a group it can reach (a run of two or
// more of a plain colour with a bubble a shot can touch).
std::vector<bool> DroppedByOneShot(const Field& f, const std::vector<int>& burial) {
    std::vector<bool> dropped(burial.size(), false), seen(burial.size(), false);
    for (const Pos& start : f.FilledCells()) {
        const int kind = f.At(start.x, start.y).kind;
        if (burial[f.Index(start.x, start.y)] != 0 || seen[f.Index(start.x, start.y)] || !BubbleKind::IsColour(kind))
            continue;
        std::vector<Pos> group = {start};
        seen[f.Index(start.x, start.y)] = true;
        for (size_t i = 0; i < group.size(); ++i)
            for (const Pos& n : f.Neighbours(group[i].x, group[i].y))
                if (f.Filled(n.x, n.y) && f.At(n.x, n.y).kind == kind && !seen[f.Index(n.x, n.y)]) {
                    seen[f.Index(n.x, n.y)] = true;
                    group.push_back(n);
                }
        if (group.size() < 2) continue;
        Field after = f;
        for (const Pos& g : group) after.At(g.x, g.y) = Cell{};
        after.PruneUnanchored();
        for (const Pos& p : f.FilledCells())
            if (!after.Filled(p.x, p.y) && burial[f.Index(p.x, p.y)] > 0) dropped[f.Index(p.x, p.y)] = true;
    }
    return dropped;
}

}  // namespace

int KitBurialFor(const Plan& plan) {
    if (plan.level <= 3) return 0;  // the first lessons: aiming, the goal, swapping
    // The deepest a kit hides grows over the game; each level takes its share
    // of it by its place on the world's curve, and a level that shows a new
    // kind keeps its kits one layer in, so the player meets the new bubbles
    // on the way without a long dig.
    const double deepest = 2.0 + 4.0 * plan.progress;
    const int burial = static_cast<int>(std::lround(plan.tension * deepest));
    return plan.intro ? 1 : std::max(burial, 1);
}

int PlaceKits(LevelDoc& doc, Rng& rng) {
    Field& f = doc.field;
    const Plan& plan = doc.plan;
    const std::vector<int> burial = Burial(f);
    int deepest = 0;
    for (const Pos& p : f.FilledCells())
        if (BubbleKind::IsColour(f.At(p.x, p.y).kind)) deepest = std::max(deepest, burial[f.Index(p.x, p.y)]);
    const int want = std::min(KitBurialFor(plan), deepest);
    // Past the first lessons a kit does not fall to the first shot.
    std::vector<bool> dropped(burial.size(), false);
    if (plan.level > 3) dropped = DroppedByOneShot(f, burial);
    // The cells at the wanted depth, or the nearest depth the field has.
    std::vector<Pos> cells;
    for (int pass = 0; pass < 2 && cells.empty(); ++pass)
        for (int d = want; cells.empty() && d >= 0; --d)
            for (const Pos& p : f.FilledCells())
                if (BubbleKind::IsColour(f.At(p.x, p.y).kind) && burial[f.Index(p.x, p.y)] == d &&
                    (pass == 1 || !dropped[f.Index(p.x, p.y)]))
                    cells.push_back(p);
    if (cells.empty()) {
        // Every cell drew a random class: make the lowest one a plain colour.
        const Pos low = f.FilledCells().back();
        f.At(low.x, low.y).kind = doc.palette.front();
        cells.push_back(low);
    }
    // Low cells first: a gentle level's kits sit low, a hard level's may sit
    // high, where cutting the bubbles above them away is not enough.
    std::stable_sort(cells.begin(), cells.end(), [](const Pos& a, const Pos& b) { return a.y < b.y; });
    int wanted = plan.level <= 5 ? 1 : plan.level <= 10 ? 2 : 1 + static_cast<int>(plan.progress * 3 + plan.tension * 2);
    if (plan.intro) wanted = std::min(wanted, 2);
    wanted = std::clamp(wanted, 1, 6);
    const double reachUp = plan.level <= 10 ? 0.5 : std::min(1.0, 0.4 + 0.4 * plan.tension + 0.2 * plan.progress);
    const int band = std::max(1, static_cast<int>(reachUp * static_cast<double>(cells.size())));
    auto place = [&](const Pos& p) {
        doc.kits.push_back(p);
        f.At(p.x, p.y).sub = BubbleSubType::Kit;
    };
    if (plan.level <= 3) {
        // The first lessons keep their one kit at a side, so a straight first
        // shot does not end the level.
        Pos side = cells.front();
        for (const Pos& p : cells) {
            const double out = Field::CentreX(p.x, p.y) - 5.5, best = Field::CentreX(side.x, side.y) - 5.5;
            if (std::fabs(out) > std::fabs(best) || (std::fabs(out) == std::fabs(best) && out > best)) side = p;
        }
        place(side);
        if (plan.level == 1) {
            // The aiming lesson: both lower corners in the kit's colour, so a
            // shot angled a little towards the kit's corner frees it.
            const int colour = f.At(side.x, side.y).kind;
            for (const Pos& p : f.FilledCells())
                if (p.y < 3 && std::fabs(Field::CentreX(p.x, p.y) - 5.5) >= 1.5) f.At(p.x, p.y).kind = colour;
        }
    }
    for (int tries = 0; tries < 80 && static_cast<int>(doc.kits.size()) < wanted; ++tries) {
        const Pos p = cells[static_cast<size_t>(rng.Range(0, band - 1))];
        if (NearKit(doc, p.x, p.y, tries < 60 ? 1 : 0)) continue;
        const Pos m = Field::Mirror(p);
        const bool twin = m.x != p.x && !NearKit(doc, m.x, m.y, 0) && BubbleKind::IsColour(f.At(m.x, m.y).kind) &&
                          f.Filled(m.x, m.y) && f.At(m.x, m.y).sub == BubbleSubType::None;
        // Kits come in mirror pairs where the count allows; a lone kit keeps to the middle.
        const int left = wanted - static_cast<int>(doc.kits.size());
        if (left >= 2 && twin) {
            place(p);
            place(m);
        } else if (left % 2 == 1 && (std::abs(m.x - p.x) <= 1 || tries >= 40)) {
            place(p);
        }
    }
    if (doc.kits.empty()) place(cells.front());
    int shortfall = 0;
    for (const Pos& k : doc.kits)
        if (burial[f.Index(k.x, k.y)] < want || dropped[f.Index(k.x, k.y)] ||
            want < std::min(KitBurialFor(plan), 2))
            ++shortfall;
    // A field too thin to hide its kits behind other groups keeps them apart
    // from their colour instead: a kit none of whose neighbours shares its
    // colour takes two shots of it, or the bubbles it hangs from.
    if (plan.level > 3 && deepest < KitBurialFor(plan)) {
        for (const Pos& k : doc.kits) {
            const Pos m = Field::Mirror(k);
            std::vector<int> near;
            for (const Pos& q : {k, m})
                for (const Pos& n : f.Neighbours(q.x, q.y))
                    if (f.Filled(n.x, n.y)) near.push_back(f.At(n.x, n.y).kind);
            for (int colour : doc.palette)
                if (std::find(near.begin(), near.end(), colour) == near.end()) {
                    f.At(k.x, k.y).kind = colour;
                    break;
                }
        }
    }
    return shortfall;
}

namespace {

int PlaceLocks(LevelDoc& doc, Rng& rng, int groups) {
    // Locks hold a chain along their row, one or two pieces each side; a lock
    // off the middle line gets a mirrored twin.
    int placed = 0;
    for (int tries = 0; tries < 60 && placed < groups; ++tries) {
        const std::vector<Pos> at = Pick(doc, rng, 1, 0);
        if (at.empty()) break;
        const int reach = rng.Range(1, 2);
        std::vector<Pos> locks = {at[0]};
        const Pos m = Field::Mirror(at[0]);
        if (m.x != at[0].x) locks.push_back(m);
        std::vector<std::vector<Pos>> pieces(locks.size());
        bool fits = true;
        for (size_t i = 0; i < locks.size() && fits; ++i) {
            for (int s = -1; s <= 1; s += 2)
                for (int k = 1; k <= reach; ++k) {
                    const Pos p{locks[i].x + s * k, locks[i].y};
                    if (!doc.field.InField(p.x, p.y) || !Free(doc, p) || Has(locks, p)) {
                        fits = false;
                        break;
                    }
                    pieces[i].push_back(p);
                }
            for (size_t j = 0; j < i; ++j)
                for (const Pos& p : pieces[i])
                    if (Has(pieces[j], p)) fits = false;
        }
        if (!fits) continue;
        const int look = rng.Range(0, 2);
        for (size_t i = 0; i < locks.size(); ++i) {
            Cell& l = doc.field.At(locks[i].x, locks[i].y);
            l.data = PlainColourOf(doc, l);
            l.kind = BubbleKind::Locks[look][0];
            for (const Pos& p : pieces[i]) {
                Cell& c = doc.field.At(p.x, p.y);
                c.data = PlainColourOf(doc, c);
                // The second chain look is held only on the lock's left, the third only on its right.
                const bool leftSide = p.x < locks[i].x;
                c.kind = BubbleKind::Chains[look == 0 ? 0 : (leftSide ? 1 : 2)][0];
            }
        }
        ++placed;
    }
    return placed;
}

// The families a level shows: on a family's first level only that family
// (the powers' first levels show the powers taught there); otherwise the
// newest family of the world and, as the game goes on, a few older ones.
std::vector<int> ChooseFamilies(const Plan& plan, Rng& rng) {
    std::vector<int> available;
    for (int i = 0; i < static_cast<int>(std::size(kFamilies)); ++i)
        if (kFamilies[i].intro <= plan.level) available.push_back(i);
    if (available.empty()) return {};
    const int power = FamilyIndex("power");
    if (plan.level == 16 || plan.level == 17 || plan.level == 25) return {power};
    if (plan.level == 211) return {};  // the new colours are lesson enough
    for (int i : available)
        if (kFamilies[i].intro == plan.level) return {i};
    std::vector<int> chosen;
    // The world's newest family (or, past the last new one, one in turn).
    const int newest = available.back();
    if (plan.world <= (kFamilies[newest].intro + 9) / 10) {
        chosen.push_back(newest);
    } else {
        chosen.push_back(available[static_cast<size_t>((plan.level * 7) % static_cast<int>(available.size()))]);
    }
    const int older = std::clamp(static_cast<int>(plan.progress * 2.5 + plan.tension * 1.5), 0, 3);
    for (int tries = 0; tries < 20 && static_cast<int>(chosen.size()) < 1 + older; ++tries) {
        const int f = available[static_cast<size_t>(rng.Range(0, static_cast<int>(available.size()) - 1))];
        if (std::find(chosen.begin(), chosen.end(), f) == chosen.end()) chosen.push_back(f);
    }
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

}  // namespace

void PlaceSpecials(LevelDoc& doc, Rng& rng) {
    const Plan& plan = doc.plan;
    if (plan.level <= 10) return;
    const std::vector<int> chosen = ChooseFamilies(plan, rng);
    if (chosen.empty()) return;
    const double density = plan.intro ? 0.04 : 0.04 + 0.06 * plan.tension + 0.08 * plan.progress;
    const int budget = std::max<int>(static_cast<int>(chosen.size()) * 2, static_cast<int>(std::lround(doc.field.Count() * density)));
    int per = std::max<int>(2, budget / static_cast<int>(chosen.size()));
    if (plan.intro) per = std::min(per, 4);
    for (int fi : chosen) {
        const std::string name = kFamilies[fi].name;
        int used = 0;
        if (name == "metal" || name == "frozen") {
            const auto cells = Pick(doc, rng, per, -1);
            SetKind(doc, cells, name == "metal" ? BubbleKind::Metal : BubbleKind::Frozen);
            used = static_cast<int>(cells.size());
        } else if (name == "power") {
            // A first showing shows each power it teaches; later ones pick one power for the whole level.
            std::vector<int> kinds = PowersFor(plan.level);
            if (plan.level == 17) kinds = {BubbleKind::Vine};
            if (plan.level == 25) kinds = {BubbleKind::Fire};
            if (plan.level > 25 || (plan.level > 17 && plan.level < 25)) kinds = {kinds[static_cast<size_t>(rng.Range(0, static_cast<int>(kinds.size()) - 1))]};
            for (int kind : kinds) {
                const auto cells = Pick(doc, rng, 2, -1);
                SetKind(doc, cells, kind);
                used += static_cast<int>(cells.size());
            }
        } else if (name == "filler" || name == "badboon" || name == "plus") {
            const int sub = name == "filler" ? BubbleSubType::LanternFiller : name == "badboon" ? BubbleSubType::Badboon : BubbleSubType::Plus;
            for (const Pos& p : Pick(doc, rng, std::min(name == "plus" ? 2 : 4, per), name == "badboon" ? 0 : -1, true)) {
                Cell& c = doc.field.At(p.x, p.y);
                if (sub == BubbleSubType::LanternFiller && !LanternOn(doc, c.kind)) continue;
                c.sub = sub;
                ++used;
            }
            if (sub == BubbleSubType::Badboon) doc.badboons += used;
        } else if (name == "spike" || name == "bumper" || name == "smoke" || name == "cloud" || name == "drain") {
            const int cap = name == "drain" ? 2 : name == "bumper" ? 6 : name == "cloud" ? 4 : 6;
            int kind = BubbleKind::Cloud;
            if (name == "spike") kind = BubbleKind::Spike;
            if (name == "bumper") kind = BubbleKind::Bumpers[static_cast<size_t>(rng.Range(0, 8))];
            if (name == "smoke") kind = BubbleKind::Smoke[static_cast<size_t>(rng.Range(0, 3))];
            if (name == "drain") kind = BubbleKind::LanternDrain;
            for (const Pos& p : Pick(doc, rng, std::min(cap, per), name == "cloud" ? -1 : 0)) {
                // A bumper's twin across the middle is turned the other way.
                const bool right = Field::Mirror(p).x < p.x;
                SetKind(doc, {p}, name == "bumper" && right ? MirroredBumper(kind) : kind);
                ++used;
            }
        } else if (name == "morph") {
            const auto cells = Pick(doc, rng, std::min(6, per), -1);
            SetKind(doc, cells, BubbleKind::Morph);
            used = static_cast<int>(cells.size());
        } else if (name == "lock") {
            used = PlaceLocks(doc, rng, plan.intro ? 1 : std::clamp(per / 4, 1, 2));
        } else if (name == "death") {
            const auto cells = Pick(doc, rng, 2, 2);
            SetKind(doc, cells, BubbleKind::Death);
            doc.deaths += static_cast<int>(cells.size());
            used = static_cast<int>(cells.size());
        } else if (name == "gift") {
            const int kind = BubbleKind::GiftFirst + rng.Range(0, 3);
            for (const Pos& p : Pick(doc, rng, std::min(4, per), -1)) {
                SetKind(doc, {p}, kind);
                ++used;
            }
            if (used) doc.gift = GiftTable(doc);
        } else if (name == "cannon") {
            const int kind = BubbleKind::CannonFirst + rng.Range(0, 5);
            for (const Pos& p : Pick(doc, rng, 2, 1)) {
                SetKind(doc, {p}, kind);
                ++doc.cannons;
                ++used;
            }
        }
        if (used) doc.specials.push_back(name);
    }
}

}  // namespace levelgen
