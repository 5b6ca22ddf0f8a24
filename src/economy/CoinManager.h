#pragma once
// Economy constants: the price of everything the store sells, indexed by
// Configurations.BoosterItem (rainbow, super aim, super swap, dragon egg, the
// three counter-boosters, ten extra bubbles and the four lantern refills).

#include <array>

class CoinManager {
public:
    static constexpr std::array<int, 12> BOOSTER_PRICE{20, 25, 10, 100, 20, 20, 20, 40, 15, 15, 15, 15};
};
