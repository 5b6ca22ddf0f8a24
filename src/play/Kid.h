#pragma once
// A kit: the baby carried by a kit bubble. While captive it sits in its
// bubble facing the nearer side of the screen; when the bubble pops or falls
// the bubble hands it to the controller and calls Move: the kit leaves the
// bubble, flies to the nearer side in one of five flying animations, settles
// there and the "BabySaved" banner plays. The flight that lands with every
// kit of the level counted, and no other kit still on its way, completes the
// level's rescue (GameManager::isCompleted).

#include <array>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Sequence.h"

namespace lp {
class SkeletonAnimation;
}

class Kid : public lp::Component {
public:
    static constexpr int CAPTIVE = 0, FREE = 1;
    /// The flying animations; each flight picks one at random.
    static constexpr std::array<const char*, 5> FLY_ANIMATIONS = {"fly_01", "fly_02", "fly_03", "fly_04", "fly_05"};
    /// Where rescued kits land: x = -SIDE_X or SIDE_X, y between the two limits.
    static constexpr float SIDE_X = 3.0f;
    static constexpr float LOWEST_Y = -3.38f, HIGHEST_Y = 3.24f;
    /// Seconds a freed kit waits before it flies, and seconds of flight per world unit.
    static constexpr float FLIGHT_DELAY = 0.9f, SECONDS_PER_UNIT = 0.25f;
    /// Seconds after the flight starts when the kit is put down at its destination at the latest.
    static constexpr float LAND_AT_LATEST = 2.8f;

    /// [0] the kit as shown inside its bubble, [1] the free kit (template references).
    std::array<lp::SkeletonAnimation*, 2> Children{nullptr, nullptr};
    lp::Transform* _transform = nullptr;
    /// The scene's "KitList" and "BabySaved" objects, found by name when the kit is created.
    lp::Ref<lp::GameObject> kitList;
    lp::Ref<lp::GameObject> babysaved;
    /// Where the kit flies when rescued, and the random height of that point.
    lp::Vector3 destination{0, 0, 0};
    float finallyY = 0;
    /// World distances from the kit to the left and to the right screen edge.
    float distance1 = 0, distance2 = 0;

    /// Releases the kit: the free look replaces the captive one, the
    /// destination is chosen and the flight starts after FLIGHT_DELAY. Call
    /// once, on an active kit that has left its bubble; later calls are ignored.
    void Move();
    /// The flight: waits delayTime, turns to the nearer edge, plays a random
    /// flying animation and moves to destination over duration seconds
    /// (arc: the offset of a timed move's arc, zero for kits); then the
    /// banner and, with every kit counted and landed, the level's completion.
    lp::Sequence tweenTo(lp::Vector3 destination, float duration, float delayTime, lp::Vector3 arc);
    /// Plays "BabysaveAppear" on the banner and lasts 1.1 s.
    lp::Sequence ShowBabySave();
    /// After t seconds: put exactly at destination, animation "idle".
    lp::Sequence NonActiveObj(float t);
    /// At a defeat: the Cry sound and back to the looping "idle".
    void Cry();

    /// Where count rescued kits stand once the level is won: one row across
    /// the view at height y, centred, spacing apart, narrowed so every kit
    /// (about KIT_WIDTH wide) stays wholly inside viewHalfWidth of the middle.
    static std::vector<lp::Vector3> CelebrationSpots(int count, float viewHalfWidth, float y);
    static constexpr float CELEBRATION_SPACING = 0.8f, KIT_WIDTH = 0.7f;
    /// A won level's row: at world y under the top of a 10-unit-high view,
    /// above the win menu's card.
    static constexpr float CELEBRATION_Y = 3.55f;
    /// Flies a landed kit to spot in seconds, facing the middle, and leaves
    /// it there idle (its flight's latest landing puts it there as well).
    void GoTo(lp::Vector3 spot, float seconds);

    /// Released by Move and its flight not yet ended (includes the wait before it).
    bool IsFlying() const { return released_ && !landed_; }
    bool HasLanded() const { return landed_; }
    /// The flying animation of the current or last flight (empty before it).
    const std::string& FlyingAnimation() const { return flyingAnimation_; }

    /// Distances from the kit to the screen edges of the main camera, into
    /// distance1 and distance2 (both 0 without a camera).
    void ComputeDistances();
    /// Nearer the right edge than the left: strictly, so the middle counts as left.
    bool NearerRight() const { return distance2 < distance1; }

    /// A kit as a kit bubble carries it: an object with this component, its
    /// captive look [0] showing and its free look [1] hidden, under parent.
    static lp::GameObject* Create(lp::Transform* parent);

    std::string TypeName() const override { return "Kid"; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    lp::Sequence Idle();
    lp::Sequence Glide(lp::Vector3 spot, float seconds);
    void FaceNearerEdge();
    /// Sets a child's animation and shows its first pose at once.
    void Play(int child, const std::string& name, bool loop);
    void SetLooks(bool free);

    lp::Wait zeroPointZeroFive{0.05f};
    lp::Wait onePointOne{1.1f};
    lp::SequenceHandle idle_;
    bool released_ = false;
    bool landed_ = false;
    std::string flyingAnimation_;
};
