#pragma once
// The tutorial sequencer: shows the steps of the tutorial list that belong
// to a level and a moment of play, holds play while a step waits, and hides
// the step when its dismissal condition is met (a tap, a swap, lanterns
// used, a purchase or the timeout). Play reads the waiting flags.
//
// The views (help text, arrows, picture panel, cat) are handed in by the
// scene builder; without them the sequencer still keeps its flags and
// timings, which is what the play logic depends on.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Sequence.h"
#include "tutorial/TutorialItem.h"

namespace lp {
class UIButton;
class UIText;
}  // namespace lp

class TutorialController : public lp::Component {
public:
    /// The scene's sequencer (set while its object lives).
    static inline TutorialController* instance = nullptr;
    /// Seconds a timed step stays up, and the hold on shooting when a step shows.
    static constexpr float kStepTime = 6.0f;
    static constexpr float kPlayLock = 0.8f;

    /// The steps (the scene hands in the game's tutorial list).
    std::vector<TutorialItem> list;

    // What the sequencer asks of the rest of the scene (each may be empty).
    /// Holds (true) or frees (false) the next shot.
    std::function<void(bool)> setShooting;
    /// Fills lantern type (0 water, 1 fire, 2 sun, 3 vine) at once.
    std::function<void(int)> fillLantern;
    /// Marks the full-lantern step as shown for this level.
    std::function<void(int)> markLanternShown;
    /// A booster tutorial ("RainbowBubble" ...): gives its free booster the
    /// first time, and tells where the booster's button is (world units);
    /// false when the name is no booster or the button is missing.
    std::function<bool(const std::string&, lp::Vector3&)> boosterStep;
    /// The text of a tutorial text key (the key itself when empty or unknown).
    std::function<std::string(const std::string&)> textOf;
    /// World units to the tutorial canvas's units (identity when empty).
    std::function<lp::Vector2(lp::Vector3)> worldToCanvas;
    lp::UIButton* PauseButton = nullptr;
    lp::GameObject* tutorial = nullptr;     // the picture panel
    lp::GameObject* helpContent = nullptr;  // holder of the help text
    lp::UIText* txt = nullptr;
    lp::GameObject* arrow = nullptr;        // the first arrow
    lp::Template arrowTemplate;             // builds the further arrows beside it
    lp::GameObject* cat = nullptr;          // the tutorial cat on the panel
    lp::UIText* tutorialText = nullptr;
    /// One picture per name of the template manager's picture list; the
    /// step's picture is shown, the others hidden.
    std::vector<lp::GameObject*> TutorialIcon;
    /// Picture names when the scene has no template manager (tests).
    std::vector<std::string> pictureNames;

    TutorialItem ItemShowing;
    bool isShowingHelp = false;
    lp::Vector3 arrowPos{};

    // Waits of the step on screen.
    bool isWaitingClick = false;
    bool isWaitingSwap = false;
    bool isWaitingCoin = false;
    bool isWaitingTime = false;
    int FillLantern = 0;
    /// 0 while waiting; the first condition met: 1 time, 2 tap, 3 swap, 4 lanterns, 5 purchase.
    int waitDone = 0;

    /// Shows every step of level for the moment when, in list order.
    void ShowTutorial(int level, TutorialAppear when);
    /// Starts the dismissal of item: its waits, then the hide.
    void HideTutorial(const TutorialItem& item);
    /// True while any step waits; pausing is refused then.
    bool IsWaiting() const;
    /// Every request so far, in order (level, moment), whether a step matched or not.
    const std::vector<std::pair<int, TutorialAppear>>& requests() const { return requests_; }
    /// Steps shown so far in this scene (for the state dump and tests).
    int shownCount() const { return shownCount_; }
    /// Whether a step's help text or picture is on screen.
    bool IsVisible() const { return visible_; }

    /// World ⌈L ÷ 10⌉ and position ((L − 1) mod 10) + 1 of level L.
    static bool StepIsFor(const TutorialItem& step, int level, TutorialAppear when);

    ~TutorialController() override;
    std::string TypeName() const override { return "TutorialController"; }

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    int PictureIndex(const std::string& name) const;
    void ShowHelp(const TutorialItem& step);
    void ShowPicture(const TutorialItem& step, int index);
    void CreateArrows(const TutorialItem& step);
    void ClearArrows();
    void StopWaits();
    lp::Sequence PlayLock();
    lp::Sequence ShowCatLater();
    void Place(lp::GameObject* obj, lp::Vector3 world);
    lp::Sequence TimeWait();
    lp::Sequence FlagWait(int method);
    lp::Sequence HideSequence(bool picture);
    void SetPause(bool interactable);

    std::vector<std::pair<int, TutorialAppear>> requests_;
    int shownCount_ = 0;
    bool visible_ = false;
    bool pauseHeld_ = false;
    bool pictureShown_ = false;
    std::vector<lp::GameObject*> arrowCopies_;
    std::vector<lp::SequenceHandle> waits_;
};
