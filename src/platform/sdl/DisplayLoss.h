#pragma once

namespace lp {

// When the X server goes away under a running game (the session ends, the
// server crashes), Xlib's own handler calls exit(), whose clean-up then asks
// the dead connection to destroy the window and waits for it forever, at
// full speed. This puts in a handler that says so and leaves at once instead;
// progress is already on disk (every preference write is stored as it is
// made). Does nothing when the game is not drawing through X11.
void LeaveWhenTheDisplayIsLost();

}  // namespace lp
