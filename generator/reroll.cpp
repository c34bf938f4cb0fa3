// SPDX-License-Identifier: GPL-3.0-or-later
// Re-rolls with the draw's rules and its random numbers, so that the window and
// the tool draw alike.
#include "generator/reroll.h"

#include "generator/generation.h"
#include "spells/spelllist.h"

#include <vector>

bool RerollPick(CSpellList& list, int level, int pick)
{
    const int count = list.GetSpellCount(level);
    std::vector<char> picked(static_cast<size_t>(count), 0);
    for (int p = 0; p < list.GetPickCount(level); ++p)
        picked[static_cast<size_t>(list.GetPick(level, p))] = 1;
    std::vector<int> sourceFlags;
    std::vector<int> typeFlags;
    list.GetSelectionFlags(sourceFlags, typeFlags);

    // With One Spell per Name, the names of the level's picks, the one replaced
    // included, count as picked.
    const std::vector<int> groups = NameGroupsOf(list, level);
    std::vector<char> nameTaken(groups.empty() ? 0 : static_cast<size_t>(count), 0);
    if (!groups.empty()) {
        for (int p = 0; p < list.GetPickCount(level); ++p)
            nameTaken[static_cast<size_t>(groups[static_cast<size_t>(list.GetPick(level, p))])] = 1;
    }
    const std::span<const SpellKey> levelKeys = list.GetKeys(level);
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

    const RandomSource random = RandomOf(list);
    int c = random.Index(count);
    while (!takes(c))
        c = random.Index(count);
    list.SetPick(level, pick, c);
    return true;
}

void RerollLevel(CSpellList& list, int level)
{
    list.SetPicks(level, {});
    ComputeEligibleCounts(list);
    ClampRequestedCount(list, level);
    if (list.GetLevelEnabled(level) == 0)
        return;
    std::vector<int> sourceFlags;
    std::vector<int> typeFlags;
    list.GetSelectionFlags(sourceFlags, typeFlags);
    std::vector<int> drawn;
    DrawLevel(list.GetKeys(level), {}, list.GetRequestedCount(level), sourceFlags, typeFlags, RandomOf(list), drawn,
              NameGroupsOf(list, level));
    list.SetPicks(level, drawn);
}
