#pragma once
// How the window's loop sleeps between frames until the next one is due or
// input arrives. SDL 2's own wait, SDL_WaitEventTimeout, reads the X display
// connection a dozen times a call and takes its timeout in whole
// milliseconds; where the window is on X11 the loop waits on the
// connection's socket itself instead: whatever SDL or Xlib has already read
// ends the wait at once, else one poll of the socket for the time left, to
// the nanosecond. Other video drivers (Wayland, ...) keep SDL's wait, given
// its milliseconds rounded up. Main thread only.

#include <SDL.h>

namespace lp {

/// The whole milliseconds to wait for `seconds` (0 for none): rounded up,
/// so that a wait never ends short of its deadline and leaves the caller
/// polling through the last fraction of a millisecond.
int WaitMilliseconds(double seconds);

/// Sleeps until fd has something to read (or its other end has gone) or
/// `seconds` have passed; 0 only looks. True when it can be read, and when
/// a signal cut the wait short: the caller then pumps its events, which is
/// where SDL turns an interrupt into a quit request.
bool WaitReadable(int fd, double seconds);

class DisplayWait {
public:
    /// Takes the window's X display connection; false, and the window keeps
    /// SDL's wait, when the window is not on X11. Also makes a lost display
    /// connection end the game at once (see the .cpp).
    bool Attach(SDL_Window* window);
    bool attached() const { return fd_ >= 0; }
    /// Waits on the display connection as above; true when an event is
    /// waiting for the next pump.
    bool Wait(double seconds);

private:
    void* display_ = nullptr;  // the X Display
    int fd_ = -1;
};

}  // namespace lp
