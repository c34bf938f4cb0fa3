// SPDX-License-Identifier: GPL-3.0-or-later
// Rolling the levels' dice before a draw, from the draw's own random numbers, so
// that a seed repeats the rolls with the draw and the window rolls as the tool.
#pragma once

#include "core/dice.h"

#include <vector>

class CSpellList;
class CSpellTable;
struct RandomSource;

struct DiceRoll {
    int level;  // index
    Dice dice;
    int count;  // what the dice gave, before any lowering
};

// N dice of M sides, each 1 + a candidate below M, plus K.
int RollDice(const Dice& dice, const RandomSource& random);

// Each switched-on level with dice, level 1 to 10: rolled, and its count set to
// the roll, which the draw then lowers like any count.
std::vector<DiceRoll> RollLevelDice(CSpellList& list);
std::vector<DiceRoll> RollLevelDice(CSpellTable& table);
// The same for one level alone, before it is drawn again; false without dice.
bool RollLevelDice(CSpellList& list, int level, DiceRoll& roll);
