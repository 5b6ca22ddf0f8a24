#pragma once
// The economy's constants (coin key, stock keys, prices, the one-time gift
// keys, the popup animation names and their length) and the ledger: every
// change of the coin balance or of a booster count goes through here, and
// every change that touches the balance and a count together is one
// transaction of the engine store, so a crash keeps both or neither.

#include <array>
#include <string>
#include <string_view>

#include "economy/Configurations.h"

struct CoinManager {
    static constexpr std::string_view KEY_COIN = "coin";
    static constexpr std::array<std::string_view, 8> KEYITEM = {
        "rainbow", "superaim", "superswap", "dragonegg", "antibadboon", "antideath", "antilaterndrain", "none"};
    static constexpr int COST_RAINBOW = 20, COST_SUPERAIM = 25, COST_SUPERSWAP = 10, COST_DRAGONEGG = 100;
    static constexpr int COST_ANTI_BADBOON = 20, COST_ANTI_DEATH = 20, COST_ANTI_LATERNDRAIN = 20;
    static constexpr int COST_10EXTRA = 40;
    static constexpr int COST_BLUE_LANTERN = 15, COST_RED_LANTERN = 15, COST_YELLOW_LANTERN = 15,
                         COST_GREEN_LANTERN = 15;
    static constexpr std::array<int, 12> BOOSTER_PRICE = {
        COST_RAINBOW,      COST_SUPERAIM,   COST_SUPERSWAP,        COST_DRAGONEGG,
        COST_ANTI_BADBOON, COST_ANTI_DEATH, COST_ANTI_LATERNDRAIN, COST_10EXTRA,
        COST_BLUE_LANTERN, COST_RED_LANTERN, COST_YELLOW_LANTERN,  COST_GREEN_LANTERN};
    static constexpr std::string_view PROMOTION = "Promotion";
    static constexpr std::string_view PROMOTION_RAINBOW = "Promo_Rainbow";
    static constexpr std::string_view PROMOTION_SUPERAIM = "Promo_SuperAim";
    static constexpr std::string_view PROMOTION_SUPERSWAP = "Promo_SuperSwap";
    static constexpr std::string_view PROMOTION_DRAGONEGG = "Promo_DragonEgg";
    static constexpr std::string_view KEY_INSTALL = "installed-";
    static constexpr float POPUP_DELAY_TIME = 0.55f;
    static constexpr std::string_view POPUP_SHOW_ANIMATION = "OpenCoinPopup";
    static constexpr std::string_view POPUP_HIDE_ANIMATION = "HideCoinPopup";
    /// The item with no stock of its own ("none").
    static constexpr std::string_view NO_STOCK = "none";

    static int Price(Configurations::BoosterItem item) { return BOOSTER_PRICE[static_cast<size_t>(item)]; }
    /// The stock key of an item; "none" for items without stock.
    static std::string_view StockKey(Configurations::BoosterItem item);

    // ---- The ledger ----
    /// The stored balance (absent = 0).
    static int Balance();
    /// The stored count under a stock key (absent = 0; "none" is always 0).
    static int Stock(std::string_view key);
    /// Charges cost and, unless key is "none", adds one to that count, in one
    /// transaction. False, and nothing changes, when the balance is below cost
    /// or the store cannot be written.
    static bool Buy(int cost, std::string_view key);
    /// Adds coins (a reward): stored at once, capped at the largest integer.
    /// Returns the balance before.
    static int AddCoins(int coins);
    /// Takes coins back (a refund); the balance never goes below 0: a shortfall
    /// is logged and the balance stays at 0. Returns the new balance.
    static int TakeCoins(int coins, std::string_view why);
    /// Takes one unit from a count (a booster used); false when it holds none.
    static bool UseOne(std::string_view key);
    /// Adds one unit and sets a one-time flag in one transaction (a
    /// tutorial's free booster); false when the flag was already set.
    static bool GiveOnce(std::string_view key, std::string_view flag);
    /// Grants coins and sets a one-time flag in one transaction (the tutorial
    /// coin gift); false when the flag was already set.
    static bool GiftCoinsOnce(int coins, std::string_view flag);
    /// The state dump's "coins" and "stock" members.
    static void RegisterDump();
};
