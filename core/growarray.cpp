// SPDX-License-Identifier: GPL-3.0-or-later
// Growth is exact: the array has exactly n slots after Grow(n). Small arrays live
// on the heap; once an array fills a memory page it moves to a mapping of its own
// that the kernel extends page by page, so appending one slot at a time never
// copies the slots (a heap realloc would copy them on nearly every append).
#include "core/growarray.h"

#include "core/outofmemory.h"

#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace {

size_t PageSize()
{
    static const size_t size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return size;
}

size_t MappedBytes(unsigned slots)
{
    const size_t page = PageSize();
    return (static_cast<size_t>(slots) * sizeof(void*) + page - 1) / page * page;
}

bool IsMapped(unsigned slots) { return static_cast<size_t>(slots) * sizeof(void*) >= PageSize(); }

}  // namespace

CGrowArrayBase::CGrowArrayBase(unsigned n) : capacity(0), items(nullptr) { Grow(n); }

CGrowArrayBase::~CGrowArrayBase()
{
    if (IsMapped(capacity))
        munmap(items, MappedBytes(capacity));
    else
        std::free(items);
}

void CGrowArrayBase::Grow(unsigned n)
{
    if (capacity >= n)
        return;
    void** grown;
    if (!IsMapped(n)) {
        grown = static_cast<void**>(std::realloc(items, static_cast<size_t>(n) * sizeof(void*)));
        if (!grown)
            ListOutOfMemory();
    } else if (!IsMapped(capacity)) {
        void* mapped = mmap(nullptr, MappedBytes(n), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            ListOutOfMemory();
        grown = static_cast<void**>(mapped);
        if (capacity > 0)
            std::memcpy(grown, items, static_cast<size_t>(capacity) * sizeof(void*));
        std::free(items);
    } else if (MappedBytes(n) != MappedBytes(capacity)) {
        void* mapped = mremap(items, MappedBytes(capacity), MappedBytes(n), MREMAP_MAYMOVE);
        if (mapped == MAP_FAILED)
            ListOutOfMemory();
        grown = static_cast<void**>(mapped);
    } else {
        grown = items;
    }
    std::memset(grown + capacity, 0, static_cast<size_t>(n - capacity) * sizeof(void*));
    items = grown;
    capacity = n;
}

void CGrowArrayBase::Swap(CGrowArrayBase& other) noexcept
{
    std::swap(capacity, other.capacity);
    std::swap(items, other.items);
}

void CGrowArrayBase::RemoveAt(unsigned i)
{
    if (i >= capacity)
        return;
    std::memmove(items + i, items + i + 1, static_cast<size_t>(capacity - i - 1) * sizeof(void*));
    items[capacity - 1] = nullptr;
}
