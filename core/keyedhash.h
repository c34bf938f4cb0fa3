// SPDX-License-Identifier: GPL-3.0-or-later
// A hash of a name's bytes keyed by a number, and the number this process draws
// once for every table of names read from files: a file cannot know the key, so
// it cannot choose names that all share a bucket.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

uint64_t KeyedHash(std::string_view bytes, uint64_t key);
uint64_t ProcessHashKey();

// For a std::unordered_map or set keyed by text that a file gave.
struct ProcessKeyedHash {
    using is_transparent = void;
    size_t operator()(std::string_view bytes) const { return static_cast<size_t>(KeyedHash(bytes, ProcessHashKey())); }
};
