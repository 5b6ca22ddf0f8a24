/*
 * Builds the brief visual effects around a popped bubble as free-standing scene objects. Burst and
 * Points assemble theirs in code, while Show instantiates a template it is given. Each one
 * schedules its own delayed Destroy before returning, so callers hold no handle and have nothing
 * to clean up. The delays are tied to the length of the effect, so a longer animation or particle
 * lifetime needs a longer delay too.
 */
#include "board/PopEffects.h"

#include <string>

#include "art/BubbleArt.h"
#include "board/Bubble.h"
#include "board/BubbleTemplateManager.h"
#include "platform/AnimClip.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Render.h"

namespace {

// Above the bubbles and their accessories.
constexpr int kEffectOrder = 6;

// Built on the first call and shared by later ones, so the score texts play one immutable clip.
// Its last keys sit at 0.8 s, which Points relies on when it picks the removal delay.
std::shared_ptr<const lp::AnimClip> FloatClip() {
    static const auto clip = lp::AnimClip::Make("PointsFloat", 0.8f)
                                 .Move(0, {0, 0})
                                 .Move(0.8f, {0, 0.55f}, lp::Ease::Out)
                                 .Scale(0, 0.6f)
                                 .Scale(0.12f, 1.1f, lp::Ease::Out)
                                 .Scale(0.25f, 1.0f)
                                 .Alpha(0, 1)
                                 .Alpha(0.5f, 1)
                                 .Alpha(0.8f, 0, lp::Ease::In)
                                 .Share();
    return clip;
}

}  // namespace

void PopEffects::Burst(lp::Vector3 position, int kind, int count) {
    if (count <= 0) return;
    lp::GameObject* g = lp::GameObject::Create("PopBurst");
    g->transform()->SetPosition({position.x, position.y, position.z - 0.5f});
    auto* ps = g->AddComponent<lp::ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = false;
    ps->duration = 0.1f;
    // Burst count and rate are both zero, so the particles come from the explicit Emit call below
    // and not from the system's own timing.
    ps->burstCount = 0;
    ps->rateOverTime = 0;
    ps->maxParticles = count;
    ps->lifetime = 0.45f;
    ps->startSpeedMin = 1.2f;
    ps->startSpeedMax = 2.6f;
    ps->spreadAngle = 360;
    ps->gravity = {0, -4.0f};
    ps->startSize = 0.14f;
    ps->endSize = 0.04f;
    const lp::Color c = BubbleArt::BaseColour(kind);
    ps->startColor = c;
    // Keeps the same red, green and blue with zero alpha, so particles fade out without shifting
    // in hue.
    ps->endColor = lp::Color(c.r, c.g, c.b, 0);
    ps->sortingOrder = kEffectOrder;
    ps->Emit(count);
    // Outlasts the 0.45 s particle lifetime, so the last particles finish fading before the object
    // goes.
    lp::GameObject::Destroy(g, 0.6f);
}

void PopEffects::Points(lp::Vector3 position, int points) {
    if (points == 0 || !Bubble::showPointTexts) return;
    lp::GameObject* g = nullptr;
    int ignored = -1;
    if (lp::Template tpl = BubbleTemplateManager::GetTemplate(BubbleTemplateManager::TEMPLATE_SCORE_TEXT, ignored))
        g = tpl(nullptr);
    // Covers both a missing template and a template that yields no object.
    if (!g) g = lp::GameObject::Create("ScoreText");
    auto* text = g->GetComponent<lp::TextMesh>();
    if (!text) {
        text = g->AddComponent<lp::TextMesh>();
        // Set just for a text component created here; one that came with the template keeps its
        // own size.
        text->characterSize = 0.3f;
    }
    text->text = std::to_string(points);
    text->sortingOrder = kEffectOrder + 1;
    g->transform()->SetPosition({position.x, position.y + 0.1f, position.z - 1.0f});
    auto* anim = g->GetComponent<lp::Animator>();
    if (!anim) anim = g->AddComponent<lp::Animator>();
    anim->AddState("PointsFloat", FloatClip());
    anim->Play("PointsFloat");
    // Slightly longer than the 0.8 s clip, so the text is fully transparent when it is removed.
    lp::GameObject::Destroy(g, 0.85f);
}

void PopEffects::Show(const lp::Template& tpl, lp::Vector3 position, float eulerZ, float seconds) {
    if (!tpl) return;
    lp::GameObject* g = lp::Instantiate(tpl, position);
    if (!g) return;
    g->transform()->localEulerZ = eulerZ;
    lp::GameObject::Destroy(g, seconds);
}
