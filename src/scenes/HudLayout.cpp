#include "scenes/HudLayout.h"

#include "persistence/GlobalData.h"

namespace {

// Three rows in an 80-unit bar: captions, numbers, then the star bar on the
// left and the coin balance on the right. At 80 a field of up to nine rows
// (level 1's) rests wholly below the bar; a taller one rises behind it.
HudLayout PuzzleLayout() {
    HudLayout l;
    l.barHeight = 80;
    l.starSize = 22;
    l.bar = {"TopBar", 0.5f, 0, 0, 540, l.barHeight};
    l.scoreCaption = {"ScoreLabel", 0, 95, 2, 170, 16};
    l.score = {"Score", 0, 95, 18, 170, 32};
    // The star marks are centred on the bar and l.starSize high: 54..76.
    l.starBar = {"Starbar", 0, 95, 60, 150, 10};
    l.levelCaption = {"LevelCaption", 0.5f, 0, 2, 150, 16};
    l.level = {"LevelLabel", 0.5f, 0, 18, 150, 36};
    l.kitsCaption = {"TargetLabel", 1, -140, 2, 110, 16};
    l.kits = {"Target", 1, -140, 18, 110, 32};
    l.coinIcon = {"CoinIcon", 1, -172, 55, 22, 22};
    l.coins = {"Coins", 1, -122, 54, 70, 24};
    l.pause = {"PauseButton", 1, -41, 9, 62, 62};
    return l;
}

// Endless play keeps the same bar: the stage in the level's place, the best
// score in the kits' place, and no star bar (an endless game has no stars).
HudLayout EndlessLayout() {
    HudLayout l = PuzzleLayout();
    l.starBar.shown = false;
    l.levelTitle = "STAGE";
    l.kitsTitle = "BEST";
    return l;
}

}  // namespace

HudLayout HudLayout::For(int gameMode) {
    return gameMode == GlobalData::ENDLESS_MODE ? EndlessLayout() : PuzzleLayout();
}
