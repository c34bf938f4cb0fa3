// Growth is exact (n slots, never more), built on realloc so that glibc can
// extend a large buffer in place instead of copying every slot on every append.
#include "core/growarray.h"

#include <cstdlib>
#include <cstring>
#include <new>

CGrowArrayBase::CGrowArrayBase(unsigned n) : capacity(n), items(nullptr)
{
    if (n > 0) {
        items = static_cast<void**>(std::calloc(n, sizeof(void*)));
        if (!items)
            throw std::bad_alloc();
    }
}

CGrowArrayBase::~CGrowArrayBase()
{
    std::free(items);
}

void CGrowArrayBase::Grow(unsigned n)
{
    if (capacity >= n)
        return;
    void** grown = static_cast<void**>(std::realloc(items, static_cast<size_t>(n) * sizeof(void*)));
    if (!grown)
        throw std::bad_alloc();
    std::memset(grown + capacity, 0, static_cast<size_t>(n - capacity) * sizeof(void*));
    items = grown;
    capacity = n;
}

void CGrowArrayBase::RemoveAt(unsigned i)
{
    if (i >= capacity)
        return;
    std::memmove(items + i, items + i + 1, static_cast<size_t>(capacity - i - 1) * sizeof(void*));
    items[capacity - 1] = nullptr;
}
