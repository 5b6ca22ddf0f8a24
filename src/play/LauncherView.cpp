/*
 * Picks the character's sprite from the animation's name and time, two frames per animation.
 * SetDurations supplies the lengths that LateUpdate halves.
 */
#include "play/LauncherView.h"

#include <string>

#include "art/LauncherArt.h"
#include "platform/GameObject.h"
#include "platform/Render.h"
#include "platform/SkeletonAnimation.h"
#include "play/GameplayController.h"

void LauncherView::SetDurations(lp::SkeletonAnimation& anim) {
    for (int state = 0; state <= 5; ++state) {
        const float seconds = state <= 1 ? 1.2f : state <= 3 ? 0.5f : state == 4 ? 1.0f : 0.8f;
        for (int sector = 1; sector <= 3; ++sector)
            anim.SetDuration(GameplayController::AnimationName(state, sector), seconds);
    }
}

void LauncherView::Awake() {
    anim_ = GetComponent<lp::SkeletonAnimation>();
    renderer_ = GetComponent<lp::SpriteRenderer>();
    if (renderer_ && !renderer_->sprite) renderer_->sprite = LauncherArt::Frame(LauncherArt::CALM, 2, 0);
}

void LauncherView::LateUpdate() {
    if (!anim_ || !renderer_) return;
    int pose = 0, sector = 2;
    const std::string& name = anim_->AnimationName(0);
    // A name that PoseOf does not recognise leaves the last sprite showing.
    if (!LauncherArt::PoseOf(name, pose, sector)) return;
    const float half = anim_->Duration(name) / 2;
    const float t = anim_->AnimationTime(0);
    // With a length of 1.2 s, t = 0.7 gives frame 1 and t = 1.3 gives frame 0 again.
    const int frame = half > 0 ? static_cast<int>(t / half) % 2 : 0;
    // A finished animation holds frame 1; at its full length the formula above would give 2 % 2 =
    // 0 and jump back to the first frame.
    const std::shared_ptr<lp::Sprite>& look = LauncherArt::Frame(pose, sector, anim_->IsComplete(0) ? 1 : frame);
    if (renderer_->sprite != look) renderer_->sprite = look;
}
