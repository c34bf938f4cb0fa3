// SPDX-License-Identifier: GPL-3.0-or-later
// Blocks of up to 64 bytes come from per-thread slabs in classes of 8 bytes and
// return to a per-thread free list; larger ones go to the global allocator. Slabs
// are kept for reuse, never returned. Sanitizer builds use the global allocator
// throughout, so that they see every block on its own.
#include "core/smallblocks.h"

#include "core/plainallocation.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <new>
#include <sys/mman.h>
#include <utility>

#ifdef ZELLOMIR_PLAIN_ALLOCATION

void* AllocateSmallBlock(size_t size) { return ::operator new(size); }

void FreeSmallBlock(void* block, size_t) { ::operator delete(block); }

SmallBlockStock TakeSmallBlocks() { return {}; }

void AddSmallBlocks(SmallBlockStock&) { }

#else

namespace {

constexpr size_t granule = 8;
constexpr size_t largestSmall = 64;
constexpr size_t classCount = largestSmall / granule;
// Slabs are 2 MiB and aligned to it, so that the kernel can back each with one
// huge page where it offers them: a large list then costs a few hundred page
// faults instead of tens of thousands.
constexpr size_t slabBytes = 2 * 1024 * 1024;

static_assert(classCount == std::size(SmallBlockStock{}.freeLists));

thread_local SmallBlockStock pool;

void* NewSlab()
{
    const size_t span = 2 * slabBytes;
    void* mapped = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const uintptr_t first = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t start = (first + slabBytes - 1) & ~(uintptr_t(slabBytes) - 1);
    if (start > first)
        munmap(mapped, start - first);
    if (first + span > start + slabBytes)
        munmap(reinterpret_cast<void*>(start + slabBytes), first + span - (start + slabBytes));
    void* slab = reinterpret_cast<void*>(start);
    madvise(slab, slabBytes, MADV_HUGEPAGE);
    return slab;
}

size_t ClassOf(size_t size) { return (size + granule - 1) / granule - 1; }

}  // namespace

struct SmallFreeBlock {
    SmallFreeBlock* next;
};

struct SmallSlab {
    SmallSlab* previous;
};

void* AllocateSmallBlock(size_t size)
{
    if (size == 0 || size > largestSmall)
        return ::operator new(size);
    const size_t sizeClass = ClassOf(size);
    if (SmallFreeBlock* block = pool.freeLists[sizeClass]) {
        pool.freeLists[sizeClass] = block->next;
        return block;
    }
    const size_t bytes = (sizeClass + 1) * granule;
    if (pool.left < bytes) {
        void* memory = NewSlab();
        // Without a new slab the block comes from the global allocator, which
        // answers a failure as any new does; freed, it joins the list like the rest.
        if (!memory)
            return ::operator new(bytes);
        SmallSlab* slab = static_cast<SmallSlab*>(memory);
        slab->previous = pool.slabs;
        pool.slabs = slab;
        pool.next = static_cast<char*>(memory) + sizeof(SmallSlab) + (granule - sizeof(SmallSlab) % granule) % granule;
        pool.left = slabBytes - static_cast<size_t>(pool.next - static_cast<char*>(memory));
    }
    void* block = pool.next;
    pool.next += bytes;
    pool.left -= bytes;
    return block;
}

void FreeSmallBlock(void* block, size_t size)
{
    if (!block)
        return;
    if (size == 0 || size > largestSmall) {
        ::operator delete(block);
        return;
    }
    SmallFreeBlock* freed = static_cast<SmallFreeBlock*>(block);
    const size_t sizeClass = ClassOf(size);
    freed->next = pool.freeLists[sizeClass];
    pool.freeLists[sizeClass] = freed;
}

SmallBlockStock TakeSmallBlocks() { return std::exchange(pool, SmallBlockStock{}); }

// A thread's own lists are walked, not the stock's: a stock that comes back from
// work holds what a freed list left, often millions of blocks, while what the thread
// freed meanwhile is little.
void AddSmallBlocks(SmallBlockStock& stock)
{
    for (size_t sizeClass = 0; sizeClass < classCount; ++sizeClass) {
        SmallFreeBlock** end = &pool.freeLists[sizeClass];
        while (*end)
            end = &(*end)->next;
        *end = stock.freeLists[sizeClass];
    }
    // One slab goes on being cut; the untouched rest of the other costs no memory.
    if (stock.left > pool.left) {
        pool.next = stock.next;
        pool.left = stock.left;
    }
    SmallSlab** end = &pool.slabs;
    while (*end)
        end = &(*end)->previous;
    *end = stock.slabs;
    stock = SmallBlockStock{};
}

#endif
