// SPDX-License-Identifier: GPL-3.0-or-later
// SpellSetup: the choices of an evening's draw kept under a name: the levels switched
// on with their counts (whole numbers or dice), the sources and types by name and
// One Spell per Name. Applying one sets a spell list or the tool's table as the
// levels dialog's and the sources and types dialog's OK would.
#pragma once

#include "core/dice.h"

#include <array>
#include <string>
#include <vector>

class CSpellList;
class CSpellTable;

struct LevelSetup {
    bool on = false;
    int count = 0;  // the count when no dice are set
    Dice dice;
};

struct SpellSetup {
    static constexpr int levelCount = 10;

    std::array<LevelSetup, levelCount> levels;
    // Without a list of names every source (or type) is selected.
    bool allSources = true;
    std::vector<std::string> sources;
    bool allTypes = true;
    std::vector<std::string> types;
    bool onePerName = false;
};

// The setup's names that the list does not have.
struct SetupMissing {
    std::vector<std::string> sources;
    std::vector<std::string> types;
};

// Levels on and counts apply whatever the list; exactly the named sources and
// types that the list has end up selected. One Spell per Name is the caller's,
// as it is a program option rather than the list's.
SetupMissing ApplySetup(const SpellSetup& setup, CSpellList& list);
SetupMissing ApplySetup(const SpellSetup& setup, CSpellTable& table);

// The list's selected sources and types by name, for a setup to save.
void TakeSelections(CSpellList& list, SpellSetup& setup);
