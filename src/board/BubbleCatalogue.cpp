/*
 * Holds one table that describes each known bubble code and answers lookups in it. The table is
 * built once during static initialisation, partly from written rows and partly from loops over
 * numbered families, and is then sorted by code and never changed. Find reaches a row through an
 * index made on its first call, and the lock and effect queries go through Find. Static
 * initialisers in other source files must not rely on the table, as it may not be filled yet.
 */
#include "board/BubbleCatalogue.h"

#include <algorithm>

namespace {

using L = BubbleLook;
namespace K = BubbleKind;
// Short forms for the rows below. Rows join them with | and the queries test them with &, so each
// has to be a bit of its own.
constexpr uint32_t N = KIND_NORMAL, LK = KIND_LOCK, CH = KIND_CHAIN, BO = KIND_BOUNCE, SM = KIND_SMOKE,
                   CA = KIND_CANNON, RA = KIND_RANDOM, PW = KIND_POWER, COV = KIND_SMOKE_COVERED,
                   SMALL = KIND_SMOKE_SMALL;

// code, name, look, slot, turn, Lock value, flags, param
const std::vector<BubbleKindInfo> kKinds = [] {
    // Rows may stand in any order, since they are sorted afterwards. For locks and chains the Lock
    // value follows the turn in all three looks: 0 gives 1, +60 gives 2 and -60 gives 3. The
    // meaning of param depends on the flags and the kind: an effect bit for powers, an index for
    // random classes, gifts and cannons, and -1 where there is none.
    std::vector<BubbleKindInfo> v = {
        {K::Blue, "blue", L::Normal, 0, 0, 0, N, -1},
        {K::Red, "red", L::Normal, 1, 0, 0, N, -1},
        {K::Yellow, "yellow", L::Normal, 2, 0, 0, N, -1},
        {K::Green, "green", L::Normal, 3, 0, 0, N, -1},
        {K::Plain, "plain", L::Normal, 4, 0, 0, 0, -1},
        {K::Fire, "fire", L::Fire, 0, 0, 0, PW, 1},
        {K::Water, "water", L::Water, 0, 0, 0, PW, 2},
        {K::Vine, "vine", L::Leaf, 0, 0, 0, PW, 4},
        {K::Sun, "sun", L::Sun, 0, 0, 0, PW, 8},
        {K::Rainbow, "rainbow", L::Rainbow, 0, 0, 0, 0, -1},
        {K::Metal, "metal", L::Metal, 0, 0, 0, 0, -1},
        {K::Spike, "spike", L::Spike, 0, 0, 0, 0, -1},
        {K::Frozen, "frozen", L::Ice, 0, 0, 0, 0, -1},
        {K::Death, "death", L::Special, 2, 0, 0, 0, -1},
        {K::DragonEgg, "dragon egg", L::DragonEgg, 0, 0, 0, 0, -1},
        {K::Chains[0][0], "chain A 0", L::Chain, 0, 0, 1, CH, -1},
        {K::Chains[0][1], "chain A -60", L::Chain, 0, -60, 3, CH, -1},
        {K::Chains[0][2], "chain A +60", L::Chain, 0, 60, 2, CH, -1},
        {K::Locks[0][0], "lock A 0", L::Lock, 0, 0, 1, LK, -1},
        {K::Locks[0][1], "lock A -60", L::Lock, 0, -60, 3, LK, -1},
        {K::Locks[0][2], "lock A +60", L::Lock, 0, 60, 2, LK, -1},
        {K::BumperA, "bumper A 0", L::Bumper, 0, 0, 0, BO, -1},
        {K::BumperB, "bumper B 0", L::Bumper, 1, 0, 0, BO, -1},
        {K::Morph, "morph", L::Morph, 0, 0, 0, 0, -1},
        {K::RandomClasses[0], "random 0", L::RandomClass, 0, 0, 0, RA, 0},
        {K::RandomClasses[1], "random 1", L::RandomClass, 0, 0, 0, RA, 1},
        {K::BumperAMinus, "bumper A -60", L::Bumper, 0, -60, 0, BO, -1},
        {K::BumperAPlus, "bumper A +60", L::Bumper, 0, 60, 0, BO, -1},
        {K::BumperBMinus, "bumper B -60", L::Bumper, 1, -60, 0, BO, -1},
        {K::BumperBPlus, "bumper B +60", L::Bumper, 1, 60, 0, BO, -1},
        {K::Chains[1][0], "chain B 0", L::Chain, 1, 0, 1, CH, -1},
        {K::Chains[1][1], "chain B -60", L::Chain, 1, -60, 3, CH, -1},
        {K::Chains[1][2], "chain B +60", L::Chain, 1, 60, 2, CH, -1},
        {K::Chains[2][0], "chain C 0", L::Chain, 2, 0, 1, CH, -1},
        {K::Chains[2][1], "chain C -60", L::Chain, 2, -60, 3, CH, -1},
        {K::Chains[2][2], "chain C +60", L::Chain, 2, 60, 2, CH, -1},
        {K::BumperC, "bumper C 0", L::Bumper, 2, 0, 0, BO, -1},
        {K::BumperCMinus, "bumper C -60", L::Bumper, 2, -60, 0, BO, -1},
        {K::BumperCPlus, "bumper C +60", L::Bumper, 2, 60, 0, BO, -1},
        {K::Locks[1][0], "lock B 0", L::Lock, 1, 0, 1, LK, -1},
        {K::Locks[1][1], "lock B -60", L::Lock, 1, -60, 3, LK, -1},
        {K::Locks[1][2], "lock B +60", L::Lock, 1, 60, 2, LK, -1},
        {K::Locks[2][0], "lock C 0", L::Lock, 2, 0, 1, LK, -1},
        {K::Locks[2][1], "lock C -60", L::Lock, 2, -60, 3, LK, -1},
        {K::Locks[2][2], "lock C +60", L::Lock, 2, 60, 2, LK, -1},
        {K::RandomClasses[2], "random 2", L::RandomClass, 0, 0, 0, RA, 2},
        {K::Cloud, "cloud", L::Special, 3, 0, 0, 0, -1},
        {K::LanternDrain, "lantern drain", L::LanternDrain, 0, 0, 0, 0, -1},
        {K::GiftFirst, "gift 0", L::Gift, 0, 0, 0, 0, 0},
        {K::GiftFirst + 1, "gift 1", L::Gift, 0, 0, 0, 0, 1},
        {K::GiftFirst + 2, "gift 2", L::Gift, 0, 0, 0, 0, 2},
        {K::GiftLast, "gift 3", L::Gift, 0, 0, 0, 0, 3},
        {K::Purple, "purple", L::Normal, 5, 0, 0, N, -1},
        {K::Pink, "pink", L::Normal, 6, 0, 0, N, -1},
        {K::SmokeCovered, "smoke covered", L::Smoke, 0, 0, 0, SM | COV, -1},
        {K::SmokeUncovered, "smoke uncovered", L::Smoke, 0, 0, 0, SM, -1},
        {K::SmallSmokeCovered, "small smoke covered", L::Smoke, 0, 0, 0, SM | COV | SMALL, -1},
        {K::SmallSmokeUncovered, "small smoke uncovered", L::Smoke, 0, 0, 0, SM | SMALL, -1},
        {K::Neutralised, "neutralised", L::Neutralised, 0, 0, 0, 0, -1},
    };
    // Random classes 52 to 61 are class indices 3 to 12; cannons 78 to 83 are entries 0 to 5.
    static const char* const randomNames[] = {"random 3", "random 4", "random 5", "random 6", "random 7",
                                              "random 8", "random 9", "random 10", "random 11", "random 12"};
    // The first three classes are written out above, so names are taken from i - 3: class 3 reads
    // entry 0. The ten names cover classes 3 to 12, and a longer RandomClasses needs more of them.
    for (size_t i = 3; i < K::RandomClasses.size(); ++i)
        v.push_back({K::RandomClasses[i], randomNames[i - 3], L::RandomClass, 0, 0, 0, RA, static_cast<int>(i)});
    static const char* const cannonNames[] = {"cannon 0", "cannon 1", "cannon 2", "cannon 3", "cannon 4", "cannon 5"};
    // Name and param share one offset from the first cannon, so code 80 becomes "cannon 2" with
    // param 2. A wider code range needs more names.
    for (int c = K::CannonFirst; c <= K::CannonLast; ++c)
        v.push_back({c, cannonNames[c - K::CannonFirst], L::Cannon, 0, 0, 0, CA, c - K::CannonFirst});
    // Find depends on this order: it takes the last row's code as the highest one when it sizes
    // its index.
    std::sort(v.begin(), v.end(), [](const BubbleKindInfo& a, const BubbleKindInfo& b) { return a.code < b.code; });
    return v;
}();

}  // namespace

const std::vector<BubbleKindInfo>& BubbleCatalogue::All() { return kKinds; }

// Returns null for a code without a row. Other results point into the constant table, so callers
// may keep them.
const BubbleKindInfo* BubbleCatalogue::Find(int code) {
    // Asked several times for every bubble of a turn: a direct index by code.
    static const std::vector<int16_t> index = [] {
        // One slot for each code from 0 to the highest; those still at -1 afterwards are gaps in
        // the numbering. Codes must not be negative, as they are used as positions.
        std::vector<int16_t> at(static_cast<size_t>(kKinds.back().code) + 1, -1);
        for (size_t i = 0; i < kKinds.size(); ++i) at[static_cast<size_t>(kKinds[i].code)] = static_cast<int16_t>(i);
        return at;
    }();
    // The range is checked before the slot is read, so codes from outside the table end here as
    // null.
    if (code < 0 || static_cast<size_t>(code) >= index.size() || index[static_cast<size_t>(code)] < 0) return nullptr;
    return &kKinds[static_cast<size_t>(index[static_cast<size_t>(code)])];
}

// Gives 0 for unknown codes and for kinds that are neither lock nor chain, which
// GetLockedChainList rejects as an orientation, since it accepts 1 to 3.
int BubbleCatalogue::LockValue(int code) {
    const BubbleKindInfo* k = Find(code);
    return k && (k->flags & (KIND_LOCK | KIND_CHAIN)) ? k->lockValue : 0;
}

// The flag test matters because param has other meanings elsewhere: gift 2 also carries 2, the
// value of water. The four powers give 1, 2, 4 and 8, so each combination has its own sum, such as
// fire and water with 3.
int BubbleCatalogue::EffectBit(int code) {
    const BubbleKindInfo* k = Find(code);
    return k && (k->flags & KIND_POWER) ? k->param : 0;
}
