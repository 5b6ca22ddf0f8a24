#pragma once
// The kind catalogue: every kind code a bubble can carry, the look that shows
// it and the families the board asks about. One row per code, so the whole
// catalogue can be read (and checked) as a table.

#include <cstdint>
#include <vector>

#include "board/BubbleKinds.h"

/// Which template family shows a kind.
enum class BubbleLook : uint8_t {
    Normal,       // NormalBubbleTemplates[slot]
    Fire,
    Water,
    Leaf,
    Sun,
    Rainbow,
    Metal,
    Spike,
    Ice,
    Special,      // SpecialTemplates[slot]
    DragonEgg,
    Chain,        // chain look A, B, C = slot 0, 1, 2
    Lock,         // lock look A, B, C = slot 0, 1, 2
    Bumper,       // BumperTemplates[slot]
    Morph,        // a random colour plus the morph mark
    RandomClass,  // a random colour (resolved by the board when placed)
    LanternDrain,
    Gift,
    Smoke,
    Cannon,
    Neutralised,
};

/// Family flags of a kind.
enum BubbleKindFlag : uint32_t {
    KIND_NORMAL = 1u << 0,        // one of the six colours
    KIND_LOCK = 1u << 1,
    KIND_CHAIN = 1u << 2,
    KIND_BOUNCE = 1u << 3,        // a bumper
    KIND_SMOKE = 1u << 4,
    KIND_CANNON = 1u << 5,
    KIND_RANDOM = 1u << 6,        // a random class code
    KIND_POWER = 1u << 7,         // a power bubble (5 to 8)
    KIND_SMOKE_COVERED = 1u << 8, // smoke that starts with its cloud shown
    KIND_SMOKE_SMALL = 1u << 9,   // smoke with the smaller cloud
};

struct BubbleKindInfo {
    int code;
    const char* name;
    BubbleLook look;
    int slot;        // index within the look's template list (see BubbleLook)
    float turn;      // degrees about z: 0, -60 or +60
    int lockValue;   // the orientation stored in Bubble::Lock: 1 (0°), 2 (+60°), 3 (-60°); 0 for other kinds
    uint32_t flags;
    int param;       // power: effect bit; random class: class index; gift: section; cannon: entry; else -1
};

class BubbleCatalogue {
public:
    /// Every kind, in code order.
    static const std::vector<BubbleKindInfo>& All();
    /// The row of a code, or nullptr when the code is no kind.
    static const BubbleKindInfo* Find(int code);
    static bool Has(int code, uint32_t flag) {
        const BubbleKindInfo* k = Find(code);
        return k && (k->flags & flag);
    }

    static bool IsNormal(int code) { return Has(code, KIND_NORMAL); }
    static bool IsLock(int code) { return Has(code, KIND_LOCK); }
    static bool IsChain(int code) { return Has(code, KIND_CHAIN); }
    static bool IsBounce(int code) { return Has(code, KIND_BOUNCE); }
    static bool IsSmoke(int code) { return Has(code, KIND_SMOKE); }
    static bool IsCannon(int code) { return Has(code, KIND_CANNON); }
    static bool IsRandomClass(int code) { return Has(code, KIND_RANDOM); }
    /// Orientation value of a lock or chain kind (1, 2, 3), else 0.
    static int LockValue(int code);
    /// The effect bit a power kind carries (5 → 1, 6 → 2, 7 → 4, 8 → 8), else 0.
    static int EffectBit(int code);

    /// The six colour codes in their order: blue, red, yellow, green, purple, pink.
    static constexpr int COLOURS[6] = {BubbleKind::Blue,   BubbleKind::Red,    BubbleKind::Yellow,
                                       BubbleKind::Green, BubbleKind::Purple, BubbleKind::Pink};
};
