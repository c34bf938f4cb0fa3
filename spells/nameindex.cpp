// SPDX-License-Identifier: GPL-3.0-or-later
// Linear probing over a power-of-two table, kept at most half full.
#include "spells/nameindex.h"

int CNameIndex::Add(std::string_view name, uint32_t hash)
{
    if ((names.size() + 1) * 2 > table.size())
        Rehash(table.size() == 0 ? 16 : table.size() * 2);
    const size_t mask = table.size() - 1;
    size_t i = hash & mask;
    while (table[i].taken != 0)
        i = (i + 1) & mask;
    const int position = Count();
    table[i] = Slot{hash, position + 1};
    names.push_back(name);
    return position;
}

void CNameIndex::Reserve(size_t count)
{
    if (count * 2 > table.size())
        Rehash(std::bit_ceil(count * 2));
    names.reserve(count);
}

void CNameIndex::Clear()
{
    table = CZeroedArray<Slot>();
    names = CValueArray<std::string_view>();
}

void CNameIndex::Rehash(size_t slotCount)
{
    const CZeroedArray<Slot> old = std::move(table);
    table = CZeroedArray<Slot>(slotCount);
    const size_t mask = slotCount - 1;
    for (const Slot& slot : old) {
        if (slot.taken == 0)
            continue;
        size_t i = slot.hash & mask;
        while (table[i].taken != 0)
            i = (i + 1) & mask;
        table[i] = slot;
    }
}
