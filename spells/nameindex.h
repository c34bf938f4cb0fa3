// SPDX-License-Identifier: GPL-3.0-or-later
// CNameIndex: finds a source or type name's position in its list without a scan.
// An open-addressing table of small slots beside the names' views in the order
// they were added; each view points at bytes the list keeps in place until the
// index is cleared.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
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
    int Count() const { return static_cast<int>(names.size()); }
    std::string_view Name(int position) const { return names[static_cast<size_t>(position)]; }
    void Clear();

private:
    struct Slot {
        uint32_t hash;
        int position;  // -1 = empty slot
    };

    bool Holds(const Slot& slot, uint32_t hash, std::string_view name) const;
    void Rehash(size_t slotCount);

    std::vector<Slot> table;  // not "slots": Qt code includes this header
    std::vector<std::string_view> names;
};

// The lookups run for every line of a file, so they are inline.

// Eight bytes at a time, then a finish that spreads every bit over the low bits
// that pick the slot. The length goes in first, so that names that differ only
// in trailing NUL bytes still differ.
inline uint32_t CNameIndex::Hash(std::string_view name)
{
    constexpr uint64_t multiplier = 0x9E3779B97F4A7C15ull;
    uint64_t hash = name.size();
    size_t i = 0;
    for (; i + 8 <= name.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, name.data() + i, 8);
        hash = std::rotl((hash ^ word) * multiplier, 31);
    }
    if (i < name.size()) {
        uint64_t word = 0;
        for (size_t k = i; k < name.size(); ++k)
            word |= static_cast<uint64_t>(static_cast<unsigned char>(name[k])) << (8 * (k - i));
        hash = std::rotl((hash ^ word) * multiplier, 31);
    }
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 33;
    hash *= 0xC4CEB9FE1A85EC53ull;
    hash ^= hash >> 33;
    return static_cast<uint32_t>(hash);
}

// Equal hashes say little: the lengths decide before any byte is compared.
inline bool CNameIndex::Holds(const Slot& slot, uint32_t hash, std::string_view name) const
{
    return slot.hash == hash && names[static_cast<size_t>(slot.position)] == name;
}

inline void CNameIndex::Prefetch(uint32_t hash) const
{
    if (!table.empty())
        __builtin_prefetch(&table[hash & (table.size() - 1)]);
}

inline int CNameIndex::Find(std::string_view name, uint32_t hash) const
{
    if (table.empty())
        return -1;
    const size_t mask = table.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        if (table[i].position < 0)
            return -1;
        if (Holds(table[i], hash, name))
            return table[i].position;
    }
}
