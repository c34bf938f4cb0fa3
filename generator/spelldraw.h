// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of eligibility and of the random draw, on the spells' keys and the
// selection flags alone, so that the spell list and the tool's table draw alike.
#pragma once

#include "spells/spellkey.h"

#include <span>
#include <string_view>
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

// One number per spell of a level, equal exactly where the names are equal, so
// that a draw of one spell per name compares numbers instead of texts.
std::vector<int> NameGroups(std::span<const std::string_view> names);

// The most spells a draw of the level gives besides its "!" spells: its eligible
// spells, and with name groups no more of them than there are names that a
// drawable spell bears and no "!" spell does.
int MostDrawn(std::span<const SpellKey> keys, const std::vector<int>& sourceFlags, const std::vector<int>& typeFlags,
              std::span<const int> nameGroups = {});

// The picks of one enabled level, appended to picks: its "!" spells in list order,
// then the kept spells (distinct indices, counted as drawn), then drawn spells
// until requested of them count as drawn. requested must not exceed the level's
// eligible spells, so that the draw ends.
//
// With name groups (one per spell, see NameGroups), a candidate whose name one
// of the picks already has is rejected as a repeat is; the level then gets at most
// as many drawn spells as distinct names are left. Without them the draw is the
// plain one, value for value.
void DrawLevel(std::span<const SpellKey> keys, const std::vector<int>& kept, int requested,
               const std::vector<int>& sourceFlags, const std::vector<int>& typeFlags, const RandomSource& random,
               std::vector<int>& picks, std::span<const int> nameGroups = {});

// DrawLevel a number of attempts at a time, so that a draw of very many spells can let the
// window answer between its parts: the same picks from the same random numbers, however the
// attempts are spread, as long as nothing else takes random numbers meanwhile. The keys, flags
// and name groups must stay as they are until the draw is done.
class CLevelDraw {
public:
    // Lists the "!" and kept spells; the drawn ones follow with Draw.
    CLevelDraw(std::span<const SpellKey> keys, const std::vector<int>& kept, int requested,
               const std::vector<int>& sourceFlags, const std::vector<int>& typeFlags, const RandomSource& random,
               std::span<const int> nameGroups = {});

    // Makes at most `attempts` more attempts; true once the level is drawn.
    bool Draw(long long attempts);
    bool IsDone() const { return accepted >= wanted; }
    // The picks so far, in order.
    const std::vector<int>& Picks() const { return picks; }
    std::vector<int> TakePicks() { return std::move(picks); }
    // How many picks the level has once drawn.
    int Total() const { return total; }

private:
    void Pick(int k);
    bool Repeats(int k) const;

    std::span<const SpellKey> keys;
    const std::vector<int>& sourceFlags;
    const std::vector<int>& typeFlags;
    RandomSource random;
    std::span<const int> nameGroups;
    std::vector<char> picked;
    // Names by group: at most one group per spell.
    std::vector<char> nameTaken;
    std::vector<int> picks;
    int accepted = 0;
    int wanted = 0;
    int total = 0;
};
