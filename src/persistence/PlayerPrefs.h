#pragma once
// The game's own file-backed store of typed values: level progress, the
// rating flag and the sound switches. A process-wide table loaded from
// "PlayerPrefs.txt" (or "AdvancedPlayerPrefs.txt" when enciphered) in the
// persistent data folder on first use, and written back whole only by Flush.
//
// File text: one line of records "key : value : type" joined by " ; ", with
// "\", ";" and ":" escaped inside keys and values; type is one of
// System.String, System.Int32, System.Int64, System.Single, System.Boolean.
//
// Main thread only; no locking.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace Utilities {

class PlayerPrefs {
public:
    /// One stored value; the alternative is the type written in the file.
    using Value = std::variant<std::string, std::int32_t, std::int64_t, float, bool>;

    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Table = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

    static constexpr std::string_view PARAMETERS_SEPERATOR = ";";
    static constexpr std::string_view KEY_VALUE_SEPERATOR = ":";
    static constexpr std::string_view FILE_NAME = "PlayerPrefs.txt";
    static constexpr std::string_view SECURE_FILE_NAME = "AdvancedPlayerPrefs.txt";
    /// The built-in half of the cipher key, used unless SetKeyConstant changes it.
    static constexpr std::string_view DEFAULT_KEY_CONSTANT = "LnPp";

    PlayerPrefs() = delete;

    /// Whether the table holds the key (exact, case-sensitive).
    static bool HasKey(std::string_view key);

    /// Store the value under the key with the setter's type, replacing any
    /// earlier value and type. Nothing reaches the disk until Flush.
    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, std::int32_t value);
    static void SetLong(std::string_view key, std::int64_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetBool(std::string_view key, bool value);

    /// The stored value's text form (as written in the file, unescaped), or
    /// nullopt when the key is absent.
    static std::optional<std::string> GetString(std::string_view key);
    /// The stored value, or 0 / 0 / 0.0 / false when the key is absent; never
    /// adds anything. A key stored with another type reads as the same zero
    /// (an Int32 reads through GetLong, an Int64 in range through GetInt) and
    /// is reported once per key.
    static std::int32_t GetInt(std::string_view key);
    static std::int64_t GetLong(std::string_view key);
    static float GetFloat(std::string_view key);
    static bool GetBool(std::string_view key);

    /// The stored value when present. When absent, the default is added under
    /// the key with the getter's type (so the next Flush writes it) and
    /// returned. A key stored with another type is left as it is and the
    /// default is returned (reported once per key).
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);
    static bool GetBool(std::string_view key, bool defaultValue);

    /// A copy of the whole table (loading it first if needed).
    static Table Snapshot();
    /// Stores a value of any of the five types under the key, as the typed
    /// setters do.
    static void SetValue(std::string_view key, const Value& value);

    /// Remove one key / every key; either counts as a change for Flush.
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    /// When on, Flush writes the enciphered file instead of the plain one.
    /// Off at every start.
    static void EnableEncryption(bool enabled);
    /// True when the table was loaded from the enciphered file.
    static bool WasReadPlayerPrefsFileEncrypted();

    /// Writes the whole table when anything changed in this run (every later
    /// call writes again). Crash-safe: the text goes to a temporary file in
    /// the same folder, is synced, and is renamed over the target; only then
    /// is the other file (plain or enciphered) removed, so an interruption
    /// leaves either the old or the new file. A damaged file found at load is
    /// first copied aside as "<name>.damaged-N". Returns false, with a
    /// warning and the table still marked changed, when the file cannot be
    /// written; true otherwise.
    static bool Flush();

    /// Sets the 4-character constant that, followed by the first 4 characters
    /// of the device id, makes the 8-byte cipher key. Accepts exactly 4
    /// printable ASCII characters; anything else is refused with an error and
    /// the current constant stays. Takes effect at once. May be called before
    /// or after the first use of the store.
    static bool SetKeyConstant(std::string_view constant);
    static std::string KeyConstant();

    /// Forgets the loaded table and all state except the key constant, so the
    /// next use loads again from the current persistent data folder. For tests
    /// and tools; the game loads once per run.
    static void ResetForTests();

    // ---- Text format (shared by the store, tests and tools) ----

    /// Doubles every "\" and then puts a "\" before every ";" and ":".
    static std::string EscapeNonSeperators(std::string_view text);
    /// Inverse of EscapeNonSeperators for any text it produced.
    static std::string DeEscapeNonSeperators(std::string_view text);
    /// The type name written in the file for a value ("System.Int32", ...).
    static std::string_view TypeName(const Value& value);
    /// The value's text form: decimal integers, "True"/"False", floats with at
    /// most 7 significant digits and "." whatever the locale.
    static std::string ValueText(const Value& value);
    /// Parses a value text by its type name. nullopt (with the reason in
    /// *error when given) for an unknown type name or a text that does not
    /// parse as that type.
    static std::optional<Value> GetTypeValue(std::string_view typeName, std::string_view text,
                                             std::string* error = nullptr);
    /// The table as one line of records (enumeration order).
    static std::string Serialize(const Table& table);
    /// Adds every good record of text to table. Bad records (fewer than three
    /// fields, a key seen before, an unknown type, a value that does not
    /// parse) are skipped and logged once each, naming source; a record with
    /// more than three fields keeps its first three and is logged. Returns
    /// the number of lines logged (0 for a well-formed text).
    static int Deserialize(std::string_view text, Table& table, std::string_view source);
    /// DES-CBC (key and IV = the 8 key bytes), PKCS#7 padding, standard
    /// Base64. Empty text gives "".
    static std::string Encrypt(std::string_view text);
    /// Inverse of Encrypt; nullopt (with the reason in *error when given) when
    /// the text is not Base64, not whole cipher blocks, badly padded or not
    /// UTF-8 once deciphered. Empty text gives "".
    static std::optional<std::string> Decrypt(std::string_view text, std::string* error = nullptr);

private:
    /// The 8 cipher key bytes: the key constant then the device id's first 4 characters.
    static std::string KeyMaterial();
};

}  // namespace Utilities
