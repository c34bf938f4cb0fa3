// SPDX-License-Identifier: GPL-3.0-or-later
// The draw over a spell list or the tool's table: the eligible counts, and the
// picks of every enabled level by the rules of generator/spelldraw.h.
#pragma once

#include "generator/spelldraw.h"
#include "spells/nameindex.h"
#include "spells/spelllist.h"

#include <cstddef>
#include <optional>
#include <vector>

class CSpellTable;

// Rewrites every level's eligible count from the current spells and selections.
void ComputeEligibleCounts(CSpellList& list);
// The most spells a draw of the level gives besides its "!" spells, under the
// current selections: the eligible count, or with One Spell per Name on no more
// than the names those spells can bring.
int DrawLimit(CSpellList& list, int level);
// Throws away the last draw's picks and draws every enabled level anew.
void GenerateSpells(CSpellList& list);
// GenerateSpells with kept[L] listed after each enabled level's "!" spells, in
// their order; they count toward the level's number, so only the rest is drawn.
// Kept spells are distinct indices of their level.
void GenerateSpellsKeeping(CSpellList& list, const CSpellList::LevelSpells& kept);
// GenerateSpellsKeeping in steps, for a draw that lets the window answer between its levels:
// PrepareDraw throws away the last picks and sets the counts, then DrawLevelOf draws each
// level in order. Nothing else may take random numbers between the steps.
struct DrawPlan {
    std::vector<int> sourceFlags;
    std::vector<int> typeFlags;
    RandomSource random;
};
DrawPlan PrepareDraw(CSpellList& list);
void DrawLevelOf(CSpellList& list, int level, const DrawPlan& plan, const std::vector<int>& kept = {});
// DrawLevelOf in steps of bounded work, for a level of very many spells: its names grouped, its
// attempts made and its picks stored in the list, each a part at a time. The list's spells and
// selections must stay as they are until the level is done.
class CLevelDrawInSteps {
public:
    CLevelDrawInSteps(CSpellList& list, int level, const DrawPlan& plan, std::vector<int> kept = {});
    // One part of the work; true once all of the level's picks are in the list.
    bool Step();
    bool IsDone() const { return done; }
    // The level's pick count once drawn, or -1 while it is not known yet.
    int Total() const { return draw ? draw->Total() : done ? 0 : -1; }

private:
    CSpellList& list;
    int level;
    const DrawPlan& plan;
    std::vector<int> kept;
    CNameIndex names;
    std::vector<int> groups;
    std::optional<CLevelDraw> draw;
    std::size_t stored = 0;
    bool done;
};
// The same for the tool's table: the same settings, rules and random numbers
// give the same picks.
void GenerateSpellsKeeping(CSpellTable& table, const CSpellList::LevelSpells& kept);
// Seeds the random numbers of every later draw, for a draw that repeats.
void SeedRandom(unsigned seed);

// The numbers that the list's draws and re-rolls take.
RandomSource RandomOf(const CSpellList& list);
// Lowers a level's requested count to its eligible spells; the lowered count stays.
void ClampRequestedCount(CSpellList& list, int level);
// The name groups of a level's spells (see NameGroups), or none when One Spell
// per Name is off.
std::vector<int> NameGroupsOf(CSpellList& list, int level);
std::vector<int> NameGroupsOf(const CSpellTable& table, int level);
