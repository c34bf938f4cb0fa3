// SPDX-License-Identifier: GPL-3.0-or-later
// Linear probing over a power-of-two table, kept at most half full.
#include "spells/nameindex.h"

#include "core/parallelparts.h"

#include <algorithm>

namespace {

// A join's table is shared out in ranges of at least this many slots, and in at
// most so many ranges: enough for the cores to even out, few enough that each
// range's pass over every index's names stays short.
constexpr size_t slotsPerRange = 1024;
constexpr size_t mostRanges = 64;

// Below this many names in all, a join takes less time than starting threads.
constexpr size_t namesForThreads = 1 << 15;

}  // namespace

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
    table = CZeroedArray<Slot>(slotCount, ZeroedPages::AtOnce);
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

// A name's slot decides which thread looks at it, so that threads never share a
// slot and no lock is needed: a range's names go in its own slots, in the order
// of the indexes, so that the first of equal names is the one that stays, and
// each name notes which one that is. A name whose probe would run past its range
// goes in after all ranges are done. Then each index numbers its names that stay,
// counting on from those of the indexes before it, the others take the number
// of theirs, and the slots take the numbers of their names. Each pass works on
// what one index or one range keeps close together.
CNameIndex CNameIndex::Joined(std::span<const CNameIndex* const> indexes, std::vector<int>& at)
{
    const size_t parts = indexes.size();
    std::vector<size_t> first(parts + 1);  // the number, over all indexes, of each index's first name
    for (size_t k = 0; k < parts; ++k)
        first[k + 1] = first[k] + indexes[k]->names.size();
    const size_t total = first.back();
    at.assign(total, 0);
    CNameIndex joined;
    if (total == 0)
        return joined;
    joined.table = CZeroedArray<Slot>(std::bit_ceil(total * 2));
    const size_t slotCount = joined.table.size();
    const size_t mask = slotCount - 1;
    const size_t ranges = std::clamp<size_t>(slotCount / slotsPerRange, 1, mostRanges);
    const size_t width = slotCount / ranges;
    const auto run = [total](size_t tasks, const auto& work) {
        if (total >= namesForThreads) {
            RunParts(static_cast<int>(tasks), work);
            return;
        }
        for (size_t task = 0; task < tasks; ++task)
            work(static_cast<int>(task));
    };

    struct Entry {
        uint32_t hash;
        int position;  // in its index
        // For a name that stays, its number, then its position in the join; for
        // another, -1 - the number of the one that stays.
        int stays;
        uint32_t slot;  // where it went, if it stays
    };
    // Each index's names by range, with the hashes that its own slots keep, from
    // first[k] on; entryOf finds a name's entry by its number.
    CZeroedArray<Entry> entries(total);
    CZeroedArray<uint32_t> entryOf(total);
    std::vector<std::vector<size_t>> rangeStart(parts, std::vector<size_t>(ranges + 1));
    run(parts, [&](int part) {
        const size_t k = static_cast<size_t>(part);
        std::vector<size_t>& start = rangeStart[k];
        start[0] = first[k];
        for (const Slot& slot : indexes[k]->table) {
            if (slot.taken != 0)
                ++start[(slot.hash & mask) / width + 1];
        }
        for (size_t r = 1; r <= ranges; ++r)
            start[r] += start[r - 1];
        std::vector<size_t> next(start.begin(), start.end() - 1);
        for (const Slot& slot : indexes[k]->table) {
            if (slot.taken != 0) {
                const size_t e = next[(slot.hash & mask) / width]++;
                entries[e] = Entry{slot.hash, slot.taken - 1, 0, 0};
                entryOf[first[k] + static_cast<size_t>(slot.taken - 1)] = static_cast<uint32_t>(e);
            }
        }
    });

    const auto nameOf = [&](size_t number) {
        const size_t k = static_cast<size_t>(std::upper_bound(first.begin(), first.end(), number) - first.begin()) - 1;
        return indexes[k]->Name(static_cast<int>(number - first[k]));
    };
    // Probes from the entry's slot on, wrapping at the table's end only with the
    // mask itself, and returns false when it got to end first. The name itself
    // is read only for an equal hash.
    const auto place = [&](size_t k, Entry& entry, size_t end, size_t wrap) {
        const int number = static_cast<int>(first[k]) + entry.position;
        for (size_t i = entry.hash & mask; i != end; i = (i + 1) & wrap) {
            Slot& slot = joined.table[i];
            if (slot.taken == 0) {
                slot = Slot{entry.hash, number + 1};
                entry.stays = number;
                entry.slot = static_cast<uint32_t>(i);
                return true;
            }
            if (slot.hash == entry.hash &&
                nameOf(static_cast<size_t>(slot.taken - 1)) == indexes[k]->Name(entry.position)) {
                entry.stays = -slot.taken;
                return true;
            }
        }
        return false;
    };
    std::vector<std::vector<std::pair<size_t, size_t>>> overflow(ranges);  // index and entry
    run(ranges, [&](int range) {
        const size_t r = static_cast<size_t>(range);
        for (size_t k = 0; k < parts; ++k) {
            for (size_t e = rangeStart[k][r]; e < rangeStart[k][r + 1]; ++e) {
                if (!place(k, entries[e], (r + 1) * width, SIZE_MAX))
                    overflow[r].emplace_back(k, e);
            }
        }
    });
    // All names equal to one that ran past its range did so too, in their order;
    // the table is never full.
    for (const auto& names : overflow) {
        for (const auto& [k, e] : names)
            place(k, entries[e], slotCount, mask);
    }

    std::vector<size_t> staying(parts + 1);  // then the position in the join of each index's first staying name
    run(parts, [&](int part) {
        const size_t k = static_cast<size_t>(part);
        for (size_t e = first[k]; e < first[k + 1]; ++e)
            staying[k + 1] += entries[e].stays >= 0;
    });
    for (size_t k = 0; k < parts; ++k)
        staying[k + 1] += staying[k];
    joined.names.resize_for_overwrite(staying.back());
    run(parts, [&](int part) {
        const size_t k = static_cast<size_t>(part);
        size_t next = staying[k];
        for (size_t number = first[k]; number < first[k + 1]; ++number) {
            Entry& entry = entries[entryOf[number]];
            if (entry.stays >= 0) {
                entry.stays = static_cast<int>(next);
                at[number] = static_cast<int>(next);
                joined.names[next++] = indexes[k]->names[number - first[k]];
            }
        }
    });
    // A name that does not stay takes the position of the one that does, which
    // is set by now, and a slot the position of its name.
    run(parts, [&](int part) {
        const size_t k = static_cast<size_t>(part);
        for (size_t e = first[k]; e < first[k + 1]; ++e) {
            if (entries[e].stays < 0)
                at[first[k] + static_cast<size_t>(entries[e].position)] =
                    at[static_cast<size_t>(-1 - entries[e].stays)];
        }
    });
    run(ranges, [&](int range) {
        const size_t r = static_cast<size_t>(range);
        for (size_t k = 0; k < parts; ++k) {
            for (size_t e = rangeStart[k][r]; e < rangeStart[k][r + 1]; ++e) {
                if (entries[e].stays >= 0)
                    joined.table[entries[e].slot].taken = entries[e].stays + 1;
            }
        }
    });
    return joined;
}
