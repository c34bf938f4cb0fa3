// SPDX-License-Identifier: GPL-3.0-or-later
// Linear probing over a power-of-two table, kept at most half full.
#include "spells/nameindex.h"

int CNameIndex::Add(std::string_view name, uint32_t hash)
{
    if ((names.size() + 1) * 2 > table.size())
        Rehash(table.empty() ? 16 : table.size() * 2);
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
