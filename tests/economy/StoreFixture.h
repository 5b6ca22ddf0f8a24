#pragma once
// A game scene with its own data folder, the booster bar and the store: the
// helpers read the stock and run the store's popup steps to their end.

#include <string>

#include "economy/BoosterManager.h"
#include "economy/CartController.h"
#include "economy/CoinManager.h"
#include "platform/UIText.h"
#include "play/EndOfLevelFixture.h"

class StoreTest : public EndOfLevelTest {
protected:
    BoosterManager* Bar() const { return ctrl->booster; }
    static int Stock(const std::string& key) { return CoinManager::Stock(key); }
    static void SetStock(const std::string& key, int n) { lp::EnginePrefs::SetInt(key, n); }
    /// Frames until no popup animation runs.
    bool Settle() {
        return RunUntil([&] { return !Cart()->IsBusy(); }, 200);
    }
    static std::string Label(lp::GameObject* button) {
        auto* t = button->transform()->GetChild(3)->gameObject()->GetComponent<lp::UIText>();
        return t ? t->text : "?";
    }
    static bool Child(lp::GameObject* button, int i) { return button->transform()->GetChild(i)->gameObject()->activeSelf(); }
};
