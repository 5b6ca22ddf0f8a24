// The game's own bubble templates: every look is one object with a sprite
// renderer at the bubble's centre, turned and scaled by whoever places it.

#include <string>

#include "art/AccessoryArt.h"
#include "art/BubbleArt.h"
#include "art/BubbleClips.h"
#include "art/ChainLockArt.h"
#include "art/MomentArt.h"
#include "art/PowerArt.h"
#include "art/ObstacleArt.h"
#include "board/BubbleTemplateManager.h"
#include "board/BubbleKinds.h"
#include "platform/Animator.h"
#include "platform/Render.h"

namespace {

// Draw order within a bubble: the body and a lock's inner bubble at 0, lock
// and chain overlays above them, carried accessories above those, the smoke
// cloud above the bubbles around it.
constexpr int ORDER_BODY = 0, ORDER_HOLD = 1, ORDER_ACCESSORY = 2, ORDER_COVER = 3, ORDER_EFFECT = 4;

lp::GameObject* MakeLook(const std::string& name, std::shared_ptr<lp::Sprite> sprite, int order,
                         lp::Transform* parent) {
    lp::GameObject* g = lp::GameObject::Create(name, parent);
    auto* r = g->AddComponent<lp::SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingOrder = order;
    BubbleClips::AddBubbleStates(*g->AddComponent<lp::Animator>());
    return g;
}

lp::Template Look(std::string name, std::shared_ptr<lp::Sprite> sprite, int order = ORDER_BODY) {
    return [name = std::move(name), sprite = std::move(sprite), order](lp::Transform* parent) {
        return MakeLook(name, sprite, order, parent);
    };
}

// A look with a child that starts hidden or shown (a cloud's burst, a smoke cloud).
lp::Template LookWithChild(std::string name, std::shared_ptr<lp::Sprite> sprite, std::string childName,
                           std::shared_ptr<lp::Sprite> childSprite, int childOrder, bool childActive) {
    return [=](lp::Transform* parent) {
        lp::GameObject* g = MakeLook(name, sprite, ORDER_BODY, parent);
        lp::GameObject* child = MakeLook(childName, childSprite, childOrder, g->transform());
        child->SetActive(childActive);
        return g;
    };
}

// A moment's look that plays its clip once each time it is shown.
lp::GameObject* MakeMoment(const std::string& name, const std::shared_ptr<lp::Sprite>& sprite, lp::Transform* parent) {
    lp::GameObject* g = lp::GameObject::Create(name, parent);
    auto* r = g->AddComponent<lp::SpriteRenderer>();
    r->sprite = sprite;
    r->sortingOrder = ORDER_EFFECT;
    auto* a = g->AddComponent<lp::Animator>();
    a->AddState(name, MomentArt::Clip(name));
    a->defaultState = name;
    a->Play(name);
    return g;
}

lp::Template Moment(std::string name, std::shared_ptr<lp::Sprite> sprite) {
    return [name = std::move(name), sprite = std::move(sprite)](lp::Transform* parent) {
        return MakeMoment(name, sprite, parent);
    };
}

// The ice look carries its own shatter, hidden until the bubble thaws, so a
// thaw builds nothing in the middle of a turn.
lp::Template IceLook() {
    return [](lp::Transform* parent) {
        lp::GameObject* g = MakeLook("Ice", SpecialArt::Ice(), ORDER_BODY, parent);
        MakeMoment("IceShatter", MomentArt::IceShatter(), g->transform())->SetActive(false);
        return g;
    };
}

}  // namespace

void BubbleTemplateManager::InstallDefaultContent() {
    NormalBubbleTemplates.clear();
    for (int code : {0, 1, 2, 3, 4, BubbleKind::Purple, BubbleKind::Pink})
        NormalBubbleTemplates.push_back(Look("Bubble_" + std::to_string(code), BubbleArt::Colour(code)));
    FireTemplate = Look("Fire", PowerArt::Power(5));
    WaterTemplate = Look("Water", PowerArt::Power(6));
    LeafTemplate = Look("Leaf", PowerArt::Power(7));
    SunTemplate = Look("Sun", PowerArt::Power(8));
    RainbowTemplate = Look("Rainbow", PowerArt::Rainbow());
    MetalTemplate = Look("Metal", SpecialArt::Metal());
    SpikeTemplate = Look("Spike", SpecialArt::Spike());
    IceTemplate = IceLook();
    SpecialTemplates.assign(4, lp::Template{});
    SpecialTemplates[2] = Look("Death", SpecialArt::Death());
    SpecialTemplates[3] = LookWithChild("Cloud", SpecialArt::Cloud(), "Burst", SpecialArt::CloudBurst(),
                                        ORDER_EFFECT, false);
    DragonEggTemplate = Look("DragonEgg", PowerArt::DragonEgg(), ORDER_ACCESSORY);
    for (int look = 0; look < 3; ++look) {
        const std::string suffix(1, static_cast<char>('A' + look));
        ChainTemplates[static_cast<size_t>(look)] = Look("Chain" + suffix, ChainLockArt::Chain(look), ORDER_HOLD);
        LockTemplates[static_cast<size_t>(look)] = Look("Lock" + suffix, ChainLockArt::Lock(look), ORDER_HOLD);
    }
    BumperTemplates.clear();
    for (int look = 0; look < 3; ++look)
        BumperTemplates.push_back(Look("Bumper" + std::to_string(look), ChainLockArt::Bumper(look)));
    MorphTemplate = Look("MorphMark", SpecialArt::MorphMark(), ORDER_ACCESSORY);
    LanternDrainBubbleTemplate = Look("LanternDrain", SpecialArt::LanternDrain());
    GiftTemplate = Look("Gift", SpecialArt::Gift());
    SmokeTemplate = LookWithChild("Smoke", SpecialArt::SmokeBubble(), "Cloud", SpecialArt::SmokeCloud(),
                                  ORDER_COVER, true);
    CannonTemplate = Look("Cannon", SpecialArt::Cannon());
    NeutralisedTemplate = Look("Neutralised", BubbleArt::Neutralised());

    // A still kit; the game scene puts play's animated kit character in its place.
    KitTemplate = Look("Kit", AccessoryArt::Kit(), ORDER_ACCESSORY);
    BadboonTemplate = Look("Badboon", AccessoryArt::Badboon(), ORDER_ACCESSORY);
    PlusTemplate = Look("Plus", AccessoryArt::Plus(), ORDER_ACCESSORY);
    LanternFillerTemplate = Look("LanternFiller", AccessoryArt::LanternFiller(), ORDER_ACCESSORY);

    dragonEffect = Look("DragonEffect", PowerArt::DragonBurst(), ORDER_EFFECT);
    CloudExplosion = Look("CloudExplosion", SpecialArt::CloudBurst(), ORDER_EFFECT);
    giftExplosion = Moment("GiftBurst", MomentArt::GiftBurst());
    CannonFlash = Moment("CannonFlash", MomentArt::CannonFlash());
    face = Look("Face", AccessoryArt::Kit(), ORDER_EFFECT);
    ScoreText = [](lp::Transform* parent) {
        lp::GameObject* g = lp::GameObject::Create("ScoreText", parent);
        auto* t = g->AddComponent<lp::TextMesh>();
        t->characterSize = 0.3f;
        t->sortingOrder = ORDER_EFFECT + 1;
        return g;
    };
}
