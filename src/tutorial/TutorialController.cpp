#include "tutorial/TutorialController.h"

TutorialController::~TutorialController() {
    if (instance == this) instance = nullptr;
}

void TutorialController::ShowTutorial(int level, TutorialAppear when) { requests_.emplace_back(level, when); }
