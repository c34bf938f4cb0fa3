// SPDX-License-Identifier: GPL-3.0-or-later
// CNameIndex: finds a source or type name's position in its list without a scan.
// An open-addressing table of small slots beside the names' views in the order
// they were added; each view points at bytes the list keeps in place until the
// index is cleared.
//
// Names come from files, so a file must not be able to choose where they land:
// the hash is keyed by a number drawn once per process, and no name probes more
// than a bounded run of slots. A name whose run would be longer waits in an
// ordered map instead, so even names that happen to share their hash cost a
// logarithm each, never a walk over the others.
#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

class CNameIndex {
public:
    CNameIndex();
    // An index whose hash takes the given key instead of the process's, so that
    // a test can make names collide (see core/keyedhash.h).
    explicit CNameIndex(uint64_t hashKey);

    // The position stored for the name, or -1.
    int Find(std::string_view name) const;
    // Stores a name that is not in the index yet and returns its position, the
    // number of names before it. Its bytes must stay put until Clear.
    int Add(std::string_view name);
    // The position of the name, stored first if it is new.
    int FindOrAdd(std::string_view name);
    int Count() const { return static_cast<int>(names.size()); }
    std::string_view Name(int position) const { return names[static_cast<size_t>(position)]; }
    void Clear();

    // The most slots that one name's lookup looks at.
    static constexpr size_t probeLimit = 32;

private:
    // All bytes zero is an empty slot.
    struct Slot {
        uint32_t hash;
        int taken;  // the name's position + 1, 0 for an empty slot
    };

    uint32_t Hash(std::string_view name) const;
    // Puts position into the table or, past the probe limit, into the overflow.
    void Place(uint32_t hash, int position);
    void Rehash(size_t slotCount);

    uint64_t key;
    std::vector<Slot> table;  // not "slots": Qt code includes this header
    std::vector<std::string_view> names;
    std::map<std::string_view, int> overflow;
};
