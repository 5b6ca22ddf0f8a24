#include "platform/sdl/DisplayLoss.h"

#include <dlfcn.h>
#include <unistd.h>

namespace lp {

namespace {

// Xlib's handler type, with the display left opaque: the library is the one
// SDL already loaded, so the game needs neither its headers nor a link to it.
using IoErrorHandler = int (*)(void* display);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);

int OnDisplayLost(void*) {
    static const char kMessage[] = "lanternpop: the connection to the display was lost; closing\n";
    // Only what is safe here: the connection is gone and the exit handlers would use it.
    if (write(STDERR_FILENO, kMessage, sizeof kMessage - 1) < 0) {
    }
    _exit(1);
}

}  // namespace

void LeaveWhenTheDisplayIsLost() {
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!x11) return;
    if (auto set = reinterpret_cast<SetIoErrorHandler>(dlsym(x11, "XSetIOErrorHandler"))) set(OnDisplayLost);
    dlclose(x11);
}

}  // namespace lp
