/*
 * Puts three kinds of short-lived objects into the scene: a particle burst, a floating score text
 * and an instance of an effect template, each created with its own end of life. Points first
 * searches a static list of live labels for one close enough to join and builds a new object only
 * when there is none. The label component then holds the sum, the age and the anchor that Show,
 * Update and the view clamp work from. The list is pruned on each access, so a label may be
 * destroyed without telling it, and the state dump reads the same list.
 */
#include "board/PopEffects.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/BubbleArt.h"
#include "board/Bubble.h"
#include "board/BubbleTemplateManager.h"
#include "platform/AnimClip.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Render.h"
#include "platform/StateDump.h"
#include "platform/Time.h"

namespace {

// Above the bubbles and their accessories.
constexpr int kEffectOrder = 6;

// Static, so the labels share one clip built on the first call. The text swells from 0.6 to 1.1 by
// 0.12 s, settles at 1 by 0.25 s, stays opaque until 0.45 s and has faded out at LABEL_SECONDS.
std::shared_ptr<const lp::AnimClip> FloatClip() {
    static const auto clip = lp::AnimClip::Make("PointsFloat", PopEffects::LABEL_SECONDS)
                                 .Move(0, {0, 0})
                                 .Move(PopEffects::LABEL_SECONDS, {0, PopEffects::LABEL_RISE}, lp::Ease::Out)
                                 .Scale(0, 0.6f)
                                 .Scale(0.12f, 1.1f, lp::Ease::Out)
                                 .Scale(0.25f, 1.0f)
                                 .Alpha(0, 1)
                                 .Alpha(0.45f, 1)
                                 .Alpha(PopEffects::LABEL_SECONDS, 0, lp::Ease::In)
                                 .Share();
    return clip;
}

// A points label's life: it removes itself LABEL_SECONDS after it was last
// shown; points added to it (a neighbour's) show it again with the sum.
struct PointsLabel : lp::Component {
    // Where the first points were earned, before any shift or clamp. Merge distance is measured
    // from here, so a label moved in from the wall still gathers points by its real spot, and
    // joining points do not drag it along.
    lp::Vector3 origin;
    int points = 0;
    float age = 0;

    // Adds rather than replaces: 30 joining a label that shows 50 gives 80 and a full new display
    // time. The text must be set before KeepInView, which works out the width from its characters.
    void Show(int added) {
        points += added;
        age = 0;
        if (auto* text = GetComponent<lp::TextMesh>()) {
            text->text = std::to_string(points);
            KeepInView(*text);
        }
        if (auto* anim = GetComponent<lp::Animator>()) anim->Play("PointsFloat");
    }
    // A label by the wall is moved in until all of its text shows.
    void KeepInView(const lp::TextMesh& text) {
        const lp::Camera* cam = lp::Camera::main();
        if (!cam) return;
        // left and right are the outermost centres at which the text still fits between the view's
        // edges.
        const float half = PopEffects::LabelWidth(text.text, text.characterSize) / 2;
        const float left = cam->ViewportToWorldPoint({0, 0.5f, 1}).x + half;
        const float right = cam->ViewportToWorldPoint({1, 0.5f, 1}).x - half;
        lp::Transform* t = transform();
        const lp::Vector3 p = t->position();
        // A text wider than the view makes left exceed right, which std::clamp does not allow, so
        // x is then kept. The height starts from origin again, so repeated calls do not lift the
        // label further.
        t->SetPosition({left < right ? std::clamp(origin.x, left, right) : p.x, origin.y + 0.1f, p.z});
    }
    void Update() override {
        age += lp::Time::deltaTime();
        // The extra 0.05 s lets the clip reach full transparency before the object goes.
        if (age >= PopEffects::LABEL_SECONDS + 0.05f) lp::GameObject::Destroy(gameObject());
    }
    std::string TypeName() const override { return "PointsLabel"; }
};

// Dead entries are dropped on each call, so callers may use the entries unchecked as long as they
// do so at once.
std::vector<lp::Ref<PointsLabel>>& LiveLabels() {
    static std::vector<lp::Ref<PointsLabel>> live;
    std::erase_if(live, [](const lp::Ref<PointsLabel>& l) { return !l.get() || l->gameObject()->isDestroyed(); });
    return live;
}

// The label a new one near origin joins, if any is still showing.
PointsLabel* NearbyLabel(lp::Vector3 origin) {
    for (const lp::Ref<PointsLabel>& ref : LiveLabels()) {
        PointsLabel* l = ref.get();
        const float dx = l->origin.x - origin.x, dy = l->origin.y - origin.y;
        if (dx * dx + dy * dy <= PopEffects::MERGE_RADIUS * PopEffects::MERGE_RADIUS) return l;
    }
    return nullptr;
}

void DumpLabels(lp::JsonWriter& w) {
    w.BeginArray();
    for (const lp::Ref<PointsLabel>& ref : LiveLabels()) {
        const PointsLabel* l = ref.get();
        const auto* text = l->GetComponent<lp::TextMesh>();
        if (!text) continue;
        const lp::Vector3 p = l->transform()->position();
        // The world scale is included, so the box follows the label's shown size.
        const float h = text->characterSize * std::fabs(l->transform()->lossyScale().y);
        const float width = PopEffects::LabelWidth(text->text, h);
        w.BeginObject().Key("text").String(text->text);
        w.Key("box").BeginArray().Number(p.x - width / 2).Number(p.y - h / 2).Number(width).Number(h).EndArray();
        w.EndObject();
    }
    w.EndArray();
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
    // The system emits nothing by itself; the particles come from the one Emit call below.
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
    ps->endColor = lp::Color(c.r, c.g, c.b, 0);
    ps->sortingOrder = kEffectOrder;
    ps->Emit(count);
    // Outlasts the 0.45 s particle lifetime, so no particle is cut off.
    lp::GameObject::Destroy(g, 0.6f);
}

void PopEffects::Points(lp::Vector3 position, int points) {
    if (points == 0 || !Bubble::showPointTexts) return;
    if (PointsLabel* near = NearbyLabel(position)) {
        near->Show(points);
        return;
    }
    // Absent from the dump while no label shows.
    lp::StateDump::Register("pointLabels", [](lp::JsonWriter& w) {
        if (LiveLabels().empty()) return false;
        DumpLabels(w);
        return true;
    });
    lp::GameObject* g = nullptr;
    int ignored = -1;
    if (lp::Template tpl = BubbleTemplateManager::GetTemplate(BubbleTemplateManager::TEMPLATE_SCORE_TEXT, ignored))
        g = tpl(nullptr);
    // Reached when there is no template or it yields no object; the text and animator are then
    // added below.
    if (!g) g = lp::GameObject::Create("ScoreText");
    auto* text = g->GetComponent<lp::TextMesh>();
    if (!text) {
        text = g->AddComponent<lp::TextMesh>();
        text->characterSize = 0.3f;
    }
    text->sortingOrder = kEffectOrder + 1;
    g->transform()->SetPosition({position.x, position.y + 0.1f, position.z - 1.0f});
    auto* anim = g->GetComponent<lp::Animator>();
    if (!anim) anim = g->AddComponent<lp::Animator>();
    anim->AddState("PointsFloat", FloatClip());
    auto* label = g->AddComponent<PointsLabel>();
    // The anchor and the clip's state must be in place before Show, which clamps around origin and
    // plays the state by name.
    label->origin = position;
    label->Show(points);
    LiveLabels().push_back(label);
}

// For example, "120" at height 0.3 gives 3 * 0.3 * 0.65 = 0.585.
float PopEffects::LabelWidth(const std::string& text, float height) {
    // The font's digits and comma are narrower than 0.65 of a line.
    return static_cast<float>(text.size()) * height * 0.65f;
}

void PopEffects::Show(const lp::Template& tpl, lp::Vector3 position, float eulerZ, float seconds) {
    if (!tpl) return;
    lp::GameObject* g = lp::Instantiate(tpl, position);
    if (!g) return;
    g->transform()->localEulerZ = eulerZ;
    lp::GameObject::Destroy(g, seconds);
}
