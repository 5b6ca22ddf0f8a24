#pragma once
// The offer of ten more bubbles when a level's bubbles run out: a popup with
// the kits still to save, a buy button (coins from the engine store) and a
// close button. The defeat sequence waits while it is open, then resumes play
// if bubbles were bought or goes on to the lose menu. The full store, with
// its warnings and confirmations, replaces this later.

#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace lp {
class UIButton;
class UIText;
}  // namespace lp

class ExtraBubbleOffer : public lp::Component {
public:
    static constexpr int COST_10EXTRA = 40;
    static constexpr int EXTRA_BUBBLES = 10;

    /// The popup and the dimming layer behind it (scene objects, may be null).
    lp::GameObject* popup = nullptr;
    lp::GameObject* background = nullptr;
    lp::UIText* txtOffer = nullptr;
    lp::UIText* txtPrice10Extra = nullptr;
    lp::UIText* txtWarning = nullptr;  // shown when the coins do not reach the price
    lp::UIButton* buyButton = nullptr;
    lp::UIButton* closeButton = nullptr;

    /// The offer text for n kits still to save.
    static std::string OfferText(int kitsLeft);

    /// Opens the offer (popup sound, "OpenCoinPopup").
    void ShowAddExtraBubblePopup(int kitsLeft);
    /// Buys the bubbles when the stored coins reach the price: spends them,
    /// adds the bubbles to the live controller's pool and closes. Otherwise
    /// shows the warning and stays open. Returns whether it bought.
    bool Buy10Extra();
    /// Closes the offer without buying.
    void CloseAddExtraBubble();
    /// True from the opening until a close or a purchase.
    bool IsOpen() const { return open_; }

    std::string TypeName() const override { return "ExtraBubbleOffer"; }

private:
    void Close();
    bool open_ = false;
};
