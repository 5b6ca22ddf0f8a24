#pragma once
// The level map. For now only the process-wide marks a finished level
// leaves for the map: which level was newly unlocked, and whether the
// marker must walk to it.

class LevelSelectController {
public:
    /// The level a win has just unlocked; -1 when none.
    static inline int NewUnlockedLevel = -1;
    static inline bool needUpdateMoveSquirrelIcon = false;
};
