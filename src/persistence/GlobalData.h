#pragma once
// The process-wide game record that carries the mode, the current level,
// the level cache and the tutorial list from one scene to the next.

#include <map>
#include <vector>

#include "board/MapData.h"
#include "tutorial/TutorialItem.h"

class GlobalData {
public:
    enum GameMode { PUZZLE_MODE = 0, ENDLESS_MODE = 1 };

    static constexpr int LEVEL_COUNT = 300;

    static GameMode gameMode;
    static int Level;
    static std::map<int, MapData> PreloadedMapData;
    static bool DataLoaded;
    /// Every tutorial step of the game, in list order; filled once per run.
    static std::vector<TutorialItem> lstTutorial;

    static int GetCurrentLevel() { return Level; }
    static void SetCurrentLevel(int level) { Level = level; }

    /// Reads levels 1 to 300 into PreloadedMapData, skipping levels already
    /// cached. On a broken document logs one error line naming the level and
    /// the fault, keeps the levels read so far and returns false with
    /// DataLoaded still false; a later call carries on from there.
    static bool LoadLevelData();
    /// Puts the class-wide values back to their start values (ClassWideState::ResetAll).
    static void ResetStatics();
};
