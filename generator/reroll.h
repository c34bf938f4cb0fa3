// SPDX-License-Identifier: GPL-3.0-or-later
// Re-rolling one pick or one level of the last draw, by the draw's own rules and
// random numbers. Before either, CSpellList::SetPicks gives a level's picks as the
// results still list them, so that a re-roll draws none of them again.
#pragma once

class CSpellList;

// Draws a spell in place of pick p: never one of the level's picks, never a "!"
// or "#" spell, and only as the selections allow a draw. False, with nothing
// changed and no random number taken, when no such spell is left.
bool RerollPick(CSpellList& list, int level, int pick);
// Draws the level alone again, as GenerateSpells would: its picks go, its count
// is lowered to its eligible spells, then "!" spells and the draw.
void RerollLevel(CSpellList& list, int level);
