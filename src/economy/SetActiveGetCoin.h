#pragma once
// The get-coins button of a popup shows only while a network is reachable
// (videos and rating need one), checked each time the popup opens.

#include <string>

#include "economy/CartController.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

class SetActiveGetCoin : public lp::Component {
public:
    lp::GameObject* buttonGetCoin = nullptr;

protected:
    void OnEnable() override {
        if (buttonGetCoin) buttonGetCoin->SetActive(CartController::IsInternetConnection());
    }
};

/// On the warning that the coins do not reach a price.
class SetActiveGetCoinEnough : public SetActiveGetCoin {
public:
    std::string TypeName() const override { return "SetActiveGetCoinEnough"; }
};

/// On the store.
class SetActiveGetCoinStore : public SetActiveGetCoin {
public:
    std::string TypeName() const override { return "SetActiveGetCoinStore"; }
};
