// Input dispatch, the four touch handlers and the aiming line's refresh.

#include <algorithm>
#include <cmath>

#include "board/Bubble.h"
#include "economy/BoosterManager.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/UiSystem.h"
#include "play/ArrowController.h"
#include "play/GameplayController.h"
#include "tutorial/TutorialController.h"

namespace {

// Without a main camera the screen coordinates pass through unchanged. With one, z is flattened to
// 0, so points differ only in x and y.
lp::Vector3 WorldPoint(lp::Vector2 screen) {
    lp::Camera* cam = lp::Camera::main();
    if (!cam) return {screen.x, screen.y, 0};
    lp::Vector3 p = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    p.z = 0;
    return p;
}

}  // namespace

// Right, middle and left poses by angle: 84.9 gives 3, both 85 and 105 give 2, and 105.1 gives 1.
int GameplayController::GetStateIndex(float angle) {
    if (angle < 85) return 3;
    if (angle <= 105) return 2;
    return 1;
}

// Degrees from the launcher to the point, 0 to the right and 90 straight up. An upward aim is kept
// MIN_AIM_ANGLE away from the horizontal on both sides; a point level with or below the launcher
// returns its raw angle, which can be negative, so one equally far right and down gives -45.
float GameplayController::AimAngle(lp::Vector3 point) const {
    const lp::Vector3 from = LoadedPosition ? LoadedPosition->position() : lp::Vector3{};
    const float angle = std::atan2(point.y - from.y, point.x - from.x) * lp::kRad2Deg;
    if (!IsAimUpward(point)) return angle;
    return std::clamp(angle, MIN_AIM_ANGLE, 180 - MIN_AIM_ANGLE);
}

bool GameplayController::IsAimUpward(lp::Vector3 point) const {
    const lp::Vector3 from = LoadedPosition ? LoadedPosition->position() : lp::Vector3{};
    return point.y > from.y;
}

// Asks the physics world which collider lies at the point, so the test fails if another one is
// returned there.
bool GameplayController::IsOverTouchableArea(lp::Vector3 point) const {
    return touchableArea && lp::Physics2D::OverlapPoint(point) == touchableArea;
}

// Tests the swap collider directly, so other colliders at the same spot do not matter.
bool GameplayController::IsOverSwapArea(lp::Vector3 point) const {
    return swapBubbleArea && swapBubbleArea->enabled() && swapBubbleArea->OverlapPoint(point);
}

void GameplayController::UpdateTouchInput() {
    // An open store takes the input; nothing below runs.
    if (booster && booster->IsStoreShown()) return;
    bool mouse = false;
    if (lp::Input::GetMouseButtonDown(0)) {
        TouchBegan(WorldPoint(lp::Input::mousePosition()));
        mouse = true;
    }
    if (lp::Input::GetMouseButton(0)) {
        const lp::Vector3 p = WorldPoint(lp::Input::mousePosition());
        // A held button reports a move only when the world point has changed. A press and its
        // release can both be handled in one frame, in the order down, move, up.
        if (!(p == MouseLastPosition)) TouchMoved(p);
        MouseLastPosition = p;
        mouse = true;
    }
    if (lp::Input::GetMouseButtonUp(0)) {
        TouchEnded(WorldPoint(lp::Input::mousePosition()));
        mouse = true;
    }
    // Mouse input wins for the frame, so a touch that is also reported as a mouse press is not
    // handled twice.
    if (mouse) return;
    // Handles one touch per frame, the first that began, moved or ended; resting touches before it
    // are passed over.
    for (const lp::Touch& t : lp::Input::touches()) {
        if (t.phase == lp::TouchPhase::Canceled) return;
        if (t.phase == lp::TouchPhase::Began) {
            TouchBegan(WorldPoint(t.position));
            return;
        }
        if (t.phase == lp::TouchPhase::Moved) {
            TouchMoved(WorldPoint(t.position));
            return;
        }
        if (t.phase == lp::TouchPhase::Ended) {
            TouchEnded(WorldPoint(t.position));
            return;
        }
    }
}

void GameplayController::ForEachArrow(const std::function<void(ArrowController*)>& fn) {
    if (_shootArrow) fn(_shootArrow);
    // The side arrows work only as a pair; with one missing, neither is updated.
    if (_shootArrow1 && _shootArrow2) {
        fn(_shootArrow1);
        fn(_shootArrow2);
    }
}

void GameplayController::RotateArrows(float angle) {
    if (_shootArrow) _shootArrow->transform()->SetEulerZ(angle);
    if (_shootArrow1 && _shootArrow2) {
        _shootArrow1->transform()->SetEulerZ(GetArrow1Angle(angle));
        _shootArrow2->transform()->SetEulerZ(GetArrow2Angle(angle));
    }
}

void GameplayController::TouchBegan(lp::Vector3 point) {
    if (isShooting) return;
    TutorialController* tut = TutorialController::instance;
    // A tutorial waiting for a click swallows this press, so it neither aims nor swaps.
    if (tut && tut->isWaitingClick) {
        tut->isWaitingClick = false;
        return;
    }
    // A press on a lantern or another on-screen control is not an aim.
    if (lp::UiSystem::IsPointerOverUI()) return;
    // Outside the aiming area, or during a swap, a press cannot aim. It can start a swap, but only
    // with both bubbles present and none under way.
    if (!IsOverTouchableArea(point) || bubbleSwapping) {
        if (IsOverSwapArea(point) && !bubbleSwapping && _waitingBubble && _loadedBubble) {
            // Set before the sequence starts, so a second press cannot begin another swap.
            bubbleSwapping = true;
            StartSequence(SwappingBubble());
        }
        return;
    }
    // These tutorial steps block aiming but come after the swap test, so a swap can still be made.
    if (tut && (tut->isWaitingSwap || tut->FillLantern > 0 || tut->isWaitingCoin)) return;
    SHOOT_COUNT += 1;
    if (_shootArrow) _shootArrow->gameObject()->SetActive(true);
    _usingArrow = true;
    _displayingArrow = true;
    const float angle = AimAngle(point);
    stateIdx = GetStateIndex(angle);
    SetAnimation(BigCatState, stateIdx);
    RotateArrows(angle);
    ForEachArrow([](ArrowController* a) { a->UpdateArrow(false); });
    needUpdateArrowPosition = true;
    // Treats the press as a first move, so a finger that stays still also gets its line shown or
    // hidden by the rules there.
    TouchMoved(point);
}

void GameplayController::TouchMoved(lp::Vector3 point) {
    // Drags count only after a press that TouchBegan accepted as an aim.
    if (!_usingArrow) return;
    _displayingArrow = true;
    const float angle = AimAngle(point);
    stateIdx = GetStateIndex(angle);
    SetAnimation(BigCatState, stateIdx);
    RotateArrows(angle);
    // A finger below the launcher (a slingshot pull) shows no line: releasing there fires nothing.
    if (!IsOverTouchableArea(point) || !IsAimUpward(point))
        _displayingArrow = false;
    else if (_loadedBubble && !_loadedBubble->isMoving)
        needUpdateArrowPosition = true;
}

void GameplayController::TouchEnded(lp::Vector3 point) {
    _displayingArrow = false;
    // Releasing fires nothing unless a resting bubble is loaded and an accepted aim is in
    // progress.
    if (!_loadedBubble || _loadedBubble->isMoving || !_usingArrow || isShooting) return;
    if (IsOverTouchableArea(point) && IsAimUpward(point) && !bubbleSwapping && !(booster && booster->IsStoreShown())) {
        isThrowing = true;
        // Pose 1 throws with animation 3 and pose 0 with 2; in other states the current animation
        // goes on.
        if (BigCatState == 1)
            SetAnimation(3, stateIdx);
        else if (BigCatState == 0)
            SetAnimation(2, stateIdx);
        StartSequence(WaitThrow(point));
    } else {
        // No shot: the main arrow returns to straight up, and the line is hidden at once.
        if (_shootArrow) _shootArrow->transform()->SetEulerZ(90);
        UpdateArrow();
    }
    _usingArrow = false;
}

void GameplayController::UpdateArrow() {
    bool visible = false;
    if (_displayingArrow) {
        // The flag is used up only while the line is displayed; a request made while it is hidden
        // waits until it shows again.
        if (needUpdateArrowPosition) {
            needUpdateArrowPosition = false;
            ForEachArrow([this](ArrowController* a) { a->UpdateArrow(_arrowUpgraded); });
        }
        visible = true;
    }
    ForEachArrow([visible](ArrowController* a) { a->SetHighlightVisible(visible); });
}
