#pragma once
// Every persistent key the game reads or writes, with the store that holds
// it, its type (the C++ type of the constant's default) and the default every
// read passes. File keys live in Utilities::PlayerPrefs, where a read with a
// default adds the key when absent; engine keys live in lp::EnginePrefs.
//
// File types: bool is System.Boolean, int is System.Int32. Engine types: int
// or text.

#include <array>
#include <string>
#include <string_view>

namespace PrefKeys {

enum class Store { File, Engine };

template <typename T>
struct Key {
    std::string_view name;
    Store store;
    T defaultValue;
};

// Keys made of a fixed prefix and a level number (decimal, no leading zeros)
// or a promoted app's install link.
template <typename T>
struct KeyFamily {
    std::string_view prefix;
    Store store;
    T defaultValue;

    std::string For(int n) const { return std::string(prefix) + std::to_string(n); }
    std::string For(std::string_view suffix) const { return std::string(prefix) + std::string(suffix); }
};

// ---- The game's own file store ----

/// Whether level N may be played; level 1 always may and has no key.
inline constexpr KeyFamily<bool> LEVEL_UNLOCKED{"LevelUnlocked-", Store::File, false};
/// Best stars of level N, 0 to 3; never decreases.
inline constexpr KeyFamily<int> LEVEL_STAR{"LevelStar-", Store::File, 0};
/// High score of level N.
inline constexpr KeyFamily<int> LEVEL_HIGH_SCORE{"LevelHighScore-", Store::File, 0};
/// The level last chosen on the map; written, never read back (no default is ever passed).
inline constexpr Key<int> LAST_VISITED_LEVEL{"LastVisitedLevel", Store::File, 0};
/// Endless mode: the best score reached, and the highest stage reached.
inline constexpr Key<int> ENDLESS_BEST_SCORE{"EndlessBestScore", Store::File, 0};
inline constexpr Key<int> ENDLESS_BEST_STAGE{"EndlessBestStage", Store::File, 0};
/// Whether the player has rated the app.
inline constexpr Key<bool> RATED{"Rated", Store::File, false};
/// A won level's coins not yet paid into the engine store: the amount and the
/// award's number, written in the same flush as the level's stars and cleared
/// once paid (WinAward).
inline constexpr Key<int> PENDING_WIN_COINS{"PendingWinCoins", Store::File, 0};
inline constexpr Key<int> PENDING_WIN_AWARD{"PendingWinAward", Store::File, 0};
/// The sound-effects switch.
inline constexpr Key<bool> AUDIO_ENABLE{"AudioEnable", Store::File, true};
/// The music switch.
inline constexpr Key<bool> MUSIC_ENABLE{"MusicEnable", Store::File, true};

/// Desktop settings (home and in-game settings popups): colour-blind symbols
/// on the colour bubbles, effect and music volume (0 to 1, besides the
/// switches), full screen, and shorter camera pans without screen shake.
inline constexpr Key<bool> COLOUR_BLIND_SYMBOLS{"ColourBlindSymbols", Store::File, true};
inline constexpr Key<float> SOUND_VOLUME{"SoundVolume", Store::File, 1.0f};
inline constexpr Key<float> MUSIC_VOLUME{"MusicVolume", Store::File, 1.0f};
inline constexpr Key<bool> FULL_SCREEN{"FullScreen", Store::File, false};
inline constexpr Key<bool> REDUCE_MOTION{"ReduceMotion", Store::File, false};

// ---- The engine store ----

/// The coin balance (CoinManager.KEY_COIN).
inline constexpr Key<int> COIN{"coin", Store::Engine, 0};

/// Booster stock counters, in the order of CoinManager.KEYITEM entries 0 to 6
/// (entry 7, "none", names no counter).
inline constexpr Key<int> STOCK_RAINBOW{"rainbow", Store::Engine, 0};
inline constexpr Key<int> STOCK_SUPERAIM{"superaim", Store::Engine, 0};
inline constexpr Key<int> STOCK_SUPERSWAP{"superswap", Store::Engine, 0};
inline constexpr Key<int> STOCK_DRAGONEGG{"dragonegg", Store::Engine, 0};
inline constexpr Key<int> STOCK_ANTIBADBOON{"antibadboon", Store::Engine, 0};
inline constexpr Key<int> STOCK_ANTIDEATH{"antideath", Store::Engine, 0};
inline constexpr Key<int> STOCK_ANTILATERNDRAIN{"antilaterndrain", Store::Engine, 0};
inline constexpr std::array<Key<int>, 7> BOOSTER_STOCK{STOCK_RAINBOW,     STOCK_SUPERAIM,  STOCK_SUPERSWAP,
                                                       STOCK_DRAGONEGG,   STOCK_ANTIBADBOON, STOCK_ANTIDEATH,
                                                       STOCK_ANTILATERNDRAIN};

/// 1 once the buy-booster popup has granted its one-time coins (CoinManager.PROMOTION).
inline constexpr Key<int> PROMOTION{"Promotion", Store::Engine, 0};
/// 1 once the matching booster tutorial has given its free booster.
inline constexpr Key<int> PROMO_RAINBOW{"Promo_Rainbow", Store::Engine, 0};
inline constexpr Key<int> PROMO_SUPERAIM{"Promo_SuperAim", Store::Engine, 0};
inline constexpr Key<int> PROMO_SUPERSWAP{"Promo_SuperSwap", Store::Engine, 0};
inline constexpr Key<int> PROMO_DRAGONEGG{"Promo_DragonEgg", Store::Engine, 0};

/// 1 once the player has opened a promoted app's install link; the suffix is
/// that link (CoinManager.KEY_INSTALL).
inline constexpr KeyFamily<int> INSTALLED{"installed-", Store::Engine, 0};

/// The number of the last win award paid (WinAward), written in the same
/// transaction as the coins it paid.
inline constexpr Key<int> WIN_AWARD_PAID{"winAwardPaid", Store::Engine, 0};
/// 1 once the rating reward's coins are paid, written in the same transaction
/// as the coins; the file store's "Rated" follows it.
inline constexpr Key<int> RATE_REWARD_PAID{"rateRewardPaid", Store::Engine, 0};

/// The daily-reward time last received from the remote configuration. Text,
/// read only when present: there is no default.
inline constexpr Key<std::string_view> TIME_REWARD{"timereward", Store::Engine, ""};

}  // namespace PrefKeys
