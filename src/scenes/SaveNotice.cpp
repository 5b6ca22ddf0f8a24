/*
 * Polls the storage for a save problem and shows its reason in a strip while one lasts. Build
 * makes the strip hidden, Start takes the first reading, and Update repeats it once a second; both
 * hand over to Refresh, which decides what is on screen. shown_ ties the two outputs together:
 * Refresh compares against it and the state dump reads it.
 */
#include "scenes/SaveNotice.h"

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/StateDump.h"
#include "platform/Time.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "scenes/UiBuild.h"

using namespace lp;

namespace {
constexpr const char* kHeadline = "Progress cannot be saved";
// The folder is looked at again this often (in real seconds), so a notice
// comes and goes with the folder while the screen is up.
constexpr double kCheckEvery = 1.0;
}  // namespace

std::string SaveNotice::Sentence(const std::string& problem) {
    return problem.empty() ? std::string() : std::string(kHeadline) + ": " + problem;
}

SaveNotice* SaveNotice::Build(int sortingOrder, float fromBottom, std::function<bool()> showWhen) {
    Canvas* canvas = uibuild::ScreenCanvas("SaveNoticeCanvas", sortingOrder);
    auto* notice = canvas->gameObject()->AddComponent<SaveNotice>();
    notice->showWhen_ = std::move(showWhen);
    RectTransform* strip = uibuild::Rect(canvas->transform(), "SaveNotice", {0.5f, 0}, {0, fromBottom}, {540, 46});
    auto* back = strip->gameObject()->AddComponent<UIImage>();
    back->color = Color(0.35f, 0.05f, 0.05f, 0.82f);
    back->raycastTarget = false;
    uibuild::Label(strip->transform(), "Headline", {0.5f, 0.5f}, {0, 10}, {520, 20}, kHeadline, 18,
                   Color::Hex(0xffe27a));
    notice->reason_ =
        uibuild::Label(strip->transform(), "Reason", {0.5f, 0.5f}, {0, -11}, {520, 18}, "", 15, Color::White());
    notice->strip_ = strip->gameObject();
    notice->strip_->SetActive(false);
    return notice;
}

void SaveNotice::Awake() {
    dumped_ = this;
    // The callback captures this, so it must be unregistered before the component goes; OnDestroy
    // does that for the notice that registered last.
    StateDump::Register("notice", [this](JsonWriter& w) {
        if (shown_.empty())
            w.Null();
        else
            w.String(shown_);
        return true;
    });
}

void SaveNotice::OnDestroy() {
    // The next screen's notice may have taken the member over already.
    if (dumped_ != this) return;
    dumped_ = nullptr;
    StateDump::Unregister("notice");
}

void SaveNotice::Start() {
    problem_ = Storage::SaveProblem();
    nextCheck_ = Time::unscaledTime() + kCheckEvery;
    Refresh();
}

// Only the storage reading is throttled. Refresh runs on each update, so a change in what
// showWhen_ returns takes effect without waiting for the next reading.
void SaveNotice::Update() {
    if (Time::unscaledTime() >= nextCheck_) {
        problem_ = Storage::SaveProblem();
        nextCheck_ = Time::unscaledTime() + kCheckEvery;
    }
    Refresh();
}

void SaveNotice::Refresh() {
    const bool show = !problem_.empty() && (!showWhen_ || showWhen_());
    const std::string sentence = show ? Sentence(problem_) : std::string();
    // An unchanged sentence leaves the labels alone. Both are empty at first, so without a problem
    // the strip stays inactive, as Build left it.
    if (sentence == shown_) return;
    shown_ = sentence;
    if (reason_) reason_->text = problem_;
    if (strip_) strip_->SetActive(show);
}
