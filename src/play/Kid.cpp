/*
 * Takes a kit from its bubble to a side of the screen and later to its place in the winners' row.
 * The steps are sequences sharing destination, released_ and landed_: Move picks the side and
 * starts tweenTo, which starts NonActiveObj as its time limit and ShowBabySave on landing. GoTo
 * then starts Glide for the row. Awake must run before any movement, which goes through
 * _transform.
 */
#include "play/Kid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "art/KitArt.h"
#include "board/Bubble.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Render.h"
#include "platform/SkeletonAnimation.h"
#include "platform/Time.h"
#include "play/GameManager.h"
#include "play/GameplayController.h"

namespace {

// The captive look sits with the other accessories in front of its bubble; a
// free kit flies in front of the whole field.
constexpr int ORDER_CAPTIVE = 2, ORDER_FREE = 30;

lp::SkeletonAnimation* MakeLook(const char* name, lp::Transform* parent, bool captive, int order) {
    lp::GameObject* g = lp::GameObject::Create(name, parent);
    auto* renderer = g->AddComponent<lp::SpriteRenderer>();
    renderer->sortingOrder = order;
    auto* skeleton = g->AddComponent<lp::SkeletonAnimation>();
    KitArt::Attach(*skeleton, *renderer, captive);
    return skeleton;
}

// Rises from 0 to length and falls back, with period 2 x length.
float PingPong(float t, float length) {
    // With length 0, fmod would return NaN. With length 2, a t of 3 gives 4 - 3 = 1, on the way
    // down.
    if (!(length > 0)) return 0;
    const float m = std::fmod(t, 2 * length);
    return m <= length ? m : 2 * length - m;
}

}  // namespace

lp::GameObject* Kid::Create(lp::Transform* parent) {
    lp::GameObject* g = lp::GameObject::Create("Kit", parent);
    Kid* kid = g->AddComponent<Kid>();
    kid->Children[CAPTIVE] = MakeLook("Captive", g->transform(), true, ORDER_CAPTIVE);
    kid->Children[FREE] = MakeLook("Free", g->transform(), false, ORDER_FREE);
    kid->Children[CAPTIVE]->SetAnimation(0, "idle", true);
    kid->Children[FREE]->gameObject()->SetActive(false);
    return g;
}

void Kid::Awake() {
    _transform = transform();
    kitList = lp::GameObject::Find("KitList");
    babysaved = lp::GameObject::Find("BabySaved");
}

void Kid::Start() { idle_ = StartSequence(Idle()); }

void Kid::OnDestroy() {
    // The controller keeps freed kits by plain pointer.
    if (GameplayController* ctrl = GameplayController::Instance) std::erase(ctrl->KitList, this);
}

lp::Sequence Kid::Idle() {
    co_await zeroPointZeroFive;
    ComputeDistances();
    FaceNearerEdge();
    Play(FREE, "idle", true);
}

void Kid::ComputeDistances() {
    const lp::Camera* cam = lp::Camera::main();
    if (!cam) {
        distance1 = distance2 = 0;
        return;
    }
    const lp::Vector3 here = _transform->position();
    // Both edge points are taken at mid height and equal depth, so a kit's own height adds the
    // same to each and the comparison rests on x.
    distance1 = lp::Vector3::Distance(here, cam->ViewportToWorldPoint({0, 0.5f, 1}));
    distance2 = lp::Vector3::Distance(here, cam->ViewportToWorldPoint({1, 0.5f, 1}));
}

void Kid::FaceNearerEdge() {
    lp::Vector3& scale = _transform->localScale;
    // A positive x scale faces right. Only the sign flips, so the size stays; equal distances,
    // also the result without a camera, face left.
    if (NearerRight() != (scale.x > 0)) scale.x = -scale.x;
}

void Kid::Play(int child, const std::string& name, bool loop) {
    lp::SkeletonAnimation* skeleton = Children[static_cast<size_t>(child)];
    if (!skeleton) return;
    skeleton->SetAnimation(0, name, loop);
    if (skeleton->onPose) skeleton->onPose(name, 0);
}

void Kid::SetLooks(bool free) {
    if (Children[CAPTIVE]) Children[CAPTIVE]->gameObject()->SetActive(!free);
    if (Children[FREE]) Children[FREE]->gameObject()->SetActive(free);
}

void Kid::Move() {
    if (released_) return;
    // Returns before released_ is set, so IsFlying stays false and a later call on the active kit
    // can still free it.
    if (!isActiveAndEnabled()) {
        lp::Log::Error("Kid: '" + name() + "' was released while inactive; it stays in place");
        return;
    }
    released_ = true;
    // A kit freed within 0.05 s of Start would otherwise have Idle turn it and restart its
    // animation after the release.
    StopSequence(idle_);
    SetLooks(true);
    // The free look has no animation yet if Idle was stopped before playing one.
    if (Children[FREE] && Children[FREE]->AnimationName(0).empty()) Play(FREE, "idle", true);

    ComputeDistances();
    finallyY = lp::Random::Range(LOWEST_Y, HIGHEST_Y);
    lp::Vector3& scale = _transform->localScale;
    if (NearerRight()) {
        destination = {SIDE_X, finallyY, 0};
        scale.x = std::fabs(scale.x);
    } else {
        destination = {-SIDE_X, finallyY, 0};
        scale.x = -std::fabs(scale.x);
    }
    // Drop first, then measure: the duration must fit the point the flight really starts from. A
    // trip of 2 units takes 0.5 s.
    _transform->Translate({0, -0.3f, 0});
    const float duration = SECONDS_PER_UNIT * lp::Vector3::Distance(_transform->position(), destination);
    StartSequence(tweenTo(destination, duration, FLIGHT_DELAY, {0, 0, 0}));
}

lp::Sequence Kid::tweenTo(lp::Vector3 target, float duration, float delayTime, lp::Vector3 arc) {
    co_await lp::Wait{delayTime};
    ComputeDistances();
    FaceNearerEdge();
    // Kept in a field so that Glide can repeat the same animation.
    flyingAnimation_ =
        FLY_ANIMATIONS[static_cast<size_t>(lp::Random::Range(0, static_cast<int>(FLY_ANIMATIONS.size())))];
    Play(FREE, flyingAnimation_, true);
    // Started after the delay, so the limit counts from take-off. At 0.25 s per unit, 2.8 s covers
    // 11.2 units; on a longer trip the kit is put at its destination, and the distance test below
    // then ends the loop.
    StartSequence(NonActiveObj(LAND_AT_LATEST));

    const lp::Vector3 start = _transform->position();
    float elapsed = 0;
    while (lp::Vector3::Distance(_transform->position(), target) >= 0.05f && elapsed < duration) {
        elapsed += lp::Time::deltaTime();
        const lp::Vector3 along = lp::Vector3::Lerp(start, target, lp::Mathf::Clamp01(elapsed / duration));
        const lp::Vector3 lift = lp::Vector3::Lerp({0, 0, 0}, arc, lp::Mathf::Clamp01(PingPong(elapsed, duration / 2)));
        _transform->SetPosition(along + lift);
        co_await lp::NextFrame{};
    }

    // Must come before the AnyKitFlying check, or this kit would still report itself as flying.
    landed_ = true;
    StartSequence(ShowBabySave());
    // Kits freed in one turn are all counted before the first lands; the
    // level waits for the last of them.
    GameManager* gm = GameManager::currentInstance;
    GameplayController* ctrl = GameplayController::Instance;
    if (gm && gm->result == gm->targetKit && !(ctrl && ctrl->AnyKitFlying())) gm->isCompleted = true;
}

lp::Sequence Kid::ShowBabySave() {
    // The banner may have been added to the scene after this kit was made.
    if (!babysaved) babysaved = lp::GameObject::Find("BabySaved");
    if (lp::GameObject* banner = babysaved.get())
        if (auto* animator = banner->GetComponent<lp::Animator>()) animator->Play("BabysaveAppear");
    co_await onePointOne;
}

lp::Sequence Kid::NonActiveObj(float t) {
    co_await lp::Wait{t};
    // Reads destination when the wait ends, not when it starts. If GoTo has changed it meanwhile,
    // the kit is put at its new spot instead of being pulled back to the side.
    _transform->SetPosition(destination);
    Play(FREE, "idle", true);
}

void Kid::Cry() {
    Bubble::PlaySound("Cry");
    Play(FREE, "idle", true);
}

std::vector<lp::Vector3> Kid::CelebrationSpots(int count, float viewHalfWidth, float y) {
    std::vector<lp::Vector3> spots;
    if (count <= 0) return spots;
    const float room = std::max(0.0f, 2 * viewHalfWidth - KIT_WIDTH);
    // A single kit gets step 0, which avoids dividing by zero, and stands at x 0. With
    // viewHalfWidth 2.4 the room is 4.1: 3 kits keep the 0.8 spacing and stand at -0.8, 0 and 0.8,
    // while 10 kits close up to about 0.46, the outer ones centred at 2.05 either side.
    const float step = count > 1 ? std::min(CELEBRATION_SPACING, room / static_cast<float>(count - 1)) : 0;
    const float first = -step * static_cast<float>(count - 1) / 2;
    for (int i = 0; i < count; ++i) spots.push_back({first + step * static_cast<float>(i), y, 0});
    return spots;
}

void Kid::GoTo(lp::Vector3 spot, float seconds) {
    destination = spot;
    StartSequence(Glide(spot, seconds));
}

lp::Sequence Kid::Glide(lp::Vector3 spot, float seconds) {
    // Face the middle of the row, where the others gather.
    lp::Vector3& scale = _transform->localScale;
    if ((spot.x > _transform->position().x) != (scale.x > 0)) scale.x = -scale.x;
    Play(FREE, flyingAnimation_.empty() ? FLY_ANIMATIONS[0] : flyingAnimation_, true);
    const lp::Vector3 start = _transform->position();
    // The loop stops short of the spot, so the line after it sets the exact place. With seconds at
    // 0 the body never runs, so nothing divides by zero and the kit jumps there.
    for (float t = 0; t < seconds; t += lp::Time::deltaTime()) {
        _transform->SetPosition(lp::Vector3::Lerp(start, spot, lp::Mathf::Clamp01(t / seconds)));
        co_await lp::NextFrame{};
    }
    _transform->SetPosition(spot);
    Play(FREE, "idle", true);
}
