#pragma once
// The engine's key-value preference store, kept in an SQLite database in the
// persistent data folder ("engine-prefs.sqlite"). Every write is committed
// and synced before it returns, so a value written survives a crash or a
// kill right after. Keys and values are stored as given (bound parameters).

#include <string>
#include <string_view>
#include <vector>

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
/// One stored row: its key and typed value (only the field of its kind counts).
struct Entry {
    enum class Kind { Int, Float, String } kind = Kind::Int;
    std::string key;
    int i = 0;
    float f = 0;
    std::string s;
    static Entry Int(std::string key, int v) { return {Kind::Int, std::move(key), v, 0, {}}; }
    static Entry Float(std::string key, float v) { return {Kind::Float, std::move(key), 0, v, {}}; }
    static Entry String(std::string key, std::string v) { return {Kind::String, std::move(key), 0, 0, std::move(v)}; }
};
/// Every stored row, by key.
std::vector<Entry> All();
/// Writes every entry and deletes every key of `deletes` in one transaction:
/// after a crash or kill at any moment either all of it is stored or none.
/// False (logged, nothing changed) when the store cannot be written.
bool Apply(const std::vector<Entry>& writes, const std::vector<std::string>& deletes = {});
/// Kept for callers that flush explicitly; writes are already durable.
void Save();
/// Closes the database (it reopens on next use, e.g. after the data folder changes).
void Close();
}  // namespace EnginePrefs

}  // namespace lp
