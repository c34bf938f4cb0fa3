// SPDX-License-Identifier: GPL-3.0-or-later
// CNameIndex: finds a source or type name's position in its list without a scan.
// An open-addressing table of small slots beside the names' views in the order
// they were added; each view points at bytes the list keeps in place until the
// index is cleared.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

class CNameIndex {
public:
    // The position stored for the name, or -1.
    int Find(std::string_view name) const;
    // Starts fetching the table slot a name will look at, so that the lookups of a
    // line's source and type wait on memory once, not twice in a row.
    void Prefetch(std::string_view name) const;
    // Stores a name that is not in the index yet and returns its position, the
    // number of names before it. Its bytes must stay put until Clear.
    int Add(std::string_view name);
    int Count() const { return static_cast<int>(names.size()); }
    std::string_view Name(int position) const { return names[static_cast<size_t>(position)]; }
    void Clear();

private:
    struct Slot {
        uint32_t hash;
        int position;  // -1 = empty slot
    };

    static uint32_t Hash(std::string_view name);
    bool Holds(const Slot& slot, uint32_t hash, std::string_view name) const;
    void Rehash(size_t slotCount);

    std::vector<Slot> table;  // not "slots": Qt code includes this header
    std::vector<std::string_view> names;
};
