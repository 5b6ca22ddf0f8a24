#pragma once
// Closes the pause menu when the player presses outside its panel. A press
// counts once, however long it is held: the first frame it is down outside
// the shown panel asks the scene controller to close the pause, and nothing
// more happens until the pointer is released. Only presses that begin while
// the panel is shown count, so a finger still down from aiming when the
// pause opened does not close it at once.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

class GameSceneController;

class PanelPause : public lp::Component {
public:
    /// The pause panel (the pause menu's card).
    lp::GameObject* panel = nullptr;
    GameSceneController* scene = nullptr;

    std::string TypeName() const override { return "PanelPause"; }

protected:
    void Update() override;

private:
    /// Whether the pointer is held now, and where (screen pixels).
    static bool PointerHeld(lp::Vector2& at, bool& began);
    bool Outside(lp::Vector2 screenPoint) const;

    bool tracking_ = false;  // a press that began while the panel was shown
    bool used_ = false;      // it has asked for the close already
};
