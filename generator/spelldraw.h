// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of eligibility and of the random draw, on the spells' keys and the
// selection flags alone, so that the spell list and the tool's table draw alike.
#pragma once

#include "spells/spellkey.h"

#include <span>
#include <vector>

// Where the draw's numbers come from: rand() with RAND_MAX, or a test's source.
struct RandomSource {
    int (*next)();
    int max;

    // A candidate below count. One value while count fits the source's range, so
    // that such a level draws exactly rand() mod count; only a level of more
    // spells than that combines several values, so every index can be drawn.
    int Index(int count) const;
};

// A spell that counts as eligible: source and type listed and selected, no mark.
bool Eligible(const SpellKey& key, const std::vector<int>& sourceFlags, const std::vector<int>& typeFlags);
int CountEligible(std::span<const SpellKey> keys, const std::vector<int>& sourceFlags,
                  const std::vector<int>& typeFlags);

// Whether the draw takes a candidate that is not picked yet: never a "#" spell,
// and a source or type that is not listed never rejects, whatever the flags.
bool Drawable(const SpellKey& key, const std::vector<int>& sourceFlags, const std::vector<int>& typeFlags);

// The picks of one enabled level, appended to picks: its "!" spells in list order,
// then the kept spells (distinct indices, counted as drawn), then drawn spells
// until requested of them count as drawn. requested must not exceed the level's
// eligible spells, so that the draw ends.
void DrawLevel(std::span<const SpellKey> keys, const std::vector<int>& kept, int requested,
               const std::vector<int>& sourceFlags, const std::vector<int>& typeFlags, const RandomSource& random,
               std::vector<int>& picks);
