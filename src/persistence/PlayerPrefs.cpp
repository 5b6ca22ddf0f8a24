// The process-wide table, its loading on first use, the typed accessors and
// the crash-safe Flush.

#include "persistence/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/AppInfo.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace Utilities {

namespace {

namespace fs = std::filesystem;

// What the store knows in one run. Load and ResetForTests replace it as a whole, so a field added
// here is reset with the rest; the key constant lives outside it for that reason.
struct State {
    bool loaded = false;
    PlayerPrefs::Table playerPrefsHashtable;
    // Flush does nothing while this is false. Load sets it too when it finds damage, so that a
    // clean file gets written even if the game changes no value.
    bool hashTableChanged = false;
    std::string serializedInput;
    std::string dataFolder;
    std::string fileName;
    std::string secureFileName;
    bool wasEncrypted = false;
    bool securityModeEnabled = false;
    // Files found damaged at load, with their text as read: copied aside by
    // the next Flush before a clean file replaces them.
    std::vector<std::pair<std::string, std::string>> damaged;
    // Limits the folder scan in RemoveStaleTemporaries to the first Flush that has something to
    // write.
    bool staleTemporariesRemoved = false;
    // Keys whose type mismatch has been logged, so that a value read on each frame does not flood
    // the log.
    std::unordered_set<std::string> mismatchReported;
};

// Built on the first call, so the store can be used from other static initialisers whatever their
// order.
State& S() {
    static State state;
    return state;
}

// Kept apart from State, so a constant set before the first use survives the reset at the start of
// Load.
std::string& KeyConstantSetting() {
    static std::string constant(PlayerPrefs::DEFAULT_KEY_CONSTANT);
    return constant;
}

// Looks at the link itself and not its target, so a dangling symbolic link counts as present.
// FreeAsideName therefore passes over such a name as taken. A status that cannot be read counts as
// absent.
bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

std::string Quoted(std::string_view text) {
    std::string out(1, '"');
    out.append(text);
    out += '"';
    return out;
}

// Syncing the folder makes a removed name last through a power cut. It is a best effort: a folder
// that cannot be opened is skipped and errors are not reported.
void SyncFolder(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Reads one of the two files; false when it is absent or unreadable (the
// latter is reported).
bool ReadIfPresent(const std::string& path, std::string& out) {
    if (!Exists(path)) return false;
    // Cleared first so that an error left by an earlier call is not reported as this one's reason.
    // If it is still 0 after the failure, the read was refused without a system error.
    errno = 0;
    if (lp::Storage::ReadFile(path, out)) return true;
    const std::string reason = errno != 0 ? std::strerror(errno) : "not a regular file";
    lp::Log::Error("PlayerPrefs: cannot read " + path + " (" + reason + "); starting without it");
    return false;
}

// Prefers the enciphered file, falls back to the plain one, and fills the table from whichever
// gave the text. Texts that must not be lost go into damaged with their path, for Flush to copy
// aside.
void Load() {
    State& s = S();
    s = State{};
    // Set before any reading, so a failed load is not tried again: the table stays empty or partly
    // filled and the game goes on with defaults.
    s.loaded = true;
    s.dataFolder = lp::Storage::PersistentDataPath();
    s.fileName = s.dataFolder + "/" + std::string(PlayerPrefs::FILE_NAME);
    s.secureFileName = s.dataFolder + "/" + std::string(PlayerPrefs::SECURE_FILE_NAME);

    std::string raw;
    std::string source;
    if (ReadIfPresent(s.secureFileName, raw)) {
        std::string error;
        std::optional<std::string> text = PlayerPrefs::Decrypt(raw, &error);
        // An enciphered file that yields empty text is treated like one that does not decipher, so
        // the plain file gets its chance.
        if (text && text->empty()) error = "it holds nothing";
        if (text && !text->empty()) {
            s.serializedInput = std::move(*text);
            s.wasEncrypted = true;
            source = s.secureFileName;
            // The plain file is passed over; the next Flush keeps a copy before anything replaces it.
            std::string plain;
            if (ReadIfPresent(s.fileName, plain) && !plain.empty()) {
                lp::Log::Warning("PlayerPrefs: " + s.fileName + " is passed over for " + s.secureFileName +
                                 "; the next Flush keeps a copy of it");
                // Does not mark the table as changed: the plain file stays where it is, and its
                // copy is made when a Flush has something to write.
                s.damaged.emplace_back(s.fileName, std::move(plain));
            }
        } else {
            lp::Log::Error("PlayerPrefs: " + s.secureFileName + " does not decipher: " + error +
                           "; reading the plain file instead, the next Flush keeps a copy of it");
            s.damaged.emplace_back(s.secureFileName, std::move(raw));
            s.hashTableChanged = true;
            // The text was moved into damaged above; clearing gives raw a known state before the
            // plain file is read into it.
            raw.clear();
        }
    }
    if (source.empty() && ReadIfPresent(s.fileName, raw)) {
        // Copied, not moved: raw keeps the bytes as read while the text below is trimmed, and
        // those bytes are what a damaged file is saved from. For the enciphered file raw still
        // holds the ciphertext.
        s.serializedInput = raw;
        source = s.fileName;
    }

    std::string& in = s.serializedInput;
    // Hand-edited files may start with a byte-order mark; it is not part of the first key.
    if (in.rfind("\xEF\xBB\xBF", 0) == 0) in.erase(0, 3);
    // Takes off one line ending, "\n" or "\r\n", which would otherwise become part of the last
    // record's type name and make that record fail.
    if (!in.empty() && in.back() == '\n') {
        in.pop_back();
        if (!in.empty() && in.back() == '\r') in.pop_back();
    }
    if (in.empty()) return;
    // The result counts logged lines, so a single bad record is enough to have the file kept aside
    // and rewritten.
    if (PlayerPrefs::Deserialize(in, s.playerPrefsHashtable, source) > 0) {
        lp::Log::Warning("PlayerPrefs: " + source + " is damaged; its good records are kept, the next Flush keeps a copy "
                         "of it and writes a clean file");
        s.damaged.emplace_back(source, std::move(raw));
        s.hashTableChanged = true;
    }
}

State& Loaded() {
    State& s = S();
    if (!s.loaded) Load();
    return s;
}

// Marks the table as changed even when the new value equals the old one. The lookup works on the
// string_view directly; a std::string is built only for a new key.
void Set(std::string_view key, PlayerPrefs::Value value) {
    State& s = Loaded();
    auto it = s.playerPrefsHashtable.find(key);
    if (it != s.playerPrefsHashtable.end()) {
        it->second = std::move(value);
    } else {
        s.playerPrefsHashtable.emplace(std::string(key), std::move(value));
    }
    s.hashTableChanged = true;
}

// The stored value as T when its type allows it (Int32 and Int64 read as
// each other within range). Another type is reported once per key.
template <typename T>
std::optional<T> Stored(State& s, std::string_view key, const PlayerPrefs::Value& value) {
    if (const T* v = std::get_if<T>(&value)) return *v;
    if constexpr (std::is_same_v<T, std::int64_t>) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
    }
    if constexpr (std::is_same_v<T, std::int32_t>) {
        if (const auto* l = std::get_if<std::int64_t>(&value)) {
            // The range is checked before narrowing: a stored 5 is returned as 5, while 3000000000
            // does not fit an Int32 and falls through to the mismatch report.
            if (*l >= std::numeric_limits<std::int32_t>::min() && *l <= std::numeric_limits<std::int32_t>::max())
                return static_cast<std::int32_t>(*l);
        }
    }
    // emplace reports true only on the first insertion of the key, which gives the single warning.
    // A later mismatch on the same key stays silent until the state is reset.
    if (s.mismatchReported.emplace(key).second) {
        lp::Log::Warning("PlayerPrefs: key " + Quoted(key) + " holds a " + std::string(PlayerPrefs::TypeName(value)) +
                         ", not a " + std::string(PlayerPrefs::TypeName(PlayerPrefs::Value(T{}))) +
                         "; the default is used and the stored value kept");
    }
    return std::nullopt;
}

template <typename T>
T Get(std::string_view key) {
    State& s = Loaded();
    auto it = s.playerPrefsHashtable.find(key);
    if (it == s.playerPrefsHashtable.end()) return T{};
    return Stored<T>(s, key, it->second).value_or(T{});
}

template <typename T>
T GetOrAdd(std::string_view key, T defaultValue) {
    State& s = Loaded();
    auto it = s.playerPrefsHashtable.find(key);
    if (it == s.playerPrefsHashtable.end()) {
        // Adding the default counts as a change, so a plain read of a missing key is enough to
        // make the next Flush write the file.
        s.playerPrefsHashtable.emplace(std::string(key), PlayerPrefs::Value(defaultValue));
        s.hashTableChanged = true;
        return defaultValue;
    }
    return Stored<T>(s, key, it->second).value_or(defaultValue);
}

// Temporaries left by a writer that was killed mid-write.
void RemoveStaleTemporaries(State& s) {
    // The process id between two dashes. The dashes make the match exact, so process 12 does not
    // take a file of process 123 for its own.
    std::string mine(1, '-');
    mine += std::to_string(::getpid());
    mine += '-';
    std::error_code ec;
    // With the error code passed in, a folder that cannot be opened gives an empty range and
    // nothing is removed.
    for (const auto& entry : fs::directory_iterator(s.dataFolder, ec)) {
        const std::string name = entry.path().filename().string();
        for (std::string_view base : {PlayerPrefs::FILE_NAME, PlayerPrefs::SECURE_FILE_NAME}) {
            const std::string prefix = std::string(base) + ".tmp-";
            // The search starts on the prefix's last dash, which is also the first dash of mine.
            // For process 1234, "PlayerPrefs.txt.tmp-1234-x" matches there and stays, while
            // "PlayerPrefs.txt.tmp-987-x" does not and is removed.
            if (name.rfind(prefix, 0) == 0 && name.find(mine, prefix.size() - 1) != prefix.size() - 1) {
                std::error_code rm;
                fs::remove(entry.path(), rm);
            }
        }
    }
}

// Counts up from 1 to the first unused name, so earlier copies are kept: with ".damaged-1" and
// ".damaged-2" present the result ends in ".damaged-3".
std::string FreeAsideName(const std::string& path) {
    for (int n = 1;; ++n) {
        std::string aside = path + ".damaged-" + std::to_string(n);
        if (!Exists(aside)) return aside;
    }
}

}  // namespace

bool PlayerPrefs::HasKey(std::string_view key) {
    const State& s = Loaded();
    return s.playerPrefsHashtable.find(key) != s.playerPrefsHashtable.end();
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Set(key, Value(std::string(value))); }
void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) { Set(key, Value(value)); }
void PlayerPrefs::SetLong(std::string_view key, std::int64_t value) { Set(key, Value(value)); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Set(key, Value(value)); }
void PlayerPrefs::SetBool(std::string_view key, bool value) { Set(key, Value(value)); }

// Works for a value of any type, since it returns the text form: an Int32 5 reads as "5" and no
// mismatch is logged.
std::optional<std::string> PlayerPrefs::GetString(std::string_view key) {
    const State& s = Loaded();
    auto it = s.playerPrefsHashtable.find(key);
    if (it == s.playerPrefsHashtable.end()) return std::nullopt;
    return ValueText(it->second);
}

std::int32_t PlayerPrefs::GetInt(std::string_view key) { return Get<std::int32_t>(key); }
std::int64_t PlayerPrefs::GetLong(std::string_view key) { return Get<std::int64_t>(key); }
float PlayerPrefs::GetFloat(std::string_view key) { return Get<float>(key); }
bool PlayerPrefs::GetBool(std::string_view key) { return Get<bool>(key); }

// Unlike the other getters with a default, a value of another type is returned as its text, not
// replaced by the default. The default is added only when the key is absent.
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    State& s = Loaded();
    auto it = s.playerPrefsHashtable.find(key);
    if (it != s.playerPrefsHashtable.end()) return ValueText(it->second);
    s.playerPrefsHashtable.emplace(std::string(key), Value(std::string(defaultValue)));
    s.hashTableChanged = true;
    return std::string(defaultValue);
}

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) { return GetOrAdd(key, defaultValue); }
std::int64_t PlayerPrefs::GetLong(std::string_view key, std::int64_t defaultValue) {
    return GetOrAdd(key, defaultValue);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return GetOrAdd(key, defaultValue); }
bool PlayerPrefs::GetBool(std::string_view key, bool defaultValue) { return GetOrAdd(key, defaultValue); }

PlayerPrefs::Table PlayerPrefs::Snapshot() { return Loaded().playerPrefsHashtable; }

// Picks the setter from the alternative the variant holds. The last branch takes whatever is left,
// which is bool today; a new alternative in Value needs a branch of its own before it.
void PlayerPrefs::SetValue(std::string_view key, const Value& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) SetString(key, v);
            else if constexpr (std::is_same_v<T, std::int32_t>) SetInt(key, v);
            else if constexpr (std::is_same_v<T, std::int64_t>) SetLong(key, v);
            else if constexpr (std::is_same_v<T, float>) SetFloat(key, v);
            else SetBool(key, v);
        },
        value);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    State& s = Loaded();
    auto it = s.playerPrefsHashtable.find(key);
    // An absent key leaves the table unmarked, so deleting nothing does not cause a write.
    if (it == s.playerPrefsHashtable.end()) return;
    s.playerPrefsHashtable.erase(it);
    s.hashTableChanged = true;
}

// Counts as a change even when the table was already empty. Files waiting in damaged are not
// dropped: the next Flush still copies them aside.
void PlayerPrefs::DeleteAll() {
    State& s = Loaded();
    s.playerPrefsHashtable.clear();
    s.hashTableChanged = true;
}

// Goes through Loaded so that the file is read first; a Load after this call would reset the flag
// to off. The table is not marked as changed, so switching alone does not make Flush write.
void PlayerPrefs::EnableEncryption(bool enabled) { Loaded().securityModeEnabled = enabled; }

// Tells how the file was read at load and does not follow later calls of EnableEncryption.
bool PlayerPrefs::WasReadPlayerPrefsFileEncrypted() { return Loaded().wasEncrypted; }

bool PlayerPrefs::Flush() {
    State& s = Loaded();
    if (!s.hashTableChanged) return true;
    const std::string failed = "PlayerPrefs::Flush() opening file for writing failed: " + s.fileName;
    if (!s.staleTemporariesRemoved) {
        RemoveStaleTemporaries(s);
        s.staleTemporariesRemoved = true;
    }
    // The damaged original is kept before anything replaces it.
    while (!s.damaged.empty()) {
        // Both names refer into the front entry, so the entry is erased only after the last use of
        // path. Erasing one entry after each good copy lets a Flush that failed halfway go on with
        // those that remain.
        const auto& [path, text] = s.damaged.front();
        const std::string aside = FreeAsideName(path);
        if (!lp::Storage::WriteFileAtomic(aside, text)) {
            lp::Log::Warning(failed);
            return false;
        }
        lp::Log::Message("PlayerPrefs: the damaged " + path + " is kept as " + aside);
        s.damaged.erase(s.damaged.begin());
    }

    std::string serializedOutput = Serialize(s.playerPrefsHashtable);
    // The mode set in this run decides the target, not the file that was read. A table loaded from
    // the enciphered file is written as plain text, and the enciphered file removed, unless
    // EnableEncryption was called.
    const bool secure = s.securityModeEnabled;
    const std::string& target = secure ? s.secureFileName : s.fileName;
    const std::string& other = secure ? s.fileName : s.secureFileName;
    if (!lp::Storage::WriteFileAtomic(target, secure ? Encrypt(serializedOutput) : serializedOutput)) {
        lp::Log::Warning(failed);
        return false;
    }
    // Only now that the new file is in place may the other one go: until
    // then it is the only copy of the progress.
    if (::unlink(other.c_str()) == 0) {
        SyncFolder(s.dataFolder);
    } else if (errno != ENOENT) {
        // A missing other file is the usual case and is not reported. Another failure only warns,
        // since the new file is already written and Flush still returns true.
        lp::Log::Warning("PlayerPrefs: cannot remove " + other + " (" + std::strerror(errno) + ")");
    }
    return true;
}

bool PlayerPrefs::SetKeyConstant(std::string_view constant) {
    bool ok = constant.size() == 4;
    // Checks bytes, not characters: a single 4-byte UTF-8 character has the right size but is
    // refused, as its bytes lie outside 0x20 to 0x7E whether char is signed or not.
    for (char c : constant) ok = ok && c >= 0x20 && c <= 0x7E;
    if (!ok) {
        lp::Log::Error("PlayerPrefs: the key constant must be 4 printable ASCII characters; got " +
                       std::to_string(constant.size()) + " bytes, keeping the current one");
        return false;
    }
    KeyConstantSetting() = std::string(constant);
    return true;
}

std::string PlayerPrefs::KeyConstant() { return KeyConstantSetting(); }

std::string PlayerPrefs::KeyMaterial() {
    // Takes up to 4 characters of the device id; the resize below fills a shorter one with '0' so
    // that the key has 8 bytes. Constant "Wxyz" with id "a1" gives "Wxyza100".
    std::string material = KeyConstantSetting() + lp::AppInfo::DeviceUniqueId().substr(0, 4);
    material.resize(8, '0');
    return material;
}

void PlayerPrefs::ResetForTests() { S() = State{}; }

}  // namespace Utilities
