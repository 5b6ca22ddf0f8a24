/*
 * Gives the Effect component the factories for the sprites a power shows: field cells, leaf
 * bursts, the dragon, the birds and the first combine flash. BuildEffectPlayer creates one object
 * for the component and stores functions in it, so no sprite exists until a factory is called with
 * a parent. Each factory creates an object, adds a renderer through Look, then adds an Animator
 * and registers its clips by state name. The sorting orders are chosen against each other: cells
 * and flash at 2, leaves at 6, dragon and birds at 40 and 41.
 */
#include "scenes/GameSceneEffects.h"

#include <string>

#include "art/EffectArt.h"
#include "platform/AnimClip.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Render.h"
#include "powers/Effect.h"

using namespace lp;

namespace {

SpriteRenderer* Look(GameObject* g, std::shared_ptr<Sprite> sprite, int order, BlendMode blend) {
    auto* r = g->AddComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingOrder = order;
    r->blend = blend;
    return r;
}

// One effect cell: its renderer takes the look of the state it plays.
// Neighbouring cells overlap; light added at full strength by many of them
// burns to plain white, so the sun's balls are painted over the field and its
// ray run adds only a faint light.
GameObject* MakeEffectCell(Transform* parent) {
    GameObject* g = GameObject::Create("EffectCell", parent);
    // The cell starts with no sprite; the table below supplies one per state. Its state names have
    // to match the clip names further down, or a state would animate without its own look.
    Look(g, nullptr, 2, BlendMode::Alpha);
    g->AddComponent<EffectCellLooks>()->looks = {{"FireActive", EffectArt::Fireball(), BlendMode::Alpha},
                                                 {"EarthActive", EffectArt::EarthBall(), BlendMode::Alpha},
                                                 {"SunExplore", EffectArt::SunRay(), BlendMode::Additive},
                                                 {"WaterActive", EffectArt::WaterWave(), BlendMode::Alpha},
                                                 {"WaterExplore", EffectArt::WaterSplash(), BlendMode::Alpha}};
    // The clips are shared by every cell (cells are made while a sweep runs).
    static const std::shared_ptr<const AnimClip> clips[] = {
        AnimClip::Make("FireActive", 0.9f)
            .Scale(0, 0.3f).Scale(0.2f, 1.35f, Ease::Out).Scale(0.9f, 0.8f)
            .Move(0, {0, 0}).Move(0.9f, {0, 0.05f})
            .Alpha(0, 1).Alpha(0.55f, 1).Alpha(0.9f, 0, Ease::In).Share(),
        AnimClip::Make("EarthActive", 1.5f)
            .Scale(0, 0.2f).Scale(0.35f, 1.3f, Ease::Out).Scale(1.5f, 1.0f)
            .Rotate(0, 0).Rotate(1.5f, 60)
            .Alpha(0, 1).Alpha(0.8f, 0.9f).Alpha(1.5f, 0, Ease::In).Share(),
        AnimClip::Make("SunExplore", 1.5f)
            .Scale(0, 0.1f).Scale(0.25f, 1.1f, Ease::Out).Scale(1.5f, 0.8f)
            .Rotate(0, 0).Rotate(1.5f, 90)
            .Alpha(0, 0.35f).Alpha(0.6f, 0.35f).Alpha(1.5f, 0, Ease::In).Share(),
        AnimClip::Make("WaterActive", 1.4f)
            .Scale(0, {0.3f, 0.6f}).Scale(0.3f, {1.3f, 1.1f}, Ease::Out).Scale(1.4f, {1.0f, 0.8f})
            .Alpha(0, 1).Alpha(0.9f, 0.9f).Alpha(1.4f, 0, Ease::In).Share(),
        AnimClip::Make("WaterExplore", 1.4f)
            .Scale(0, 0.2f).Scale(0.3f, 1.4f, Ease::Out).Scale(1.4f, 1.1f)
            .Alpha(0, 1).Alpha(0.8f, 0.9f).Alpha(1.4f, 0, Ease::In).Share(),
    };
    // State names are taken from the clips themselves, so the two cannot drift apart. No default
    // state is set, so the caller picks the one to play.
    auto* a = g->AddComponent<Animator>();
    for (const auto& clip : clips) a->AddState(clip->name, clip);
    return g;
}

// A leaf burst grows up from its foot, stands, then wilts away.
GameObject* MakeLeafBurst(Transform* parent, int type) {
    GameObject* g = GameObject::Create("LeafBurst" + std::to_string(type), parent);
    Look(g, EffectArt::LeafBurst(type), 6, BlendMode::Alpha);
    auto* a = g->AddComponent<Animator>();
    // Height starts at 5% while width starts at 60%, which reads as growth. The height overshoots
    // to 1.05 at 0.6 s and settles at 0.8 s; the burst is opaque until 1.5 s and gone at 2.0 s.
    a->AddState("Grow", AnimClip::Make("Grow", 2.0f)
                            .Scale(0, {0.6f, 0.05f}).Scale(0.6f, {1.0f, 1.05f}, Ease::Out).Scale(0.8f, {1.0f, 1.0f})
                            .Alpha(0, 1).Alpha(1.5f, 1).Alpha(2.0f, 0, Ease::In).Share());
    a->defaultState = "Grow";
    return g;
}

// The dragon swells to 1.6, settles to 1.4 by 0.7 s, then grows to 1.9 while it rises 4 units,
// rocking from -8 to 6 to -4 degrees. It stays opaque for 2.2 s of its 3 s.
GameObject* MakeDragon(Transform* parent) {
    GameObject* g = GameObject::Create("DragonBurst", parent);
    Look(g, EffectArt::Dragon(), 40, BlendMode::Alpha);
    auto* a = g->AddComponent<Animator>();
    a->AddState("Rise", AnimClip::Make("Rise", 3.0f)
                            .Scale(0, 0.1f).Scale(0.4f, 1.6f, Ease::Out).Scale(0.7f, 1.4f).Scale(3.0f, 1.9f)
                            .Move(0, {0, 0}).Move(0.7f, {0, 0.8f}, Ease::Out).Move(3.0f, {0, 4.0f}, Ease::In)
                            .Rotate(0, -8).Rotate(0.6f, 6).Rotate(1.2f, -4).Rotate(3.0f, 0)
                            .Alpha(0, 1).Alpha(2.2f, 1).Alpha(3.0f, 0).Share());
    a->defaultState = "Rise";
    a->Play("Rise");
    return g;
}

// A bird sweeping across the field from one side to the other.
Template BirdTemplate(int variant, Vector3 from, Vector2 path, float seconds) {
    // Captured by value: the factory runs after BirdTemplate has returned, when references to its
    // parameters would be dead.
    return [=](Transform* parent) {
        GameObject* g = GameObject::Create("Bird" + std::to_string(variant), parent);
        g->transform()->localPosition = from;
        auto* r = Look(g, EffectArt::Bird(variant), 41, BlendMode::Alpha);
        r->flipX = path.x < 0;
        auto* a = g->AddComponent<Animator>();
        AnimClip clip = AnimClip::Make("FlyOver", seconds);
        // The path is an offset from the start position, not an end point. The 13 scale keys after
        // it alternate between full height and 0.55, six beats per flight whatever its length: at
        // 2.0 s that is three a second.
        clip.Move(0, {0, 0}).Move(seconds, path, Ease::InOut);
        // Wing beats: the bird squashes and stretches a few times a second.
        for (int k = 0; k <= 12; ++k) clip.Scale(seconds * static_cast<float>(k) / 12, {1.0f, k % 2 ? 0.55f : 1.0f});
        a->AddState("FlyOver", clip.Share());
        return g;
    };
}

}  // namespace

Effect* BuildEffectPlayer(GameplayController& ctrl) {
    GameObject* g = GameObject::Create("Effect");
    auto* e = g->AddComponent<Effect>();
    // The controller is kept by address, so it has to outlive this component.
    e->gameplayController = &ctrl;
    e->effect = MakeEffectCell;
    // Each slot's lambda holds its own copy of t; a reference would point at a loop variable that
    // is gone when the burst is made.
    for (int t = 0; t < 4; ++t) e->LeafTemplates[static_cast<size_t>(t)] = [t](Transform* p) { return MakeLeafBurst(p, t); };
    e->DragonBurst = MakeDragon;
    e->CombineFirstEffect = [](Transform* p) {
        GameObject* f = GameObject::Create("CombineFirst", p);
        Look(f, EffectArt::SunRay(), 2, BlendMode::Additive);
        f->transform()->localScale = {2.5f, 2.5f, 1};
        auto* a = f->AddComponent<Animator>();
        a->AddState("Flash", AnimClip::Make("Flash", 1.0f).Scale(0, 0.2f).Scale(0.5f, 1.0f, Ease::Out)
                                 .Rotate(0, 0).Rotate(1.0f, 120).Alpha(0, 1).Alpha(1.0f, 0).Share());
        a->Play("Flash");
        return f;
    };
    // Each bird starts 3.6 units to one side and its path carries it past that distance on the
    // other: -3.6 + 7.4 = 3.8.
    e->Bird2 = BirdTemplate(0, {-3.6f, 1.8f, -4}, {7.4f, 1.2f}, 2.0f);
    e->bird3 = BirdTemplate(1, {3.6f, 0.6f, -4}, {-7.4f, 1.6f}, 2.2f);
    e->birds[0] = BirdTemplate(2, {-3.6f, -0.4f, -4}, {7.6f, 2.4f}, 2.4f);
    e->birds[1] = BirdTemplate(0, {3.6f, 2.6f, -4}, {-7.4f, 0.8f}, 1.9f);
    // The left side is the component's member, the right side the function above. This is the one
    // path that descends, from 3.0 to 2.4.
    e->BirdTemplate = BirdTemplate(1, {-3.6f, 3.0f, -4}, {7.4f, -0.6f}, 2.0f);
    return e;
}
