#pragma once
// Giving freed heap back to the system. The allocator keeps what a program
// frees for later use; after a burst of temporary buffers (a scene built,
// sounds synthesized on a worker) that is megabytes the game will not need
// again soon.

namespace lp {

/// Has every large block (128 KiB and up: pictures, sounds) mapped on its
/// own, so that freeing it gives it back at once. The C library otherwise
/// raises that bar to the largest block freed so far and then keeps such
/// blocks in the heap, where freed ones stay resident. Call once at start-up.
void KeepLargeBlocksApart();

/// Returns the whole free pages of every heap arena to the system (a no-op
/// where the C library has no way to). Takes about a millisecond; call it
/// after a burst, not every frame.
void ReturnFreedMemory();

}  // namespace lp
