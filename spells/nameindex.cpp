// SPDX-License-Identifier: GPL-3.0-or-later
// Linear probing over a power-of-two table, kept at most half full.
#include "spells/nameindex.h"

#include "core/keyedhash.h"

CNameIndex::CNameIndex() : CNameIndex(ProcessHashKey()) { }

CNameIndex::CNameIndex(uint64_t hashKey) : key(hashKey) { }

uint32_t CNameIndex::Hash(std::string_view name) const { return static_cast<uint32_t>(KeyedHash(name, key)); }

int CNameIndex::Find(std::string_view name) const
{
    if (table.empty())
        return -1;
    const uint32_t hash = Hash(name);
    // The slot count is a power of two, so the mask replaces a modulo: with 16 slots, hash 35
    // starts at slot 3.
    const size_t mask = table.size() - 1;
    size_t i = hash & mask;
    for (size_t probe = 0; probe < probeLimit; ++probe, i = (i + 1) & mask) {
        const Slot& slot = table[i];
        // Place takes the first free slot on this same path and names are not removed singly, so a
        // gap proves the name is absent, from the overflow too.
        if (slot.taken == 0)
            return -1;
        if (slot.hash == hash && names[static_cast<size_t>(slot.taken - 1)] == name)
            return slot.taken - 1;
    }
    if (overflow.empty())
        return -1;
    const auto found = overflow.find(name);
    return found == overflow.end() ? -1 : found->second;
}

int CNameIndex::Add(std::string_view name)
{
    // Growing comes before the name is stored, so Rehash places only the older ones. The ninth
    // name makes 18 > 16 and doubles the table to 32 slots.
    if ((names.size() + 1) * 2 > table.size())
        Rehash(table.empty() ? 16 : table.size() * 2);
    const int position = Count();
    // Must precede Place, which reads names[position] when the name goes to the overflow.
    names.push_back(name);
    Place(Hash(name), position);
    return position;
}

int CNameIndex::FindOrAdd(std::string_view name)
{
    const int found = Find(name);
    return found >= 0 ? found : Add(name);
}

void CNameIndex::Place(uint32_t hash, int position)
{
    const size_t mask = table.size() - 1;
    size_t i = hash & mask;
    for (size_t probe = 0; probe < probeLimit; ++probe, i = (i + 1) & mask) {
        if (table[i].taken == 0) {
            table[i] = Slot{hash, position + 1};
            return;
        }
    }
    overflow.emplace(names[static_cast<size_t>(position)], position);
}

void CNameIndex::Clear()
{
    // Assigning new vectors, unlike clear(), lets go of their storage as well. The empty table
    // makes Find return -1 at once and the next Add start again at 16 slots.
    table = std::vector<Slot>();
    names = std::vector<std::string_view>();
    overflow.clear();
}

// The overflow goes in again too: in a larger table its names may find slots.
void CNameIndex::Rehash(size_t slotCount)
{
    // The positions are copied out first because Place may put names back into the overflow while
    // the table is refilled.
    std::vector<int> waiting;
    for (const auto& entry : overflow)
        waiting.push_back(entry.second);
    overflow.clear();
    const std::vector<Slot> old = std::move(table);
    table.assign(slotCount, Slot{0, 0});
    for (const Slot& slot : old) {
        if (slot.taken != 0)
            Place(slot.hash, slot.taken - 1);
    }
    // The overflow keeps no hashes, so these are computed again; slots carry theirs along.
    for (const int position : waiting)
        Place(Hash(names[static_cast<size_t>(position)]), position);
}
