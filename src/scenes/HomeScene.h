#pragma once
// The home screen. For now it only answers the back key by quitting.

#include "platform/Component.h"

class HomeScene : public lp::Component {
protected:
    void Update() override;
};
