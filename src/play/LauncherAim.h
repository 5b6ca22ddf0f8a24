#pragma once
// The launcher's cradle: keeps its pointer turned the way the aiming arrow
// points (the last aim stays shown between shots), and reports the launcher
// row's looks in --dump-state as "launcher": the cradle's centre, the
// pointer's direction (degrees, 90 straight up), the loaded bubble's
// position and the character's picture as a world box [left, bottom,
// width, height].

#include "platform/Component.h"

namespace lp {
class SpriteRenderer;
class Transform;
}  // namespace lp

class LauncherAim : public lp::Component {
public:
    /// The turning part (its picture points up at localEulerZ 0).
    lp::Transform* pointer = nullptr;
    /// The aiming arrow whose turn the pointer follows (eulerZ 90 = up).
    lp::Transform* aim = nullptr;
    /// The launcher character, for the dump.
    lp::SpriteRenderer* character = nullptr;

    /// The pointer's direction now, degrees counter-clockwise from the right.
    float PointerAngle() const;

    std::string TypeName() const override { return "LauncherAim"; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
};
