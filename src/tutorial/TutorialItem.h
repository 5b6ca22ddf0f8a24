#pragma once
// One tutorial step as read from the tutorial list, and its pointing arrows.
// Plain value records, copied whole.

#include <string>
#include <vector>

enum class TutorialAppear {
    afterReadyGo = 0,
    afterFirstThrow = 1,
    levelIsSelected = 2,
    laternFill = 3,
    onWinEvent = 4,
    onLoseEvent = 5,
    laternIsFull = 6,
    firstCoinAward = 7,
    coinStoreOpen = 8,
};

enum class DismissMethod {
    afterFiveSecond = 0,
    afterClick = 1,
    eitherFiveSecondOrClick = 2,
    swapClick = 11,
    laternToFill = 12,
    buySomething = 13,
};

enum class Direction { up = 0, down = 1, left = 2, right = 3 };

struct TutorialArrowItem {
    std::string hudAnchor;
    std::string hudSUIButtonOverride;
    Direction direction = Direction::up;
    float xloc = 0;
    float yloc = 0;
};

struct TutorialItem {
    TutorialAppear tutorialAppear = TutorialAppear::afterReadyGo;
    DismissMethod dismissMethod = DismissMethod::afterFiveSecond;
    int world = 0;  // group of ten levels, 1-based
    int level = 0;  // position inside the world, 1 to 10
    float xloc = 0;
    float yloc = 0;
    bool showOnce = false;
    bool disableGameInput = false;
    bool fillSnake = false;
    bool fillHorz = false;
    bool fillBomb = false;
    bool fillFirework = false;
    std::string text;
    std::string useArtTemplate;
    std::vector<TutorialArrowItem> tutorialArrows;
    std::string sui;
};
