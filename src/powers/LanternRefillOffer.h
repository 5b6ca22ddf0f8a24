#pragma once
// The offer a tap on a lantern that is not full opens: fill it now for
// coins from the engine store. While it is open, play input waits.

#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace lp {
class UIButton;
class UIImage;
class UIText;
}  // namespace lp
class Bottle;
class BoosterManager;

class LanternRefillOffer : public lp::Component {
public:
    /// The popup (scene object, may be null) and its parts.
    lp::GameObject* popup = nullptr;
    lp::UIText* txtTitle = nullptr;
    lp::UIText* txtPrice = nullptr;
    lp::UIText* txtWarning = nullptr;  // shown when the coins do not reach the price
    lp::UIImage* icon = nullptr;
    lp::UIButton* buyButton = nullptr;
    lp::UIButton* closeButton = nullptr;
    Bottle* bottles = nullptr;
    BoosterManager* booster = nullptr;

    /// Opens the offer for lantern i (0 red, 1 blue, 2 green, 3 yellow).
    void Show(int i);
    /// Spends the price and fills the lantern when the stored coins reach
    /// it, then closes; otherwise shows the warning and stays open.
    bool Buy();
    void Close();
    bool IsOpen() const { return lantern_ >= 0; }
    int Lantern() const { return lantern_; }

    std::string TypeName() const override { return "LanternRefillOffer"; }

protected:
    /// The back key closes an open offer.
    void Update() override;

private:
    int lantern_ = -1;
};
