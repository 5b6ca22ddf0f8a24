#pragma once
// The start-up splash: shows the title for a few seconds, then the home screen.

#include "platform/Component.h"

class LoadingController : public lp::Component {
public:
    /// Seconds the splash stays before the home screen loads.
    float splashSeconds = 4.0f;

protected:
    void Start() override;

private:
    lp::Sequence ShowSplash();
};
