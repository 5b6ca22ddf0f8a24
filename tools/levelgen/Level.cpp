#include <algorithm>
#include <cmath>

#include "board/BubbleKinds.h"
#include "Level.h"
#include "Pictures.h"
#include "Shapes.h"

namespace levelgen {

namespace {

// How hard each place in a world is meant to be: three climbs, each peak
// followed by a breather, and the world's first level (which shows a new
// kind of bubble) the gentlest of all.
constexpr double kCurve[10] = {0.10, 0.30, 0.45, 0.75, 0.30, 0.50, 0.80, 0.35, 0.55, 0.90};

// The first world's designs, chosen by hand: small fields, pictures between patterns.
struct FirstDesign {
    const char* name;
    bool picture;
    int rows;
};
constexpr FirstDesign kFirstWorld[10] = {
    {"crown", true, 9},      {"pyramid", false, 9}, {"fish", true, 9},     {"arch", false, 11},
    {"mushroom", true, 11},  {"funnel", false, 11}, {"bell", true, 11},    {"apple", true, 11},
    {"hourglass", false, 11}, {"umbrella", true, 11},
};

int FindPicture(const std::string& name) {
    for (int i = 0; i < Pictures::Count(); ++i)
        if (name == Pictures::Name(i)) return i;
    return 0;
}

int FindFamily(const std::string& name) {
    for (int i = 0; i < Shapes::Count(); ++i)
        if (name == Shapes::Name(i)) return i;
    return 0;
}

// One design for a level: a picture or a pattern family.
struct Design {
    bool picture = false;
    int id = 0;
};

// Shuffled rounds of a list, so neighbouring levels differ.
int FromRounds(int n, int slot, uint64_t salt) {
    const int round = slot / n;
    auto order = [n, salt](int r) {
        std::vector<int> o(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) o[static_cast<size_t>(i)] = i;
        Rng rng(salt + static_cast<uint64_t>(r));
        for (int i = n - 1; i > 0; --i) std::swap(o[static_cast<size_t>(i)], o[static_cast<size_t>(rng.Range(0, i))]);
        return o;
    };
    std::vector<int> o = order(round);
    if (round > 0 && o[0] == order(round - 1)[static_cast<size_t>(n - 1)]) std::swap(o[0], o[1]);
    return o[static_cast<size_t>(slot % n)];
}

Design DesignFor(const Plan& plan) {
    if (plan.level <= 10) {
        const FirstDesign& d = kFirstWorld[plan.level - 1];
        return d.picture ? Design{true, FindPicture(d.name)} : Design{false, FindFamily(d.name)};
    }
    // Half of each world's levels are pictures: its first, third, sixth, eighth and last.
    static const bool pictureAt[10] = {true, false, true, false, false, true, false, true, false, true};
    int pictures = 0, patterns = 0;
    for (int l = 11; l < plan.level; ++l) (pictureAt[(l - 1) % 10] ? pictures : patterns) += 1;
    if (pictureAt[plan.index - 1]) return {true, FromRounds(Pictures::Count(), pictures, 0x9C7E0000ull)};
    return {false, FromRounds(Shapes::Count(), patterns, 0x5EED0000ull)};
}

int RowsFor(const Plan& plan, Rng& rng) {
    if (plan.level <= 10) return kFirstWorld[plan.level - 1].rows;
    int rows = 11 + static_cast<int>(std::lround(plan.progress * 10 + plan.tension * 6)) + rng.Range(-1, 1);
    if (plan.index == 10) rows += 4;  // world finales run taller
    rows = std::clamp(rows, 9, 31);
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

// Mirror symmetric windows in a picture's ceiling, so a tall ceiling is a pattern too.
void PierceCeiling(Field& f, int ceiling, int variant) {
    for (const Pos& p : f.AllCells()) {
        const int d = f.Depth(p.y);
        if (d == 0 || d >= ceiling - 1) continue;
        const Pos m = Field::Mirror(p);
        const int x = std::min(p.x, m.x);
        bool hole = false;
        switch (variant) {
            case 1: hole = d % 3 == 2 && x % 4 == 1; break;
            case 2: hole = d % 4 == 2 && x % 3 == 2; break;
            case 3: hole = d == ceiling - 2 && x % 3 != 0; break;  // a fringe the picture hangs from
            default: break;
        }
        if (hole) f.At(p.x, p.y) = Cell{};
    }
}

Field DrawLayout(LevelDoc& doc, const Design& design, int rows, std::set<std::string>& layouts, Rng& rng,
                 int firstAttempt) {
    const int minimum = doc.level <= 10 ? 25 : 40;
    for (int attempt = firstAttempt; attempt < 200; ++attempt) {
        Field f(rows);
        doc.detail.clear();
        if (design.picture && attempt < 150) {
            // A picture that is not unique at this height hangs lower, under a patterned ceiling.
            // A low ceiling keeps the picture the thing the eye sees.
            const int height = Pictures::Height(design.id);
            int want = std::clamp(rows, height, height + 4) + 2 * (attempt / 4);
            want = std::min(want, height + 16);
            if (want % 2 == 0) ++want;
            f = Field(want);
            const int ceiling = Pictures::Draw(f, design.id, doc.detail);
            if (ceiling > 2) PierceCeiling(f, ceiling, attempt % 4);
        } else {
            // After many failed tries the family gives way to a plain block.
            Shapes::Draw(f, attempt < 150 ? design.id : 0, rng);
            doc.detail.assign(static_cast<size_t>(f.Rows()) * kColumns, 0);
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
    if (doc.level == 1) doc.forcedSecond = kitColour;  // the lesson's second try aims at the kit too
}

}  // namespace

Plan PlanFor(int level) {
    Plan plan;
    plan.level = level;
    plan.world = (level + 9) / 10;
    plan.index = (level - 1) % 10 + 1;
    plan.progress = (level - 1) / static_cast<double>(kLevelCount - 1);
    plan.tension = kCurve[plan.index - 1];
    plan.intro = IntroducesKind(level);
    return plan;
}

LevelDoc GenerateLevel(int level, std::set<std::string>& layouts, const Tuned& tuned) {
    // A field that cannot hide its kits as deep as the level wants (too thin,
    // or hanging so that one shot drops them) is drawn again, a little
    // differently, up to a few times; the best of the tries is kept.
    constexpr int kTries = 8;
    LevelDoc best;
    std::set<std::string> bestLayouts;
    int bestShortfall = 1 << 20;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        const int round = tuned.variant * kTries + attempt;
        Rng rng(0x4C414E5445524E00ull ^ (static_cast<uint64_t>(level) * 0x9E3779B97F4A7C15ull) ^
                (static_cast<uint64_t>(round) * 0xD1B54A32D192ED03ull));
        std::set<std::string> trial = layouts;
        LevelDoc doc;
        doc.level = level;
        doc.plan = PlanFor(level);
        const Design design = DesignFor(doc.plan);
        doc.shape = design.picture ? Pictures::Name(design.id) : Shapes::Name(design.id);
        doc.field = DrawLayout(doc, design, RowsFor(doc.plan, rng), trial, rng, 4 * (round % 30));
        doc.palette = ChoosePalette(doc.plan, rng);
        // Pictures mostly take the outline scheme, which traces their shape.
        doc.scheme = design.picture && rng.Chance(0.5) ? 0 : rng.Range(0, SchemeCount() - 1);
        PaintColours(doc, rng);
        doc.fills = Fills(doc.palette, level, rng);
        const int shortfall = PlaceKits(doc, rng);
        PlaceSpecials(doc, rng);
        doc.random = RandomClassStrings(doc.palette);
        doc.cannon = CannonStrings(doc.palette, level, rng);
        EstimateMoves(doc);
        Stars(doc);
        if (tuned.moves > 0) doc.moves = tuned.moves;
        if (tuned.stars[2] > 0) doc.stars = tuned.stars;
        ForcedColours(doc, rng);
        if (shortfall < bestShortfall) {
            best = doc;
            bestLayouts = std::move(trial);
            bestShortfall = shortfall;
        }
        if (shortfall == 0) break;
    }
    layouts = std::move(bestLayouts);
    return best;
}

}  // namespace levelgen
