#pragma once
// Draws the launcher character's current skeletal animation: reads the
// animation playing on track 0 of the SkeletonAnimation on the same object
// and shows the matching drawn frame on the SpriteRenderer.

#include "platform/Component.h"

namespace lp {
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace lp

class LauncherView : public lp::Component {
public:
    /// Gives the character's animations their lengths (seconds).
    static void SetDurations(lp::SkeletonAnimation& anim);

    std::string TypeName() const override { return "LauncherView"; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    lp::SkeletonAnimation* anim_ = nullptr;
    lp::SpriteRenderer* renderer_ = nullptr;
};
