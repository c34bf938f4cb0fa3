// SPDX-License-Identifier: GPL-3.0-or-later
// Which lines of a results text are pick lines. The text holds level blocks as
// the report writes them: a header line "Level N:", then the lines up to the next
// empty line or header line. A line of level N's block is a pick line when it
// reads exactly as the pick line of a recorded spell of level N; any other line
// (edited, typed, pasted) is the user's own.
#pragma once

#include "core/keyedhash.h"
#include "spells/spelllist.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The level index that a header line opens, or -1 for any other line.
int HeaderLevel(std::string_view line);

class CPickLines {
public:
    // How a recorded spell's pick line is spelled in the texts it is compared
    // with; as the list holds it unless set.
    using Spelling = std::function<std::string(const std::string&)>;
    void SetSpelling(Spelling spelling) { this->spelling = std::move(spelling); }

    void Clear();
    // Records spell index of a level as one whose pick line may stand in the text.
    void Add(int level, int index);
    // Records every current pick of the level.
    void AddPicks(CSpellList& list, int level);
    bool HasLevel(int level) const { return !levels[level].spells.empty(); }

    // For the lines of one of the level's blocks after its header, the spell
    // each names, or -1. Equal lines name the spells recorded with that line in
    // turn, so that no spell is named twice. The lines of spells recorded since
    // the last call are formatted here, so that recording stays cheap.
    // List is CSpellList or the tool's const CSpellTable.
    template <class List> std::vector<int> SpellsOf(List& list, int level, const std::vector<std::string>& blockLines);

    // The recorded spells of the level whose pick line reads exactly as this one, in the order
    // they were first recorded: the spells that equal lines of a block name in turn. Found by
    // the spell's name, so that looking up a few lines formats no more than their candidates
    // however many spells were recorded; for lines spelled as the list holds them.
    std::vector<int> RecordedWithLine(CSpellList& list, int level, std::string_view line);

private:
    struct Level {
        std::vector<int> spells;
        size_t formatted = 0;  // spells[0..formatted) are in lines
        std::unordered_map<std::string, std::vector<int>, ProcessKeyedHash, std::equal_to<>> lines;
        // For RecordedWithLine: each spell's place in the order of first recording (-1: not
        // recorded), for spells[0..ranked); and the level's spells chained by their names' hash.
        std::vector<int> rank;
        size_t ranked = 0;
        std::vector<int> nameHeads;
        std::vector<int> nextWithName;
    };
    Level levels[CSpellList::levelCount];
    Spelling spelling;
};

// The spells that a whole results text names in its blocks, per level in the
// order of the text, each once.
template <class List>
CSpellList::LevelSpells ListedSpells(CPickLines& record, List& list, const std::vector<std::string>& text);
