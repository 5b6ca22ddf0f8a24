#pragma once
// The tutorial sequencer. For now it holds the waits the play input obeys
// and records which moments of a level asked for a step; the steps
// themselves (list, panel, arrows) arrive with the tutorials.

#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "tutorial/TutorialItem.h"

class TutorialController : public lp::Component {
public:
    /// The scene's sequencer (set while its object lives).
    static inline TutorialController* instance = nullptr;

    // Waits of the step on screen.
    bool isWaitingClick = false;
    bool isWaitingSwap = false;
    bool isWaitingCoin = false;
    bool isWaitingTime = false;
    int FillLantern = 0;

    /// Asks for the step of level that belongs to the moment when.
    void ShowTutorial(int level, TutorialAppear when);
    /// Every request so far, in order (level, moment).
    const std::vector<std::pair<int, TutorialAppear>>& requests() const { return requests_; }

    ~TutorialController() override;
    std::string TypeName() const override { return "TutorialController"; }

protected:
    void Awake() override { instance = this; }

private:
    std::vector<std::pair<int, TutorialAppear>> requests_;
};
