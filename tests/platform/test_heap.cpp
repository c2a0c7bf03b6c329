/*
 * Checks on Linux with glibc that large blocks freed on a second thread go back to the system
 * instead of staying in resident memory.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <thread>
#include <vector>

#include "platform/heap.h"

namespace {

long residentBytes() {
    long pages = 0, resident = 0;
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return -1;
    // The second number counts resident pages. A failed read stays negative after the
    // multiplication, so the check on the starting value catches it.
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = -1;
    std::fclose(f);
    return resident * sysconf(_SC_PAGESIZE);
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kOwnAllocator = true;  // the sanitizer's allocator keeps freed blocks on purpose
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kOwnAllocator = true;
#else
constexpr bool kOwnAllocator = false;
#endif
#else
constexpr bool kOwnAllocator = false;
#endif

TEST(Heap, LargeBlocksFreedOnAnotherThreadLeaveNothingResident) {
#ifndef __GLIBC__
    GTEST_SKIP() << "the C library's own heaps";
#endif
    if (kOwnAllocator) GTEST_SKIP() << "a sanitizer's allocator";
    // Called before the starting value is read, so its own effect is not counted.
    pf::heap::returnLargeBlocks();
    long before = residentBytes();
    ASSERT_GT(before, 0);
    // As a drawing thread does: big blocks one after another, each written whole and freed.
    std::thread([] {
        for (int k = 0; k < 4; ++k) {
            // Blocks of 12, 11, 10 and 9 MiB; filling them touches every page and makes it
            // resident.
            std::vector<char> block(static_cast<size_t>(12 - k) << 20, static_cast<char>(k + 1));
            EXPECT_EQ(block.back(), static_cast<char>(k + 1));
        }
    }).join();
    // The 2 MiB allowance is far below the smallest block, so even one left resident fails.
    EXPECT_LT(residentBytes() - before, 2L << 20);
}

}  // namespace
