/*
 * Opens an address with xdg-open after checking its text. OpenURL runs Refusal first, then passes
 * the argument list to the launcher set through SetLauncher or, when none is set, to
 * SpawnDetached. Success from SpawnDetached means that the opener program was started, not that a
 * page appeared. Refusals and failures are logged with the address passed through Printable.
 */
#include "platform/OpenURL.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "platform/Log.h"

namespace lp {

namespace {

std::mutex g_mutex;
Platform::Launcher g_launcher;

// Shows an address in a log line with control characters made visible.
std::string Printable(std::string_view url) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    // Only the first 200 bytes are shown; a newline among them comes out as \x0a.
    for (unsigned char c : url.substr(0, 200)) {
        if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (url.size() > 200) out += "...";
    return out;
}

// Empty when the address may be opened, otherwise the reason it may not.
std::string Refusal(std::string_view url) {
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return "it contains a control character";
    const size_t sep = url.find("://");
    if (sep == std::string_view::npos) return "it has no scheme:// prefix";
    std::string scheme(url.substr(0, sep));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "http" && scheme != "https" && scheme != "market")
        return "scheme '" + Printable(scheme) + "' is not http, https or market";
    if (sep + 3 == url.size()) return "nothing follows the scheme";
    return {};
}

// fork + exec without a shell. The intermediate child exits at once so the
// opener is adopted by init and never becomes a zombie of the game; a
// close-on-exec pipe tells whether exec itself worked.
bool SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    // Built before fork, so the child need not allocate. The pointers borrow argv's strings, which
    // must stay alive until execvp has run.
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (child == 0) {
        close(fds[0]);
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            execvp(args[0], args.data());
            const int err = errno;
            (void)!write(fds[1], &err, sizeof err);
            // _exit skips the exit handlers and stdio buffers copied from the game.
            _exit(127);
        }
        if (grandchild < 0) {
            const int err = errno;
            (void)!write(fds[1], &err, sizeof err);
        }
        _exit(0);
    }
    // The parent's own write end must be closed first, or the read below would never see end of
    // file.
    close(fds[1]);
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {}
    int err = 0;
    ssize_t n;
    do {
        n = read(fds[0], &err, sizeof err);
    } while (n < 0 && errno == EINTR);
    close(fds[0]);
    // Bytes arrive only when the second fork or the exec failed, and they carry its errno; a
    // successful exec gives end of file, n = 0.
    if (n > 0) {
        Log::Warning("could not start '" + argv[0] + "': " + std::strerror(err));
        return false;
    }
    return true;
}

}  // namespace

bool Platform::OpenURL(std::string_view url) {
    if (std::string why = Refusal(url); !why.empty()) {
        Log::Warning("OpenURL refused '" + Printable(url) + "': " + why);
        return false;
    }
    // Copied under the lock but called outside it, so a launcher may itself call SetLauncher
    // without deadlock.
    Launcher launcher;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        launcher = g_launcher;
    }
    const std::vector<std::string> argv{"xdg-open", std::string(url)};
    const bool ok = launcher ? launcher(argv) : SpawnDetached(argv);
    if (!ok) Log::Warning("OpenURL could not open '" + Printable(url) + "'");
    return ok;
}

void Platform::SetLauncher(Launcher launcher) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_launcher = std::move(launcher);
}

}  // namespace lp
