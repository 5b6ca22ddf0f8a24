/*
 * Edits the GameSettings values in place and moves progress through a file. Open creates a canvas
 * with this component and Build fills it; a button changes its setting, calls
 * GameSettingsView::Changed and then Refresh, which rewrites the value labels from the settings.
 * Export and Import report through Say on one status line, and an import that would lower records
 * waits for an answer in the ask row. open_ names the live panel and is cleared as soon as Close
 * begins, before the object itself is gone.
 */
#include "scenes/SettingsPanel.h"

#include <cmath>
#include <cstdlib>
#include <functional>

#include "art/MenuArt.h"
#include "audio/AudioClipManager.h"
#include "persistence/GameSettings.h"
#include "persistence/ProgressTransfer.h"
#include "platform/AnimClips.h"
#include "platform/Animator.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "scenes/GameSettingsView.h"
#include "scenes/UiBuild.h"

using namespace lp;

namespace {

const Vector2 kMid{0.5f, 0.5f};
const Color kLabel = Color::Hex(0xffe9a8);

// The status line cannot grow sideways past the card: a long message or path
// is broken into lines of at most this many characters, after a space or a
// '/' where one falls, mid-word only where none does.
constexpr size_t kStatusChars = 42;

// Cuts one line per pass, ending at a newline, at the last space or '/' that fits, or at the full
// width. With a width of 4, "ab cd/ef" becomes "ab", "cd/" and "ef": the space at a break is
// dropped, while the slash stays at the end of its line.
std::string Wrapped(const std::string& text, size_t width = kStatusChars) {
    std::string out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end - start > width) {
            end = start + width;
            // Searches backwards so that the line is as long as possible. If nothing matches, end
            // keeps the full width, which is the mid-word cut.
            for (size_t i = start + width; i > start + 1; --i)
                if (text[i - 1] == ' ' || text[i - 1] == '/') {
                    end = i;
                    break;
                }
        }
        std::string line = text.substr(start, end - start);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        // The separator waits until there is some text, so the result never begins with a newline.
        if (!out.empty()) out += '\n';
        out += line;
        start = end;
        if (start < text.size() && text[start] == '\n') ++start;
        while (start < text.size() && text[start] == ' ') ++start;
    }
    return out;
}

// The picture has to be a raycast target for the button to receive presses. When text is given, it
// receives the label, so that Refresh can rewrite it later.
UIButton* Pill(Transform* parent, const std::string& name, Vector2 pos, Vector2 size, int tint,
               const std::string& label, std::function<void()> action, UIText** text = nullptr) {
    auto* img = uibuild::Rect(parent, name, kMid, pos, size)->gameObject()->AddComponent<UIImage>();
    img->sprite = MenuArt::Button(tint);
    img->raycastTarget = true;
    UIText* t = uibuild::Label(img->transform(), "Label", kMid, {0, 3}, size, label, size.y * 0.46f, Color::White());
    if (text) *text = t;
    auto* b = img->gameObject()->AddComponent<UIButton>();
    b->onClick = std::move(action);
    return b;
}

// Rounds instead of truncating, so a product just under a whole number does not show one percent
// too low.
std::string Percent(float v) { return std::to_string(static_cast<int>(std::lround(v * 100))) + "%"; }

// Clamps first, then snaps to a tenth, so repeated steps gather no float error and an odd stored
// value falls into line: 0.33 + 0.1 gives 0.4, and 0.95 + 0.1 gives 1.
float Step(float v, float by) { return std::round(std::fmin(1.0f, std::fmax(0.0f, v + by)) * 10) / 10; }

}  // namespace

// A HOME that is unset or empty falls back to the persistent data folder.
std::string SettingsPanel::ProgressFile() {
    const char* home = std::getenv("HOME");
    return (home && *home ? std::string(home) : Storage::PersistentDataPath()) + "/lanternpop-progress.json";
}

void SettingsPanel::Open() {
    if (open_) return;
    Canvas* canvas = uibuild::ScreenCanvas("SettingsPanel", 60);
    // Opened from the game's settings while the game is paused: it must run then.
    canvas->gameObject()->runsWhilePaused = true;
    open_ = canvas->gameObject()->AddComponent<SettingsPanel>();
    open_->Build();
}

bool SettingsPanel::CloseOnBack() {
    if (!open_) return false;
    open_->Close();
    return true;
}

// Covers a panel destroyed without Close. The comparison matters because a new panel can open
// while the old one is still playing its closing animation.
void SettingsPanel::OnDestroy() {
    if (open_ == this) open_ = nullptr;
}

void SettingsPanel::Build() {
    Transform* root = transform();
    // Must stay the root's first child: Close finds the animator through GetChild(0).
    RectTransform* dim = uibuild::Rect(root, "PanelDim", kMid, {0, 0}, {0, 0});
    dim->StretchToParent();
    auto* dimImage = dim->gameObject()->AddComponent<UIImage>();
    dimImage->color = Color(0.02f, 0.03f, 0.1f, 0.7f);
    dimImage->raycastTarget = true;  // nothing below takes a tap while the panel is up
    AnimClips::AddPopupStates(*dim->gameObject()->AddComponent<Animator>());
    auto* card = uibuild::Rect(dim->transform(), "PanelCard", kMid, {0, 0}, {500, 800})->gameObject()->AddComponent<UIImage>();
    card->sprite = MenuArt::Card();
    card->raycastTarget = true;
    Transform* c = card->transform();
    uibuild::Label(c, "Title", kMid, {0, 350}, {420, 60}, "More settings", 40, Color::Hex(0xfff6dc));

    // The next row's height; each row moves it down by 80. Three toggles and two volumes take 260
    // to -60, and the transfer buttons below use the fixed height -140, which is the next step.
    // Another row would land on them.
    float y = 260;
    auto row = [&](const char* name, const std::string& label) {
        uibuild::Label(c, std::string(name) + "Label", kMid, {-95, y}, {260, 50}, label, 27, kLabel,
                       TextAnchor::MiddleLeft);
    };
    // The tap handler copies the value pointer, which is valid after Build returns because the
    // settings are static. The label starts empty and gets its text from the Refresh that ends
    // Build.
    auto toggle = [&](const char* name, const std::string& label, bool* value, UIText** text) {
        row(name, label);
        Pill(c, name, {150, y}, {130, 62}, 0, "", [this, value] {
            *value = !*value;
            GameSettingsView::Changed();
            Refresh();
        }, text);
        y -= 80;
    };
    toggle("SymbolsToggle", "Colour-blind symbols", &GameSettings::colourBlindSymbols, &symbols_);
    toggle("FullScreenToggle", "Full screen", &GameSettings::fullScreen, &fullScreen_);
    toggle("ReduceMotionToggle", "Reduce motion", &GameSettings::reduceMotion, &motion_);
    // Both buttons go through Step, so pressing "-" at 0% or "+" at 100% changes nothing.
    auto volume = [&](const char* name, const std::string& label, float* value, UIText** text) {
        row(name, label);
        Pill(c, std::string(name) + "Down", {55, y}, {62, 62}, 2, "-", [this, value] {
            *value = Step(*value, -0.1f);
            GameSettingsView::Changed();
            Refresh();
        });
        *text = uibuild::Label(c, std::string(name) + "Value", kMid, {125, y}, {80, 50}, "", 27, Color::White());
        Pill(c, std::string(name) + "Up", {195, y}, {62, 62}, 2, "+", [this, value] {
            *value = Step(*value, 0.1f);
            GameSettingsView::Changed();
            Refresh();
        });
        y -= 80;
    };
    volume("SoundVolume", "Sound volume", &GameSettings::soundVolume, &sound_);
    volume("MusicVolume", "Music volume", &GameSettings::musicVolume, &music_);

    Pill(c, "ExportProgress", {-110, -140}, {200, 70}, 1, "Export", [this] { Export(); });
    Pill(c, "ImportProgress", {110, -140}, {200, 70}, 1, "Import", [this] { Import(); });
    status_ = uibuild::Label(c, "Status", kMid, {0, -205}, {470, 40}, Wrapped("Progress file: " + ProgressFile()), 19,
                             Color::Hex(0xdfe8ff));
    // Stays hidden until Import finds records the file would lower. Either answer hides it before
    // importing.
    askRow_ = uibuild::Rect(c, "AskRow", kMid, {0, -265}, {460, 64})->gameObject();
    // The check's result is not kept: the answer imports from the path again, with false to keep
    // the player's higher stars or true to take the file's.
    Pill(askRow_->transform(), "KeepMine", {-110, 0}, {200, 66}, 0, "Keep mine", [this] {
        askRow_->SetActive(false);
        ProgressTransfer::ImportResult r = ProgressTransfer::Import(ProgressFile(), false);
        Say(r.ok ? "Imported; your higher stars were kept." : "Not imported: " + r.error);
    });
    Pill(askRow_->transform(), "TakeFiles", {110, 0}, {200, 66}, 1, "Take file's", [this] {
        askRow_->SetActive(false);
        ProgressTransfer::ImportResult r = ProgressTransfer::Import(ProgressFile(), true);
        Say(r.ok ? "Imported with the file's stars." : "Not imported: " + r.error);
    });
    askRow_->SetActive(false);
    Pill(c, "CloseMoreSettings", {0, -345}, {240, 72}, 2, "Close", [this] { Close(); });
    dim->GetComponent<Animator>()->Play("OpenCoinPopup");
    Refresh();
}

void SettingsPanel::Refresh() {
    auto onOff = [](UIText* t, bool on) {
        if (t) t->text = on ? "On" : "Off";
    };
    onOff(symbols_, GameSettings::colourBlindSymbols);
    onOff(fullScreen_, GameSettings::fullScreen);
    onOff(motion_, GameSettings::reduceMotion);
    if (sound_) sound_->text = Percent(GameSettings::soundVolume);
    if (music_) music_->text = Percent(GameSettings::musicVolume);
}

void SettingsPanel::Say(const std::string& text) {
    if (status_) status_->text = Wrapped(text);
}

// The export call is the condition, so error is already filled in when the failure message is put
// together.
void SettingsPanel::Export() {
    std::string error;
    Say(ProgressTransfer::Export(ProgressFile(), error) ? "Saved to " + ProgressFile() : "Not saved: " + error);
}

// The first call is a check and leaves the progress as it is. A refusal goes to the status line
// and the log; lowered records bring up the ask row and end here, leaving the import to its
// buttons; otherwise the real import follows at once.
void SettingsPanel::Import() {
    ProgressTransfer::ImportResult check = ProgressTransfer::Import(ProgressFile(), false, false);
    if (!check.ok) {
        Say("Nothing changed: " + check.error);
        lp::Log::Warning("progress import from " + ProgressFile() + " refused: " + check.error);
        return;
    }
    if (!check.lowered.empty()) {
        // Asked, never silently: the file would lower some stars or high scores.
        Say("The file has lower stars or scores on " + std::to_string(check.lowered.size()) + " record(s).");
        askRow_->SetActive(true);
        return;
    }
    ProgressTransfer::ImportResult r = ProgressTransfer::Import(ProgressFile(), false);
    Say(r.ok ? "Imported " + std::to_string(r.fileRecords + r.engineRecords) + " records." : "Not imported: " + r.error);
}

// The closing animation delays the destruction, so closing_ stops a second press from starting it
// all again.
void SettingsPanel::Close() {
    if (closing_) return;
    closing_ = true;
    // Cleared now and not in OnDestroy, so the back key passes on to the scene during the
    // animation and Open can make a new panel.
    if (open_ == this) open_ = nullptr;
    if (AudioClipManager* a = AudioClipManager::instance) a->ReleaseButton();
    // A paused game has no scaled time to play the closing animation in.
    if (Time::timeScale() == 0) {
        GameObject::Destroy(gameObject());
        return;
    }
    GameObject* dim = transform()->childCount() > 0 ? transform()->GetChild(0)->gameObject() : nullptr;
    if (dim)
        if (auto* anim = dim->GetComponent<Animator>()) anim->Play("HideCoinPopup");
    // The delay keeps the object alive for 0.55 s while the hide animation plays.
    GameObject::Destroy(gameObject(), 0.55f);
}
