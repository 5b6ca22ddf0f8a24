#pragma once
// Progress that moves with the player: every record of both stores (the
// game's preference file and the engine store) written to one JSON file, and
// read back on another machine or data folder.
//
// The file (UTF-8 JSON):
//   {
//     "game": "lanternpop",
//     "progressVersion": 1,
//     "file":   [ {"key": "LevelStar-1", "type": "System.Int32", "value": "3"}, ... ],
//     "engine": [ {"key": "coin", "type": "int", "value": "120"}, ... ]
//   }
// "file" holds the preference file's records with its own type names
// (System.String, System.Int32, System.Int64, System.Single, System.Boolean)
// and value texts; "engine" the engine store's rows, typed "int", "float" or
// "text". Every value is a string.
//
// An import checks the whole file first and changes nothing when anything is
// wrong. It then writes every record it holds; records it does not hold stay
// as they are. Stars ("LevelStar-N") and high scores ("LevelHighScore-N") are
// never lowered unless the caller allows it: the higher value is kept and
// listed in the result, so the player can be asked.

#include <string>
#include <vector>

class ProgressTransfer {
public:
    /// The most bytes an import reads; a larger file is refused.
    static constexpr size_t kMaxFileBytes = 8u << 20;

    /// The export text of both stores as they are now.
    static std::string ExportText();
    /// Writes ExportText() to path (atomically). False with a reason.
    static bool Export(const std::string& path, std::string& error);

    struct ImportResult {
        bool ok = false;
        /// What was wrong, naming the member or record (when !ok).
        std::string error;
        int fileRecords = 0, engineRecords = 0;
        /// Stars and high scores the file would have lowered: kept as they
        /// were (or lowered, with allowLower), e.g. "LevelStar-4: 3 kept over 1".
        std::vector<std::string> lowered;
    };
    /// Checks text and, when it is well formed and write is true, stores its
    /// records. With write false nothing is stored: the result tells whether
    /// the file would import and what it would lower.
    static ImportResult ImportText(const std::string& text, bool allowLower, bool write = true);
    /// Reads path (at most kMaxFileBytes, a regular file) and imports it.
    static ImportResult Import(const std::string& path, bool allowLower, bool write = true);

    /// The command-line use: --export-progress FILE writes the file;
    /// --import-progress FILE imports one, asking on a terminal before it
    /// lowers stars or high scores (elsewhere it keeps the higher ones).
    /// Prints what it did; returns the exit status (0, or 1 on any error).
    static int RunExportCommand(const std::string& path);
    static int RunImportCommand(const std::string& path);
};
