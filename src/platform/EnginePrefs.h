#pragma once
// The engine's key-value preference store, kept in an SQLite database in the
// persistent data folder ("engine-prefs.sqlite"). Every write is committed
// and synced before it returns, so a value written survives a crash or a
// kill right after. Keys and values are stored as given (bound parameters).

#include <string>
#include <string_view>

namespace lp {

namespace EnginePrefs {
int GetInt(std::string_view key, int def = 0);
void SetInt(std::string_view key, int value);
float GetFloat(std::string_view key, float def = 0);
void SetFloat(std::string_view key, float value);
std::string GetString(std::string_view key, std::string_view def = "");
void SetString(std::string_view key, std::string_view value);
bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();
/// Kept for callers that flush explicitly; writes are already durable.
void Save();
/// Closes the database (it reopens on next use, e.g. after the data folder changes).
void Close();
}  // namespace EnginePrefs

}  // namespace lp
