#include "board/BubbleCatalogue.h"

#include <algorithm>

namespace {

using L = BubbleLook;
constexpr uint32_t N = KIND_NORMAL, LK = KIND_LOCK, CH = KIND_CHAIN, BO = KIND_BOUNCE, SM = KIND_SMOKE,
                   CA = KIND_CANNON, RA = KIND_RANDOM, PW = KIND_POWER, COV = KIND_SMOKE_COVERED,
                   SMALL = KIND_SMOKE_SMALL;

// code, name, look, slot, turn, Lock value, flags, param
const std::vector<BubbleKindInfo> kKinds = [] {
    std::vector<BubbleKindInfo> v = {
        {0, "blue", L::Normal, 0, 0, 0, N, -1},
        {1, "red", L::Normal, 1, 0, 0, N, -1},
        {2, "yellow", L::Normal, 2, 0, 0, N, -1},
        {3, "green", L::Normal, 3, 0, 0, N, -1},
        {4, "plain", L::Normal, 4, 0, 0, 0, -1},
        {5, "fire", L::Fire, 0, 0, 0, PW, 1},
        {6, "water", L::Water, 0, 0, 0, PW, 2},
        {7, "vine", L::Leaf, 0, 0, 0, PW, 4},
        {8, "sun", L::Sun, 0, 0, 0, PW, 8},
        {9, "rainbow", L::Rainbow, 0, 0, 0, 0, -1},
        {10, "metal", L::Metal, 0, 0, 0, 0, -1},
        {11, "spike", L::Spike, 0, 0, 0, 0, -1},
        {12, "frozen", L::Ice, 0, 0, 0, 0, -1},
        {13, "death", L::Special, 2, 0, 0, 0, -1},
        {15, "dragon egg", L::DragonEgg, 0, 0, 0, 0, -1},
        {16, "chain A 0", L::Chain, 0, 0, 1, CH, -1},
        {17, "chain A -60", L::Chain, 0, -60, 3, CH, -1},
        {18, "chain A +60", L::Chain, 0, 60, 2, CH, -1},
        {19, "lock A 0", L::Lock, 0, 0, 1, LK, -1},
        {20, "lock A -60", L::Lock, 0, -60, 3, LK, -1},
        {21, "lock A +60", L::Lock, 0, 60, 2, LK, -1},
        {22, "bumper A 0", L::Bumper, 0, 0, 0, BO, -1},
        {23, "bumper B 0", L::Bumper, 1, 0, 0, BO, -1},
        {26, "morph", L::Morph, 0, 0, 0, 0, -1},
        {27, "random 0", L::RandomClass, 0, 0, 0, RA, 0},
        {28, "random 1", L::RandomClass, 0, 0, 0, RA, 1},
        {29, "bumper A -60", L::Bumper, 0, -60, 0, BO, -1},
        {30, "bumper A +60", L::Bumper, 0, 60, 0, BO, -1},
        {33, "bumper B -60", L::Bumper, 1, -60, 0, BO, -1},
        {34, "bumper B +60", L::Bumper, 1, 60, 0, BO, -1},
        {35, "chain B 0", L::Chain, 1, 0, 1, CH, -1},
        {36, "chain B -60", L::Chain, 1, -60, 3, CH, -1},
        {37, "chain B +60", L::Chain, 1, 60, 2, CH, -1},
        {38, "chain C 0", L::Chain, 2, 0, 1, CH, -1},
        {39, "chain C -60", L::Chain, 2, -60, 3, CH, -1},
        {40, "chain C +60", L::Chain, 2, 60, 2, CH, -1},
        {41, "bumper C 0", L::Bumper, 2, 0, 0, BO, -1},
        {42, "bumper C -60", L::Bumper, 2, -60, 0, BO, -1},
        {43, "bumper C +60", L::Bumper, 2, 60, 0, BO, -1},
        {44, "lock B 0", L::Lock, 1, 0, 1, LK, -1},
        {45, "lock B -60", L::Lock, 1, -60, 3, LK, -1},
        {46, "lock B +60", L::Lock, 1, 60, 2, LK, -1},
        {47, "lock C 0", L::Lock, 2, 0, 1, LK, -1},
        {48, "lock C -60", L::Lock, 2, -60, 3, LK, -1},
        {49, "lock C +60", L::Lock, 2, 60, 2, LK, -1},
        {50, "random 2", L::RandomClass, 0, 0, 0, RA, 2},
        {63, "cloud", L::Special, 3, 0, 0, 0, -1},
        {64, "lantern drain", L::LanternDrain, 0, 0, 0, 0, -1},
        {65, "gift 0", L::Gift, 0, 0, 0, 0, 0},
        {66, "gift 1", L::Gift, 0, 0, 0, 0, 1},
        {67, "gift 2", L::Gift, 0, 0, 0, 0, 2},
        {68, "gift 3", L::Gift, 0, 0, 0, 0, 3},
        {69, "purple", L::Normal, 5, 0, 0, N, -1},
        {70, "pink", L::Normal, 6, 0, 0, N, -1},
        {72, "smoke covered", L::Smoke, 0, 0, 0, SM | COV, -1},
        {73, "smoke uncovered", L::Smoke, 0, 0, 0, SM, -1},
        {76, "small smoke covered", L::Smoke, 0, 0, 0, SM | COV | SMALL, -1},
        {77, "small smoke uncovered", L::Smoke, 0, 0, 0, SM | SMALL, -1},
        {999, "neutralised", L::Neutralised, 0, 0, 0, 0, -1},
    };
    // Random classes 52 to 61 are class indices 3 to 12; cannons 78 to 83 are entries 0 to 5.
    static const char* const randomNames[] = {"random 3", "random 4", "random 5", "random 6", "random 7",
                                              "random 8", "random 9", "random 10", "random 11", "random 12"};
    for (int c = 52; c <= 61; ++c) v.push_back({c, randomNames[c - 52], L::RandomClass, 0, 0, 0, RA, c - 49});
    static const char* const cannonNames[] = {"cannon 0", "cannon 1", "cannon 2", "cannon 3", "cannon 4", "cannon 5"};
    for (int c = 78; c <= 83; ++c) v.push_back({c, cannonNames[c - 78], L::Cannon, 0, 0, 0, CA, c - 78});
    std::sort(v.begin(), v.end(), [](const BubbleKindInfo& a, const BubbleKindInfo& b) { return a.code < b.code; });
    return v;
}();

}  // namespace

const std::vector<BubbleKindInfo>& BubbleCatalogue::All() { return kKinds; }

const BubbleKindInfo* BubbleCatalogue::Find(int code) {
    // Asked several times for every bubble of a turn: a direct index by code.
    static const std::vector<int16_t> index = [] {
        std::vector<int16_t> at(static_cast<size_t>(kKinds.back().code) + 1, -1);
        for (size_t i = 0; i < kKinds.size(); ++i) at[static_cast<size_t>(kKinds[i].code)] = static_cast<int16_t>(i);
        return at;
    }();
    if (code < 0 || static_cast<size_t>(code) >= index.size() || index[static_cast<size_t>(code)] < 0) return nullptr;
    return &kKinds[static_cast<size_t>(index[static_cast<size_t>(code)])];
}

int BubbleCatalogue::LockValue(int code) {
    const BubbleKindInfo* k = Find(code);
    return k && (k->flags & (KIND_LOCK | KIND_CHAIN)) ? k->lockValue : 0;
}

int BubbleCatalogue::EffectBit(int code) {
    const BubbleKindInfo* k = Find(code);
    return k && (k->flags & KIND_POWER) ? k->param : 0;
}
