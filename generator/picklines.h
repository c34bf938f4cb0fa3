// SPDX-License-Identifier: GPL-3.0-or-later
// Which lines of a results text are pick lines. The text holds level blocks as
// the report writes them: a header line "Level N:", then the lines up to the next
// empty line or header line. A line of level N's block is a pick line when it
// reads exactly as the recorded pick line of a spell of level N; any other line
// (edited, typed, pasted) is the user's own.
#pragma once

#include "spells/spelllist.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The level index that a header line opens, or -1 for any other line.
int HeaderLevel(std::string_view line);

class CPickLines {
public:
    void Clear();
    // Records the line (a CR LF at its end is no part of it) as naming spell index of a level.
    void Add(int level, std::string_view line, int index);
    // Records the lines of every current pick of the level.
    void AddPicks(CSpellList& list, int level);
    bool HasLevel(int level) const { return !lines[level].empty(); }

    // For the lines of one of the level's blocks after its header, the spell
    // each names, or -1. Equal lines name the spells recorded with that line in
    // turn, so that no spell is named twice.
    std::vector<int> SpellsOf(int level, const std::vector<std::string>& blockLines) const;

private:
    std::unordered_map<std::string, std::vector<int>> lines[CSpellList::levelCount];
};

// The spells that a whole results text names in its blocks, per level in the
// order of the text, each once.
CSpellList::LevelSpells ListedSpells(const CPickLines& record, const std::vector<std::string>& text);
