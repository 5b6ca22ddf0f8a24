#pragma once
// The process-wide game record that carries the mode, the current level,
// the level cache and the tutorial list from one scene to the next.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "board/MapData.h"
#include "platform/JsonView.h"
#include "tutorial/TutorialItem.h"

class GlobalData {
public:
    enum GameMode { PUZZLE_MODE = 0, ENDLESS_MODE = 1 };
    /// Endless mode: points per stage, and stages per added colour.
    static constexpr int ENDLESS_TARGET_EACHLEVEL = 200000;
    static constexpr int LEVELUP_RATE = 6;

    static constexpr int LEVEL_COUNT = 300;

    static GameMode gameMode;
    static int Level;
    static std::map<int, MapData> PreloadedMapData;
    static bool DataLoaded;
    /// Every tutorial step of the game, in list order; filled once per run.
    static std::vector<TutorialItem> lstTutorial;

    static int GetCurrentLevel() { return Level; }
    static void SetCurrentLevel(int level) { Level = level; }

    /// Levels whose document failed to load this run, with the fault.
    static std::map<int, std::string> BrokenLevels;

    /// Reads levels 1 to 300 into PreloadedMapData, skipping levels already
    /// cached, then sets DataLoaded. A broken document logs one error line
    /// naming the level and the fault and goes into BrokenLevels; every other
    /// level still loads. Returns whether every level loaded.
    static bool LoadLevelData();
    /// Fills lstTutorial from the "TutorialList" resource once (nothing when
    /// it already holds steps or the game ships no list). A document that
    /// cannot be read logs one error line and leaves the list empty; a broken
    /// step logs a line naming the step and the member and is left out, the
    /// good steps are kept.
    static void LoadTutorial();
    /// The steps of a tutorial list document, in order; every fault found
    /// goes into errors (one line each). Returns the good steps.
    static std::vector<TutorialItem> ParseTutorialList(std::string_view text, std::vector<std::string>& errors);
    /// One arrow object; false with the fault in error (naming the member).
    static bool ParseTutorialArrow(const lp::JsonView& arrow, TutorialArrowItem& out, std::string& error);
    /// Whether the level is in the cache, ready to play.
    static bool IsLevelPlayable(int level) { return PreloadedMapData.count(level) != 0; }
    /// Puts the class-wide values back to their start values (ClassWideState::ResetAll).
    static void ResetStatics();
};
