// SPDX-License-Identifier: GPL-3.0-or-later
// Eligibility and the random draw of the spell list and of the tool's table, both
// by the rules of the draw over their spells' keys.
#include "spells/spelllist.h"
#include "spells/spelltable.h"

#include "generator/spelldraw.h"

#include <cstdlib>
#include <string_view>
#include <vector>

void CSpellList::SetRandomSource(RandomFunction next, int maxValue)
{
    randomNext = next;
    randomMax = maxValue;
}

void CSpellList::SeedRandom(unsigned seed) { std::srand(seed); }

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
    for (int level = 0; level < levelCount; ++level)
        eligibleCount[level] = CountEligible(keys[level], sourceFlags, typeFlags);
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

RandomSource CSpellList::Random() const { return RandomSource{randomNext, randomMax}; }

void CSpellList::ClampRequestedCount(int level)
{
    if (requestedCount[level] > eligibleCount[level])
        requestedCount[level] = eligibleCount[level];
}

std::vector<int> CSpellList::NameGroupsOf(int level)
{
    if (!onePerName)
        return {};
    std::vector<std::string_view> levelNames;
    levelNames.reserve(static_cast<size_t>(spellCount[level]));
    for (int k = 0; k < spellCount[level]; ++k)
        levelNames.push_back(Key(**names[level]->At(k)));
    return NameGroups(levelNames);
}

void CSpellList::DrawLevel(int level, const std::vector<int>& kept, const std::vector<int>& sourceFlags,
                           const std::vector<int>& typeFlags)
{
    std::vector<int> drawn;
    ::DrawLevel(keys[level], kept, requestedCount[level], sourceFlags, typeFlags, Random(), drawn, NameGroupsOf(level));
    for (const int k : drawn)
        AppendPick(level, k);
}

void CSpellList::GenerateSpells() { GenerateSpellsKeeping(LevelSpells()); }

void CSpellList::GenerateSpellsKeeping(const LevelSpells& kept)
{
    DiscardPicks();
    ComputeEligibleCounts();
    for (int level = 0; level < levelCount; ++level)
        ClampRequestedCount(level);

    std::vector<int> sourceFlags;
    std::vector<int> typeFlags;
    SelectionFlags(sourceFlags, typeFlags);

    for (int level = 0; level < levelCount; ++level) {
        if (levelEnabled[level] != 0)
            DrawLevel(level, kept[static_cast<size_t>(level)], sourceFlags, typeFlags);
    }
}

void CSpellTable::GenerateSpellsKeeping(const LevelSpells& kept)
{
    for (int level = 0; level < levelCount; ++level) {
        picks[static_cast<size_t>(level)].clear();
        const int eligible = CountEligible(GetKeys(level), sourceSelected, typeSelected);
        if (requestedCount[level] > eligible)
            requestedCount[level] = eligible;
    }
    const RandomSource random{&std::rand, RAND_MAX};
    for (int level = 0; level < levelCount; ++level) {
        if (levelEnabled[level] == 0)
            continue;
        std::vector<int> nameGroups;
        if (onePerName) {
            std::vector<std::string_view> levelNames;
            levelNames.reserve(static_cast<size_t>(GetSpellCount(level)));
            for (int k = 0; k < GetSpellCount(level); ++k)
                levelNames.push_back(GetSpell(level, k).name);
            nameGroups = NameGroups(levelNames);
        }
        DrawLevel(GetKeys(level), kept[static_cast<size_t>(level)], requestedCount[level], sourceSelected, typeSelected,
                  random, picks[static_cast<size_t>(level)], nameGroups);
    }
}
