// SPDX-License-Identifier: GPL-3.0-or-later
// Eligibility and the random draw. Each spell's source, type and mark are kept
// as small keys beside its texts, so counting is linear and every draw attempt
// costs O(1), with exactly the outcomes of comparing the names one by one.
#include "spells/spelllist.h"

#include <cstdlib>
#include <vector>

void CSpellList::SetRandomSource(RandomFunction next, int maxValue)
{
    randomNext = next;
    randomMax = maxValue;
}

void CSpellList::SeedRandom(unsigned seed)
{
    std::srand(seed);
}

void CSpellList::SelectionFlags(std::vector<int>& sourceFlags, std::vector<int>& typeFlags)
{
    sourceFlags.resize(static_cast<size_t>(sourceCount));
    typeFlags.resize(static_cast<size_t>(typeCount));
    for (int i = 0; i < sourceCount; ++i)
        sourceFlags[static_cast<size_t>(i)] = GetSourceSelected(i);
    for (int j = 0; j < typeCount; ++j)
        typeFlags[static_cast<size_t>(j)] = GetTypeSelected(j);
}

void CSpellList::ComputeEligibleCounts()
{
    std::vector<int> sourceFlags;
    std::vector<int> typeFlags;
    SelectionFlags(sourceFlags, typeFlags);

    for (int level = 0; level < levelCount; ++level) {
        int count = 0;
        for (const SpellKey& key : keys[level]) {
            if (key.source >= 0 && key.type >= 0 && sourceFlags[static_cast<size_t>(key.source)] == 1
                && typeFlags[static_cast<size_t>(key.type)] == 1 && key.mark != '!' && key.mark != '#')
                ++count;
        }
        eligibleCount[level] = count;
    }
}

void CSpellList::DiscardLevelPicks(int level)
{
    for (int p = 0; p < pickCount[level]; ++p) {
        delete *picks[level]->At(p);
        *picks[level]->At(p) = nullptr;
    }
    pickCount[level] = 0;
}

void CSpellList::DiscardPicks()
{
    for (int level = 0; level < levelCount; ++level)
        DiscardLevelPicks(level);
}

void CSpellList::AppendPick(int level, int index)
{
    *picks[level]->At(pickCount[level]) = new int(index);
    ++pickCount[level];
}

// One rand() value per attempt while the level fits its range; only a level of
// more spells than rand() can reach combines several values, so every index is drawn.
int CSpellList::DrawIndex(int count)
{
    const unsigned long long base = static_cast<unsigned long long>(randomMax) + 1;
    unsigned long long value = static_cast<unsigned long long>(randomNext());
    for (unsigned long long range = base; range < static_cast<unsigned long long>(count); range *= base)
        value = value * base + static_cast<unsigned long long>(randomNext());
    return static_cast<int>(value % static_cast<unsigned long long>(count));
}

bool CSpellList::Drawable(const SpellKey& key, const std::vector<int>& sourceFlags, const std::vector<int>& typeFlags)
{
    if (key.mark == '#')
        return false;
    // A source or type that is not listed never rejects, whatever the flags.
    return key.source < 0 || key.type < 0
           || (typeFlags[static_cast<size_t>(key.type)] != 0 && sourceFlags[static_cast<size_t>(key.source)] != 0);
}

void CSpellList::ClampRequestedCount(int level)
{
    if (requestedCount[level] > eligibleCount[level])
        requestedCount[level] = eligibleCount[level];
}

void CSpellList::DrawLevel(int level, const std::vector<int>& kept, const std::vector<int>& sourceFlags,
                           const std::vector<int>& typeFlags, std::vector<char>& picked)
{
    const int count = spellCount[level];
    const std::vector<SpellKey>& levelKeys = keys[level];
    picked.assign(static_cast<size_t>(count), 0);

    for (int k = 0; k < count; ++k) {
        if (levelKeys[static_cast<size_t>(k)].mark == '!') {
            AppendPick(level, k);
            picked[static_cast<size_t>(k)] = 1;
        }
    }
    // Kept spells stand where the draw would put them and count as drawn.
    int accepted = 0;
    for (const int k : kept) {
        if (picked[static_cast<size_t>(k)])
            continue;
        AppendPick(level, k);
        picked[static_cast<size_t>(k)] = 1;
        ++accepted;
    }
    if (requestedCount[level] <= 0)
        return;

    while (requestedCount[level] > accepted) {
        const int c = DrawIndex(count);
        if (picked[static_cast<size_t>(c)] || !Drawable(levelKeys[static_cast<size_t>(c)], sourceFlags, typeFlags))
            continue;
        AppendPick(level, c);
        picked[static_cast<size_t>(c)] = 1;
        ++accepted;
    }
}

void CSpellList::GenerateSpells()
{
    GenerateSpellsKeeping(LevelSpells());
}

void CSpellList::GenerateSpellsKeeping(const LevelSpells& kept)
{
    DiscardPicks();
    ComputeEligibleCounts();
    for (int level = 0; level < levelCount; ++level)
        ClampRequestedCount(level);

    std::vector<int> sourceFlags;
    std::vector<int> typeFlags;
    SelectionFlags(sourceFlags, typeFlags);

    std::vector<char> picked;
    for (int level = 0; level < levelCount; ++level) {
        if (levelEnabled[level] != 0)
            DrawLevel(level, kept[static_cast<size_t>(level)], sourceFlags, typeFlags, picked);
    }
}
