#pragma once
// Keyboard and gamepad play in the game scene, besides mouse and touch. The
// keys drive the same touch path a finger does, so aiming shows the same
// dotted line and every rule of a touch applies:
//   left/right (a/d, the d-pad, the left stick) turn the aim, faster the
//   longer a key is held; up, space, enter or the pad's south button shoot;
//   s, tab or the pad's west button swap; 1 to 4 and the shoulder buttons
//   and triggers tap the lanterns (red, blue, green, yellow). Escape and the
//   pad's start button are the back key (pause), handled as such elsewhere.

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

class KeyboardControls : public lp::Component {
public:
    /// The bearing the aim starts at and the limits it turns between, degrees.
    static constexpr float kStartAngle = 90, kMinAngle = 10, kMaxAngle = 170;
    /// Turning speed in degrees a second: from kSlowSpeed when a key goes
    /// down to kFastSpeed after kRampSeconds held (a full stick push turns at
    /// kFastSpeed).
    static constexpr float kSlowSpeed = 30, kFastSpeed = 120, kRampSeconds = 0.8f;

    /// The bearing of the keyboard's aim now (kept between shots).
    float angle() const { return angle_; }
    /// Degrees turned in `dt` seconds by a key held for `held` seconds before.
    static float TurnBy(float held, float dt);

    std::string TypeName() const override { return "KeyboardControls"; }

protected:
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Press(lp::Vector2 screen);
    lp::Vector2 AimPoint() const;

    float angle_ = kStartAngle;
    float held_ = 0;  // seconds the current turn has lasted
    bool aiming_ = false;  // our press is down
    bool triggerDown_[2]{};
};
