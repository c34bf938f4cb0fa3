// SPDX-License-Identifier: GPL-3.0-or-later
// CZeroedArray: a fixed number of plain values, all bytes zero at first, for the
// arrays of a loaded list, which may reach many megabytes. From 64 KiB on its
// storage is a mapping of its own, which comes zeroed without a pass over it and
// which the kernel may back with huge pages: a million-line list's arrays then
// cost a few dozen page faults instead of thousands.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

void* AllocateZeroed(size_t bytes);
void FreeZeroed(void* block, size_t bytes);

template <class T> class CZeroedArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    CZeroedArray() = default;
    explicit CZeroedArray(size_t n) : values(static_cast<T*>(AllocateZeroed(n * sizeof(T)))), count(n) { }
    CZeroedArray(CZeroedArray&& other) noexcept { Swap(other); }
    CZeroedArray& operator=(CZeroedArray&& other) noexcept
    {
        CZeroedArray moved(std::move(other));
        Swap(moved);
        return *this;
    }
    ~CZeroedArray() { FreeZeroed(values, count * sizeof(T)); }

    T& operator[](size_t i) { return values[i]; }
    const T& operator[](size_t i) const { return values[i]; }
    size_t size() const { return count; }
    const T* begin() const { return values; }
    const T* end() const { return values + count; }

private:
    void Swap(CZeroedArray& other) noexcept
    {
        std::swap(values, other.values);
        std::swap(count, other.count);
    }

    T* values = nullptr;
    size_t count = 0;
};
