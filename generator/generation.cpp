// SPDX-License-Identifier: GPL-3.0-or-later
// Eligibility and the random draw of the spell list and of the tool's table, both
// by the rules of the draw over their spells' keys.
#include "generator/generation.h"

#include "spells/spelltable.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

// Draws the picks of each enabled level and keeps the requested counts within what the selections
// allow. For a list, PrepareDraw empties the picks, recounts the eligible spells and lowers the
// counts; the levels are then drawn in index order, each by a CLevelDrawInSteps that stores its
// picks in the list. The table overload goes through the same stages itself, with std::rand and
// DrawLevel. All levels of a draw take from one stream of random numbers, so their order is part
// of what a seed repeats.
RandomSource RandomOf(const CSpellList& list) { return RandomSource{list.GetRandomFunction(), list.GetRandomMax()}; }

void ClampRequestedCount(CSpellList& list, int level)
{
    if (list.GetRequestedCount(level) > list.GetEligibleCount(level))
        list.SetRequestedCount(level, list.GetEligibleCount(level));
}

std::vector<int> NameGroupsOf(CSpellList& list, int level)
{
    // Empty groups make the draw compare no names at all, so spells of equal name may then be
    // picked together.
    if (!list.GetOneSpellPerName())
        return {};
    // Only views are gathered here; the names they point to must stay in place until NameGroups
    // returns, whose result holds plain numbers.
    std::vector<std::string_view> levelNames;
    levelNames.reserve(static_cast<size_t>(list.GetSpellCount(level)));
    for (int k = 0; k < list.GetSpellCount(level); ++k)
        levelNames.push_back(list.ViewName(level, k));
    return NameGroups(levelNames);
}

std::vector<int> NameGroupsOf(const CSpellTable& table, int level)
{
    if (!table.GetOneSpellPerName())
        return {};
    std::vector<std::string_view> levelNames;
    levelNames.reserve(static_cast<size_t>(table.GetSpellCount(level)));
    for (int k = 0; k < table.GetSpellCount(level); ++k)
        levelNames.push_back(table.GetSpell(level, k).name);
    return NameGroups(levelNames);
}

void SeedRandom(unsigned seed) { std::srand(seed); }

void ComputeEligibleCounts(CSpellList& list)
{
    std::vector<int> sourceFlags;
    std::vector<int> typeFlags;
    list.GetSelectionFlags(sourceFlags, typeFlags);
    for (int level = 0; level < CSpellList::levelCount; ++level)
        list.SetEligibleCount(level, CountEligible(list.GetKeys(level), sourceFlags, typeFlags));
}

int DrawLimit(CSpellList& list, int level)
{
    std::vector<int> sourceFlags;
    std::vector<int> typeFlags;
    list.GetSelectionFlags(sourceFlags, typeFlags);
    return MostDrawn(list.GetKeys(level), sourceFlags, typeFlags, NameGroupsOf(list, level));
}

void GenerateSpells(CSpellList& list) { GenerateSpellsKeeping(list, CSpellList::LevelSpells()); }

void GenerateSpellsKeeping(CSpellList& list, const CSpellList::LevelSpells& kept)
{
    const DrawPlan plan = PrepareDraw(list);
    for (int level = 0; level < CSpellList::levelCount; ++level)
        DrawLevelOf(list, level, plan, kept[static_cast<size_t>(level)]);
}

DrawPlan PrepareDraw(CSpellList& list)
{
    for (int level = 0; level < CSpellList::levelCount; ++level)
        list.SetPicks(level, {});
    // The counts must be fresh before the clamping below, which compares against them: 5 requested
    // with 3 eligible becomes 3.
    ComputeEligibleCounts(list);
    for (int level = 0; level < CSpellList::levelCount; ++level)
        ClampRequestedCount(list, level);
    DrawPlan plan{{}, {}, RandomOf(list)};
    list.GetSelectionFlags(plan.sourceFlags, plan.typeFlags);
    return plan;
}

void DrawLevelOf(CSpellList& list, int level, const DrawPlan& plan, const std::vector<int>& kept)
{
    CLevelDrawInSteps draw(list, level, plan, kept);
    while (!draw.Step()) { }
}

namespace {

// Each step takes about a millisecond or less.
constexpr int kNamesPerStep = 16384;
constexpr long long kAttemptsPerStep = 65536;
constexpr std::size_t kPicksStoredPerStep = 16384;

}  // namespace

// The plan is held by reference and must outlive this object. A level that is switched off is done
// from the start, so Step never touches its picks or takes a random number.
CLevelDrawInSteps::CLevelDrawInSteps(CSpellList& list, int level, const DrawPlan& plan, std::vector<int> kept)
    : list(list), level(level), plan(plan), kept(std::move(kept)), done(list.GetLevelEnabled(level) == 0)
{
    if (done)
        return;
    list.SetPicks(level, {});
    if (list.GetOneSpellPerName())
        groups.reserve(static_cast<size_t>(list.GetSpellCount(level)));
}

bool CLevelDrawInSteps::Step()
{
    // Each call does one part: group names, set up the draw, store picks or make attempts. Further
    // calls after the end change nothing.
    if (done)
        return true;
    const int count = list.GetSpellCount(level);
    // The name groups as NameGroupsOf makes them: in list order, each name's first place.
    if (list.GetOneSpellPerName() && static_cast<int>(groups.size()) < count) {
        // The size of groups is also the place to resume from: 40000 names are grouped up to
        // 16384, then 32768, then 40000.
        const int to = std::min(count, static_cast<int>(groups.size()) + kNamesPerStep);
        for (int k = static_cast<int>(groups.size()); k < to; ++k)
            groups.push_back(names.FindOrAdd(list.ViewName(level, k)));
        return false;
    }
    if (!draw) {
        // Must wait until groups is complete, since the draw works from it and nothing adds to it
        // later. Constructing the draw already picks the "!" and kept spells, so the next step can
        // store them before any attempt is made.
        draw.emplace(list.GetKeys(level), kept, list.GetRequestedCount(level), plan.sourceFlags, plan.typeFlags,
                     plan.random, groups);
        return false;
    }
    // Picks waiting to be stored go before new attempts, so the list follows the draw closely.
    if (stored < draw->Picks().size()) {
        const std::size_t to = std::min(draw->Picks().size(), stored + kPicksStoredPerStep);
        list.AddPicks(level, std::span<const int>(draw->Picks()).subspan(stored, to - stored));
        stored = to;
    } else if (!draw->IsDone()) {
        draw->Draw(kAttemptsPerStep);
        return false;
    }
    // Checked after storing as well, so the step that stores the last picks ends the level. A
    // level with nothing to pick comes here directly.
    done = draw->IsDone() && stored == draw->Picks().size();
    return done;
}

void GenerateSpellsKeeping(CSpellTable& table, const CSpellList::LevelSpells& kept)
{
    for (int level = 0; level < CSpellTable::levelCount; ++level) {
        table.SetPicks(level, {});
        // Lowering the count to the eligible spells keeps the attempts in DrawLevel bound to end
        // when no name groups limit them.
        const int eligible = CountEligible(table.GetKeys(level), table.GetSourceFlags(), table.GetTypeFlags());
        if (table.GetRequestedCount(level) > eligible)
            table.SetRequestedCount(level, eligible);
    }
    const RandomSource random{&std::rand, RAND_MAX};
    for (int level = 0; level < CSpellTable::levelCount; ++level) {
        // A level switched off keeps the empty picks set above and uses up no random numbers.
        if (table.GetLevelEnabled(level) == 0)
            continue;
        std::vector<int> drawn;
        DrawLevel(table.GetKeys(level), kept[static_cast<size_t>(level)], table.GetRequestedCount(level),
                  table.GetSourceFlags(), table.GetTypeFlags(), random, drawn, NameGroupsOf(table, level));
        table.SetPicks(level, std::move(drawn));
    }
}
