// SPDX-License-Identifier: GPL-3.0-or-later
// Linear probing over a power-of-two table, kept at most half full.
#include "spells/nameindex.h"

#include <cstring>

uint32_t CNameIndex::Hash(std::string_view name)
{
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return static_cast<uint32_t>(hash ^ (hash >> 32));
}

// Equal hashes say little: the lengths decide before any byte is compared.
bool CNameIndex::Holds(const Slot& slot, uint32_t hash, std::string_view name) const
{
    if (slot.hash != hash)
        return false;
    const std::string_view stored = names[static_cast<size_t>(slot.position)];
    return stored.size() == name.size() && (name.empty() || std::memcmp(stored.data(), name.data(), name.size()) == 0);
}

void CNameIndex::Prefetch(std::string_view name) const
{
    if (!table.empty())
        __builtin_prefetch(&table[Hash(name) & (table.size() - 1)]);
}

int CNameIndex::Find(std::string_view name) const
{
    if (table.empty())
        return -1;
    const uint32_t hash = Hash(name);
    const size_t mask = table.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        if (table[i].position < 0)
            return -1;
        if (Holds(table[i], hash, name))
            return table[i].position;
    }
}

int CNameIndex::Add(std::string_view name)
{
    if ((names.size() + 1) * 2 > table.size())
        Rehash(table.empty() ? 16 : table.size() * 2);
    const uint32_t hash = Hash(name);
    const size_t mask = table.size() - 1;
    size_t i = hash & mask;
    while (table[i].position >= 0)
        i = (i + 1) & mask;
    const int position = Count();
    table[i] = Slot{hash, position};
    names.push_back(name);
    return position;
}

void CNameIndex::Clear()
{
    table.clear();
    table.shrink_to_fit();
    names.clear();
    names.shrink_to_fit();
}

void CNameIndex::Rehash(size_t slotCount)
{
    std::vector<Slot> old = std::move(table);
    table.assign(slotCount, Slot{0, -1});
    const size_t mask = slotCount - 1;
    for (const Slot& slot : old) {
        if (slot.position < 0)
            continue;
        size_t i = slot.hash & mask;
        while (table[i].position >= 0)
            i = (i + 1) & mask;
        table[i] = slot;
    }
}
