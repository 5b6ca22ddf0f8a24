/*
 * Keeps a list of the enabled faders, moves each one's alpha over time and turns the visible ones
 * into rectangles that cover the screen. OnEnable and OnDisable maintain the shared list, Update
 * moves alpha between the two ends that FadeTo recorded, and the static functions read the list
 * for drawing and for pointer blocking. FadeIn and FadeOut both go through FadeTo.
 */
#include "platform/ScreenFader.h"

#include <algorithm>
#include <utility>

#include "platform/Screen.h"
#include "platform/Time.h"

namespace lp {

namespace {
std::vector<ScreenFader*>& Registry() {
    static std::vector<ScreenFader*> faders;
    return faders;
}
}  // namespace

// The list holds raw pointers, so an entry must not outlive its fader. Erasing one that OnDisable
// already removed does nothing.
ScreenFader::~ScreenFader() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void ScreenFader::OnEnable() {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void ScreenFader::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void ScreenFader::FadeTo(float target, float seconds, std::function<void()> onDone) {
    from_ = alpha_;
    // Only NaN differs from itself, so a NaN target becomes 0.
    to_ = Mathf::Clamp01(target == target ? target : 0.0f);
    elapsed_ = 0;
    onDone_ = std::move(onDone);
    if (!(seconds > 0)) {
        alpha_ = to_;
        fading_ = false;
        // The exchange empties onDone_ before the call, so the callback may start another fade and
        // store its own onDone_.
        if (onDone_) std::exchange(onDone_, {})();
        return;
    }
    duration_ = seconds;
    fading_ = true;
}

void ScreenFader::FadeIn(float seconds, std::function<void()> onDone) {
    alpha_ = 1;
    FadeTo(0, seconds, std::move(onDone));
}

void ScreenFader::FadeOut(float seconds, std::function<void()> onDone) { FadeTo(1, seconds, std::move(onDone)); }

void ScreenFader::SetAlpha(float a) {
    alpha_ = Mathf::Clamp01(a == a ? a : 0.0f);
    fading_ = false;
    // The pending callback is dropped without being called.
    onDone_ = {};
}

void ScreenFader::Update() {
    if (!fading_) return;
    elapsed_ += useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // duration_ is above 0 whenever fading_ is set. Half a second into a 2 s FadeIn, t is 0.25 and
    // alpha 0.75.
    float t = Mathf::Clamp01(elapsed_ / duration_);
    alpha_ = Mathf::Lerp(from_, to_, t);
    if (t >= 1) {
        fading_ = false;
        if (onDone_) std::exchange(onDone_, {})();
    }
}

void ScreenFader::AppendDrawCommands(DrawList& list) {
    static std::vector<ScreenFader*> faders;  // reused: steady frames allocate nothing
    // Sorting a copy leaves the registration order untouched.
    faders.assign(Registry().begin(), Registry().end());
    // Ties keep their order; an insertion sort of the few faders needs no temporary buffer.
    for (size_t i = 1; i < faders.size(); ++i)
        for (size_t j = i; j > 0 && faders[j]->sortingOrder < faders[j - 1]->sortingOrder; --j)
            std::swap(faders[j], faders[j - 1]);
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    for (const ScreenFader* f : faders) {
        if (!f->isActiveAndEnabled() || f->alpha_ <= 0) continue;
        DrawCommand& cmd = list.Add(DrawCommand::Kind::Rect);
        cmd.center = {w / 2, h / 2};
        cmd.size = {w, h};
        cmd.color = {f->color.r, f->color.g, f->color.b, f->alpha_};
    }
}

bool ScreenFader::BlocksPointer() {
    for (const ScreenFader* f : Registry())
        if (f->isActiveAndEnabled() && f->blocksPointer && f->alpha_ > 0) return true;
    return false;
}

}  // namespace lp
