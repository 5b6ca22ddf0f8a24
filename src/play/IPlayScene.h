#pragma once
// What play asks of the scene around it: the fade-in, the end-of-level
// menus, the rate prompt and the pause button. The game scene's controller
// implements it; play holds no scene type.

#include <functional>

#include "platform/Sequence.h"

class IPlayScene {
public:
    /// The menus play opens at the end of a level.
    enum class Menu { Win, Lose };

    virtual ~IPlayScene() = default;
    /// Fades the scene in (the field is built).
    virtual void ShowGameScene() = 0;
    /// Shows the popup background and the menu, and plays its opening.
    virtual void ShowMenu(Menu menu) = 0;
    /// Shows the rate prompt; onHide runs when it closes.
    virtual void ShowRateMenu(std::function<lp::Sequence()> onHide) = 0;
    /// Whether the pause button takes taps.
    virtual void SetPauseInteractable(bool enable) = 0;
};

/// What a finished level leaves for the level map, process-wide: the level
/// a win has just unlocked (-1 when none) and whether the marker must walk
/// to it. The map reads them as its own fields.
struct LevelMapMarks {
    static inline int NewUnlockedLevel = -1;
    static inline bool needUpdateMoveSquirrelIcon = false;
    static void ResetStatics() {
        NewUnlockedLevel = -1;
        needUpdateMoveSquirrelIcon = false;
    }
};
