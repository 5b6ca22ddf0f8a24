// The shot's own motion: one fixed step a frame and the side walls.

#include "board/BoardHost.h"
#include "board/Bubble.h"
#include "platform/Animator.h"

namespace {

// The flight advances a fixed distance per frame; speeds are tuned for 60 frames a second.
constexpr float kStepScale = 1.2f;

}  // namespace

lp::Sequence Bubble::Move() {
    while (isMoving) {
        lp::Transform* t = transform();
        lp::Vector3 p = t->position();
        p.x += velocity.x * kStepScale;
        p.y += velocity.y * kStepScale;
        t->SetPosition(p);
        if (motionDelegate) ApplyWallEvent(motionDelegate(p));
        co_await lp::NextFrame{};
    }
}

void Bubble::ApplyWallEvent(int wallEvent) {
    if (wallEvent != 1 && wallEvent != 2) return;
    const float half = BUBBLE_RADIUS * 0.5f;
    lp::Transform* t = transform();
    lp::Vector3 p = t->position();
    const PlayField field = BoardHost::FieldOf(gameplayController);
    p.x = wallEvent == 1 ? field.LeftWall + half : field.RightWall - half;
    t->SetPosition(p);
    PlaySound("Bounce");
    metWall = true;
    velocity.x = -velocity.x;
}
