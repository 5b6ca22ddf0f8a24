/*
 * Reads and changes the coin balance and the booster counts, which live as integers in the engine
 * preferences and are read from there on every call, with no copy kept here. A change checks its
 * conditions, works out the new values and then hands them to Write as one list, so a refused
 * request leaves the store untouched. One-time gifts put their flag in the same list as the gift.
 */
#include "economy/CoinManager.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "platform/EnginePrefs.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

using lp::EnginePrefs::Entry;

namespace {

int Read(std::string_view key) { return lp::EnginePrefs::GetInt(key, 0); }

bool Write(std::vector<Entry> writes) { return lp::EnginePrefs::Apply(writes); }

}  // namespace

std::string_view CoinManager::StockKey(Configurations::BoosterItem item) {
    // A negative item turns into a huge index here, so one range test covers both ends. Item 7
    // reads "none" from the table itself, and items 8 to 11 lie past its end.
    const auto i = static_cast<size_t>(item);
    return i < KEYITEM.size() ? KEYITEM[i] : NO_STOCK;
}

int CoinManager::Balance() { return Read(KEY_COIN); }

int CoinManager::Stock(std::string_view key) { return key == NO_STOCK ? 0 : Read(key); }

bool CoinManager::Buy(int cost, std::string_view key) {
    const int balance = Balance();
    if (cost < 0 || balance < cost) return false;
    // A balance of 45, a cost of 20 and a count of 2 become 25 and 3 in one write.
    std::vector<Entry> writes{Entry::Int(std::string(KEY_COIN), balance - cost)};
    if (key != NO_STOCK) {
        const int count = Stock(key);
        writes.push_back(Entry::Int(std::string(key), count == INT_MAX ? count : count + 1));
    }
    return Write(std::move(writes));
}

int CoinManager::AddCoins(int coins) {
    const int before = Balance();
    coins = std::max(coins, 0);
    // The room left is compared before adding, because the sum itself could overflow. With coins
    // at least 0, INT_MAX - coins cannot.
    const int after = before > INT_MAX - coins ? INT_MAX : before + coins;
    Write({Entry::Int(std::string(KEY_COIN), after)});
    return before;
}

int CoinManager::TakeCoins(int coins, std::string_view why) {
    const int before = Balance();
    coins = std::max(coins, 0);
    int after = before - coins;
    if (after < 0) {
        lp::Log::Warning("Coins: " + std::string(why) + " takes back " + std::to_string(coins) + " of a balance of " +
                         std::to_string(before) + "; the balance stays at 0");
        after = 0;
    }
    Write({Entry::Int(std::string(KEY_COIN), after)});
    return after;
}

bool CoinManager::UseOne(std::string_view key) {
    const int count = Stock(key);
    if (key == NO_STOCK || count < 1) return false;
    return Write({Entry::Int(std::string(key), count - 1)});
}

bool CoinManager::GiveOnce(std::string_view key, std::string_view flag) {
    // The key "none" ends the call before any write, so it does not use up the flag.
    if (key == NO_STOCK || Read(flag) != 0) return false;
    const int count = Stock(key);
    return Write({Entry::Int(std::string(key), count == INT_MAX ? count : count + 1), Entry::Int(std::string(flag), 1)});
}

bool CoinManager::GiftCoinsOnce(int coins, std::string_view flag) {
    if (Read(flag) != 0) return false;
    const int before = Balance();
    coins = std::max(coins, 0);
    const int after = before > INT_MAX - coins ? INT_MAX : before + coins;
    return Write({Entry::Int(std::string(KEY_COIN), after), Entry::Int(std::string(flag), 1)});
}

void CoinManager::RegisterDump() {
    lp::StateDump::Register("coins", [](lp::JsonWriter& w) {
        w.Int(Balance());
        return true;
    });
    lp::StateDump::Register("stock", [](lp::JsonWriter& w) {
        w.BeginObject();
        // Stops before the eighth entry, "none", which has no stock.
        for (size_t i = 0; i < 7; ++i) w.Key(KEYITEM[i]).Int(Stock(KEYITEM[i]));
        w.EndObject();
        return true;
    });
}
