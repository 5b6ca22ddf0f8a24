#pragma once
// Text resources shipped in assets/ and the persistent data folder.

#include <string>
#include <string_view>

namespace lp {

namespace Resources {
/// The assets folder. Defaults to the installed/source assets folder; the
/// command line's --assets overrides it. The default is the LANTERNPOP_ASSETS
/// environment variable when set, else the installed assets beside the binary
/// (<prefix>/share/lanternpop for <prefix>/bin/lanternpop), else the source
/// tree's assets folder.
const std::string& Root();
/// Sets the assets folder; an empty dir restores the default.
void SetRoot(std::string dir);
/// Loads a text resource by path without extension, e.g. "levels/json/Level_1_1"
/// (tries the path as given, then ".json", then ".txt"). Returns false when no
/// such file exists or it cannot be read; out is then left empty. Paths that
/// would leave the assets folder (absolute, or with a ".." part) are refused
/// with an error in the log.
bool LoadText(std::string_view path, std::string& out);
/// Absolute file name LoadText would read, or empty when none exists.
std::string Locate(std::string_view path);
}  // namespace Resources

namespace Storage {
/// The persistent data folder: $XDG_DATA_HOME/lanternpop (or
/// ~/.local/share/lanternpop), or what --data-dir set. Created on first use.
const std::string& PersistentDataPath();
/// Sets the data folder (created on next use); an empty dir restores the default.
void SetPersistentDataPath(std::string dir);
/// Why progress cannot be kept in the data folder now, in a few words for the
/// player ("the data folder cannot be created (Not a directory)"), or empty
/// when it can: the folder cannot be made, is not writable, or the latest
/// write into it failed (until one succeeds).
std::string SaveProblem();
/// Reads a whole file; false when it cannot be read.
bool ReadFile(const std::string& path, std::string& out);
/// Writes a whole file durably: to a temporary beside it, fsync, rename over.
/// Returns false (and leaves any old file intact) on failure.
bool WriteFileAtomic(const std::string& path, std::string_view data);
}  // namespace Storage

}  // namespace lp
