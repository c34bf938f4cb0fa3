// CNameIndex: finds a source or type name's position in its list without a scan.
// An open-addressing table of pointers to the list's own zero-terminated texts,
// which stay put until the list is emptied (and the index with it).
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
    // Stores a name that is not in the index yet; text is the list's own
    // zero-terminated copy of it, which must outlive the entry.
    void Add(std::string_view name, const char* text, int position);
    void Clear();

private:
    struct Slot {
        const char* text;
        uint32_t hash;
        int position;  // -1 = empty slot
    };

    static uint32_t Hash(std::string_view name);
    static bool Holds(const Slot& slot, uint32_t hash, std::string_view name);
    void Rehash(size_t slotCount);

    std::vector<Slot> table;  // not "slots": Qt code includes this header
    size_t used = 0;
};
