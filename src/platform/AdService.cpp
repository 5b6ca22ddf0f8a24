/*
 * Simulates an ad network inside the game window and holds the process-wide service. Showing an ad
 * only sets state: which kind is up, its countdown and, for a video, the callback. After that the
 * engine hooks drive it, with Tick running the countdown and taking presses while Draw appends the
 * overlay from the same fields. Close ends a full-screen ad and reports a video's outcome.
 * Initialize has to run first, since the availability checks refuse everything until then.
 */
#include "platform/AdService.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Screen.h"
#include "platform/Time.h"

namespace lp {
namespace {
std::unique_ptr<AdService> g_service;
}

AdService& AdService::Get() {
    // Built on the first call, which is also when the constructor's default argument reads the
    // settings file. A service passed to Set earlier keeps the simulation from being created.
    if (!g_service) g_service = std::make_unique<SimulatedAdService>();
    return *g_service;
}

// The previous service is destroyed here, so a reference kept from an earlier Get dangles. After a
// null pointer, the next Get builds a new simulated service.
void AdService::Set(std::unique_ptr<AdService> service) { g_service = std::move(service); }

AdSettings AdSettings::Load() {
    AdSettings s;
    std::string path = Storage::PersistentDataPath() + "/ads.json";
    std::string text, error;
    // An unreadable or absent file is a normal case and gives the defaults without a warning; text
    // that fails to parse is logged.
    if (!Storage::ReadFile(path, text)) return s;
    JsonValue doc;
    if (!Json::Parse(text, doc, error) || !doc.IsObject()) {
        Log::Warning(path + ": not a JSON object, using the default ad settings" + (error.empty() ? "" : ": " + error));
        return s;
    }
    for (const auto& member : doc.Members()) {
        // Named references, not a structured binding: the lambdas below capture them.
        const std::string& key = member.first;
        const JsonValue& v = member.second;
        auto flag = [&](bool& out) {
            if (v.IsBool()) out = v.AsBool();
            else Log::Warning(path + ": \"" + key + "\" must be true or false");
        };
        auto seconds = [&](float& out) {
            // Both ends of the range are accepted. A rejected value leaves the field as it was:
            // 601 for rewardedSeconds is logged and the default of 5 stays.
            if (v.IsNumber() && v.AsNumber() >= 0 && v.AsNumber() <= 600) out = static_cast<float>(v.AsNumber());
            else Log::Warning(path + ": \"" + key + "\" must be a number of seconds from 0 to 600");
        };
        if (key == "banner") flag(s.bannerAvailable);
        else if (key == "interstitial") flag(s.interstitialAvailable);
        else if (key == "rewarded") flag(s.rewardedAvailable);
        else if (key == "interstitialSeconds") seconds(s.interstitialSeconds);
        else if (key == "rewardedSeconds") seconds(s.rewardedSeconds);
        else if (key == "network" && v.IsString()) s.networkName = v.AsString();
        else Log::Warning(path + ": unknown or badly typed key \"" + key + "\"");
    }
    return s;
}

SimulatedAdService::SimulatedAdService(AdSettings settings) : settings_(std::move(settings)) {}

SimulatedAdService::~SimulatedAdService() { *alive_ = false; }

void SimulatedAdService::Hook() {
    // The lambdas hold their own share of the flag, so it outlives this object. They must test it
    // before using the captured this, which dangles once the service is destroyed.
    std::shared_ptr<const bool> alive = alive_;
    Engine::Get().AddFrameService("ads", [this, alive] {
        if (*alive) Tick();
    });
    Engine::Get().AddOverlay("ads", [this, alive](DrawList& l) {
        if (*alive) Draw(l);
    });
}

void SimulatedAdService::Initialize() {
    initialized_ = true;
    Hook();
}

void SimulatedAdService::ShowBanner(BannerPosition position, BannerType) {
    if (!IsBannerAvailable()) return;
    Hook();
    bannerPos_ = position;
    bannerShown_ = true;
}

bool SimulatedAdService::IsInterstitialAvailable() const {
    // Requiring that nothing is showing allows one full-screen ad at a time; a second request is
    // ignored and leaves the running countdown and callback alone.
    return initialized_ && settings_.interstitialAvailable && showing_ == Showing::None;
}

bool SimulatedAdService::IsRewardedVideoAvailable() const {
    return initialized_ && settings_.rewardedAvailable && showing_ == Showing::None;
}

void SimulatedAdService::ShowInterstitial() {
    if (!IsInterstitialAvailable()) return;
    Hook();
    showing_ = Showing::Interstitial;
    left_ = settings_.interstitialSeconds;
}

void SimulatedAdService::ShowRewardedVideo(RewardCallback onClosed) {
    if (!IsRewardedVideoAvailable()) {
        // Nothing to show: the caller hears nothing, as with a real service.
        return;
    }
    Hook();
    showing_ = Showing::Rewarded;
    left_ = settings_.rewardedSeconds;
    onClosed_ = std::move(onClosed);
}

// Scales with the shorter side of the screen. At 1280 by 720 the button is 86.4 pixels square with
// a margin of 21.6, which puts its lower left corner at (1172, 612), near the top right of the
// window.
Rect SimulatedAdService::closeButtonRect() const {
    float s = static_cast<float>(std::min(Screen::width(), Screen::height()));
    float size = s * 0.12f, margin = s * 0.03f;
    return {Screen::width() - margin - size, Screen::height() - margin - size, size, size};
}

bool SimulatedAdService::CloseControl(Rect& rect) const {
    // As Tick takes presses: a video closes at any time, an interstitial after its countdown.
    if (showing_ == Showing::None || (showing_ != Showing::Rewarded && left_ > 0)) return false;
    rect = closeButtonRect();
    return true;
}

void SimulatedAdService::Close() {
    if (showing_ == Showing::None) return;
    Showing was = showing_;
    showing_ = Showing::None;
    if (was == Showing::Rewarded) {
        // Completion depends on the countdown alone, so it must be read before left_ is reset
        // below. Closing a 5 second video after 3 seconds leaves 2 and reports false; at 0 it
        // reports true.
        bool completed = left_ <= 0;
        RewardCallback cb = std::move(onClosed_);
        onClosed_ = nullptr;
        if (cb) cb(completed, settings_.networkName);
    }
    left_ = 0;
}

void SimulatedAdService::Tick() {
    if (showing_ == Showing::None) return;
    // Stops at zero, so a 0.5 second frame with 0.2 seconds left ends at exactly 0 and the tests
    // for a finished countdown hold.
    left_ = std::max(0.0f, left_ - Time::unscaledDeltaTime());
    // The overlay covers the game: a press on the close control closes the
    // ad (an interstitial only once its countdown is over); all other
    // pointer input of the frame is swallowed.
    bool pressed = Input::GetMouseButtonDown(0);
    Vector2 at = Input::mousePosition();
    for (const Touch& t : Input::touches())
        if (t.phase == TouchPhase::Began) {
            // A touch that began this frame takes precedence over the mouse position; if several
            // began, the last in the list decides.
            pressed = true;
            at = t.position;
        }
    // The press and its position are copied out before this call, which discards the frame's
    // pointer input. It runs whether or not the ad closes, so the closing press is consumed too.
    Input::ConsumePointer();
    if (pressed && closeButtonRect().Contains(at) && (showing_ == Showing::Rewarded || left_ <= 0)) Close();
}

void SimulatedAdService::Draw(DrawList& list) const {
    const float w = static_cast<float>(list.width), h = static_cast<float>(list.height);
    // Commands from the list's reused storage, text written into their own
    // strings: the banner stays up for whole scenes and costs no allocation a frame.
    auto rect = [&](float x, float y, float rw, float rh, Color c) {
        // Callers pass the top left corner, while a draw command is placed by its centre.
        DrawCommand& d = list.Add(DrawCommand::Kind::Rect);
        d.center = {x + rw / 2, y + rh / 2};
        d.size = {rw, rh};
        d.color = c;
    };
    // Returns the command's own string for the caller to append to, which relies on Add handing
    // out an empty text. Each caller finishes its text before adding another command.
    auto text = [&](float x, float y, float size, Color c) -> std::string& {
        DrawCommand& d = list.Add(DrawCommand::Kind::Text);
        d.center = {x, y};
        d.size = {0, size};
        d.color = c;
        d.outline = Color(0, 0, 0, 0.5f);
        return d.text;
    };
    // A full-screen ad hides the banner without clearing bannerShown_, so the strip returns when
    // the ad closes and IsBannerOnScreen stays true meanwhile.
    if (bannerShown_ && showing_ == Showing::None) {
        // Rounded to whole pixels: a height of 1080 gives 64.8, so the strip is 65 high and a
        // bottom banner starts at 1015.
        float bh = std::round(h * 0.06f);
        float y = bannerPos_ == BannerPosition::Top ? 0 : h - bh;
        rect(0, y, w, bh, Color::Hex(0x2d2d2d, 235));
        text(w / 2, y + bh / 2, bh * 0.42f, Color::Hex(0xdddddd))
            .append("Ad  \xC2\xB7  ")
            .append(settings_.networkName)
            .append(" banner");
    }
    if (showing_ == Showing::None) return;
    rect(0, 0, w, h, Color::Hex(0x101418, 245));
    bool video = showing_ == Showing::Rewarded;
    text(w / 2, h * 0.42f, h * 0.045f, Color::White()).append(video ? "Rewarded video" : "Advertisement");
    text(w / 2, h * 0.48f, h * 0.028f, Color::Hex(0x9fb3c8)).append(settings_.networkName);
    // Rounding up shows 3 for 2.1 seconds left and reaches 0 only when the countdown is over, so
    // the status text changes at the moment the ad counts as finished.
    int secs = static_cast<int>(std::ceil(left_));
    std::string& status = text(w / 2, h * 0.56f, h * 0.03f, Color::Hex(0xffd76a));
    if (secs > 0)
        status.append(video ? "Reward in " : "Close in ").append(std::to_string(secs)).append(" s");
    else
        status.append(video ? "Reward earned" : "You can close this ad");
    Rect r = closeButtonRect();
    // closeButtonRect is bottom-left based; the draw list is top-left based.
    float top = h - (r.y + r.h);
    // Has to match the press conditions in Tick and CloseControl, or the button's colour would
    // misstate whether it responds.
    bool live = video || left_ <= 0;
    rect(r.x, top, r.w, r.h, live ? Color::Hex(0xe0e0e0) : Color::Hex(0x606060));
    text(r.x + r.w / 2, top + r.h / 2, r.h * 0.55f, Color::Hex(0x202020)).append("X");
}

}  // namespace lp
