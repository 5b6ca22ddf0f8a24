#pragma once
// Fits the object it sits on to the screen's shape, measured against the
// 480 × 800 layout the play field was made for, and sets the play-field
// walls from the main camera's view (with a 0.1 margin; StartGame later
// narrows the margin to 0.05).

#include "platform/Component.h"

class GameplayScaler : public lp::Component {
public:
    static constexpr float BASE_WIDTH = 480;
    static constexpr float BASE_HEIGHT = 800;
    enum Policy { WIDTH_ONLY = 0, HEIGHT_ONLY = 1, BOTH_SIDE = 2 };

    /// Which scale factors change (see Policy); other values change nothing.
    int scalePolicy = WIDTH_ONLY;
    /// The factor applied by the last adaptation.
    float percentScale = 1;

    /// The adaptation itself (run when the object is created); callable again
    /// after a screen change. Needs a main camera for the walls.
    void Adapt();

    std::string TypeName() const override { return "GameplayScaler"; }

protected:
    void Awake() override { Adapt(); }
};
