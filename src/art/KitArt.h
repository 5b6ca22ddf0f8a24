#pragma once
// The kits: round baby creatures with a curl of hair, pink cheeks, a nappy
// and little wings. Their drawings are made once; which drawing shows, and
// how it bobs, turns and squashes, follows the kit's skeleton animation frame
// by frame: "idle", the five flying animations "fly_01" (flap), "fly_02"
// (spin), "fly_03" (balloon), "fly_04" (glide) and "fly_05" (hop), and a
// short settle when a flight gives way to "idle". Also the "BabySaved" banner.
// Every look faces right; a negative x scale on the kit turns it left.

#include <memory>
#include <string>

#include "platform/Math.h"
#include "platform/Render.h"

namespace lp {
class GameObject;
class SkeletonAnimation;
class SpriteRenderer;
class Transform;
}  // namespace lp

class KitArt {
public:
    /// One frame of a kit: the drawing and how it sits on its object.
    struct Pose {
        std::shared_ptr<lp::Sprite> sprite;
        lp::Vector2 offset{0, 0};  // local position, world units
        float eulerZ = 0;  // degrees, counter-clockwise
        lp::Vector2 scale{1, 1};
    };

    /// World width of a free kit's drawing at scale 1 (the creature is about
    /// 0.55 across, wings and balloon take the rest).
    static constexpr float FREE_WORLD = 1.45f;
    /// Seconds the settle after a landing lasts.
    static constexpr float SETTLE_TIME = 0.45f;

    /// Length in seconds of a kit animation (1 for names the kit does not have).
    static float Duration(const std::string& anim);
    /// The free kit at t seconds into anim; settling poses the landing squash
    /// over the first SETTLE_TIME seconds of "idle". Unknown names pose as "idle".
    static Pose FreePose(const std::string& anim, float t, bool settling = false);
    /// The kit inside its bubble at t seconds into anim (it only has "idle").
    static Pose CaptivePose(const std::string& anim, float t);

    /// Gives a skeleton the kit's animation lengths and draws its poses with
    /// renderer on the renderer's own object (local position, rotation and
    /// scale belong to the pose from then on). captive picks the look inside
    /// the bubble.
    static void Attach(lp::SkeletonAnimation& skeleton, lp::SpriteRenderer& renderer, bool captive);
    /// Applies a pose at once (a new animation shows its first frame in the
    /// same frame it was set).
    static void Apply(const Pose& pose, lp::SpriteRenderer& renderer);

    /// The "BabySaved" banner under parent: a ribbon with the words, invisible
    /// until its animator plays "BabysaveAppear" (a 1.1 s pop, hold and fade).
    /// It stays active so that kits can find it by name.
    static lp::GameObject* MakeBabySavedBanner(lp::Transform* parent);
};
