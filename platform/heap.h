#pragma once
// The process's heaps.

namespace pf::heap {

// Large blocks (1 MiB and more: pictures being drawn, sound being made, textures on a software
// GL) get pages of their own, handed back to the system when freed. Left alone, the C library
// raises that bar to the largest block freed so far and then keeps such blocks in the threads'
// heaps, whose free tops are never handed back: a long run would grow by the pictures and
// sounds made on other threads.
void returnLargeBlocks();

}  // namespace pf::heap
