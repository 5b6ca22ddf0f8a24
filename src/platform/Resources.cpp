/*
 * Finds and reads text assets under one root folder, and keeps a data folder whose files are
 * replaced whole. Both folder paths are worked out on first use and remembered in the globals
 * below; setting an empty path makes the next use work out the default again. Asset names are
 * checked as text, then matched to a regular file, then read through the same reader that serves
 * any other path. Writes into the data folder leave their outcome in a shared string, which
 * SaveProblem combines with a fresh check of the folder.
 */
#include "platform/Resources.h"

#include "platform/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace lp {
namespace {

namespace fs = std::filesystem;

std::string g_root;
bool g_rootSet = false;
std::string g_dataPath;
bool g_dataPathSet = false;
// What stops the data folder from keeping progress, for SaveProblem.
std::string g_folderProblem;
std::string g_writeProblem;

// An installed game keeps its assets at a fixed place relative to its
// binary (bin/ and share/lanternpop/ under one prefix), wherever the prefix is.
std::string InstalledRoot() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Without a readable link to the running binary there is no prefix to work from, so the caller
    // moves on to its next choice.
    if (ec) return {};
    fs::path root = (exe.parent_path() / LP_INSTALL_ASSETS_FROM_BIN).lexically_normal();
    // The folder counts as installed assets only if it holds a levels directory; otherwise the
    // empty result makes DefaultRoot use the source assets.
    return fs::is_directory(root / "levels", ec) ? root.string() : std::string();
}

std::string DefaultRoot() {
    const char* env = std::getenv("LANTERNPOP_ASSETS");
    // A variable that is set but empty counts as unset.
    if (env && *env) return env;
    std::string installed = InstalledRoot();
    return installed.empty() ? std::string(LP_SOURCE_ASSETS) : installed;
}

std::string DefaultDataPath() {
    // XDG asks that relative values be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/lanternpop";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/lanternpop";
    // With neither variable usable the folder is relative, so it depends on the directory the
    // process runs in.
    return "lanternpop-data";
}

// Asset names are relative paths that stay inside the root.
bool IsSafeAssetPath(std::string_view path, std::string& why) {
    if (path.empty()) {
        why = "empty path";
        return false;
    }
    // The file calls take C strings and would stop at the NUL, opening a different name from the
    // one checked here.
    if (path.find('\0') != std::string_view::npos) {
        why = "path contains a NUL byte";
        return false;
    }
    if (path.front() == '/') {
        why = "absolute paths are not allowed";
        return false;
    }
    size_t start = 0;
    // Compares whole parts between slashes: "a/../b" yields "a", then "..", and is refused, while
    // "a..b" is one part and passes. A trailing slash leaves start equal to size, where substr is
    // still valid and gives an empty part.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") {
            why = "'..' would leave the assets folder";
            return false;
        }
        start = end + 1;
    }
    return true;
}

bool IsRegularFile(const std::string& file) {
    struct stat st;
    return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Expects a path that has passed IsSafeAssetPath. The bare name wins over ".json", and that over
// ".txt"; a directory with the bare name is skipped because only regular files match.
std::string LocateUnchecked(std::string_view path) {
    std::string base = Resources::Root();
    if (!base.empty() && base.back() != '/') base += '/';
    base += path;
    for (const char* ext : {"", ".json", ".txt"}) {
        std::string candidate = base + ext;
        if (IsRegularFile(candidate)) {
            std::error_code ec;
            fs::path abs = fs::absolute(candidate, ec);
            return ec ? candidate : abs.lexically_normal().string();
        }
    }
    return {};
}

// Call it right after the failing call, since later library calls may change errno.
std::string Errno() { return std::strerror(errno); }

// Drops a trailing slash so that "/a/b/" and "/a/b" compare equal. The comparison is purely
// textual: links are not resolved.
fs::path Folder(const std::string& dir) {
    fs::path p = fs::path(dir).lexically_normal();
    return p.has_filename() ? p : p.parent_path();
}

// A write into the data folder says whether progress can be kept there: a
// failure stands until a later write succeeds.
void NoteWrite(const std::string& dir, const std::string& path, const std::string& failure) {
    // Writes to other folders, including subfolders of the data folder, leave the recorded state
    // alone.
    if (!g_dataPathSet || Folder(dir) != Folder(g_dataPath)) return;
    g_writeProblem = failure.empty() ? std::string()
                                     : "writing " + fs::path(path).filename().string() + " failed (" + failure + ")";
}

bool WriteAll(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        // write may take only part of the data: if 4 of 10 bytes go out, p moves on by 4 and 6 are
        // left for the next round.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

const std::string& Resources::Root() {
    if (!g_rootSet) {
        g_root = DefaultRoot();
        g_rootSet = true;
    }
    return g_root;
}

void Resources::SetRoot(std::string dir) {
    g_root = std::move(dir);
    g_rootSet = !g_root.empty();
}

std::string Resources::Locate(std::string_view path) {
    std::string why;
    if (!IsSafeAssetPath(path, why)) return {};
    return LocateUnchecked(path);
}

bool Resources::LoadText(std::string_view path, std::string& out) {
    out.clear();
    std::string why;
    if (!IsSafeAssetPath(path, why)) {
        Log::Error("Resources: rejected resource '" + std::string(path) + "': " + why);
        return false;
    }
    std::string file = LocateUnchecked(path);
    if (file.empty()) return false;
    if (!Storage::ReadFile(file, out)) {
        out.clear();
        return false;
    }
    return true;
}

const std::string& Storage::PersistentDataPath() {
    if (!g_dataPathSet) {
        g_dataPath = DefaultDataPath();
        g_dataPathSet = true;
    }
    // Checked every time: the folder may have been removed since the last call.
    std::error_code ec;
    g_folderProblem.clear();
    // A plain stat: a filesystem::path would be built (and allocated) on every call.
    struct stat st {};
    const bool isDirectory = ::stat(g_dataPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    if (!isDirectory) {
        fs::create_directories(g_dataPath, ec);
        if (ec) g_folderProblem = "the data folder cannot be created (" + ec.message() + ")";
        // Said once per folder: this is asked many times a second.
        static std::string reported;
        if (ec && reported != g_dataPath) {
            reported = g_dataPath;
            Log::Error("Storage: cannot create data folder '" + g_dataPath + "': " + ec.message() +
                       "; progress cannot be saved in this run");
        }
    }
    return g_dataPath;
}

void Storage::SetPersistentDataPath(std::string dir) {
    g_dataPath = std::move(dir);
    g_dataPathSet = !g_dataPath.empty();
    // The recorded failure concerned the previous folder.
    g_writeProblem.clear();
}

std::string Storage::SaveProblem() {
    // Must come first: it tries to create a missing folder and refreshes g_folderProblem, which is
    // read next.
    const std::string& dir = PersistentDataPath();
    if (!g_folderProblem.empty()) return g_folderProblem;
    // Creating or renaming files inside a directory needs both write and search permission.
    if (::access(dir.c_str(), W_OK | X_OK) != 0) return "the data folder is not writable (" + Errno() + ")";
    return g_writeProblem;
}

bool Storage::ReadFile(const std::string& path, std::string& out) {
    out.clear();
    // Non-blocking, so a FIFO or device in the file's place cannot hang the
    // open; it is refused by the type check that follows.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st;
    // Checks the opened descriptor rather than the path, so the answer holds for the very file
    // that is read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    std::string data;
    // The size is only a hint for the allocation; reading goes on until read returns 0, so a file
    // that grows meanwhile still fits.
    data.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        data.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    out = std::move(data);
    return true;
}

bool Storage::WriteFileAtomic(const std::string& path, std::string_view data) {
    static std::atomic<unsigned> counter{0};
    if (path.empty()) {
        Log::Error("Storage: cannot write a file with an empty name");
        return false;
    }
    fs::path target(path);
    // A bare file name has no parent, yet a real directory is needed for the sync at the end.
    std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";

    // The temporary lives beside the target so the rename stays on one file system.
    std::string tmp;
    int fd = -1;
    // O_EXCL refuses a name already in use, and the counter gives the next attempt a new one. Any
    // other error would not be cured by a new name, so it ends the loop at once.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        tmp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        const std::string reason = Errno();
        Log::Error("Storage: cannot create a temporary file for '" + path + "': " + reason);
        NoteWrite(dir, path, reason);
        return false;
    }
    // Takes the reason first, because close and unlink can overwrite errno. Removing the temporary
    // leaves the target as it was.
    auto fail = [&](const char* step) {
        std::string reason = Errno();
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        Log::Error("Storage: writing '" + path + "' failed (" + step + "): " + reason);
        NoteWrite(dir, path, reason);
        return false;
    };
    if (!WriteAll(fd, data)) return fail("write");
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on an incomplete file.
    if (::fsync(fd) != 0) return fail("fsync");
    int rc = ::close(fd);
    // Keeps fail from closing the descriptor a second time, when its number may already belong to
    // another file.
    fd = -1;
    if (rc != 0) return fail("close");
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("rename");

    // Makes the rename itself durable.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    // An empty reason clears an earlier failure recorded for the data folder.
    NoteWrite(dir, path, "");
    return true;
}

}  // namespace lp
