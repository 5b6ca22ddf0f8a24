/*
 * Compares the screen's shape with the base layout, derives the play-field walls from the camera,
 * and scales its own transform by the chosen policy.
 */
#include "play/GameplayScaler.h"

#include "platform/Camera.h"
#include "platform/Screen.h"
#include "platform/Transform.h"
#include "play/GameplayController.h"

void GameplayScaler::Adapt() {
    const float w = static_cast<float>(lp::Screen::width());
    const float h = static_cast<float>(lp::Screen::height());
    // The width the base layout would have at this height: 1080 × 1920 gives 1152, so percentScale
    // is 0.9375.
    const float baseRatio = BASE_WIDTH / BASE_HEIGHT * h;
    percentScale = w / baseRatio;
    if (lp::Camera* cam = lp::Camera::main()) {
        // Half the visible width in world units, since orthographicSize is half the height.
        const float a = w / h * cam->orthographicSize;
        GameplayController::LeftWall = 0.1f - a;
        GameplayController::RightWall = a - 0.1f;
    }
    lp::Transform* t = transform();
    switch (scalePolicy) {
    case WIDTH_ONLY:
        t->localScale.x *= percentScale;
        break;
    case HEIGHT_ONLY:
        percentScale = h / baseRatio;
        t->localScale.y *= percentScale;
        break;
    case BOTH_SIDE:
        t->localScale.x *= percentScale;
        t->localScale.y *= percentScale;
        GameplayController::scaleRate = percentScale;
        break;
    default:
        break;
    }
}
