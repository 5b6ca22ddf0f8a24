/*
 * Runs each tutorial step through show, short lock, wait and hide. ShowTutorial picks the matching
 * steps, raises the wait flag for their dismissal and puts up help text or a picture; PlayLock
 * then holds shooting briefly and hands over to HideTutorial. That starts the wait sequences, the
 * first of which to finish writes waitDone, and HideSequence reacts by removing the views and
 * freeing the pause button. Tap, swap, lantern and purchase waits end when code outside this class
 * lowers their public flag or count.
 */
#include "tutorial/TutorialController.h"

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/RectTransform.h"
#include "platform/StateDump.h"
#include "platform/UIButton.h"
#include "platform/UIText.h"

namespace {

// Degrees counter-clockwise from an arrow pointing up, used as the arrow's Z rotation.
float Turn(Direction d) {
    switch (d) {
        case Direction::up: return 0;
        case Direction::down: return 180;
        case Direction::left: return 90;
        case Direction::right: return 270;
    }
    return -1;
}

// Views are optional, so a null one is skipped.
void Show(lp::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

}  // namespace

TutorialController::~TutorialController() {
    // If another controller has taken over instance, this one must leave both the pointer and the
    // dump entry alone.
    if (instance != this) return;
    instance = nullptr;
    lp::StateDump::Unregister("tutorial");
}

void TutorialController::Awake() {
    instance = this;
    // The step shown last (its text key), whether it is on screen, and the waits still set.
    lp::StateDump::Register("tutorial", [this](lp::JsonWriter& w) {
        w.BeginObject();
        w.Key("step");
        // ItemShowing keeps the last step after it is hidden, so the count tells whether there was
        // one and "visible" whether it is still up.
        if (shownCount_ > 0) w.String(ItemShowing.text); else w.Null();
        w.Key("shown").Int(shownCount_).Key("visible").Bool(visible_);
        w.Key("waiting").BeginArray();
        if (isWaitingTime) w.String("time");
        if (isWaitingClick) w.String("click");
        if (isWaitingSwap) w.String("swap");
        if (FillLantern > 0) w.String("lantern");
        if (isWaitingCoin) w.String("coin");
        w.EndArray();
        w.Key("fillLantern").Int(FillLantern);
        w.EndObject();
        return true;
    });
}

void TutorialController::Start() {
    // The panel and the cat start hidden, like the help text and the arrow.
    Show(tutorial, false);
    Show(cat, false);
    Show(helpContent, false);
    Show(arrow, false);
}

void TutorialController::LateUpdate() {
    // Pausing is refused while a step waits, whoever turned the button on meanwhile.
    if (IsWaiting() && PauseButton && PauseButton->interactable) SetPause(false);
}

bool TutorialController::IsWaiting() const {
    return isWaitingClick || isWaitingSwap || isWaitingCoin || isWaitingTime || FillLantern > 0;
}

bool TutorialController::StepIsFor(const TutorialItem& step, int level, TutorialAppear when) {
    // Level 0 would compute to world 0 and position 0, matching a step whose fields were left at
    // their defaults.
    if (level < 1) return false;
    // Level 10 gives world 1, position 10; level 11 gives world 2, position 1.
    return step.tutorialAppear == when && step.world == (level + 9) / 10 && step.level == (level - 1) % 10 + 1;
}

// The result also indexes TutorialIcon, so both lists must share one order. An empty or unknown
// name gives -1, which selects plain help text.
int TutorialController::PictureIndex(const std::string& name) const {
    if (name.empty()) return -1;
    for (size_t i = 0; i < pictureNames.size(); ++i)
        if (pictureNames[i] == name) return static_cast<int>(i);
    return -1;
}

void TutorialController::SetPause(bool interactable) {
    pauseHeld_ = !interactable;
    if (PauseButton) PauseButton->interactable = interactable;
}

void TutorialController::ShowTutorial(int level, TutorialAppear when) {
    requests_.emplace_back(level, when);
    // These are lowered even when no step matches, which lets a tap, swap, lantern or purchase
    // step still waiting finish and hide. A timed step keeps running.
    isWaitingCoin = isWaitingClick = isWaitingSwap = false;
    FillLantern = 0;
    for (const TutorialItem& step : list) {
        if (!StepIsFor(step, level, when)) continue;
        // A new step takes over from one still waiting: its waits end here,
        // so they cannot hide the new step later.
        StopWaits();
        ItemShowing = step;
        ++shownCount_;
        arrowPos = {};
        lp::Vector3 button{};
        // A zero arrowPos means "no button", so it is set only when boosterStep reports one.
        if (boosterStep && !step.sui.empty() && boosterStep(step.sui, button)) arrowPos = button;

        switch (step.dismissMethod) {
            case DismissMethod::afterFiveSecond: isWaitingTime = true; SetPause(false); break;
            case DismissMethod::afterClick:
            // The pause button is not touched here; LateUpdate turns it off once it sees the flag.
            case DismissMethod::eitherFiveSecondOrClick: isWaitingClick = true; break;
            case DismissMethod::swapClick: isWaitingSwap = true; SetPause(false); break;
            case DismissMethod::laternToFill:
                // Counts one per lantern kind: bomb and snake together add 2, and the step waits
                // until play brings the count down to 0.
                FillLantern += int(step.fillBomb) + int(step.fillFirework) + int(step.fillHorz) + int(step.fillSnake);
                SetPause(false);
                break;
            case DismissMethod::buySomething: isWaitingCoin = true; SetPause(false); break;
        }

        const int index = PictureIndex(step.useArtTemplate);
        if (index < 0 && when == TutorialAppear::laternFill) {
            // A lantern step without a picture fills its lanterns and shows nothing.
            if (fillLantern) {
                if (step.fillHorz) fillLantern(0);
                if (step.fillBomb) fillLantern(1);
                if (step.fillFirework) fillLantern(2);
                if (step.fillSnake) fillLantern(3);
            }
            // The step still counts as shown and still holds the next shot for the lock time.
            StartSequence(PlayLock());
            continue;
        }
        if (index < 0) ShowHelp(step);
        else ShowPicture(step, index);
        if (when == TutorialAppear::laternIsFull && markLanternShown) markLanternShown(level);
        StartSequence(PlayLock());
    }
}

void TutorialController::Place(lp::GameObject* obj, lp::Vector3 world) {
    if (!obj) return;
    auto* rt = obj->GetComponent<lp::RectTransform>();
    if (!rt) return;
    // Without a converter x and y are used as they are and z is dropped.
    rt->anchoredPosition = worldToCanvas ? worldToCanvas(world) : lp::Vector2{world.x, world.y};
}

void TutorialController::ShowHelp(const TutorialItem& step) {
    ClearArrows();
    Show(tutorial, false);
    Show(cat, false);
    // Also keeps a ShowCatLater still pending from an earlier picture from bringing the cat back.
    pictureShown_ = false;
    Show(helpContent, true);
    if (txt) txt->text = textOf ? textOf(step.text) : step.text;
    Place(helpContent, {step.xloc, step.yloc, 0});
    CreateArrows(step);
    isShowingHelp = true;
    visible_ = true;
}

void TutorialController::ShowPicture(const TutorialItem& step, int index) {
    ClearArrows();
    Show(helpContent, false);
    for (size_t i = 0; i < TutorialIcon.size(); ++i) Show(TutorialIcon[i], static_cast<int>(i) == index);
    if (tutorialText) tutorialText->text = textOf ? textOf(step.text) : step.text;
    Show(tutorial, true);
    if (tutorial)
        if (auto* a = tutorial->GetComponent<lp::Animator>()) a->Play("CanvasScaleUp");
    // Set before ShowCatLater starts, since that checks it after its delay.
    pictureShown_ = true;
    StartSequence(ShowCatLater());
    isShowingHelp = true;
    visible_ = true;
    CreateArrows(step);
}

lp::Sequence TutorialController::ShowCatLater() {
    co_await lp::Wait{0.3f};
    if (pictureShown_) Show(cat, true);
}

void TutorialController::CreateArrows(const TutorialItem& step) {
    if (!arrow) return;
    for (size_t i = 0; i < step.tutorialArrows.size(); ++i) {
        const TutorialArrowItem& a = step.tutorialArrows[i];
        lp::Vector3 at{a.xloc, a.yloc, 0};
        // The booster button's position serves the first arrow only, as it is reset once used: a
        // button at y -4 puts the arrow at -3.5. Other arrows sit 0.4 below their listed place, so
        // yloc 2 becomes 1.6.
        if (arrowPos.x != 0 || arrowPos.y != 0 || arrowPos.z != 0) {
            at = arrowPos + lp::Vector3{0, 0.5f, 0};
            arrowPos = {};
        } else {
            at.y -= 0.4f;
        }
        // The first arrow reuses the scene's own object; further ones are copies, remembered so
        // that ClearArrows can destroy them.
        lp::GameObject* g = arrow;
        if (i > 0) {
            if (!arrowTemplate) break;
            g = lp::Instantiate(arrowTemplate, arrow->transform()->parent());
            if (!g) break;
            g->transform()->localScale = {1, 1, 1};
            arrowCopies_.push_back(g);
        }
        g->SetActive(true);
        Place(g, at);
        g->transform()->localEulerZ = Turn(a.direction);
    }
}

void TutorialController::ClearArrows() {
    for (lp::GameObject* g : arrowCopies_) lp::GameObject::Destroy(g);
    arrowCopies_.clear();
    // The scene's arrow is only hidden, because the next step uses it again.
    Show(arrow, false);
}

lp::Sequence TutorialController::PlayLock() {
    if (setShooting) setShooting(true);
    co_await lp::Wait{kPlayLock};
    if (setShooting) setShooting(false);
    // The waits start only after the lock, so a timed step stays about 0.8 + 6 = 6.8 seconds
    // before hiding begins. HideTutorial lowers isShowingHelp, so a second PlayLock ending later
    // does not start the waits again.
    if (isShowingHelp) HideTutorial(ItemShowing);
}

void TutorialController::HideTutorial(const TutorialItem& item) {
    // Must be reset before the sequences start, or HideSequence would act on the previous step's
    // result.
    waitDone = 0;
    isShowingHelp = false;
    switch (item.dismissMethod) {
        case DismissMethod::afterFiveSecond: waits_.push_back(StartSequence(TimeWait())); break;
        case DismissMethod::afterClick: waits_.push_back(StartSequence(FlagWait(2))); break;
        case DismissMethod::eitherFiveSecondOrClick:
            waits_.push_back(StartSequence(TimeWait()));
            waits_.push_back(StartSequence(FlagWait(2)));
            break;
        case DismissMethod::swapClick: waits_.push_back(StartSequence(FlagWait(3))); break;
        case DismissMethod::laternToFill: waits_.push_back(StartSequence(FlagWait(4))); break;
        case DismissMethod::buySomething: waits_.push_back(StartSequence(FlagWait(5))); break;
    }
    // Added last so that StopWaits reaches the other waits before this one, which may be its
    // caller.
    waits_.push_back(StartSequence(HideSequence(pictureShown_)));
}

lp::Sequence TutorialController::TimeWait() {
    co_await lp::Wait{kStepTime};
    // The first condition met wins; a later one leaves the recorded number alone.
    if (waitDone == 0) waitDone = 1;
    isWaitingTime = false;
}

lp::Sequence TutorialController::FlagWait(int method) {
    auto holds = [this, method] {
        switch (method) {
            case 2: return isWaitingClick;
            case 3: return isWaitingSwap;
            case 4: return FillLantern > 0;
            default: return isWaitingCoin;
        }
    };
    // A flag lowered during the lock is already down here, so the wait ends at once.
    if (holds()) co_await lp::WaitUntil{[holds] { return !holds(); }};
    if (waitDone == 0) waitDone = method;
}

lp::Sequence TutorialController::HideSequence(bool picture) {
    if (waitDone == 0) co_await lp::WaitUntil{[this] { return waitDone != 0; }};
    if (picture) {
        if (tutorial)
            if (auto* a = tutorial->GetComponent<lp::Animator>()) a->Play("CanvasScaleDown");
        Show(cat, false);
        // Leaves time for the scale-down animation before the panel is switched off; help text has
        // none and goes at once.
        co_await lp::Wait{0.5f};
        Show(arrow, false);
        Show(tutorial, false);
        ClearArrows();
        pictureShown_ = false;
    } else {
        ClearArrows();
        Show(helpContent, false);
    }
    visible_ = false;
    // This sequence is among those being stopped, so no co_await may follow.
    StopWaits();
    // A step that accepts time or a tap can end by time with this flag still up; left set, it
    // would make LateUpdate disable pausing again.
    isWaitingClick = false;
    SetPause(true);
}

void TutorialController::StopWaits() {
    // The hide sequence may be the caller: it is stopped last, after its work.
    std::vector<lp::SequenceHandle> running;
    running.swap(waits_);
    for (lp::SequenceHandle h : running) StopSequence(h);
    // A TimeWait stopped midway cannot lower its own flag, so that is done here.
    if (isWaitingTime && running.size()) isWaitingTime = false;
}
