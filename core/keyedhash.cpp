// SPDX-License-Identifier: GPL-3.0-or-later
// A word at a time (the last one overlapping the one before it), then a finish
// that spreads every bit over the low bits that pick a slot. The length goes in
// first, so that words that overlap differently still differ, and the key before
// and after the words, so that which names share their low bits differs from
// key to key.
#include "core/keyedhash.h"

#include <bit>
#include <cstring>
#include <random>

namespace {

uint64_t Load8(const char* p)
{
    uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

uint64_t Load4(const char* p)
{
    uint32_t word;
    std::memcpy(&word, p, 4);
    return word;
}

// Up to eight bytes of a short name as one word, from loads that stay inside it.
uint64_t ShortWord(const char* p, size_t n)
{
    if (n >= 4)
        return Load4(p) | (Load4(p + n - 4) << 32);
    if (n > 0)
        return static_cast<unsigned char>(p[0]) | (static_cast<uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8) |
            (static_cast<uint64_t>(static_cast<unsigned char>(p[n - 1])) << 16);
    return 0;
}

}  // namespace

uint64_t KeyedHash(std::string_view bytes, uint64_t key)
{
    constexpr uint64_t multiplier = 0x9E3779B97F4A7C15ull;
    const char* p = bytes.data();
    const size_t n = bytes.size();
    uint64_t hash = key ^ n;
    const auto mix = [&hash](uint64_t word) { hash = std::rotl((hash ^ word) * multiplier, 31); };
    if (n > 8) {
        for (size_t i = 0; i + 8 < n; i += 8)
            mix(Load8(p + i));
        mix(Load8(p + n - 8));
    } else {
        mix(n == 8 ? Load8(p) : ShortWord(p, n));
    }
    hash ^= std::rotl(key, 29);
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 33;
    hash *= 0xC4CEB9FE1A85EC53ull;
    hash ^= hash >> 33;
    return hash;
}

uint64_t ProcessHashKey()
{
    static const uint64_t key = [] {
        std::random_device device;
        return (static_cast<uint64_t>(device()) << 32) ^ device();
    }();
    return key;
}
