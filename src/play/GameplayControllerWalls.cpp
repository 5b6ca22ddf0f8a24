// Wall events of the flying queue bubbles.

#include <algorithm>

#include "board/Bubble.h"
#include "board/IBubbleBoard.h"
#include "play/GameplayController.h"

int GameplayController::onBubbleMove(lp::Vector3 position, Bubble* b) {
    const float half = Bubble::BUBBLE_RADIUS * 0.5f;
    if (position.x < LeftWall + half) return 1;
    if (position.x > RightWall - half) return 2;
    if (position.y > TopWall - half) return 3;
    // A fresh shot starts below the floor line going up; one that is on its way
    // down there (deflected, or fired downward by any path) is lost.
    if (position.y < BotWall - half && b && (b->isBounced || b->velocity.y < 0)) {
        isShooting = false;
        NeedExecutingBubbleList = true;
        b->isMoving = false;
        b->isForceKill = true;
        std::erase(_flyingBubbles, b);
        if (_flyingBubbles.empty() && _bubbleBoard) _bubbleBoard->_lastFlyingBubble = b;
        KillList.push_back(b);
        if (_bubbleBoard) _bubbleBoard->SetNeedUpdateBoard(true);
        return 4;
    }
    return 0;
}
