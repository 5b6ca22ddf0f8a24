/*
 * Fits the side walls and the bubble size to the main camera's view.
 */
#include "board/Bubble.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "play/GameplayController.h"

void GameplayController::ComputeWallsAndGeometry() {
    lp::Camera* cam = lp::Camera::main();
    if (!cam) {
        lp::Log::Error("GameplayController: no main camera; the walls and the bubble size keep their values");
        return;
    }
    // Half the view's width in world units.
    const float a = static_cast<float>(lp::Screen::width()) / static_cast<float>(lp::Screen::height()) *
                    cam->orthographicSize;
    // An 800 by 1600 screen with an orthographicSize of 5 gives a half width of 2.5, so the walls
    // stand at -2.45 and 2.45.
    LeftWall = 0.05f - a;
    RightWall = a - 0.05f;
    Bubble::ApplyViewWidth(2 * a);
}
