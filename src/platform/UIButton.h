#pragma once
// A pressable UI element. A press starts when the pointer goes down over the
// button (it must be the top-most thing that catches pointer events there)
// and clicks when it is released over the same button. A click plays the
// press sound, plays the press animation (a short scale pulse) and runs
// onClick actionDelay scaled seconds later, as a delayed call on the button:
// deactivating or destroying the button before then cancels the action.
// While held down over the button, it is drawn at 0.92 of its scale.

#include <functional>

#include "platform/Component.h"
#include "platform/Math.h"

namespace lp {

class UIButton : public Component {
public:
    /// A non-interactable button ignores presses (it still blocks the pointer
    /// for buttons below it) and is drawn with disabledTint.
    bool interactable = true;
    std::function<void()> onClick;
    /// Seconds (scaled) between the click and onClick.
    float actionDelay = 0.3f;
    /// Plays the process-wide press sound on a click.
    bool playPressSound = true;
    /// Scales the button while held and pulses it on a click.
    bool animatePress = true;
    /// Multiplies the colour of the graphics on the button's own object while
    /// it is not interactable.
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    /// Sets the sound every button plays on a click (empty: none). Process-wide.
    static void SetPressSound(std::function<void()> sound);

    /// True while a press that started on this button is held.
    bool isPressed() const { return pressed_; }
    /// Clicks the button as if the pointer had (sound, animation, delayed action).
    void Click();

    std::string TypeName() const override { return "UIButton"; }

    // UI system use: pointer state changes.
    void PointerDown();
    void PointerHover(bool over);
    void PointerCancel();

protected:
    void Update() override;
    void OnDisable() override;

private:
    void CaptureRestScale();
    void SetPressedLook(bool on);

    bool pressed_ = false;
    bool pressedLook_ = false;
    bool hasRest_ = false;
    Vector3 restScale_{1, 1, 1};
    float pulseTime_ = -1;  // seconds into the click pulse; negative when idle
};

}  // namespace lp
