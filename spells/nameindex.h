// SPDX-License-Identifier: GPL-3.0-or-later
// CNameIndex: finds a source or type name's position in its list without a scan.
// An open-addressing table of small slots beside the names' views in the order
// they were added; each view points at bytes the list keeps in place until the
// index is cleared.
#pragma once

#include "core/valuearray.h"
#include "core/zeroedarray.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

class CNameIndex {
public:
    // A name's hash, computed once for the calls below that take it.
    static uint32_t Hash(std::string_view name);

    // The position stored for the name, or -1.
    int Find(std::string_view name) const { return Find(name, Hash(name)); }
    int Find(std::string_view name, uint32_t hash) const;
    // Starts fetching the table slot a name will look at, so that the lookups of a
    // line's source and type wait on memory once, not twice in a row.
    void Prefetch(uint32_t hash) const;
    // Stores a name that is not in the index yet and returns its position, the
    // number of names before it. Its bytes must stay put until Clear.
    int Add(std::string_view name) { return Add(name, Hash(name)); }
    int Add(std::string_view name, uint32_t hash);
    // Makes room for count names in all, so that adding up to that many never
    // moves the ones already stored.
    void Reserve(size_t count);
    int Count() const { return static_cast<int>(names.size()); }
    std::string_view Name(int position) const { return names[static_cast<size_t>(position)]; }
    void Clear();

    // The names of the given indexes, taken in that order and each in its own, as
    // one index of the distinct names in the order in which they first come; at
    // gets, for every name of every index in that order, the position it takes.
    // Threads share the work, each owning a range of the joined table's slots.
    static CNameIndex Joined(std::span<const CNameIndex* const> indexes, std::vector<int>& at);

private:
    // All bytes zero is an empty slot, so that a new table needs no pass to clear it.
    struct Slot {
        uint32_t hash;
        int taken;  // the name's position + 1, 0 for an empty slot
    };

    bool Holds(const Slot& slot, uint32_t hash, std::string_view name) const;
    void Rehash(size_t slotCount);

    CZeroedArray<Slot> table;  // not "slots": Qt code includes this header
    CValueArray<std::string_view> names;
};

// The lookups run for every line of a file, so they are inline.

namespace nameindex {

inline uint64_t Load8(const char* p)
{
    uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

inline uint64_t Load4(const char* p)
{
    uint32_t word;
    std::memcpy(&word, p, 4);
    return word;
}

// Up to eight bytes of a short name as one word, from loads that stay inside it.
inline uint64_t ShortWord(const char* p, size_t n)
{
    if (n >= 4)
        return Load4(p) | (Load4(p + n - 4) << 32);
    if (n > 0)
        return static_cast<unsigned char>(p[0]) | (static_cast<uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8) |
            (static_cast<uint64_t>(static_cast<unsigned char>(p[n - 1])) << 16);
    return 0;
}

}  // namespace nameindex

// A word at a time (the last one overlapping the one before it), then a finish
// that spreads every bit over the low bits that pick the slot. The length goes in
// first, so that words that overlap differently still differ.
inline uint32_t CNameIndex::Hash(std::string_view name)
{
    constexpr uint64_t multiplier = 0x9E3779B97F4A7C15ull;
    const char* p = name.data();
    const size_t n = name.size();
    uint64_t hash = n;
    const auto mix = [&hash](uint64_t word) { hash = std::rotl((hash ^ word) * multiplier, 31); };
    if (n > 8) {
        for (size_t i = 0; i + 8 < n; i += 8)
            mix(nameindex::Load8(p + i));
        mix(nameindex::Load8(p + n - 8));
    } else {
        mix(n == 8 ? nameindex::Load8(p) : nameindex::ShortWord(p, n));
    }
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 33;
    hash *= 0xC4CEB9FE1A85EC53ull;
    hash ^= hash >> 33;
    return static_cast<uint32_t>(hash);
}

// Equal hashes say little: the lengths decide before any byte is compared, and a
// short name is compared in one or two words.
inline bool CNameIndex::Holds(const Slot& slot, uint32_t hash, std::string_view name) const
{
    if (slot.hash != hash)
        return false;
    const std::string_view stored = names[static_cast<size_t>(slot.taken - 1)];
    const size_t n = name.size();
    if (stored.size() != n)
        return false;
    if (n >= 4 && n <= 8)
        return nameindex::Load4(stored.data()) == nameindex::Load4(name.data()) &&
            nameindex::Load4(stored.data() + n - 4) == nameindex::Load4(name.data() + n - 4);
    return stored == name;
}

inline void CNameIndex::Prefetch(uint32_t hash) const
{
    if (table.size() > 0)
        __builtin_prefetch(&table[hash & (table.size() - 1)]);
}

inline int CNameIndex::Find(std::string_view name, uint32_t hash) const
{
    if (table.size() == 0)
        return -1;
    const size_t mask = table.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        if (table[i].taken == 0)
            return -1;
        if (Holds(table[i], hash, name))
            return table[i].taken - 1;
    }
}
