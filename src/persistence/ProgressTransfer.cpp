/*
 * Carries the records of the preference file and the engine store out to one JSON text and back.
 * Export checks that all text is UTF-8, then writes what ExportText builds. Import checks and
 * reads the file and hands it to ImportText, which turns every record into a typed value before it
 * changes a store, then merges stars and scores, then writes the preference table and after it the
 * engine store. The import command runs that path twice, first without writing to learn what would
 * be lowered, then for real with the player's answer.
 */
#include "persistence/ProgressTransfer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

#include "persistence/PlayerPrefs.h"
#include "platform/EnginePrefs.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace {

using Utilities::PlayerPrefs;
using lp::EnginePrefs::Entry;

// Written by ExportText and required by ImportText, whose error messages spell both values out and
// must change with them.
constexpr std::string_view kGame = "lanternpop";
constexpr int kVersion = 1;

// Checks the byte structure: n is the number of continuation bytes the lead byte calls for, with 4
// marking a byte that can't lead. For C2 B7, n is 1 and i moves on by 2; a string that ends right
// after C2 fails, since 0 + 1 reaches its size of 1.
bool ValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 4;
        if (n == 4 || i + n >= s.size() + (n == 0)) return false;
        for (size_t k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n + 1;
    }
    return true;
}

// Puts the preference file's table back as it was.
void RestoreTable(const PlayerPrefs::Table& before) {
    // Clearing comes first because setting the old values alone would leave behind the keys that
    // an import had added.
    PlayerPrefs::DeleteAll();
    for (const auto& [k, v] : before) PlayerPrefs::SetValue(k, v);
}

// Nine significant digits are enough to tell any two floats apart, so the value reads back
// exactly; 0.1f becomes "0.100000001".
std::string FloatText(float f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(f));
    return buf;
}

// ParseEngine accepts exactly these three words, so a new kind needs both functions changed.
const char* KindName(Entry::Kind k) {
    return k == Entry::Kind::Int ? "int" : k == Entry::Kind::Float ? "float" : "text";
}

// Turns one engine record into a typed entry. When it returns nothing, why holds the reason, which
// the caller puts after the record's name. Text is accepted as it is, while numbers must use up
// the whole string.
std::optional<Entry> ParseEngine(const std::string& key, std::string_view type, const std::string& text,
                                 std::string& why) {
    if (type == "text") return Entry::String(key, text);
    if (type == "int") {
        int v = 0;
        auto r = std::from_chars(text.data(), text.data() + text.size(), v);
        if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) {
            why = "\"" + text + "\" is not a whole number that fits an int";
            return std::nullopt;
        }
        return Entry::Int(key, v);
    }
    if (type == "float") {
        double v = 0;
        auto r = std::from_chars(text.data(), text.data() + text.size(), v);
        // from_chars also reads "inf" and "nan" without error, so the isfinite test is what
        // refuses them.
        if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v)) {
            why = "\"" + text + "\" is not a finite decimal number";
            return std::nullopt;
        }
        return Entry::Float(key, static_cast<float>(v));
    }
    why = "unknown type \"" + std::string(type) + "\" (int, float or text)";
    return std::nullopt;
}

// Level N of a "prefix-N" key, or 0.
int LevelOf(std::string_view key, std::string_view prefix) {
    if (key.substr(0, prefix.size()) != prefix) return 0;
    std::string_view n = key.substr(prefix.size());
    int level = 0;
    auto r = std::from_chars(n.data(), n.data() + n.size(), level);
    // "LevelStar-12" gives 12; "LevelStar-", "LevelStar-0" and "LevelStar-3x" give 0. Callers use
    // 0 as "not such a key", so a key of that kind escapes the star and score rules and is treated
    // as an ordinary record.
    return r.ec == std::errc() && r.ptr == n.data() + n.size() && level > 0 ? level : 0;
}

// Values the game would misread if they came in wrong: refused like a malformed record.
std::string CheckGameRules(const std::string& key, const PlayerPrefs::Value& v) {
    // Only System.Int32 counts as a number here; a star record typed System.Int64 is refused even
    // when its value is 3. ImportText relies on this when it takes the int out of the record.
    auto asInt = [&]() -> std::optional<long long> {
        if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
        return std::nullopt;
    };
    if (LevelOf(key, "LevelStar-")) {
        auto i = asInt();
        if (!i || *i < 0 || *i > 3) return "stars must be a System.Int32 from 0 to 3";
    } else if (LevelOf(key, "LevelHighScore-")) {
        auto i = asInt();
        if (!i || *i < 0) return "a high score must be a System.Int32 of at least 0";
    } else if (LevelOf(key, "LevelUnlocked-")) {
        if (!std::holds_alternative<bool>(v)) return "an unlock must be a System.Boolean";
    }
    return {};
}

std::string CheckEngineRules(const Entry& e) {
    // Only these keys are checked; other engine keys pass with any kind and value. A new counter
    // is left unchecked until its name is added.
    static const std::set<std::string_view> counts{"coin",        "rainbow",   "superaim",       "superswap",
                                                   "dragonegg",   "antibadboon", "antideath",    "antilaterndrain"};
    if (counts.count(e.key) && (e.kind != Entry::Kind::Int || e.i < 0))
        return "coins and booster counts must be an int of at least 0";
    return {};
}

}  // namespace

std::string ProgressTransfer::ExportText() {
    lp::JsonWriter w;
    w.BeginObject();
    w.Key("game").String(kGame);
    w.Key("progressVersion").Int(kVersion);
    w.Key("file").BeginArray();
    const PlayerPrefs::Table table = PlayerPrefs::Snapshot();
    // Sorting by key makes the order of the file section independent of the table's own order. The
    // map holds pointers into table, so table must stay alive and unchanged until the loop ends.
    std::map<std::string, const PlayerPrefs::Value*> sorted;
    for (const auto& [k, v] : table) sorted[k] = &v;
    for (const auto& [k, v] : sorted) {
        w.BeginObject();
        w.Key("key").String(k).Key("type").String(PlayerPrefs::TypeName(*v)).Key("value").String(PlayerPrefs::ValueText(*v));
        w.EndObject();
    }
    w.EndArray();
    w.Key("engine").BeginArray();
    for (const Entry& e : lp::EnginePrefs::All()) {
        // The value is written as text whatever its kind; the type beside it tells ParseEngine how
        // to read it back.
        const std::string value = e.kind == Entry::Kind::Int     ? std::to_string(e.i)
                                  : e.kind == Entry::Kind::Float ? FloatText(e.f)
                                                                 : e.s;
        w.BeginObject();
        w.Key("key").String(e.key).Key("type").String(KindName(e.kind)).Key("value").String(value);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    return w.Text() + "\n";
}

bool ProgressTransfer::Export(const std::string& path, std::string& error) {
    // Both stores are checked before anything is written, so a refused record leaves an earlier
    // file at path as it was. Of the engine values only strings need the check, since numbers
    // print as ASCII.
    for (const Entry& e : lp::EnginePrefs::All())
        if (!ValidUtf8(e.key) || (e.kind == Entry::Kind::String && !ValidUtf8(e.s))) {
            error = "the engine store's record \"" + e.key + "\" is not text that a progress file can hold";
            return false;
        }
    for (const auto& [k, v] : PlayerPrefs::Snapshot())
        if (!ValidUtf8(k) || !ValidUtf8(PlayerPrefs::ValueText(v))) {
            error = "the preference file's record \"" + k + "\" is not text that a progress file can hold";
            return false;
        }
    if (!lp::Storage::WriteFileAtomic(path, ExportText())) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

// Works in three steps: check everything into fileRecs and engineRecs, merge with the current
// stars and scores, then store. Up to the last step neither store is changed, so a failure there
// needs no undoing.
ProgressTransfer::ImportResult ProgressTransfer::ImportText(const std::string& text, bool allowLower, bool write) {
    ImportResult res;
    // Returns res with whatever it already holds, so after a failed write the counts and the
    // lowered list are still filled in and only ok tells that nothing was stored.
    auto fail = [&](std::string why) {
        res.ok = false;
        res.error = std::move(why);
        return res;
    };
    lp::JsonValue doc;
    std::string error;
    if (!lp::Json::Parse(text, doc, error)) return fail("not a JSON document: " + error);
    if (!doc.IsObject()) return fail("the progress file must hold one JSON object");
    if (doc["game"].AsString() != kGame) return fail("\"game\" must be \"lanternpop\": this is not a Lantern Pop progress file");
    if (!doc["progressVersion"].IsNumber() || doc["progressVersion"].AsNumber() != kVersion)
        return fail("\"progressVersion\" must be 1");

    struct FileRec { std::string key; PlayerPrefs::Value value; };
    std::vector<FileRec> fileRecs;
    std::vector<Entry> engineRecs;
    // Both sections must be present as arrays, though either may be empty.
    for (const char* section : {"file", "engine"}) {
        const lp::JsonValue& list = doc[section];
        if (!list.IsArray()) return fail(std::string("\"") + section + "\" must be an array of records");
        // A fresh set for each section: the same key may stand once under "file" and once under
        // "engine", as they are separate stores.
        std::set<std::string> seen;
        for (size_t i = 0; i < list.Size(); ++i) {
            const lp::JsonValue& r = list[i];
            const std::string where = std::string(section) + " record " + std::to_string(i + 1);
            if (!r.IsObject()) return fail(where + " is not an object");
            for (const char* m : {"key", "type", "value"})
                if (!r[m].IsString()) return fail(where + ": \"" + m + "\" must be a string");
            const std::string& key = r["key"].AsString();
            if (!seen.insert(key).second) return fail(where + ": the key \"" + key + "\" comes twice");
            const std::string named = where + " (\"" + key + "\")";
            if (std::string(section) == "file") {
                std::string why;
                // The value is passed on without DeEscapeNonSeperators because ExportText writes
                // the plain value text and leaves quoting to JSON.
                auto v = PlayerPrefs::GetTypeValue(r["type"].AsString(), r["value"].AsString(), &why);
                if (!v) return fail(named + ": " + why);
                if (std::string rule = CheckGameRules(key, *v); !rule.empty()) return fail(named + ": " + rule);
                fileRecs.push_back({key, *v});
            } else {
                std::string why;
                auto e = ParseEngine(key, r["type"].AsString(), r["value"].AsString(), why);
                if (!e) return fail(named + ": " + why);
                if (std::string rule = CheckEngineRules(*e); !rule.empty()) return fail(named + ": " + rule);
                engineRecs.push_back(std::move(*e));
            }
        }
    }

    // Everything checked: keep higher stars and scores unless told otherwise.
    for (FileRec& r : fileRecs) {
        if (!LevelOf(r.key, "LevelStar-") && !LevelOf(r.key, "LevelHighScore-")) continue;
        const std::int32_t mine = PlayerPrefs::GetInt(r.key);
        // The get cannot throw: CheckGameRules has already refused star and score records that are
        // not System.Int32.
        const std::int32_t theirs = std::get<std::int32_t>(r.value);
        // Without the HasKey test, whatever GetInt gives for an absent key would count as the
        // player's own result.
        if (theirs >= mine || !PlayerPrefs::HasKey(r.key)) continue;
        res.lowered.push_back(r.key + ": " + std::to_string(mine) + (allowLower ? " lowered to " : " kept over ") +
                              std::to_string(theirs));
        // The record stays in the list but now carries the current value. With 5000 stored and
        // 1200 in the file, 5000 is written back, and the record still counts in fileRecords.
        if (!allowLower) r.value = mine;
    }
    res.fileRecords = static_cast<int>(fileRecs.size());
    res.engineRecords = static_cast<int>(engineRecs.size());
    // A dry run stops only after the merge, so it reports the same counts and lowered records that
    // a write would with the same file and stores.
    if (!write) {
        res.ok = true;
        return res;
    }
    // The preference file first: its flush is all or nothing, and the table
    // can be put back when either store refuses the write.
    const PlayerPrefs::Table before = PlayerPrefs::Snapshot();
    for (const FileRec& r : fileRecs) PlayerPrefs::SetValue(r.key, r.value);
    // With no file records there is nothing to save, so the preference file is not rewritten.
    if (!fileRecs.empty() && !PlayerPrefs::Flush()) {
        RestoreTable(before);
        return fail("the preference file could not be written; nothing was imported");
    }
    if (!engineRecs.empty() && !lp::EnginePrefs::Apply(engineRecs)) {
        RestoreTable(before);
        // The first flush has already put the imported values into the file, so restoring the
        // table in memory is not enough and the old one is flushed too.
        PlayerPrefs::Flush();
        return fail("the engine store could not be written; nothing was imported");
    }
    res.ok = true;
    return res;
}

ProgressTransfer::ImportResult ProgressTransfer::Import(const std::string& path, bool allowLower, bool write) {
    ImportResult res;
    struct stat st;
    // Directories, pipes and devices are refused before any read, since their size says nothing
    // about their content and a pipe could block.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        res.error = path + " is not a readable file";
        return res;
    }
    // Tested before reading, so an oversized file is never loaded. The limit is 8388608 bytes, and
    // a file of exactly that size is accepted.
    if (static_cast<size_t>(st.st_size) > kMaxFileBytes) {
        res.error = path + " is larger than a progress file can be (" + std::to_string(kMaxFileBytes) + " bytes)";
        return res;
    }
    std::string text;
    if (!lp::Storage::ReadFile(path, text)) {
        res.error = "cannot read " + path;
        return res;
    }
    return ImportText(text, allowLower, write);
}

int ProgressTransfer::RunExportCommand(const std::string& path) {
    std::string error;
    if (!Export(path, error)) {
        std::fprintf(stderr, "lanternpop: export failed: %s\n", error.c_str());
        return 1;
    }
    std::printf("Progress written to %s\n", path.c_str());
    return 0;
}

int ProgressTransfer::RunImportCommand(const std::string& path) {
    // The dry run: with write false it finds errors and lists what would be lowered, so the
    // question can come before anything changes.
    ImportResult check = Import(path, false, false);
    if (!check.ok) {
        std::fprintf(stderr, "lanternpop: %s was not imported, nothing changed: %s\n", path.c_str(), check.error.c_str());
        return 1;
    }
    bool allowLower = false;
    if (!check.lowered.empty()) {
        std::printf("The file has lower stars or high scores than this game for %zu record(s):\n", check.lowered.size());
        for (const std::string& l : check.lowered) std::printf("  %s\n", l.c_str());
        // Asks only when standard input is a terminal; in a script allowLower stays false and the
        // higher values are kept.
        if (::isatty(STDIN_FILENO)) {
            std::printf("Take the file's lower values? [y/N] ");
            // The prompt has no newline, so it may not appear before fgets waits unless it is
            // flushed.
            std::fflush(stdout);
            char answer[16] = {};
            // Only the first character counts, so "yes" accepts, while a bare Enter, end of input
            // or anything else means no.
            allowLower = std::fgets(answer, sizeof answer, stdin) && (answer[0] == 'y' || answer[0] == 'Y');
        }
        std::printf(allowLower ? "Taking the file's values.\n" : "Keeping the higher values.\n");
    }
    // Reads and checks the file again from the start, so a file changed while the question was
    // open still has to pass every check.
    ImportResult res = Import(path, allowLower, true);
    if (!res.ok) {
        std::fprintf(stderr, "lanternpop: %s was not imported: %s\n", path.c_str(), res.error.c_str());
        return 1;
    }
    std::printf("Imported %d preference records and %d engine records from %s\n", res.fileRecords,
                res.engineRecords, path.c_str());
    return 0;
}
