#pragma once
// The coins of a won level, paid exactly once although the level's results
// and the coins live in two stores. The win writes its results and a pending
// award (amount and number) to the file store in one flush; paying adds the
// coins and records the award's number in one engine-store transaction, then
// clears the pending award. A run stopped anywhere in between leaves the
// pending award behind, and the next start pays it, or only clears it when
// the engine store shows it paid already.

namespace WinAward {

/// Pays any award left over, then notes a new pending award of coins (not
/// flushed: the caller flushes it with the level's results).
void Record(int coins);

/// Pays the pending award, if any and not paid yet, and clears it. Returns
/// the coins added now (0 when there was nothing to pay). When the engine
/// store cannot be written the award stays pending for the next try.
int Settle();

/// Start-up: pays what an interrupted win left pending, and sets the file
/// store's "Rated" when the engine store shows the rating reward paid.
void SettleOnStart();

}  // namespace WinAward
