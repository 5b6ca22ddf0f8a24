#include "platform/sdl/DisplayWait.h"

#include <SDL_syswm.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <ctime>


#if defined(LP_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#define LP_WAIT_ON_X11 1
#endif

namespace lp {

int WaitMilliseconds(double seconds) {
    if (!(seconds > 0)) return 0;
    // A hair under a whole number of milliseconds (0.016 s times 1000 may
    // come out a bit above 16) counts as that number.
    const double ms = std::ceil(seconds * 1000.0 - 1e-6);
    return ms < 1 ? 1 : ms > 1e9 ? 1000000000 : static_cast<int>(ms);
}

bool WaitReadable(int fd, double seconds) {
    pollfd p{fd, POLLIN, 0};
    timespec left{};
    if (seconds > 0) {
        const double whole = std::floor(seconds);
        left.tv_sec = static_cast<time_t>(whole);
        left.tv_nsec = static_cast<long>((seconds - whole) * 1e9);
        if (left.tv_nsec > 999999999) left.tv_nsec = 999999999;
    }
    const int r = ppoll(&p, 1, &left, nullptr);
    if (r < 0) return errno == EINTR;
    return r > 0;
}

#ifdef LP_WAIT_ON_X11
namespace {

// Xlib's default answer to a lost display connection is exit(), whose
// static destructors then close the window over the dead connection, and
// SDL waits there for an answer that never comes, using a whole core. The
// game ends at once instead; what it saves is already on disk.
int DisplayLost(Display*) {
    static const char kMessage[] = "lanternpop: the connection to the display was lost; the game ends\n";
    [[maybe_unused]] const ssize_t n = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
    _exit(1);
}

}  // namespace
#endif

bool DisplayWait::Attach(SDL_Window* window) {
#ifdef LP_WAIT_ON_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
        return false;
    display_ = info.info.x11.display;
    fd_ = ConnectionNumber(info.info.x11.display);
    XSetIOErrorHandler(DisplayLost);
    return fd_ >= 0;
#else
    (void)window;
    return false;
#endif
}

bool DisplayWait::Wait(double seconds) {
#ifdef LP_WAIT_ON_X11
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;
    // Sends what Xlib still holds, takes in what has arrived and counts the
    // events queued, also those read while waiting for a reply (the picture
    // shown last): those no longer show on the socket.
    if (XPending(static_cast<Display*>(display_)) > 0) return true;
    return WaitReadable(fd_, seconds);
#else
    (void)seconds;
    return false;
#endif
}

}  // namespace lp
