/*
 * Turns a clip and a clock into transform and colour values on an object tree. Start settles the
 * rest values and applies the first pose; Advance then moves the clock and writes a new pose. Each
 * written value is remembered, and the next Rebase compares it with the live one to tell outside
 * changes from the player's own. The target is a raw pointer, so Advance and Apply check its alive
 * token before touching it.
 */
#include "platform/AnimPlayer.h"

#include <cmath>
#include <set>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "platform/UIGraphic.h"

namespace lp {

namespace {

// Frame times summed in floats fall a hair short of round numbers.
constexpr float kTimeSlack = 1e-5f;

// The kind bits must match the real type, since static_cast does not check it. Components without
// a colour give null.
Color* ColorOf(Component* c) {
    const uint16_t k = c->kinds();
    if (k & Component::kSpriteRenderer) return &static_cast<SpriteRenderer*>(c)->color;
    if (k & Component::kTextMesh) return &static_cast<TextMesh*>(c)->color;
    if (k & Component::kUIGraphic) return &static_cast<UIGraphic*>(c)->color;
    return nullptr;
}

// Every coloured component of the tree, inactive parts included so that they
// match when they are shown.
void GatherColors(GameObject* obj, std::vector<std::pair<Component*, Color*>>& out) {
    for (auto& c : obj->components())
        if (Color* col = ColorOf(c.get())) out.emplace_back(c.get(), col);
    for (Transform* ch : obj->transform()->children()) GatherColors(ch->gameObject(), out);
}

}  // namespace

void AnimPlayer::WarnMissingOnce(const std::string& what, const std::string& name, const std::string& object) {
    static std::set<std::string> reported;
    // The newlines keep the three parts apart, so different triples do not run together into one
    // key.
    if (!reported.insert(object + '\n' + what + '\n' + name).second) return;
    Log::Warning(what + " '" + name + "' not found on '" + object + "'");
}

void AnimPlayer::Start(GameObject* target, std::shared_ptr<const AnimClip> clip) {
    if (target != target_) {
        // A different object: nothing learnt about the old one applies.
        scale_ = {};
        position_ = {};
        rotation_ = {};
        colors_.clear();
    }
    target_ = target;
    alive_ = target ? target->aliveToken() : nullptr;
    clip_ = std::move(clip);
    time_ = 0;
    total_ = 0;
    playing_ = target_ && clip_;
    if (!playing_) return;
    // Rebase must come before Apply, which overwrites the live values that Rebase compares.
    Rebase();
    Apply();
}

void AnimPlayer::Rebase() {
    Transform* t = target_->transform();
    if (!clip_->scale.empty()) scale_.Rebase(t->localScale);
    if (!clip_->position.empty()) position_.Rebase(t->localPosition);
    if (!clip_->eulerZ.empty()) rotation_.Rebase(t->localEulerZ);
    if (clip_->alpha.empty() && clip_->tint.empty()) return;
    found_.clear();
    GatherColors(target_, found_);
    // Only components already known are handled here; ApplyColors takes new ones at their current
    // colour.
    for (ColorEntry& e : colors_)
        for (auto& [comp, col] : found_)
            if (comp == e.comp && !(*col == e.written)) e.base = *col;
}

int AnimPlayer::Advance(float dt) {
    if (!playing_ || !alive_ || !*alive_) return 0;
    // Written as a negation so that NaN also becomes 0.
    if (!(dt > 0)) dt = 0;
    const float d = clip_->duration;
    time_ += dt;
    total_ += dt;
    int ends = 0;
    // A zero-length clip finishes on its first step, posed at time 0.
    if (!(d > 0)) {
        time_ = 0;
        playing_ = false;
        ends = 1;
    } else if (clip_->loop) {
        // A huge step must not spin here; the count only feeds callbacks.
        while (time_ + kTimeSlack >= d && ends < 1000) {
            // With d = 0.8 and time_ = 2.0 this runs twice, leaving 0.4 and two ends.
            time_ -= d;
            ++ends;
        }
        // Only needed when the cap stopped the loop early; the wraps removed here are not counted.
        if (time_ >= d) time_ = std::fmod(time_, d);
        // The slack can wrap a hair early, which leaves a tiny negative time.
        if (time_ < 0) time_ = 0;
    } else if (time_ + kTimeSlack >= d) {
        time_ = d;
        playing_ = false;
        ends = 1;
    }
    Apply();
    return ends;
}

float AnimPlayer::normalizedTime() const {
    if (!clip_) return 0;
    const float d = clip_->duration;
    if (!(d > 0)) return 1;
    // total_ is not wrapped, so a 0.8 s loop reports 2.5 after 2 s.
    float n = static_cast<float>(total_ / d);
    return clip_->loop ? n : Mathf::Clamp01(n);
}

void AnimPlayer::Apply() {
    if (!clip_ || !alive_ || !*alive_) return;
    Transform* t = target_->transform();
    const float at = time_;
    if (!clip_->scale.empty()) {
        Vector2 s = clip_->scale.Evaluate(at);
        // Computed from the rest value, not from the previous pose, so factors do not pile up; z
        // keeps its rest value.
        t->localScale = {scale_.base.x * s.x, scale_.base.y * s.y, scale_.base.z};
        scale_.written = t->localScale;
        scale_.wrote = true;
    }
    if (!clip_->position.empty()) {
        Vector2 o = clip_->position.Evaluate(at);
        t->localPosition = position_.base + Vector3{o.x, o.y, 0};
        position_.written = t->localPosition;
        position_.wrote = true;
    }
    if (!clip_->eulerZ.empty()) {
        t->localEulerZ = rotation_.base + clip_->eulerZ.Evaluate(at);
        rotation_.written = t->localEulerZ;
        rotation_.wrote = true;
    }
    if (!clip_->alpha.empty() || !clip_->tint.empty()) ApplyColors(at);
}

void AnimPlayer::ApplyColors(float at) {
    found_.clear();
    GatherColors(target_, found_);
    const bool hasAlpha = !clip_->alpha.empty(), hasTint = !clip_->tint.empty();
    const float a = hasAlpha ? clip_->alpha.Evaluate(at) : 1.0f;
    const Color tint = hasTint ? clip_->tint.Evaluate(at) : Color::White();
    std::vector<ColorEntry>& next = next_;
    next.clear();
    for (auto& [comp, col] : found_) {
        ColorEntry e{comp, *col, *col};
        for (const ColorEntry& old : colors_)
            if (old.comp == comp) {
                // A known component keeps its earlier base; the live colour is the base only for
                // one not seen before.
                e = old;
                break;
            }
        Color c = e.base;
        if (hasTint) c = c * tint;
        // A rest alpha of 0.8 at clip alpha 0.5 gives 0.4 on every step, because c starts from
        // base.
        c.a *= a;
        *col = c;
        e.written = c;
        next.push_back(e);
    }
    // Only components still in the tree are remembered, so a freed address
    // reused by a new component starts from its own colour.
    colors_.swap(next);
}

}  // namespace lp
