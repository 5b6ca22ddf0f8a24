#pragma once
// The level map. For now only its process-wide fields: the marks a finished
// level leaves for the map (which level was newly unlocked, whether the
// marker must walk to it), the play dialog the map opens next, and the
// returns from the game scene.

#include <algorithm>

#include "audio/AudioClipManager.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/PrefKeys.h"
#include "play/IPlayScene.h"

class LevelSelectController {
public:
    static constexpr int MAXLEVEL = 300;
    /// The level a win has just unlocked; -1 when none (written by play).
    static inline int& NewUnlockedLevel = LevelMapMarks::NewUnlockedLevel;
    static inline bool& needUpdateMoveSquirrelIcon = LevelMapMarks::needUpdateMoveSquirrelIcon;
    /// The play dialog's level and its stored stars, and whether the map opens it.
    static inline int QueuedLevel = 0;
    static inline int QueuedStar = 0;
    static inline bool needShowPlayDialog = false;
    /// Drag scrolling allowed.
    static inline bool NeedUpdateTouchInput = true;
    /// Returns from the game scene to the map in this run.
    static inline int Count = 0;

    /// Puts the class-wide values back to their start values (ClassWideState::ResetAll).
    static void ResetStatics() {
        QueuedLevel = QueuedStar = 0;
        needShowPlayDialog = false;
        NeedUpdateTouchInput = true;
        Count = 0;
    }

    /// Queues the play dialog of level (at most the last) for the map.
    static void ShowPlayDialog(int level) {
        AudioClipManager::GetInstance()->PopupApprear();
        level = std::min(level, MAXLEVEL);
        QueuedLevel = level;
        QueuedStar = Utilities::PlayerPrefs::GetInt(PrefKeys::LEVEL_STAR.For(level), PrefKeys::LEVEL_STAR.defaultValue);
        needShowPlayDialog = true;
    }
};
