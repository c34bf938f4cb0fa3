// SPDX-License-Identifier: GPL-3.0-or-later
// Eligibility and the draw over keys: counting is linear and every draw attempt
// costs O(1), with exactly the outcomes of comparing the names one by one.
#include "generator/spelldraw.h"

#include "spells/nameindex.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string_view>

// Decides which spells count and which may be drawn, and draws a level by random attempts. The
// constructor of CLevelDraw takes the "!" spells, then the kept ones, and works out how many more
// to find; Draw then tries random indices until it has them. Pick sets the marks that Repeats
// reads, so an attempt costs a few lookups however many picks there are. Without name groups the
// requested count is taken as given, so callers must first lower it to the eligible spells.
int RandomSource::Index(int count) const
{
    // Widened before adding 1, so that a max equal to the largest int does not overflow.
    const unsigned long long base = static_cast<unsigned long long>(max) + 1;
    unsigned long long value = static_cast<unsigned long long>(next());
    // One number is not enough when count exceeds the source's range: with max 32767 and count
    // 50000, a second number is joined on as value * 32768 + next. How many numbers are taken
    // depends only on max and count, never on the values drawn.
    for (unsigned long long range = base; range < static_cast<unsigned long long>(count); range *= base)
        value = value * base + static_cast<unsigned long long>(next());
    // The count must be above zero, as it divides here.
    return static_cast<int>(value % static_cast<unsigned long long>(count));
}

bool Eligible(const SpellKey& key, const std::vector<int>& sourceFlags, const std::vector<int>& typeFlags)
{
    // The signs are tested first because a negative source or type cannot index the flags.
    return key.source >= 0 && key.type >= 0 && sourceFlags[static_cast<size_t>(key.source)] == 1 &&
        typeFlags[static_cast<size_t>(key.type)] == 1 && key.mark != '!' && key.mark != '#';
}

int CountEligible(std::span<const SpellKey> keys, const std::vector<int>& sourceFlags,
                  const std::vector<int>& typeFlags)
{
    int count = 0;
    for (const SpellKey& key : keys)
        count += Eligible(key, sourceFlags, typeFlags) ? 1 : 0;
    return count;
}

bool Drawable(const SpellKey& key, const std::vector<int>& sourceFlags, const std::vector<int>& typeFlags)
{
    if (key.mark == '#')
        return false;
    // Wider than Eligible: a negative source or type passes, as does any nonzero flag, and "!" is
    // not refused. A draw can therefore land on spells that the eligible count leaves out.
    return key.source < 0 || key.type < 0 ||
        (typeFlags[static_cast<size_t>(key.type)] != 0 && sourceFlags[static_cast<size_t>(key.source)] != 0);
}

std::vector<int> NameGroups(std::span<const std::string_view> names)
{
    CNameIndex groupOf;
    std::vector<int> groups;
    groups.reserve(names.size());
    // Spells of equal name get the same number: names A, B, A give 0, 1, 0. The numbers index
    // arrays as long as the spell list, so they must stay below its size.
    for (const std::string_view name : names)
        groups.push_back(groupOf.FindOrAdd(name));
    return groups;
}

namespace {

// How many names a drawable spell bears that none of the picks so far has: the
// most spells that a draw of one spell per name can still add.
int OpenNames(std::span<const SpellKey> keys, const std::vector<int>& sourceFlags, const std::vector<int>& typeFlags,
              std::span<const int> nameGroups, const std::vector<char>& nameTaken)
{
    std::vector<char> open(keys.size(), 0);
    int openNames = 0;
    for (size_t k = 0; k < keys.size(); ++k) {
        const size_t group = static_cast<size_t>(nameGroups[k]);
        // Marking the group open makes a name count once, however many drawable spells bear it.
        if (!nameTaken[group] && !open[group] && Drawable(keys[k], sourceFlags, typeFlags)) {
            open[group] = 1;
            ++openNames;
        }
    }
    return openNames;
}

}  // namespace

int MostDrawn(std::span<const SpellKey> keys, const std::vector<int>& sourceFlags, const std::vector<int>& typeFlags,
              std::span<const int> nameGroups)
{
    const int eligible = CountEligible(keys, sourceFlags, typeFlags);
    if (nameGroups.empty())
        return eligible;
    std::vector<char> nameTaken(keys.size(), 0);
    // The names of "!" spells are gone before the draw begins, as those spells are always picked
    // first.
    for (size_t k = 0; k < keys.size(); ++k) {
        if (keys[k].mark == '!')
            nameTaken[static_cast<size_t>(nameGroups[k])] = 1;
    }
    // Either side can be the smaller: 4 eligible spells with 2 open names give 2, while drawable
    // spells that are not eligible can open more names than the eligible count.
    return std::min(eligible, OpenNames(keys, sourceFlags, typeFlags, nameGroups, nameTaken));
}

void DrawLevel(std::span<const SpellKey> keys, const std::vector<int>& kept, int requested,
               const std::vector<int>& sourceFlags, const std::vector<int>& typeFlags, const RandomSource& random,
               std::vector<int>& picks, std::span<const int> nameGroups)
{
    CLevelDraw draw(keys, kept, requested, sourceFlags, typeFlags, random, nameGroups);
    // With practically no limit on attempts, the draw runs until its wanted number is reached.
    draw.Draw(std::numeric_limits<long long>::max());
    picks.insert(picks.end(), draw.Picks().begin(), draw.Picks().end());
}

CLevelDraw::CLevelDraw(std::span<const SpellKey> keys, const std::vector<int>& kept, int requested,
                       const std::vector<int>& sourceFlags, const std::vector<int>& typeFlags,
                       const RandomSource& random, std::span<const int> nameGroups)
    : keys(keys), sourceFlags(sourceFlags), typeFlags(typeFlags), random(random), nameGroups(nameGroups),
      picked(keys.size(), 0), nameTaken(nameGroups.empty() ? 0 : keys.size(), 0)
{
    const int count = static_cast<int>(keys.size());
    // These come on top of the requested number, so accepted is not raised for them.
    for (int k = 0; k < count; ++k) {
        if (keys[static_cast<size_t>(k)].mark == '!')
            Pick(k);
    }
    // Kept spells stand where the draw would put them and count as drawn.
    for (const int k : kept) {
        // A kept spell that is also a "!" spell, or is listed twice, is neither picked again nor
        // counted.
        if (picked[static_cast<size_t>(k)])
            continue;
        Pick(k);
        ++accepted;
    }
    // Each drawn spell takes its name's last chance, so the names still open
    // bound what the draw can find; without that bound it would never end.
    wanted = requested;
    // With 5 requested, 1 kept and 2 names still open, wanted becomes 3.
    if (!nameGroups.empty() && requested > accepted)
        wanted = std::min(requested, accepted + OpenNames(keys, sourceFlags, typeFlags, nameGroups, nameTaken));
    // More kept spells than requested would make the difference negative; the total is then just
    // what is already picked.
    total = static_cast<int>(picks.size()) + std::max(0, wanted - accepted);
    picks.reserve(static_cast<size_t>(total));
}

bool CLevelDraw::Draw(long long attempts)
{
    const int count = static_cast<int>(keys.size());
    // When nothing more is wanted no random number is taken, which also keeps an empty level from
    // reaching Index with a count of 0.
    for (; attempts > 0 && wanted > accepted; --attempts) {
        const int c = random.Index(count);
        // A rejected attempt has used its random numbers too. Splitting the attempts over several
        // calls therefore leaves the picks unchanged, as long as nothing else takes numbers in
        // between.
        if (Repeats(c) || !Drawable(keys[static_cast<size_t>(c)], sourceFlags, typeFlags))
            continue;
        Pick(c);
        ++accepted;
    }
    return IsDone();
}

void CLevelDraw::Pick(int k)
{
    picks.push_back(k);
    // Set together with the pick list, since Repeats looks only at the marks and would let an
    // unmarked spell or name be drawn twice.
    picked[static_cast<size_t>(k)] = 1;
    if (!nameGroups.empty())
        nameTaken[static_cast<size_t>(nameGroups[static_cast<size_t>(k)])] = 1;
}

bool CLevelDraw::Repeats(int k) const
{
    return picked[static_cast<size_t>(k)] ||
        (!nameGroups.empty() && nameTaken[static_cast<size_t>(nameGroups[static_cast<size_t>(k)])]);
}
