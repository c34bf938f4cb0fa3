// SPDX-License-Identifier: GPL-3.0-or-later
// CValueArray: a growing array of plain values (no constructors, no destructors)
// for the millions of entries of a loaded file. It grows by realloc, which the C
// library turns into a remapping of pages, not a copy, once the array is large,
// and it is freed in one piece.
#pragma once

#include "core/outofmemory.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <span>
#include <type_traits>
#include <utility>

template <class T> class CValueArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    CValueArray() = default;
    CValueArray(CValueArray&& other) noexcept { Swap(other); }
    CValueArray& operator=(CValueArray&& other) noexcept
    {
        CValueArray moved(std::move(other));
        Swap(moved);
        return *this;
    }
    ~CValueArray() { std::free(values); }

    void push_back(const T& value)
    {
        if (count == capacity)
            Grow();
        values[count++] = value;
    }
    // Room for n values in all, so that adding up to that many moves none.
    void reserve(size_t n)
    {
        if (n > capacity)
            Grow(n);
    }
    // n values in all; those past the ones there were are the caller's to set.
    void resize_for_overwrite(size_t n)
    {
        reserve(n);
        count = n;
    }
    T& operator[](size_t i) { return values[i]; }
    const T& operator[](size_t i) const { return values[i]; }
    size_t size() const { return count; }
    const T* begin() const { return values; }
    const T* end() const { return values + count; }
    operator std::span<const T>() const { return {values, count}; }

private:
    void Grow(size_t least = 0)
    {
        const size_t grown = std::max(least, capacity == 0 ? 64 : capacity * 2);
        void* moved = std::realloc(values, grown * sizeof(T));
        if (!moved)
            ListOutOfMemory();
        values = static_cast<T*>(moved);
        capacity = grown;
    }
    void Swap(CValueArray& other) noexcept
    {
        std::swap(values, other.values);
        std::swap(count, other.count);
        std::swap(capacity, other.capacity);
    }

    T* values = nullptr;
    size_t count = 0;
    size_t capacity = 0;
};
