// SPDX-License-Identifier: GPL-3.0-or-later
// Large blocks as zeroed mappings of their own; small ones from calloc. Sanitizer
// builds use calloc throughout, so that they see every block on its own.
#include "core/zeroedarray.h"

#include "core/outofmemory.h"
#include "core/plainallocation.h"

#include <cstdlib>
#include <sys/mman.h>

namespace {

bool Mapped(size_t bytes)
{
#ifdef ZELLOMIR_PLAIN_ALLOCATION
    (void)bytes;
    return false;
#else
    return bytes >= 64 * 1024;
#endif
}

}  // namespace

void* AllocateZeroed(size_t bytes)
{
    if (bytes == 0)
        return nullptr;
    void* block = nullptr;
    if (Mapped(bytes)) {
        block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED)
            ListOutOfMemory();
        madvise(block, bytes, MADV_HUGEPAGE);
        return block;
    }
    block = std::calloc(1, bytes);
    if (!block)
        ListOutOfMemory();
    return block;
}

void FreeZeroed(void* block, size_t bytes)
{
    if (!block)
        return;
    if (Mapped(bytes))
        munmap(block, bytes);
    else
        std::free(block);
}
