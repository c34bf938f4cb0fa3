// SPDX-License-Identifier: GPL-3.0-or-later
// Dice rolls of the spell list and of the tool's table.
#include "generator/dicerolls.h"

#include "generator/generation.h"
#include "generator/spelldraw.h"
#include "spells/spelllist.h"
#include "spells/spelltable.h"

#include <cstdlib>

int RollDice(const Dice& dice, const RandomSource& random)
{
    int total = dice.offset;
    // The index counts from zero, so 1 is added for each die. With an offset of 2 and indices 0, 3
    // and 5, the total is 2 + 1 + 4 + 6 = 13. A count of zero gives the offset alone.
    for (int i = 0; i < dice.count; ++i)
        total += 1 + random.Index(dice.sides);
    return total;
}

namespace {

template <class List> bool RollLevel(List& list, int level, const RandomSource& random, DiceRoll& roll)
{
    const Dice& dice = list.GetRequestedDice(level);
    // A level that is disabled or has no dice draws no random numbers and keeps its requested
    // count; roll is left as it was.
    if (list.GetLevelEnabled(level) == 0 || !dice.IsSet())
        return false;
    roll = DiceRoll{level, dice, RollDice(dice, random)};
    list.SetRequestedCount(level, roll.count);
    return true;
}

template <class List> std::vector<DiceRoll> RollLevels(List& list, const RandomSource& random)
{
    std::vector<DiceRoll> rolls;
    for (int level = 0; level < CSpellList::levelCount; ++level) {
        // Skipped levels leave no entry, so a position in the result is not a level number; use
        // the level stored in each roll.
        DiceRoll roll{};
        if (RollLevel(list, level, random, roll))
            rolls.push_back(roll);
    }
    return rolls;
}

}  // namespace

std::vector<DiceRoll> RollLevelDice(CSpellList& list) { return RollLevels(list, RandomOf(list)); }

std::vector<DiceRoll> RollLevelDice(CSpellTable& table)
{
    // The table rolls with the C library's generator, whose sequence is shared by the whole
    // process.
    return RollLevels(table, RandomSource{&std::rand, RAND_MAX});
}

bool RollLevelDice(CSpellList& list, int level, DiceRoll& roll) { return RollLevel(list, level, RandomOf(list), roll); }
