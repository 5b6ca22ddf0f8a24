/*
 * Gives a bubble its look and kind and changes both during play. SetBubbleColor is the centre: it
 * discards the old look, builds a new one from the templates, hangs an accessory or inner colour
 * on it and refreshes the cached pointers. The other methods alter what it built, by adding power
 * overlays, hiding parts, recolouring or disarming the bubble. They reach those parts through
 * ShowingPart and the overlay slots, so they do little before a look exists. Geometry, effect
 * hooks and the sound callback are shared by the whole class, and ResetStatics restores them.
 */
#include "board/Bubble.h"

#include <string>

#include "board/BubbleCatalogue.h"
#include "board/BubbleKinds.h"
#include "board/BubbleTemplateManager.h"
#include "board/SpriteManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Animator.h"
#include "platform/Rigidbody2D.h"

namespace {

lp::Animator* AnimatorOf(lp::GameObject* g) {
    return g ? g->GetComponent<lp::Animator>() : nullptr;
}

// Every renderer found gets the same number, so any layering among the renderers inside one part
// is flattened.
void SetSortingOrder(lp::GameObject* g, int order) {
    std::vector<lp::Renderer*> renderers;
    g->GetComponentsInChildren(renderers, true);
    for (lp::Renderer* r : renderers) r->sortingOrder = order;
}

}  // namespace

// A view 7.2 wide gives radius 0.6, scale 1 and collide radius 0.46. The three values depend on
// each other, so change them together.
void Bubble::ApplyViewWidth(float viewWidth) {
    BUBBLE_RADIUS = viewWidth / 12.0f;
    BUBBLE_SCALE = BUBBLE_RADIUS / 0.6f;
    BUBBLE_COLLIDE_RADIUS = BUBBLE_RADIUS - 0.14f;
}

void Bubble::Awake() {
    m_transform = transform();
    rigid = GetComponent<lp::Rigidbody2D>();
}

bool Bubble::IsNormalID() const { return BubbleCatalogue::IsNormal(ID); }
bool Bubble::IsABounce() const { return BubbleCatalogue::IsBounce(ID); }
bool Bubble::IsSmoke() const { return BubbleCatalogue::IsSmoke(ID); }
bool Bubble::IsCannon() const { return BubbleCatalogue::IsCannon(ID); }

// Not a pure test: a lock also gets its Lock value rewritten here, while a bubble of another kind
// keeps the Lock it had.
bool Bubble::IsLock() {
    if (!BubbleCatalogue::IsLock(ID)) return false;
    Lock = BubbleCatalogue::LockValue(ID);
    return true;
}

bool Bubble::IsChain() {
    if (!BubbleCatalogue::IsChain(ID)) return false;
    Lock = BubbleCatalogue::LockValue(ID);
    return true;
}

// The offset is added to the bubble's world position, even when the parent is another part.
// Returns null when the code has no template, so callers must check.
lp::GameObject* Bubble::MakePart(int code, lp::Vector3 offset, lp::Transform* parent, bool unitScale) {
    int ignored = -1;
    lp::Template tpl = BubbleTemplateManager::GetTemplate(code, ignored);
    if (!tpl) return nullptr;
    lp::GameObject* part = lp::Instantiate(tpl, transform()->position() + offset, parent);
    if (part && unitScale) part->transform()->localScale = {1, 1, 1};
    return part;
}

void Bubble::SetBubbleColor(int typeId, int special_, bool animateTouch, int subID_, int value) {
    (void)animateTouch;
    if (lp::GameObject* old = ShowingPart.get()) {
        // Hidden at once so the old look never shows beside the new one
        // during the rest of this frame.
        old->SetActive(false);
        lp::GameObject::Destroy(old);
    }
    // Cleared before the early returns below, because the raw pointers lead into the look just
    // destroyed.
    ShowingPart = nullptr;
    AccessoryPart = nullptr;
    s_transform = a_transform = nullptr;
    anim = nullptr;
    ID = typeId;
    special = special_;
    subID = subID_;
    dataValue = value;
    // Stays -1 unless the template lookup reports a different kind from the one asked for.
    int newId = -1;

    if (!BubbleTemplateManager::_instance) {
        lp::Log::Error("Bubble '" + name() + "': no BubbleTemplateManager in the scene, kind " +
                       std::to_string(typeId) + " cannot be shown");
        return;
    }

    lp::Transform* self = transform();
    if (typeId == BubbleKind::Morph) {
        // A morph bubble carries an ordinary colour from 0 to 3 in ID, and only dataValue still
        // tells that it is a morph. The value argument is overwritten here.
        dataValue = BubbleKind::Morph;
        ID = lp::Random::Range(0, 4);
        ShowingPart = MakePart(ID, {0, 0, 0}, self, true);
        if (ShowingPart) {
            AccessoryPart = MakePart(BubbleTemplateManager::TEMPLATE_MORPH_MARK, {0, 0, -0.2f},
                                     ShowingPart->transform(), true);
        }
    } else {
        lp::Template tpl = BubbleTemplateManager::GetTemplate(typeId, newId);
        if (tpl) ShowingPart = lp::Instantiate(tpl, self->position(), self);
    }
    lp::GameObject* shown = ShowingPart.get();
    if (!shown) {
        lp::Log::Error("Bubble '" + name() + "': the template of kind " + std::to_string(typeId) +
                       " built nothing");
        // The substituted kind is adopted even though nothing could be shown.
        if (newId != -1) ID = newId;
        return;
    }
    s_transform = shown->transform();
    anim = AnimatorOf(shown);

    lp::Vector3 accessoryOffset{0, 0, -0.2f};
    if (subID == SUB_BADBOON || subID == SUB_PLUS || subID == SUB_KIT) {
        int code = subID == SUB_BADBOON ? BubbleTemplateManager::TEMPLATE_BADBOON
                   : subID == SUB_PLUS  ? BubbleTemplateManager::TEMPLATE_PLUS
                                        : BubbleTemplateManager::TEMPLATE_KIT;
        if (subID == SUB_KIT) accessoryOffset = {0, -0.04f, -0.2f};
        AccessoryPart = MakePart(code, accessoryOffset, s_transform, true);
    } else if (subID == SUB_LANTERN_FILLER) {
        const lp::Template& tpl = BubbleTemplateManager::_instance->LanternFillerTemplate;
        if (tpl) {
            lp::GameObject* part = lp::Instantiate(tpl, self->position() + accessoryOffset, s_transform);
            if (part) part->transform()->localScale = {1, 1, 1};
            AccessoryPart = part;
        }
    } else if ((BubbleCatalogue::IsLock(typeId) || BubbleCatalogue::IsChain(typeId)) &&
               !BubbleTemplateManager::HasOwnLook(typeId)) {
        // For a lock or chain, dataValue holds the inner colour. That colour is built as a child
        // on the opposite z side from the other accessories, +0.2 instead of -0.2.
        Lock = BubbleCatalogue::LockValue(typeId);
        int innerId = -1;
        lp::Template tpl = BubbleTemplateManager::GetTemplate(dataValue, innerId);
        // An inner code outside the catalogue shows a random colour; keep the
        // lock's colour in step with what the player sees.
        if (innerId != -1) dataValue = innerId;
        if (tpl) {
            lp::GameObject* inner = lp::Instantiate(tpl, self->position() + lp::Vector3{0, 0, 0.2f}, s_transform);
            if (inner) {
                inner->transform()->localScale = {1, 1, 1};
                // The lock turns with its axis; the colour's symbol stays upright.
                inner->transform()->localEulerZ = -s_transform->localEulerZ;
                AccessoryPart = inner;
            }
        }
    }
    if (AccessoryPart) a_transform = AccessoryPart->transform();

    // Applied last, because the branches above choose by the requested typeId and not by its
    // substitute.
    if (newId != -1) ID = newId;
    // With no overlay attached, all four power slots point at the main look itself, so hiding a
    // slot hides the whole bubble. AttachFire2 redirects one slot at a time.
    firePart = vinePart = sunPart = waterPart = ShowingPart;
    if (ID == BubbleKind::Frozen) FrostedState = 1;
}

// The bit is added, not OR-ed, so each power must be given once: a bit of 1 given twice makes 2,
// which is another power's bit. The hook runs when the sum reaches 1 + 2 + 4 + 8 = 15.
void Bubble::UpdateEffectID(int id) {
    int bit = BubbleCatalogue::EffectBit(id);
    if (bit == 0) return;
    effectID += bit;
    if (effectID == EFFECT_ALL_POWERS && effectHooks.createBird) effectHooks.createBird();
}

void Bubble::AttachFire2(int id) {
    lp::Ref<lp::GameObject>* slot = id == BubbleKind::Fire    ? &firePart
                                    : id == BubbleKind::Water ? &waterPart
                                    : id == BubbleKind::Vine  ? &vinePart
                                    : id == BubbleKind::Sun   ? &sunPart
                                              : nullptr;
    if (!slot || !ShowingPart) return;
    // Only fire and water are forced to local scale 1; vine and sun keep the scale they were built
    // with.
    lp::GameObject* part = MakePart(id, {0, 0, 0}, ShowingPart->transform(), id == BubbleKind::Fire || id == BubbleKind::Water);
    if (!part) return;
    // Fixed orders, fire 0 and water 1, keep their layering independent of which was attached
    // first.
    if (id == BubbleKind::Fire) SetSortingOrder(part, 0);
    if (id == BubbleKind::Water) SetSortingOrder(part, 1);
    *slot = part;
}

// Power slots are deactivated as objects, whereas the rainbow and dragon parts stay active and
// only stop drawing. Empty slots are skipped.
void Bubble::HideAllPart() {
    for (lp::Ref<lp::GameObject>* p : {&firePart, &waterPart, &vinePart, &sunPart})
        if (lp::GameObject* g = p->get()) g->SetActive(false);
    for (lp::Ref<lp::GameObject>* p : {&rainbowPart, &dragonPart}) {
        lp::GameObject* g = p->get();
        if (!g) continue;
        std::vector<lp::Renderer*> renderers;
        g->GetComponentsInChildren(renderers, true);
        for (lp::Renderer* r : renderers) r->SetEnabled(false);
    }
}

// Changes scale only; a part that HideAllPart deactivated stays inactive.
void Bubble::SetPartVisible() {
    if (ShowingPart) ShowingPart->transform()->localScale = {1, 1, 1};
}

// Redraws until the colour differs from ID. dataValue is left alone, so a morph bubble remains one
// after the change.
void Bubble::ChangeRandomColor() {
    int colour = ID;
    while (colour == ID) colour = lp::Random::Range(0, 4);
    ID = colour;
    if (lp::GameObject* shown = ShowingPart.get()) {
        if (auto* r = shown->GetComponent<lp::SpriteRenderer>()) r->sprite = SpriteManager::GetSprite(ID, 0);
    }
    RestartAnimator();
}

void Bubble::RestartAnimator() {
    // Without a default state, the current state is played again instead; if that is empty too,
    // nothing happens.
    if (!anim) return;
    // Back to the resting state, as a freshly built bubble starts.
    const std::string state = anim->defaultState.empty() ? anim->GetCurrentState() : anim->defaultState;
    if (!state.empty()) anim->Play(state);
}

void Bubble::ResetBadBubble() {
    if (lp::GameObject* shown = ShowingPart.get()) {
        // Works on its own list of the children, so removing them cannot disturb the loop.
        std::vector<lp::Transform*> children = shown->transform()->children();
        for (lp::Transform* child : children) {
            child->gameObject()->SetActive(false);
            lp::GameObject::Destroy(child->gameObject());
        }
        auto* r = shown->GetComponent<lp::SpriteRenderer>();
        // The look's root may have no sprite renderer of its own, so one is added to carry the
        // transparent sprite. ShowingPart itself survives, which keeps s_transform valid.
        if (!r) r = shown->AddComponent<lp::SpriteRenderer>();
        r->sprite = SpriteManager::TransparentSprite();
        r->SetEnabled(true);
    }
    AccessoryPart = nullptr;
    a_transform = nullptr;
    ID = NEUTRALISED_ID;
    subID = -1;
}

// sunPart may still be the main look, in which case the whole bubble disappears here. Without the
// hook, hiding is all that happens.
void Bubble::ActiveSunEffect() {
    if (lp::GameObject* g = sunPart.get()) g->SetActive(false);
    if (effectHooks.activeEarth) effectHooks.activeEarth(*this);
}

void Bubble::ActiveSunFireEffect() {
    if (lp::GameObject* g = sunPart.get()) g->SetActive(false);
    if (effectHooks.activeEarthFire) effectHooks.activeEarthFire(*this);
}

void Bubble::ResetStatics() {
    // These must match the initial values in the class declaration; ApplyViewWidth replaces them
    // again for a level.
    BUBBLE_RADIUS = 0.43f;
    BUBBLE_COLLIDE_RADIUS = 0.32f;
    BUBBLE_SCALE = 1.0f;
    effectHooks = {};
    playSound = nullptr;
    showPointTexts = true;
}
