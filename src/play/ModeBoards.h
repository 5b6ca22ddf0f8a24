#pragma once
// Boards of the other modes plug in here: the in-game controller builds the
// puzzle board itself and asks this hook for the endless one. Empty: the game
// has no endless board.

#include <functional>

class GameplayController;
class IBubbleBoard;

struct ModeBoards {
    /// Creates the endless board under the controller's board anchor and
    /// sets the controller up for it; nullptr when it cannot be built.
    static inline std::function<IBubbleBoard*(GameplayController&)> createEndless;
};
