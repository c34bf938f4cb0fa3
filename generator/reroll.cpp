// SPDX-License-Identifier: GPL-3.0-or-later
// Re-rolling one pick or one level of the last draw, with the draw's rules and
// its random numbers, so that the window and the tool draw alike.
#include "spells/spelllist.h"

#include "generator/spelldraw.h"

#include <vector>

void CSpellList::SetPicks(int level, const std::vector<int>& spells)
{
    DiscardLevelPicks(level);
    for (const int index : spells)
        AppendPick(level, index);
}

bool CSpellList::RerollPick(int level, int pick)
{
    const int count = spellCount[level];
    std::vector<char> picked(static_cast<size_t>(count), 0);
    for (int p = 0; p < pickCount[level]; ++p)
        picked[static_cast<size_t>(**picks[level]->At(p))] = 1;
    std::vector<int> sourceFlags;
    std::vector<int> typeFlags;
    SelectionFlags(sourceFlags, typeFlags);

    // With One Spell per Name, the names of the level's picks, the one replaced
    // included, count as picked.
    const std::vector<int> groups = NameGroupsOf(level);
    std::vector<char> nameTaken(groups.empty() ? 0 : static_cast<size_t>(count), 0);
    if (!groups.empty()) {
        for (int p = 0; p < pickCount[level]; ++p)
            nameTaken[static_cast<size_t>(groups[static_cast<size_t>(**picks[level]->At(p))])] = 1;
    }
    const std::vector<SpellKey>& levelKeys = keys[level];
    const auto takes = [&](int k) {
        const SpellKey& key = levelKeys[static_cast<size_t>(k)];
        return !picked[static_cast<size_t>(k)] && key.mark != '!' && Drawable(key, sourceFlags, typeFlags) &&
            (groups.empty() || !nameTaken[static_cast<size_t>(groups[static_cast<size_t>(k)])]);
    };
    // Counted first: the draw below runs only when it is bound to end.
    bool anyLeft = false;
    for (int k = 0; k < count && !anyLeft; ++k)
        anyLeft = takes(k);
    if (!anyLeft)
        return false;

    const RandomSource random = Random();
    int c = random.Index(count);
    while (!takes(c))
        c = random.Index(count);
    **picks[level]->At(pick) = c;
    return true;
}

void CSpellList::RerollLevel(int level)
{
    DiscardLevelPicks(level);
    ComputeEligibleCounts();
    ClampRequestedCount(level);
    if (levelEnabled[level] == 0)
        return;
    std::vector<int> sourceFlags;
    std::vector<int> typeFlags;
    SelectionFlags(sourceFlags, typeFlags);
    DrawLevel(level, {}, sourceFlags, typeFlags);
}
