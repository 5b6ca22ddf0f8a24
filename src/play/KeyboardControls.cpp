/*
 * Turns keys, stick and triggers into queued mouse events and taps. Each Update first turns the
 * bearing, then handles shooting, swapping and the lanterns. The first turn queues a press at the
 * bearing's screen point, later turns queue moves, and the shoot key queues the release; aiming_
 * remembers whether that press is down.
 */
#include "play/KeyboardControls.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/StateDump.h"
#include "platform/TapControls.h"
#include "platform/Time.h"
#include "play/GameplayController.h"
#include "play/ShootVerb.h"

namespace {

bool AnyDown(std::initializer_list<const char*> keys) {
    return std::any_of(keys.begin(), keys.end(), [](const char* k) { return lp::Input::KeyDown(k); });
}
bool AnyHeld(std::initializer_list<const char*> keys) {
    return std::any_of(keys.begin(), keys.end(), [](const char* k) { return lp::Input::KeyHeld(k); });
}

}  // namespace

// A key held for 0.4 s is halfway up the ramp, so the speed is 75 degrees a second and a dt of
// 0.02 turns 1.5 degrees.
float KeyboardControls::TurnBy(float held, float dt) {
    const float t = std::clamp(held / kRampSeconds, 0.0f, 1.0f);
    return (kSlowSpeed + (kFastSpeed - kSlowSpeed) * t) * dt;
}

lp::Vector2 KeyboardControls::AimPoint() const {
    GameplayController* ctrl = GameplayController::Instance;
    lp::Camera* cam = lp::Camera::main();
    // Update checks the same three conditions before it asks for a point, so its presses do not
    // land on this zero point.
    if (!ctrl || !ctrl->LoadedPosition || !cam) return {};
    const lp::Vector3 s = cam->WorldToScreenPoint(ShootVerb::PressPoint(*ctrl, angle_));
    return {s.x, s.y};
}

void KeyboardControls::OnEnable() {
    lp::StateDump::Register("keyboard", [this](lp::JsonWriter& w) {
        w.BeginObject().Key("angle").Number(angle_).Key("aiming").Bool(aiming_).EndObject();
        return true;
    });
}

// The registered callback holds this object by plain pointer, so it must be gone before the object
// is.
void KeyboardControls::OnDestroy() { lp::StateDump::Unregister("keyboard"); }

void KeyboardControls::Update() {
    GameplayController* ctrl = GameplayController::Instance;
    if (!ctrl || !ctrl->LoadedPosition || !lp::Camera::main()) return;
    const float dt = lp::Time::deltaTime();

    // Turning: keys accelerate, the stick sets the speed.
    int dir = 0;
    if (AnyHeld({"left", "a", "pad_dpleft"})) ++dir;  // bearings grow to the left
    if (AnyHeld({"right", "d", "pad_dpright"})) --dir;
    const float stick = -lp::Input::GetAxis("pad_leftx");
    float turn = 0;
    if (dir != 0) {
        // held_ grows only after the call, so the first frame of a turn runs at kSlowSpeed.
        turn = static_cast<float>(dir) * TurnBy(held_, dt);
        held_ += dt;
    } else {
        // Left and right held together cancel out and land here too, which restarts the ramp. The
        // stick counts only when no key direction wins.
        held_ = 0;
        turn = stick * kFastSpeed * dt;
    }
    if (turn != 0) {
        angle_ = std::clamp(angle_ + turn, kMinAngle, kMaxAngle);
        if (!aiming_) {
            // A press on the aim's bearing: the dotted line appears as for a finger.
            lp::Input::QueueMouseButton(0, true, AimPoint());
            aiming_ = true;
        } else {
            lp::Input::QueueMouseMove(AimPoint());
        }
    }

    if (AnyDown({"up", "space", "return", "pad_a"})) {
        if (aiming_)
            lp::Input::QueueMouseButton(0, false, AimPoint());
        else
            lp::TapControls::PressAndRelease(AimPoint(), 2);
        aiming_ = false;
    }

    if (AnyDown({"s", "tab", "pad_x"}) && ctrl->WaitingPosition) {
        const lp::Vector3 s = lp::Camera::main()->WorldToScreenPoint(ctrl->WaitingPosition->position());
        lp::TapControls::PressAndRelease({s.x, s.y}, 2);
    }

    const char* lanterns[4] = {"bottleRed", "bottleBlue", "bottleGreen", "bottleYellow"};
    bool lanternKey[4] = {AnyDown({"1", "pad_leftshoulder"}), AnyDown({"2", "pad_rightshoulder"}), AnyDown({"3"}),
                          AnyDown({"4"})};
    // The triggers are axes: a pull past half way taps once.
    const char* triggers[2] = {"pad_lefttrigger", "pad_righttrigger"};
    for (int i = 0; i < 2; ++i) {
        const bool down = lp::Input::GetAxis(triggers[i]) > 0.5f;
        // Only the step from up to down taps: readings of 0.3, 0.7, 0.8 tap once, and the trigger
        // must fall to 0.5 or below before it can tap again. The left trigger is lantern 3, the
        // right one lantern 4.
        if (down && !triggerDown_[i]) lanternKey[2 + i] = true;
        triggerDown_[i] = down;
    }
    for (int i = 0; i < 4; ++i) {
        lp::Vector2 p;
        if (lanternKey[i] && lp::TapControls::Find(lanterns[i], p)) lp::TapControls::PressAndRelease(p, 2);
    }
}
