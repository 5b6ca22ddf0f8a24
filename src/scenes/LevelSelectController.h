#pragma once
// The level map. For now only the process-wide marks a finished level
// leaves for the map: which level was newly unlocked, and whether the
// marker must walk to it.

#include "play/IPlayScene.h"

class LevelSelectController {
public:
    /// The level a win has just unlocked; -1 when none (written by play).
    static inline int& NewUnlockedLevel = LevelMapMarks::NewUnlockedLevel;
    static inline bool& needUpdateMoveSquirrelIcon = LevelMapMarks::needUpdateMoveSquirrelIcon;
};
