/*
 * Runs a button's press cycle: a press shrinks it, a click starts a pulse that Update advances,
 * and onClick follows after a delay. Both looks are computed from one stored rest scale, never
 * from the current scale, so repeated presses do not accumulate.
 */
#include "platform/UIButton.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace lp {

namespace {

std::function<void()>& PressSound() {
    static std::function<void()> sound;
    return sound;
}

constexpr float kHeldScale = 0.92f;
constexpr float kPulseSeconds = 0.25f;
constexpr float kPulsePeakAt = 0.1f;
constexpr float kPulsePeak = 1.08f;

// Scale factor of the click pulse: out of the held look to a small overshoot and back.
float PulseFactor(float t) {
    if (t <= kPulsePeakAt) return Mathf::Lerp(kHeldScale, kPulsePeak, t / kPulsePeakAt);
    float u = (t - kPulsePeakAt) / (kPulseSeconds - kPulsePeakAt);
    u = u * u * (3 - 2 * u);
    return Mathf::Lerp(kPulsePeak, 1.0f, u);
}

}  // namespace

void UIButton::SetPressSound(std::function<void()> sound) { PressSound() = std::move(sound); }

void UIButton::CaptureRestScale() {
    // During a press or pulse localScale holds an animated value, which must not be taken as the
    // rest scale.
    if (pressedLook_ || pulseTime_ >= 0) return;
    restScale_ = transform()->localScale;
    hasRest_ = true;
}

void UIButton::SetPressedLook(bool on) {
    if (!animatePress || on == pressedLook_) return;
    pressedLook_ = on;
    if (!hasRest_) return;
    if (on) {
        pulseTime_ = -1;
        transform()->localScale = {restScale_.x * kHeldScale, restScale_.y * kHeldScale, restScale_.z};
    } else if (pulseTime_ < 0) {
        transform()->localScale = restScale_;
    }
}

void UIButton::PointerDown() {
    if (!interactable || !isActiveAndEnabled()) return;
    CaptureRestScale();
    pressed_ = true;
    SetPressedLook(true);
}

void UIButton::PointerHover(bool over) {
    if (pressed_) SetPressedLook(over);
}

void UIButton::PointerCancel() {
    pressed_ = false;
    SetPressedLook(false);
}

void UIButton::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    pressed_ = false;
    if (playPressSound && PressSound()) PressSound()();
    if (animatePress) {
        // Must precede clearing pressedLook_, or the shrunken scale of a held button would be
        // captured as its rest scale.
        CaptureRestScale();
        pressedLook_ = false;
        pulseTime_ = 0;
        transform()->localScale = {restScale_.x * kHeldScale, restScale_.y * kHeldScale, restScale_.z};
    }
    // onClick is read when the delay ends, so a handler assigned in the meantime is the one that
    // runs.
    Invoke("onClick", actionDelay, [this] {
        if (!onClick) return;
        // The action may destroy the button or replace onClick; run a copy.
        auto action = onClick;
        action();
    });
}

void UIButton::Update() {
    if (pulseTime_ < 0) return;
    pulseTime_ += Time::deltaTime();
    if (pulseTime_ >= kPulseSeconds) {
        pulseTime_ = -1;
        transform()->localScale = pressedLook_ ? Vector3{restScale_.x * kHeldScale, restScale_.y * kHeldScale,
                                                         restScale_.z}
                                               : restScale_;
        return;
    }
    float f = PulseFactor(pulseTime_);
    transform()->localScale = {restScale_.x * f, restScale_.y * f, restScale_.z};
}

void UIButton::OnDisable() {
    // Restores the scale here because the pulse is dropped below and Update will not finish it.
    if (hasRest_ && (pressedLook_ || pulseTime_ >= 0)) transform()->localScale = restScale_;
    pressed_ = false;
    pressedLook_ = false;
    pulseTime_ = -1;
}

}  // namespace lp
