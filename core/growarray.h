// SPDX-License-Identifier: GPL-3.0-or-later
// CGrowArray: an array of element pointers that grows to exactly the slot that is
// touched. It keeps no count and owns no elements; each owner counts and deletes.
#pragma once

class CGrowArrayBase {
public:
    explicit CGrowArrayBase(unsigned n);
    virtual ~CGrowArrayBase();
    CGrowArrayBase(const CGrowArrayBase&) = delete;
    CGrowArrayBase& operator=(const CGrowArrayBase&) = delete;

    // Address of slot i, growing the array to i + 1 slots first when needed.
    void** At(unsigned i)
    {
        if (i >= capacity)
            Grow(i + 1);
        return items + i;
    }
    // Moves slots i+1 .. capacity-1 down one place and nulls the last slot.
    void RemoveAt(unsigned i);
    void Grow(unsigned n);
    unsigned Capacity() const { return capacity; }
    // Trades slots with another array, without touching them.
    void Swap(CGrowArrayBase& other) noexcept;

private:
    unsigned capacity;
    void** items;
};

template <class T> class CGrowArray : public CGrowArrayBase {
public:
    explicit CGrowArray(unsigned n) : CGrowArrayBase(n) { }
    ~CGrowArray() override { }

    T** At(unsigned i) { return reinterpret_cast<T**>(CGrowArrayBase::At(i)); }
};
