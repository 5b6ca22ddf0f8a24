#pragma once
// Giving freed heap back to the system. The allocator keeps what a program
// frees for later use; after a burst of temporary buffers (a scene built,
// sounds synthesized on a worker) that is megabytes the game will not need
// again soon.

namespace lp {

/// Returns the whole free pages of every heap arena to the system (a no-op
/// where the C library has no way to). Takes about a millisecond; call it
/// after a burst, not every frame.
void ReturnFreedMemory();

}  // namespace lp
