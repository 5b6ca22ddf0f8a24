#pragma once
// A full-screen colour drawn on top of everything (world and canvases), for
// scene transitions. While it is visible (alpha above 0) and blocksPointer is
// set, no UI element receives pointer events.

#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Render.h"

namespace lp {

class ScreenFader : public Component {
public:
    /// The overlay colour; its alpha is replaced by the fade's alpha.
    Color color = Color::Black();
    /// Faders draw in this order among themselves.
    int sortingOrder = 0;
    bool blocksPointer = true;
    /// Fades advance with unscaled time when set (they keep going at time scale 0).
    bool useUnscaledTime = false;

    /// Fades from opaque to clear over seconds (0 or less: at once). onDone
    /// runs when the fade ends; a new fade replaces an unfinished one (its
    /// onDone does not run).
    void FadeIn(float seconds, std::function<void()> onDone = {});
    /// Fades from the current alpha to opaque over seconds.
    void FadeOut(float seconds, std::function<void()> onDone = {});
    /// Fades from the current alpha to target (0..1) over seconds.
    void FadeTo(float target, float seconds, std::function<void()> onDone = {});
    /// Sets the alpha now and ends any fade.
    void SetAlpha(float a);
    float alpha() const { return alpha_; }
    bool isFading() const { return fading_; }

    /// Appends a full-screen rectangle for every visible fader.
    static void AppendDrawCommands(DrawList& list);
    /// True when some active fader is visible and blocks the pointer.
    static bool BlocksPointer();

    std::string TypeName() const override { return "ScreenFader"; }
    ~ScreenFader() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float alpha_ = 0, from_ = 0, to_ = 0, duration_ = 0, elapsed_ = 0;
    bool fading_ = false;
    std::function<void()> onDone_;
};

}  // namespace lp
