// Blocks of up to 64 bytes come from per-thread slabs in classes of 8 bytes and
// return to a per-thread free list; larger ones go to the global allocator. Slabs
// are kept for reuse, never returned. Sanitizer builds use the global allocator
// throughout, so that they see every block on its own.
#include "core/smallblocks.h"

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ZELLOMIR_PLAIN_ALLOCATION 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELLOMIR_PLAIN_ALLOCATION 1
#endif
#endif

#ifdef ZELLOMIR_PLAIN_ALLOCATION

void* AllocateSmallBlock(size_t size)
{
    return ::operator new(size);
}

void FreeSmallBlock(void* block, size_t)
{
    ::operator delete(block);
}

#else

namespace {

constexpr size_t granule = 8;
constexpr size_t largestSmall = 64;
constexpr size_t classCount = largestSmall / granule;
constexpr size_t slabBytes = 256 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct Slab {
    Slab* previous;
};

struct Pool {
    FreeBlock* freeLists[classCount] = {};
    char* next = nullptr;
    size_t left = 0;
    // Every slab stays reachable from here, so leak checkers see it as in use.
    Slab* slabs = nullptr;
};

thread_local Pool pool;

size_t ClassOf(size_t size)
{
    return (size + granule - 1) / granule - 1;
}

}  // namespace

void* AllocateSmallBlock(size_t size)
{
    if (size == 0 || size > largestSmall)
        return ::operator new(size);
    const size_t sizeClass = ClassOf(size);
    if (FreeBlock* block = pool.freeLists[sizeClass]) {
        pool.freeLists[sizeClass] = block->next;
        return block;
    }
    const size_t bytes = (sizeClass + 1) * granule;
    if (pool.left < bytes) {
        void* memory = std::malloc(slabBytes);
        if (!memory)
            throw std::bad_alloc();
        Slab* slab = static_cast<Slab*>(memory);
        slab->previous = pool.slabs;
        pool.slabs = slab;
        pool.next = static_cast<char*>(memory) + sizeof(Slab) + (granule - sizeof(Slab) % granule) % granule;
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
    FreeBlock* freed = static_cast<FreeBlock*>(block);
    const size_t sizeClass = ClassOf(size);
    freed->next = pool.freeLists[sizeClass];
    pool.freeLists[sizeClass] = freed;
}

#endif
