/*
 * Carries a won level's coins from the file store into the engine store's balance, using the
 * award's number to tell whether they have been added already. Record settles what is pending and
 * leaves a newly numbered award in the file store. Settle compares that number with the last one
 * paid, applies balance and number together on a mismatch, and clears the pending keys only once
 * that has succeeded or the numbers match.
 */
#include "persistence/WinAward.h"

#include <algorithm>
#include <climits>
#include <string>

#include "persistence/PlayerPrefs.h"
#include "persistence/PrefKeys.h"
#include "platform/EnginePrefs.h"
#include "platform/Log.h"

using Utilities::PlayerPrefs;
using lp::EnginePrefs::Entry;

namespace {

int PaidNumber() { return lp::EnginePrefs::GetInt(PrefKeys::WIN_AWARD_PAID.name, PrefKeys::WIN_AWARD_PAID.defaultValue); }

void ClearPending() {
    PlayerPrefs::DeleteKey(PrefKeys::PENDING_WIN_AWARD.name);
    PlayerPrefs::DeleteKey(PrefKeys::PENDING_WIN_COINS.name);
    PlayerPrefs::Flush();
}

}  // namespace

namespace WinAward {

void Record(int coins) {
    // The pending keys hold a single award, so an older one is tried before they are overwritten.
    // This also has to precede reading the paid number, which settling can change.
    Settle();
    // Numbers only need to differ from the last one paid.
    const int last = PaidNumber();
    // Numbering restarts at 1 because INT_MAX + 1 would overflow; a last paid number of 7 gives 8.
    PlayerPrefs::SetInt(PrefKeys::PENDING_WIN_AWARD.name, last == INT_MAX ? 1 : last + 1);
    PlayerPrefs::SetInt(PrefKeys::PENDING_WIN_COINS.name, std::max(coins, 0));
}

int Settle() {
    if (!PlayerPrefs::HasKey(PrefKeys::PENDING_WIN_AWARD.name)) return 0;
    const int number = PlayerPrefs::GetInt(PrefKeys::PENDING_WIN_AWARD.name);
    const int coins = std::max(PlayerPrefs::GetInt(PrefKeys::PENDING_WIN_COINS.name), 0);
    int paid = 0;
    if (number != PaidNumber()) {
        const int before = lp::EnginePrefs::GetInt(PrefKeys::COIN.name, PrefKeys::COIN.defaultValue);
        // Tests the room left before adding, so the sum cannot overflow. With 50 coins and a
        // balance of INT_MAX - 20, the balance stops at INT_MAX and the reported payment is 20.
        const int after = before > INT_MAX - coins ? INT_MAX : before + coins;
        if (!lp::EnginePrefs::Apply({Entry::Int(std::string(PrefKeys::COIN.name), after),
                                     Entry::Int(std::string(PrefKeys::WIN_AWARD_PAID.name), number)}))
            return 0;
        paid = after - before;
    }
    ClearPending();
    return paid;
}

void SettleOnStart() {
    if (const int paid = Settle(); paid > 0)
        lp::Log::Message("Coins of a win the last run stopped before paying, paid now: " + std::to_string(paid));
    if (lp::EnginePrefs::GetInt(PrefKeys::RATE_REWARD_PAID.name, PrefKeys::RATE_REWARD_PAID.defaultValue) != 0 &&
        !PlayerPrefs::GetBool(PrefKeys::RATED.name, PrefKeys::RATED.defaultValue)) {
        PlayerPrefs::SetBool(PrefKeys::RATED.name, true);
        PlayerPrefs::Flush();
    }
}

}  // namespace WinAward
