#include <algorithm>
#include <cmath>

#include "board/BubbleKinds.h"
#include "Level.h"

namespace levelgen {

namespace {

int ColourCount(const Plan& plan, Rng& rng) {
    const int level = plan.level;
    if (level <= 9) return 3;
    // Level 10 combines the fire and vine lanterns; 17 and 20 combine three and four.
    if (level == 10) return 3;
    if (level == 17) return 3 + (plan.tension > 0.5 ? 1 : 0);
    if (level == 20) return 4;
    if (level <= 30) return plan.tension >= 0.5 ? 4 : 3;
    if (level <= 210) return plan.tension <= 0.15 ? 3 : (plan.tension >= 0.3 || rng.Chance(0.7) ? 4 : 3);
    // Purple and pink arrive together at level 211 with their own tutorial.
    if (plan.tension <= 0.15) return 5;
    return plan.tension >= 0.7 && level > 240 ? 6 : 5;
}

// Colours a level must hold: a lantern's colour where that lantern is
// introduced, and the lanterns a combination tutorial combines.
std::vector<int> RequiredColours(int level) {
    using namespace BubbleKind;
    switch (level) {
        case 5: return {Red};
        case 8: return {Green};
        case 10: return {Red, Green};
        case 15: return {Blue};
        case 17: return {Red, Blue, Green};
        case 18: return {Yellow};
        case 20: return {Blue, Red, Yellow, Green};
        default: return {};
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

std::vector<int> ChoosePalette(const Plan& plan, Rng& rng) {
    const int count = ColourCount(plan, rng);
    std::vector<int> base = {BubbleKind::Blue, BubbleKind::Red, BubbleKind::Yellow, BubbleKind::Green};
    for (size_t i = base.size() - 1; i > 0; --i) std::swap(base[i], base[rng.Range(0, static_cast<int>(i))]);
    // The required colours go first, so the palette keeps them.
    size_t front = 0;
    for (int c : RequiredColours(plan.level)) std::iter_swap(base.begin() + front++, std::find(base.begin(), base.end(), c));
    std::vector<int> palette;
    const int plain = count <= 4 ? count : count - 2;
    palette.assign(base.begin(), base.begin() + std::min(plain, 4));
    if (count >= 5) {
        palette.push_back(BubbleKind::Purple);
        palette.push_back(BubbleKind::Pink);
    }
    std::vector<int> ordered;
    for (int c : BubbleKind::Colours)
        if (std::find(palette.begin(), palette.end(), c) != palette.end()) ordered.push_back(c);
    // A fixed shuffle of the ordered palette decides which colour paints which band.
    for (size_t i = ordered.size() - 1; i > 0; --i) std::swap(ordered[i], ordered[rng.Range(0, static_cast<int>(i))]);
    return ordered;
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
