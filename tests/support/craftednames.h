// SPDX-License-Identifier: GPL-3.0-or-later
// Names aimed at a name index: eight bytes each, made backwards from KeyedHash
// (core/keyedhash.h) with the key 0, so that all their hashes share their
// low bits and, in an index with that key, fall into one run of slots at every
// table size. A file can aim at a hash whose key it knows; these names show what
// such a file does, and that the process's own key scatters them.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace craftednames {

inline uint64_t Inverse(uint64_t odd)
{
    uint64_t inverse = odd;
    for (int i = 0; i < 6; ++i)
        inverse *= 2 - odd * inverse;
    return inverse;
}

// The hash's finish run backwards.
inline uint64_t Unfinish(uint64_t hash)
{
    hash ^= hash >> 33;
    hash *= Inverse(0xC4CEB9FE1A85EC53ull);
    hash ^= hash >> 33;
    hash *= Inverse(0xFF51AFD7ED558CCDull);
    hash ^= hash >> 33;
    return hash;
}

// A name's bytes that a spell line holds as they are, as its source or type.
inline bool Fits(const char bytes[8])
{
    for (int i = 0; i < 8; ++i) {
        const char c = bytes[i];
        if (c == '\0' || c == '\n' || c == '\r' || c == '|')
            return false;
    }
    return bytes[0] != '*' && bytes[0] != '!' && bytes[0] != '#';
}

}  // namespace craftednames

// count distinct names whose hashes with the key 0 end in lowBits zero bits.
inline std::vector<std::string> CraftedNames(size_t count, int lowBits = 20)
{
    constexpr uint64_t multiplier = 0x9E3779B97F4A7C15ull;
    std::vector<std::string> names;
    for (uint64_t i = 1; names.size() < count; ++i) {
        const uint64_t finished = (i * 0xD1B54A32D192ED03ull) << lowBits;
        const uint64_t mixed = craftednames::Unfinish(finished);
        // One word of eight bytes, after the length: rotl((8 ^ word) * multiplier, 31).
        const uint64_t word = ((mixed >> 31 | mixed << 33) * craftednames::Inverse(multiplier)) ^ 8;
        char bytes[8];
        std::memcpy(bytes, &word, 8);
        if (craftednames::Fits(bytes))
            names.emplace_back(bytes, 8);
    }
    return names;
}
