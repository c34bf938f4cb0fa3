// SPDX-License-Identifier: GPL-3.0-or-later
// Pick lines recorded by their spells and matched by their text, and the level
// blocks of a results text.
#include "generator/picklines.h"

#include "generator/report.h"
#include "spells/spelltable.h"

#include <algorithm>
#include <unordered_set>

int HeaderLevel(std::string_view line)
{
    // Exactly as the report writes it: no leading zero, no spaces.
    constexpr std::string_view prefix = "Level ";
    if (line.size() < prefix.size() + 2 || line.substr(0, prefix.size()) != prefix || line.back() != ':')
        return -1;
    const std::string_view number = line.substr(prefix.size(), line.size() - prefix.size() - 1);
    if (number == "10")
        return 9;
    if (number.size() == 1 && number[0] >= '1' && number[0] <= '9')
        return number[0] - '1';
    return -1;
}

void CPickLines::Clear()
{
    for (Level& level : levels)
        level = Level();
}

void CPickLines::Add(int level, int index) { levels[level].spells.push_back(index); }

void CPickLines::AddPicks(CSpellList& list, int level)
{
    for (int p = 0; p < list.GetPickCount(level); ++p)
        Add(level, list.GetPick(level, p));
}

template <class List>
std::vector<int> CPickLines::SpellsOf(List& list, int level, const std::vector<std::string>& blockLines)
{
    Level& recorded = levels[level];
    for (; recorded.formatted < recorded.spells.size(); ++recorded.formatted) {
        const int spell = recorded.spells[recorded.formatted];
        std::string line = FormatPickLineFor(list, level, spell);
        line.resize(line.size() - 2);  // its CR LF
        std::vector<int>& spells = recorded.lines[spelling ? spelling(line) : line];
        if (std::find(spells.begin(), spells.end(), spell) == spells.end())
            spells.push_back(spell);
    }

    std::vector<int> named(blockLines.size(), -1);
    std::unordered_map<std::string_view, size_t, ProcessKeyedHash> used;
    for (size_t i = 0; i < blockLines.size(); ++i) {
        const auto found = recorded.lines.find(blockLines[i]);
        if (found == recorded.lines.end())
            continue;
        size_t& next = used[found->first];
        if (next < found->second.size())
            named[i] = found->second[next++];
    }
    return named;
}

template <class List>
CSpellList::LevelSpells ListedSpells(CPickLines& record, List& list, const std::vector<std::string>& text)
{
    CSpellList::LevelSpells listed;
    std::unordered_set<int> seen[CSpellList::levelCount];
    int level = -1;
    std::vector<std::string> block;
    const auto closeBlock = [&] {
        if (level >= 0 && record.HasLevel(level)) {
            for (const int spell : record.SpellsOf(list, level, block)) {
                if (spell >= 0 && seen[level].insert(spell).second)
                    listed[static_cast<size_t>(level)].push_back(spell);
            }
        }
        block.clear();
        level = -1;
    };
    for (const std::string& line : text) {
        const int header = HeaderLevel(line);
        if (header >= 0 || line.empty())
            closeBlock();
        if (header >= 0)
            level = header;
        else if (level >= 0)
            block.push_back(line);
    }
    closeBlock();
    return listed;
}

template std::vector<int> CPickLines::SpellsOf(CSpellList&, int, const std::vector<std::string>&);
template std::vector<int> CPickLines::SpellsOf(const CSpellTable&, int, const std::vector<std::string>&);
template CSpellList::LevelSpells ListedSpells(CPickLines&, CSpellList&, const std::vector<std::string>&);
template CSpellList::LevelSpells ListedSpells(CPickLines&, const CSpellTable&, const std::vector<std::string>&);
