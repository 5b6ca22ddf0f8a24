/*
 * Stores typed key-value rows in one SQLite table over a single connection that opens on first
 * use. The calls that touch it lock g_mutex, get the connection from Db(), and run a Statement
 * through ReadRow or WriteRow, or talk to SQLite directly for bulk work. Db() follows the data
 * folder: it closes the old database when the folder changes, moves a damaged file aside and
 * remembers a file that would not open. Without a database, getters return the caller's default
 * and Apply returns false.
 */
#include "platform/EnginePrefs.h"

#include "platform/Log.h"
#include "platform/Resources.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <mutex>

namespace lp {
namespace {

// These numbers are stored in the kind column, so changing them would make existing rows read as
// another type. Entry::Kind is a separate enum, which Apply maps by name.
enum class Kind : int { Int = 0, Float = 1, String = 2 };

// Guards the connection, both file names and the kept statements. It is not recursive, so the
// callbacks given to ReadRow and WriteRow, which run with it held, must not call back into
// EnginePrefs.
std::mutex g_mutex;
sqlite3* g_db = nullptr;
std::string g_dbFile;       // file g_db has open
std::string g_failedFile;   // file that could not be opened; not retried until Close()

bool Exists(const std::string& file) {
    struct stat st;
    return ::lstat(file.c_str(), &st) == 0;
}

// lstat does not follow links, so a symbolic link is not a regular file here and Db() leaves it in
// place.
bool IsRegularFile(const std::string& file) {
    struct stat st;
    return ::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string DbError(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// Creates the table and proves the file is a healthy database; false (with a
// reason) when it is not one of ours.
bool Prepare(sqlite3* db, std::string& why) {
    // synchronous belongs to the connection, not the file, so it must be set on each open. The
    // value column has no declared type, so SQLite keeps integers, doubles and blobs in the form
    // they were bound.
    const char* setup =
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);";
    char* msg = nullptr;
    if (sqlite3_exec(db, setup, nullptr, nullptr, &msg) != SQLITE_OK) {
        why = msg ? msg : DbError(db);
        sqlite3_free(msg);
        return false;
    }
    sqlite3_stmt* stmt = nullptr;
    // A healthy file yields the single row "ok"; otherwise the rows describe problems, and the
    // first becomes the reason.
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) != SQLITE_OK) {
        why = DbError(db);
        return false;
    }
    bool ok = sqlite3_step(stmt) == SQLITE_ROW;
    if (ok) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        ok = text && std::string(reinterpret_cast<const char*>(text)) == "ok";
        if (!ok) why = text ? reinterpret_cast<const char*>(text) : "integrity check failed";
    } else {
        why = DbError(db);
    }
    sqlite3_finalize(stmt);
    if (!ok) return false;
    // A table of the same name from something else would fail every query later.
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs LIMIT 0", -1, &stmt, nullptr) != SQLITE_OK) {
        why = DbError(db);
        return false;
    }
    sqlite3_finalize(stmt);
    return true;
}

sqlite3* OpenFile(const std::string& file, std::string& why) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // The message belongs to the handle, so it is copied before the close. A failed open can
        // still leave a handle that needs closing.
        why = DbError(db);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    if (!Prepare(db, why)) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

// Keeps the unreadable file (the player's data) under a new name.
bool MoveAside(const std::string& file) {
    // Takes the first free suffix from 1 to 999: with ".damaged-1" present, the file becomes
    // ".damaged-2". When all are taken, the file stays where it is.
    for (int n = 1; n < 1000; ++n) {
        std::string aside = file + ".damaged-" + std::to_string(n);
        if (Exists(aside)) continue;
        if (std::rename(file.c_str(), aside.c_str()) != 0) {
            Log::Error("EnginePrefs: could not move damaged '" + file + "' aside");
            return false;
        }
        // A journal left beside it belongs to the old file, not to the fresh one.
        std::string journal = file + "-journal";
        if (Exists(journal)) std::rename(journal.c_str(), (aside + "-journal").c_str());
        Log::Error("EnginePrefs: moved damaged '" + file + "' to '" + aside + "'; starting fresh");
        return true;
    }
    Log::Error("EnginePrefs: too many damaged copies beside '" + file + "'");
    return false;
}

// The reads and writes of single keys, prepared once per open database: a
// label showing the coins reads its key twice a second, and preparing the
// query costs a few dozen allocations each time.
sqlite3_stmt* g_keptSelect = nullptr;
sqlite3_stmt* g_keptUpsert = nullptr;

// Needs g_mutex held. The statements go first because sqlite3_close refuses a connection that
// still has unfinalized ones. Clearing g_failedFile lets a file that failed earlier be tried
// again.
void CloseLocked() {
    sqlite3_finalize(g_keptSelect);
    sqlite3_finalize(g_keptUpsert);
    g_keptSelect = g_keptUpsert = nullptr;
    if (g_db) sqlite3_close(g_db);
    g_db = nullptr;
    g_dbFile.clear();
    g_failedFile.clear();
}

// The open database for the current data folder, or nullptr when it cannot be had.
constexpr std::string_view kDbName = "/engine-prefs.sqlite";

sqlite3* Db() {
    // Asked for on every read: compare without building the path (no allocation).
    const std::string& dir = Storage::PersistentDataPath();
    // Compares in two pieces: for the folder "/data" the open path must be 5 + 20 = 25 characters
    // long, start with the folder and end with kDbName.
    if (g_db && g_dbFile.size() == dir.size() + kDbName.size() && g_dbFile.compare(0, dir.size(), dir) == 0 &&
        g_dbFile.compare(dir.size(), kDbName.size(), kDbName) == 0)
        return g_db;
    std::string file = dir + std::string(kDbName);
    if (g_db) CloseLocked();
    // Stops repeated attempts and log lines for one path. Only the latest failure is remembered,
    // so another folder is still tried.
    if (g_failedFile == file) return nullptr;

    std::string why;
    sqlite3* db = OpenFile(file, why);
    // Only a plain file can be a damaged store; anything else is left alone.
    if (!db && IsRegularFile(file)) {
        Log::Error("EnginePrefs: '" + file + "' is not a usable preferences database (" + why + ")");
        if (MoveAside(file)) db = OpenFile(file, why);
    }
    if (!db) {
        Log::Error("EnginePrefs: cannot open '" + file + "': " + why + "; preferences will not be kept");
        g_failedFile = file;
        return nullptr;
    }
    g_db = db;
    g_dbFile = file;
    return g_db;
}

// "excluded" is the row the INSERT proposed. Replacing kind along with value lets a key change
// type: SetInt followed by SetFloat leaves one Float row.
const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
const char* kSelect = "SELECT kind, value FROM prefs WHERE key = ?1";

// Where a statement of the current database is kept, for the two kept ones.
sqlite3_stmt** KeptSlot(sqlite3* db, const char* sql) {
    // Matches by pointer, not by text, so callers must pass kSelect or kUpsert themselves; other
    // SQL is prepared and finalized for its single use.
    if (db != g_db) return nullptr;
    return sql == kSelect ? &g_keptSelect : sql == kUpsert ? &g_keptUpsert : nullptr;
}

// One statement for one use (a kept one is reset after it); reports failures
// with the key involved, which must outlive it.
class Statement {
public:
    // A null db leaves the object empty, which operator bool shows. Otherwise it takes the kept
    // statement, or prepares one and stores it in its slot. Because a kept statement is shared,
    // two Statements for the same kept SQL must not be alive together.
    Statement(sqlite3* db, const char* sql, std::string_view key) : db_(db), key_(key) {
        if (!db_) return;
        sqlite3_stmt** slot = KeptSlot(db_, sql);
        if (slot && *slot) {
            stmt_ = *slot;
        } else if (sqlite3_prepare_v3(db_, sql, -1, slot ? SQLITE_PREPARE_PERSISTENT : 0, &stmt_, nullptr) != SQLITE_OK) {
            Report("prepare");
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
        } else if (slot) {
            *slot = stmt_;
        }
        kept_ = slot && stmt_;
        if (stmt_) sqlite3_bind_text(stmt_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    }
    // A read stops at its first row, which leaves the statement active and holding a read lock;
    // the reset ends that. Clearing the bindings drops the copied key and value instead of holding
    // them until the next use.
    ~Statement() {
        if (!kept_) {
            sqlite3_finalize(stmt_);
        } else {
            sqlite3_reset(stmt_);
            sqlite3_clear_bindings(stmt_);
        }
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return stmt_; }
    explicit operator bool() const { return stmt_ != nullptr; }
    /// SQLITE_ROW, SQLITE_DONE or an error (already logged).
    int Step() {
        if (!stmt_) return SQLITE_MISUSE;
        int rc = sqlite3_step(stmt_);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) Report("step");
        return rc;
    }

private:
    void Report(const char* what) {
        Log::Error("EnginePrefs: " + std::string(what) + " failed for key '" + std::string(key_) + "' in '" +
                   g_dbFile + "': " + DbError(db_));
    }
    sqlite3* db_;
    std::string_view key_;
    sqlite3_stmt* stmt_ = nullptr;
    bool kept_ = false;
};

// Runs fn on the stored row when present and of the wanted kind.
template <typename Fn>
bool ReadRow(std::string_view key, Kind kind, Fn&& fn) {
    // A missing row, another kind or an error leaves fn uncalled, so the caller's default stands:
    // after SetInt("hp", 5), GetFloat("hp", 1.5f) gives 1.5.
    Statement st(Db(), kSelect, key);
    if (!st || st.Step() != SQLITE_ROW) return false;
    if (sqlite3_column_int(st.get(), 0) != static_cast<int>(kind)) return false;
    fn(st.get());
    return true;
}

template <typename Bind>
void WriteRow(std::string_view key, Kind kind, Bind&& bind) {
    // Statement binds the key as parameter 1, and bind must fill parameter 3. With no transaction
    // open, the step itself commits the row. A failure is logged but not returned.
    Statement st(Db(), kUpsert, key);
    if (!st) return;
    sqlite3_bind_int(st.get(), 2, static_cast<int>(kind));
    bind(st.get());
    st.Step();
}

}  // namespace

int EnginePrefs::GetInt(std::string_view key, int def) {
    // Taken before the Statement exists and released after it is gone, so a kept statement is also
    // reset under the mutex. The other accessors rely on the same order.
    std::lock_guard lock(g_mutex);
    int result = def;
    ReadRow(key, Kind::Int, [&](sqlite3_stmt* s) { result = sqlite3_column_int(s, 1); });
    return result;
}

void EnginePrefs::SetInt(std::string_view key, int value) {
    std::lock_guard lock(g_mutex);
    WriteRow(key, Kind::Int, [&](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

float EnginePrefs::GetFloat(std::string_view key, float def) {
    std::lock_guard lock(g_mutex);
    float result = def;
    ReadRow(key, Kind::Float, [&](sqlite3_stmt* s) {
        // SQLite stores NaN as NULL.
        result = sqlite3_column_type(s, 1) == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                          : static_cast<float>(sqlite3_column_double(s, 1));
    });
    return result;
}

void EnginePrefs::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(g_mutex);
    WriteRow(key, Kind::Float, [&](sqlite3_stmt* s) {
        // A float widens to double exactly, so narrowing it in GetFloat returns the same value.
        if (std::isnan(value))
            sqlite3_bind_null(s, 3);
        else
            sqlite3_bind_double(s, 3, value);
    });
}

std::string EnginePrefs::GetString(std::string_view key, std::string_view def) {
    std::lock_guard lock(g_mutex);
    std::string result(def);
    ReadRow(key, Kind::String, [&](sqlite3_stmt* s) {
        // A zero-length blob comes back as a null pointer, so a stored empty string yields an
        // empty string, not def.
        const void* blob = sqlite3_column_blob(s, 1);
        int n = sqlite3_column_bytes(s, 1);
        result = blob ? std::string(static_cast<const char*>(blob), static_cast<size_t>(n)) : std::string();
    });
    return result;
}

void EnginePrefs::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(g_mutex);
    WriteRow(key, Kind::String, [&](sqlite3_stmt* s) {
        // A blob keeps every byte, including NULs and text that is not UTF-8.
        sqlite3_bind_blob(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

bool EnginePrefs::HasKey(std::string_view key) {
    std::lock_guard lock(g_mutex);
    // Ignores the kind, so this can be true while a getter of another type returns its default.
    Statement st(Db(), kSelect, key);
    return st && st.Step() == SQLITE_ROW;
}

void EnginePrefs::DeleteKey(std::string_view key) {
    std::lock_guard lock(g_mutex);
    Statement st(Db(), "DELETE FROM prefs WHERE key = ?1", key);
    st.Step();
}

void EnginePrefs::DeleteAll() {
    std::lock_guard lock(g_mutex);
    sqlite3* db = Db();
    if (!db) return;
    char* msg = nullptr;
    if (sqlite3_exec(db, "DELETE FROM prefs", nullptr, nullptr, &msg) != SQLITE_OK) {
        Log::Error("EnginePrefs: clearing '" + g_dbFile + "' failed: " + (msg ? msg : DbError(db)));
    }
    sqlite3_free(msg);
}

std::vector<EnginePrefs::Entry> EnginePrefs::All() {
    std::lock_guard lock(g_mutex);
    std::vector<Entry> out;
    sqlite3* db = Db();
    if (!db) return out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs ORDER BY key", -1, &st, nullptr) != SQLITE_OK) {
        Log::Error("EnginePrefs: listing '" + g_dbFile + "' failed: " + DbError(db));
        return out;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        const void* k = sqlite3_column_blob(st, 0);
        std::string key = k ? std::string(static_cast<const char*>(k), static_cast<size_t>(sqlite3_column_bytes(st, 0)))
                            : std::string();
        // A row whose kind is none of the three matches no case and is left out.
        switch (static_cast<Kind>(sqlite3_column_int(st, 1))) {
            case Kind::Int: out.push_back(Entry::Int(std::move(key), sqlite3_column_int(st, 2))); break;
            case Kind::Float:
                out.push_back(Entry::Float(std::move(key), sqlite3_column_type(st, 2) == SQLITE_NULL
                                                               ? std::numeric_limits<float>::quiet_NaN()
                                                               : static_cast<float>(sqlite3_column_double(st, 2))));
                break;
            case Kind::String: {
                const void* b = sqlite3_column_blob(st, 2);
                out.push_back(Entry::String(
                    std::move(key),
                    b ? std::string(static_cast<const char*>(b), static_cast<size_t>(sqlite3_column_bytes(st, 2)))
                      : std::string()));
                break;
            }
        }
    }
    sqlite3_finalize(st);
    return out;
}

// Writes run before deletes, so a key in both lists ends up deleted; of two writes to one key, the
// later wins.
bool EnginePrefs::Apply(const std::vector<Entry>& writes, const std::vector<std::string>& deletes) {
    std::lock_guard lock(g_mutex);
    sqlite3* db = Db();
    if (!db) return false;
    auto exec = [&](const char* sql) {
        char* msg = nullptr;
        bool ok = sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK;
        if (!ok) Log::Error("EnginePrefs: '" + std::string(sql) + "' failed in '" + g_dbFile + "': " + (msg ? msg : DbError(db)));
        sqlite3_free(msg);
        return ok;
    };
    // IMMEDIATE takes the write lock now, so waiting for another connection, or failing to get the
    // lock, happens before any row changes.
    if (!exec("BEGIN IMMEDIATE")) return false;
    bool ok = true;
    for (const Entry& e : writes) {
        // Lives for one pass only: the kept upsert is reset before the next pass binds it, and
        // before COMMIT.
        Statement st(db, kUpsert, e.key);
        if (!st) { ok = false; break; }
        sqlite3_bind_int(st.get(), 2, static_cast<int>(e.kind == Entry::Kind::Int     ? Kind::Int
                                                      : e.kind == Entry::Kind::Float ? Kind::Float
                                                                                      : Kind::String));
        if (e.kind == Entry::Kind::Int)
            sqlite3_bind_int(st.get(), 3, e.i);
        else if (e.kind == Entry::Kind::Float && std::isnan(e.f))
            sqlite3_bind_null(st.get(), 3);
        else if (e.kind == Entry::Kind::Float)
            sqlite3_bind_double(st.get(), 3, e.f);
        else
            sqlite3_bind_blob(st.get(), 3, e.s.data(), static_cast<int>(e.s.size()), SQLITE_TRANSIENT);
        if (st.Step() != SQLITE_DONE) { ok = false; break; }
    }
    for (size_t i = 0; ok && i < deletes.size(); ++i) {
        Statement st(db, "DELETE FROM prefs WHERE key = ?1", deletes[i]);
        ok = st && st.Step() == SQLITE_DONE;
    }
    if (ok && exec("COMMIT")) return true;
    // Reached after a failed row or a failed COMMIT. A transaction left open would make the next
    // BEGIN fail and keep later single writes uncommitted.
    exec("ROLLBACK");
    return false;
}

void EnginePrefs::Save() {}

void EnginePrefs::Close() {
    std::lock_guard lock(g_mutex);
    CloseLocked();
}

}  // namespace lp
