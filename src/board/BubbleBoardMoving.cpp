/*
 * Slides the field vertically as a coroutine, one step of movingspeed a frame. With d 0 it
 * re-centres the field; otherwise it lifts it or, when isMovingBack is set, returns it. A finished
 * lift does not return by itself: it sets needMovingBack and needUpdateMoving for a later call.
 */
#include <cmath>

#include "board/BoardHost.h"
#include "board/BubbleBoard.h"
#include "board/MapData.h"
#include "platform/Time.h"

lp::Sequence BubbleBoard::UpdateMoving(float d) {
    isMoving = true;
    const float startY = BoardY();
    float target = startY - d;
    bool run = true;

    if (d == 0) {
        // Re-centring: a small field rests with its top row at TopLimit, a tall
        // one with its lowest bubble two rows above BotLimit.
        const int top = mapData ? mapData->mapSizeY : 0;
        // Counts rows from the top to the lowest bubble inclusive: top 12 and lowest 3 give 10.
        const float rows = static_cast<float>(top - lowestBubbleY + 1);
        const float H = RowHeight();
        const PlayField field = BoardHost::FieldOf(_gameplayController);
        target = H * rows < field.TopLimit - field.BotLimit ? field.TopLimit : H * (rows + 1) + field.BotLimit;
        // Already in place: the wait and the slide are skipped, and movingDelay is left as it is.
        if (std::fabs(startY - target) < 1e-5f) {
            run = false;
        } else {
            // Without needDelay, the delay gathered during the turn is dropped and the slide
            // starts after a zero wait.
            movingDelay = needDelay ? movingDelay + drop_time : 0;
            co_await lp::Wait{movingDelay};
            drop_time = 0;
            movingDelay = 0;
        }
    } else if (!isMovingBack) {
        // Lift: popping waits until the field has come down.
        if (_gameplayController) _gameplayController->SetWaitToKill(true);
        co_await lp::NextFrame{};
    } else {
        // Return of a lift: falling bubbles wait for it.
        if (_gameplayController)
            _gameplayController->AddDropDelay(std::fabs(distance) / movingspeed * lp::Time::deltaTime() + 0.3f);
        co_await lp::Wait{movingDelay + 0.3f};
    }

    if (run) {
        for (;;) {
            const float y = BoardY();
            // Snapping within one step reaches the target exactly; stepping on could swing past it
            // back and forth.
            if (std::fabs(y - target) <= movingspeed) {
                SetBoardY(target);
                break;
            }
            SetBoardY(y + (y > target ? -movingspeed : movingspeed));
            co_await lp::NextFrame{};
        }
        if (d == 0) {
            UpdateBoardedBubbles();
        } else if (!isMovingBack) {
            if (_gameplayController) _gameplayController->SetWaitToKill(false);
            needMovingBack = true;
            needUpdateMoving = true;
            UpdateBoardedBubbles();
        } else {
            // Ends the lift cycle and asks for one more pass.
            needMovingBack = false;
            distance = 0;
            movingDelay = 0;
            needUpdateMoving = true;
            isMovingBack = false;
            UpdateBoardedBubbles();
        }
    }

    isMoving = false;
    if (_gameplayController) _gameplayController->SetIsShooting(false);
}
