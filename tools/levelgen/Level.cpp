#include <algorithm>
#include <cmath>

#include "board/BubbleKinds.h"
#include "Level.h"
#include "Shapes.h"

namespace levelgen {

namespace {

// The first ten levels use the gentlest families, one each.
constexpr int kFirstChapter[10] = {0, 2, 1, 11, 21, 16, 12, 3, 10, 15};

int FamilyFor(int level) {
    if (level <= 10) return kFirstChapter[level - 1];
    // Later levels walk through shuffled rounds of every family, so neighbours differ.
    const int n = Shapes::Count();
    const int round = (level - 11) / n;
    auto order = [n](int r) {
        std::vector<int> o(n);
        for (int i = 0; i < n; ++i) o[i] = i;
        Rng rng(0x5EED0000ull + static_cast<uint64_t>(r));
        for (int i = n - 1; i > 0; --i) std::swap(o[i], o[rng.Range(0, i)]);
        return o;
    };
    std::vector<int> o = order(round);
    if (round > 0 && o[0] == order(round - 1)[n - 1]) std::swap(o[0], o[1]);
    return o[(level - 11) % n];
}

int RowsFor(int level, Rng& rng) {
    const int index = (level - 1) % 10 + 1;
    int rows = level <= 10 ? 9 + (level - 1) / 3 : 11 + (level - 11) * 20 / 289 + rng.Range(-2, 3);
    if (level > 10 && index == 10) rows += 4;  // chapter finales run taller
    rows = std::clamp(rows, 9, 39);
    // An odd row count puts the top row on an even number, where the cannons'
    // free-cell test and the row offset agree on which cells exist.
    if (rows % 2 == 0) ++rows;
    return rows;
}

std::string Signature(const Field& f) {
    std::string s = std::to_string(f.Rows()) + ":";
    for (const Pos& p : f.AllCells()) s += f.Filled(p.x, p.y) ? '1' : '0';
    return s;
}

void Mirror(Field& f) {
    for (int y = 0; y < f.Rows(); ++y) {
        const int w = Field::RowWidth(y);
        for (int x = 0; x < w / 2; ++x) std::swap(f.At(x, y), f.At(w - 1 - x, y));
    }
}

Field DrawLayout(int level, int family, int rows, std::set<std::string>& layouts, Rng& rng) {
    const int minimum = level <= 10 ? 25 : 40;
    for (int attempt = 0; attempt < 200; ++attempt) {
        Field f(rows);
        // After many failed tries the family gives way to a plain block.
        Shapes::Draw(f, attempt < 150 ? family : 0, rng);
        if (rng.Chance(0.5)) Mirror(f);
        if (level > 30) {
            const double holes = std::min(0.06, (level - 30) / 4500.0);
            for (const Pos& p : f.FilledCells())
                if (f.Depth(p.y) > 0 && rng.Chance(holes)) f.At(p.x, p.y) = Cell{};
        }
        f.PruneUnanchored();
        int topCount = 0;
        for (int x = 0; x < Field::RowWidth(f.Top()); ++x) topCount += f.Filled(x, f.Top()) ? 1 : 0;
        if (f.Count() < minimum || topCount < 2) continue;
        if (!layouts.insert(Signature(f)).second) continue;
        return f;
    }
    return Field(rows);  // not reached for the shipped range; the caller checks the count
}

std::array<std::string, 4> Fills(const std::vector<int>& palette, int level, Rng& rng) {
    // bombFill, horzFill, snakeFill, fireFill fill the red, blue, green and yellow lanterns.
    const int colour[4] = {BubbleKind::Red, BubbleKind::Blue, BubbleKind::Green, BubbleKind::Yellow};
    const int intro[4] = {5, 15, 8, 18};
    static const char* const early[5] = {"0.125", "0.15", "0.2", "0.25", "0.3"};
    static const char* const late[5] = {"0.08", "0.1", "0.125", "0.15", "0.2"};
    const char* fill[4];
    int on = 0;
    for (int i = 0; i < 4; ++i) {
        const bool present = std::find(palette.begin(), palette.end(), colour[i]) != palette.end();
        if (level < intro[i] || !present) {
            fill[i] = "0";
        } else if (level == intro[i]) {
            fill[i] = "0.35";  // the lantern's tutorial wants it full quickly
            ++on;
        } else {
            fill[i] = (level <= 150 ? early : late)[rng.Range(0, 4)];
            ++on;
        }
    }
    if (level > 100 && on > 1 && rng.Chance(0.15)) fill[rng.Range(0, 3)] = "0";
    std::array<std::string, 4> out;
    for (int i = 0; i < 4; ++i) out[i].append(fill[i]);
    return out;
}

int RoundUp50(double v) { return static_cast<int>(std::ceil(v / 50.0)) * 50; }

bool IsBlocker(int kind) {
    // Kinds that never match: they leave by falling, so the bubbles around them must go first.
    if (kind == BubbleKind::Metal || kind == BubbleKind::Spike || kind == BubbleKind::Frozen || kind == BubbleKind::Death) return true;
    if (kind >= 16 && kind <= 18) return true;
    if (kind >= 35 && kind <= 40) return true;
    if (kind >= BubbleKind::GiftFirst && kind <= BubbleKind::GiftFirst + 3) return true;
    if (kind >= BubbleKind::CannonFirst && kind <= BubbleKind::CannonFirst + 5) return true;
    return std::find(BubbleKind::Bumpers.begin(), BubbleKind::Bumpers.end(), kind) != BubbleKind::Bumpers.end();
}

// Moves: a careful player clears about 2.2 bubbles a shot with three colours
// (pops plus the bubbles that fall with them), a little less with each further
// colour. Everything from the bottom up to the highest kit's row is counted as
// in the way; never-matching bubbles count one and a half since they only go by
// falling. Slack covers aiming misses, the kits themselves, badboons' stolen
// shots, cannon refills and the care death bubbles ask for.
void EstimateMoves(LevelDoc& doc) {
    int highest = 0;
    for (const Pos& k : doc.kits) highest = std::max(highest, k.y);
    doc.toClear = 0;
    doc.blockers = 0;
    for (const Pos& p : doc.field.FilledCells()) {
        if (p.y > highest) continue;
        ++doc.toClear;
        if (IsBlocker(doc.field.At(p.x, p.y).kind)) ++doc.blockers;
    }
    const int colours = static_cast<int>(doc.palette.size());
    const double perShot = 2.2 - 0.15 * (colours - 3);
    const double work = doc.toClear + 0.5 * doc.blockers;
    const int slack = 5 + 2 * static_cast<int>(doc.kits.size()) + 2 * doc.badboons + 3 * doc.cannons + 2 * doc.deaths;
    doc.moves = std::max(12, static_cast<int>(std::ceil(work / perShot)) + slack);
}

void Stars(LevelDoc& doc) {
    // A kit is worth 500; bubbles pop for 10 to 70 and fall for 20 and up.
    const double kits = 500.0 * doc.kits.size();
    const int all = doc.field.Count();
    doc.stars = {RoundUp50(kits + 10.0 * doc.toClear), RoundUp50(kits + 20.0 * doc.toClear + 5.0 * all),
                 RoundUp50(kits + 30.0 * doc.toClear + 12.0 * all)};
}

void ForcedColours(LevelDoc& doc, Rng& rng) {
    std::vector<int> present;
    for (const Pos& p : doc.field.FilledCells()) {
        const int k = doc.field.At(p.x, p.y).kind;
        if (BubbleKind::IsColour(k) && std::find(present.begin(), present.end(), k) == present.end()) present.push_back(k);
    }
    std::sort(present.begin(), present.end());
    const Pos& kit = doc.kits.front();
    const int kitColour = doc.field.At(kit.x, kit.y).kind;
    // The opening shot matches the first kit's bubble on the early levels.
    doc.forcedFirst = doc.level <= 30 || rng.Chance(0.5) ? kitColour : present[rng.Range(0, static_cast<int>(present.size()) - 1)];
    doc.forcedSecond = present[rng.Range(0, static_cast<int>(present.size()) - 1)];
}

}  // namespace

LevelDoc GenerateLevel(int level, std::set<std::string>& layouts) {
    Rng rng(0x4C414E5445524E00ull ^ (static_cast<uint64_t>(level) * 0x9E3779B97F4A7C15ull));
    LevelDoc doc;
    doc.level = level;
    const int family = FamilyFor(level);
    doc.shape = Shapes::Name(family);
    doc.field = DrawLayout(level, family, RowsFor(level, rng), layouts, rng);
    doc.palette = ChoosePalette(level, rng);
    PaintColours(doc.field, doc.palette, level, rng);
    doc.fills = Fills(doc.palette, level, rng);
    PlaceKits(doc, rng);
    PlaceSpecials(doc, rng);
    doc.random = RandomClassStrings(doc.palette);
    doc.cannon = CannonStrings(doc.palette, level, rng);
    EstimateMoves(doc);
    Stars(doc);
    ForcedColours(doc, rng);
    return doc;
}

}  // namespace levelgen
