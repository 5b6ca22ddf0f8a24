/*
 * Turns a bubble or template code into the template that builds its look, and serves tutorial
 * texts and their list positions by name. GetBubbleWithID asks three sources in turn: the board's
 * own kindLooks, the catalogue row, then the codes that are no kind; a code none of them knows
 * becomes a random colour. The static entry points go through _instance, which exists only between
 * Awake and OnDestroy. The templates must be filled before a lookup, and ArmCannons has to run
 * after that filling, because it wraps the cannon look already in place.
 */
#include "board/BubbleTemplateManager.h"

#include <algorithm>
#include <utility>

#include "board/BubbleCatalogue.h"
#include "board/BubbleKinds.h"
#include "board/CannonBubbleManager.h"
#include "persistence/GlobalData.h"
#include "platform/Animator.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace {

// An empty look is returned as it is, since a wrapper around it would test as filled. The wrapper
// keeps its own copy of the look and overwrites the z angle after the object is built.
lp::Template Turned(const lp::Template& look, float degrees) {
    if (!look || degrees == 0) return look;
    return [look, degrees](lp::Transform* parent) {
        lp::GameObject* g = look(parent);
        if (g) g->transform()->localEulerZ = degrees;
        return g;
    };
}

// The shared empty template is static so that the returned reference stays valid for a slot out of
// range.
const lp::Template& Slot(const std::vector<lp::Template>& list, int slot) {
    static const lp::Template none;
    return slot >= 0 && slot < static_cast<int>(list.size()) ? list[static_cast<size_t>(slot)] : none;
}

using Field = std::string BubbleTemplateManager::*;
using M = BubbleTemplateManager;
// Holds member pointers, not texts, so a lookup reads the instance's current value. A new tutorial
// field needs a row here, or GetTutorialText will not find it.
const std::pair<const char*, Field> kTutorialFields[] = {
    {"tutorial_1_1_1", &M::tutorial_1_1_1},   {"tutorial_1_1_2", &M::tutorial_1_1_2},
    {"tutorial_1_1_3", &M::tutorial_1_1_3},   {"tutorial_1_2_1", &M::tutorial_1_2_1},
    {"tutorial_1_2_2", &M::tutorial_1_2_2},   {"tutorial_1_2_3", &M::tutorial_1_2_3},
    {"tutorial_1_3_1", &M::tutorial_1_3_1},   {"tutorial_1_4_1", &M::tutorial_1_4_1},
    {"tutorial_1_5_1", &M::tutorial_1_5_1},   {"tutorial_1_5_2", &M::tutorial_1_5_2},
    {"tutorial_1_5_3", &M::tutorial_1_5_3},   {"tutorial_1_6_1", &M::tutorial_1_6_1},
    {"tutorial_1_7_1", &M::tutorial_1_7_1},   {"tutorial_1_7_2", &M::tutorial_1_7_2},
    {"tutorial_1_8_1", &M::tutorial_1_8_1},   {"tutorial_1_8_2", &M::tutorial_1_8_2},
    {"tutorial_1_9_1", &M::tutorial_1_9_1},   {"tutorial_1_10_1", &M::tutorial_1_10_1},
    {"tutorial_1_10_2", &M::tutorial_1_10_2}, {"tutorial_2_1_1", &M::tutorial_2_1_1},
    {"tutorial_2_2_1", &M::tutorial_2_2_1},   {"tutorial_2_3_1", &M::tutorial_2_3_1},
    {"tutorial_2_3_2", &M::tutorial_2_3_2},   {"tutorial_2_4_1", &M::tutorial_2_4_1},
    {"tutorial_2_4_2", &M::tutorial_2_4_2},   {"tutorial_2_5_1", &M::tutorial_2_5_1},
    {"tutorial_2_5_2", &M::tutorial_2_5_2},   {"tutorial_2_6_1", &M::tutorial_2_6_1},
    {"tutorial_2_7_1", &M::tutorial_2_7_1},   {"tutorial_2_7_2", &M::tutorial_2_7_2},
    {"tutorial_2_7_3", &M::tutorial_2_7_3},   {"tutorial_2_8_1", &M::tutorial_2_8_1},
    {"tutorial_2_8_2", &M::tutorial_2_8_2},   {"tutorial_2_10_1", &M::tutorial_2_10_1},
    {"tutorial_3_1_1", &M::tutorial_3_1_1},   {"tutorial_3_2_1", &M::tutorial_3_2_1},
    {"tutorial_4_1_1", &M::tutorial_4_1_1},   {"tutorial_5_1_1", &M::tutorial_5_1_1},
    {"tutorial_6_1_1", &M::tutorial_6_1_1},   {"tutorial_7_1_1", &M::tutorial_7_1_1},
    {"tutorial_7_1_2", &M::tutorial_7_1_2},   {"tutorial_8_1_1", &M::tutorial_8_1_1},
    {"tutorial_9_1_1", &M::tutorial_9_1_1},   {"tutorial_10_1_1", &M::tutorial_10_1_1},
    {"tutorial_10_2_1", &M::tutorial_10_2_1}, {"tutorial_13_1_1", &M::tutorial_13_1_1},
    {"tutorial_15_1_1", &M::tutorial_15_1_1}, {"tutorial_17_1_1", &M::tutorial_17_1_1},
    {"tutorial_17_2_1", &M::tutorial_17_2_1}, {"tutorial_18_10_1", &M::tutorial_18_10_1},
    {"tutorial_22_1_1", &M::tutorial_22_1_1}, {"tutorial_24_1_1", &M::tutorial_24_1_1},
    {"tutorial_27_1_1", &M::tutorial_27_1_1}, {"tutorial_37_1_1", &M::tutorial_37_1_1},
    {"tutorial_43_1_1", &M::tutorial_43_1_1}, {"tutorial_47_1_1", &M::tutorial_47_1_1},
};

}  // namespace

void BubbleTemplateManager::Awake() { _instance = this; }

// If a second instance wakes before the first is destroyed, the pointer already names the second
// and must survive.
void BubbleTemplateManager::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

lp::Template BubbleTemplateManager::GetTemplate(int id, int& newId) {
    return _instance ? _instance->GetBubbleWithID(id, newId) : lp::Template{};
}

// The upper bound is exclusive: level 210 still draws from four slots, level 211 from six.
int BubbleTemplateManager::GetRandomNormalBubble() {
    return lp::Random::Range(0, GlobalData::GetCurrentLevel() > 210 ? 6 : 4);
}

// A missing or empty slot falls back to slot 0; the result is empty only if that one is too.
lp::Template BubbleTemplateManager::Normal(int slot) const {
    const lp::Template& t = Slot(NormalBubbleTemplates, slot);
    return t ? t : Slot(NormalBubbleTemplates, 0);
}

lp::Template BubbleTemplateManager::GetBubbleWithID(int id, int& newId) {
    // Comes first so a board can give a catalogue code a different meaning.
    if (kindLooks)
        if (lp::Template own = kindLooks(id)) return own;
    if (const BubbleKindInfo* k = BubbleCatalogue::Find(id)) {
        switch (k->look) {
            // Codes 0 to 4 are their own slots. Purple (69) and pink (70) need the row's slot, as
            // the code itself would lie past the list's end and give blue.
            case BubbleLook::Normal: return Normal(id >= 0 && id <= 4 ? id % 5 : k->slot);
            case BubbleLook::Fire: return FireTemplate;
            case BubbleLook::Water: return WaterTemplate;
            case BubbleLook::Leaf: return LeafTemplate;
            case BubbleLook::Sun: return SunTemplate;
            case BubbleLook::Rainbow: return RainbowTemplate;
            case BubbleLook::Metal: return MetalTemplate;
            case BubbleLook::Spike: return SpikeTemplate;
            case BubbleLook::Ice: return IceTemplate;
            case BubbleLook::Special: return Slot(SpecialTemplates, k->slot);
            case BubbleLook::DragonEgg: return DragonEggTemplate;
            // The chain and lock arrays are indexed unchecked, so their rows must keep slot within
            // 0 to 2.
            case BubbleLook::Chain: return Turned(ChainTemplates[static_cast<size_t>(k->slot)], k->turn);
            case BubbleLook::Lock: return Turned(LockTemplates[static_cast<size_t>(k->slot)], k->turn);
            case BubbleLook::Bumper: return Turned(Slot(BumperTemplates, k->slot), k->turn);
            // TEMPLATE_MORPH_MARK shares the code 26 with this kind, so the switch below has no
            // case for it.
            case BubbleLook::Morph: return MorphTemplate;
            case BubbleLook::RandomClass: return Normal(GetRandomNormalBubble());
            case BubbleLook::LanternDrain: return LanternDrainBubbleTemplate;
            case BubbleLook::Gift: return GiftTemplate;
            case BubbleLook::Smoke: return SmokeTemplate;
            case BubbleLook::Cannon: return CannonTemplate;
            case BubbleLook::Neutralised: return NeutralisedTemplate;
        }
    }
    // Reached only by codes without a catalogue row, so a template code must never equal a kind
    // code.
    switch (id) {
        case TEMPLATE_KIT: return KitTemplate;
        case TEMPLATE_BADBOON: return BadboonTemplate;
        case TEMPLATE_PLUS: return PlusTemplate;
        case TEMPLATE_DRAGON_EFFECT: return dragonEffect;
        case TEMPLATE_SCORE_TEXT: return ScoreText;
        // 51 is the kit sub-type, not a kind; as a kind code it has always
        // been served like the random classes around it.
        case BubbleSubType::Kit: return Normal(GetRandomNormalBubble());
        default: break;
    }
    lp::Log::Warning("WARNING !!!!!!!!!!!!!!!!!!! ID NOT EXIST  -> " + std::to_string(id));
    // Colours 0 to 3 have equal code and slot, so newId matches the look: a draw of 2 reports code
    // 2 and shows yellow.
    int r = lp::Random::Range(0, 4);
    newId = r;
    return Normal(r);
}

// A known field without text gives an empty string, which differs from the nullopt of an unknown
// name.
std::optional<std::string> BubbleTemplateManager::GetTutorialText(std::string_view name) const {
    for (const auto& [field, member] : kTutorialFields)
        if (name == field) return this->*member;
    return std::nullopt;
}

int BubbleTemplateManager::GetIndexOf(std::string_view name) { return _instance ? _instance->IndexOf(name) : -1; }

// With duplicate names the first position wins.
int BubbleTemplateManager::IndexOf(std::string_view name) const {
    auto it = std::find(TutorialList.begin(), TutorialList.end(), name);
    return it == TutorialList.end() ? -1 : static_cast<int>(it - TutorialList.begin());
}

void BubbleTemplateManager::ArmCannons() {
    // The capture copies the old template before the assignment, so the wrapper calls that one and
    // not itself. A second call would wrap again and add a second manager to each cannon.
    CannonTemplate = [look = CannonTemplate](lp::Transform* parent) -> lp::GameObject* {
        lp::GameObject* g = look ? look(parent) : lp::GameObject::Create("Cannon", parent);
        if (g) g->AddComponent<CannonBubbleManager>()->anim = g->GetComponent<lp::Animator>();
        return g;
    };
}
