/*
 * Captures the finished frame, encodes it as PNG, stores it and reports the result in a panel.
 * AddButton wires the parts: a click runs ButtonShare, which starts ShareImageShot as a sequence,
 * and that fills lastFile, form and the panel's text. Start must have set mensaje before a
 * capture, because the panel's text ends with it.
 */
#include "share/ShareScreenshot.h"

#include <cstdio>

#include "art/PromoArt.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "promo/NuvoLib.h"
#include "promo/PromoUi.h"
#include "scenes/UiBuild.h"

using namespace lp;

namespace {

// Long paths and links broken into lines that fit the panel.
std::string Broken(const std::string& text, size_t width = 44) {
    // Counts characters, not words: 100 characters become lines of 44, 44 and 12. The break goes
    // before every piece but the first, so short text stays unchanged and empty text stays empty.
    std::string out;
    for (size_t at = 0; at < text.size(); at += width) out += (at ? "\n" : "") + text.substr(at, width);
    return out;
}

// A set localTime hook replaces the clock, which gives tests a fixed file name.
std::tm Now() {
    if (ShareScreenshot::localTime) return ShareScreenshot::localTime();
    const std::time_t t = std::time(nullptr);
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

}  // namespace

// tm_year counts from 1900 and tm_mon from 0, so 100 and 0 print as 2000 and 01. Two captures
// within one second get the same name.
std::string ShareScreenshot::FileName(const std::tm& t) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d-%02d%02d%02d.png", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return buf;
}

std::string ShareScreenshot::StoreLink() {
    return "https://play.google.com/store/apps/details?id=" + NuvoLib::Get().packageName;
}

void ShareScreenshot::Start() { mensaje = StoreLink(); }

void ShareScreenshot::ButtonShare() { StartSequence(ShareImageShot()); }

Sequence ShareScreenshot::ShareImageShot() {
    // The pixels are read only once the frame is complete. The result panel opens after the read,
    // so it does not appear in its own picture.
    co_await EndOfFrame{};
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    std::string png, error;
    // Cleared first so that a failed capture leaves it empty; form changes only on success.
    lastFile.clear();
    std::string shown;
    if (!Engine::Get().video().ReadPixels(rgba, w, h)) {
        Log::Warning("Share: the screen could not be read (nothing is drawn in this mode)");
        shown = "No picture could be taken here.";
    } else {
        // Alpha is every fourth byte, starting at index 3; 255 makes each pixel opaque whatever
        // the screen held there.
        for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // an RGB picture
        const std::string file = Storage::PersistentDataPath() + "/" + FileName(Now());
        // A failed encode skips the write. Only the encoder is given error, so after a failed
        // write it may be empty and the log line then ends at the file name.
        if (!Image::EncodePNG(rgba, w, h, png, error) || !Storage::WriteFileAtomic(file, png)) {
            Log::Error("Share: cannot write " + file + (error.empty() ? "" : ": " + error));
            shown = "The picture could not be saved.";
        } else {
            lastFile = file;
            form = {"image", "InteractiveConsole.png", png};
            Log::Message("Share: screenshot saved to " + file);
            shown = "Picture saved to\n" + Broken(file);
        }
    }
    // The link is shown even when the capture failed. Both pointers stay null on a component not
    // made by AddButton, which then captures without a panel.
    if (savedText) savedText->text = shown + "\n\nShare this link with your friends:\n" + Broken(mensaje);
    if (savedPanel) savedPanel->SetActive(true);
}

// Uncovering sets the time scale to 1, whatever it was before hiding.
void ShareScreenshot::OnHideGame(bool isGameShown) { Time::setTimeScale(isGameShown ? 1.0f : 0.0f); }

ShareScreenshot* ShareScreenshot::AddButton(Transform* parent, Vector2 anchor, Vector2 pos) {
    UIImage* img = uibuild::Rect(parent, "ShareButton", anchor, pos, {150, 64})->gameObject()->AddComponent<UIImage>();
    img->sprite = PromoArt::Tile(150, 64);
    promoui::Text(img->transform(), "Label", {0, 2}, {150, 60}, "Share", 30, Color::Hex(0xffe9a8));
    auto* share = img->gameObject()->AddComponent<ShareScreenshot>();
    share->buttonShare = img;
    // The component sits on the same object as the button, so the captured pointer belongs to the
    // object that owns the click.
    img->gameObject()->AddComponent<UIButton>()->onClick = [share] { share->ButtonShare(); };

    Transform* top = uibuild::ScreenCanvas("ShareCanvas", 60)->transform();
    GameObject* panel = promoui::Overlay(top, "ShareSaved");
    UIImage* card = promoui::Card(panel->transform(), "ShareCard", {0, 0}, {500, 460}, "Screenshot");
    share->savedText = promoui::Text(card->transform(), "SavedText", {0, 10}, {440, 260}, "", 18, Color::Hex(0xd4def8));
    promoui::Button(card->transform(), "ShareOK", {0, -170}, {220, 80}, 0, "OK", [panel] { panel->SetActive(false); });
    share->savedPanel = panel;
    return share;
}

void NewShare::Start() {
    mensaje = ShareScreenshot::StoreLink();
    URLimg = "https://lanternpop.example.test/share.png";
}

void NewShare::InitCallBack() { Log::Message("fb has been Initialized"); }

void NewShare::LoginAndShare() { StartSequence(TakeScreenshot()); }

Sequence NewShare::TakeScreenshot() { co_await EndOfFrame{}; }
