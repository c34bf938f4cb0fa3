// SPDX-License-Identifier: GPL-3.0-or-later
// Pick lines recorded by their spells and matched by their text, and the level
// blocks of a results text.
#include "generator/picklines.h"

#include "generator/report.h"
#include "spells/spelltable.h"

#include <algorithm>
#include <unordered_set>

// Finds which recorded spells the lines of a results text stand for. ListedSpells cuts the text
// into level blocks with HeaderLevel and gives each block to SpellsOf, which looks its lines up in
// a map from pick line to spells. RecordedWithLine answers for a single line through a hash of the
// name in it, without that map. Both catch up with newly added spells on their next call, through
// the cursors formatted and ranked, so spells may only be appended until Clear resets everything.
int HeaderLevel(std::string_view line)
{
    // Exactly as the report writes it: no leading zero, no spaces.
    constexpr std::string_view prefix = "Level ";
    // At least one digit and the colon must follow the prefix. "Level 3:" gives 2 and "Level 10:"
    // gives 9, while "Level 03:" and "Level 11:" give -1.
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
    // Replacing the whole record also resets the cursors, the line map and the name chains, which
    // would otherwise refer to spells no longer recorded. The spelling stays set.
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
        // The key is the line as spelled now; lines formatted earlier are not redone when the
        // spelling is set anew.
        std::vector<int>& spells = recorded.lines[spelling ? spelling(line) : line];
        // A spell recorded twice is entered once, or two equal lines could both name it.
        if (std::find(spells.begin(), spells.end(), spell) == spells.end())
            spells.push_back(spell);
    }

    std::vector<int> named(blockLines.size(), -1);
    // Counts for each distinct line how many of its spells this call has given out. The keys are
    // views of the map's own strings, which stay put because the map does not change in this loop.
    std::unordered_map<std::string_view, size_t, ProcessKeyedHash> used;
    for (size_t i = 0; i < blockLines.size(); ++i) {
        const auto found = recorded.lines.find(blockLines[i]);
        if (found == recorded.lines.end())
            continue;
        size_t& next = used[found->first];
        // If spells 4 and 9 share a line that stands three times in the block, the three places
        // get 4, 9 and -1.
        if (next < found->second.size())
            named[i] = found->second[next++];
    }
    return named;
}

std::vector<int> CPickLines::RecordedWithLine(CSpellList& list, int level, std::string_view line)
{
    Level& recorded = levels[level];
    const int count = list.GetSpellCount(level);
    const uint64_t key = ProcessHashKey();
    // Builds the name chains on first use and again when the level's spell count has changed. The
    // ranks start over with them, so the loop below goes through all recorded spells again.
    if (recorded.nextWithName.size() != size_t(count)) {
        size_t slots = 1;
        // A power of two lets the mask below stand in for a remainder: 5 spells get 16 slots.
        while (slots < size_t(count) * 2)
            slots *= 2;
        recorded.nameHeads.assign(slots, -1);
        recorded.rank.assign(size_t(count), -1);
        recorded.ranked = 0;
        recorded.nextWithName.assign(size_t(count), -1);
        for (int spell = 0; spell < count; ++spell) {
            // Each spell goes in front of its slot's chain, so a chain runs from high index to low
            // and ends at -1.
            int& head = recorded.nameHeads[KeyedHash(list.ViewName(level, spell), key) & (slots - 1)];
            recorded.nextWithName[size_t(spell)] = head;
            head = spell;
        }
    }
    for (; recorded.ranked < recorded.spells.size(); ++recorded.ranked) {
        int& rank = recorded.rank[size_t(recorded.spells[recorded.ranked])];
        // The first recording decides: with 7, 2, 7 recorded, spell 7 has rank 0 and spell 2 has
        // rank 1.
        if (rank < 0)
            rank = int(recorded.ranked);
    }

    // A pick line is "  " NAME " (Type: " ...; a name may hold that text too, so each place
    // where it stands may end the name.
    constexpr std::string_view lead = "  ";
    constexpr std::string_view afterName = " (Type: ";
    std::vector<int> found;
    if (recorded.nameHeads.empty() || line.substr(0, lead.size()) != lead)
        return found;
    std::string formatted;
    for (size_t end = line.find(afterName, lead.size()); end != std::string_view::npos;
         end = line.find(afterName, end + 1)) {
        const std::string_view name = line.substr(lead.size(), end - lead.size());
        const size_t slot = KeyedHash(name, key) & (recorded.nameHeads.size() - 1);
        for (int spell = recorded.nameHeads[slot]; spell >= 0; spell = recorded.nextWithName[size_t(spell)]) {
            // Different names can share a slot, so the name itself is compared, and unrecorded
            // spells are dropped before the cost of formatting.
            if (recorded.rank[size_t(spell)] < 0 || list.ViewName(level, spell) != name)
                continue;
            formatted.clear();
            AppendPickLine(formatted, list, level, spell);
            if (std::string_view(formatted).substr(0, formatted.size() - 2) == line)
                found.push_back(spell);
        }
    }
    // The chains give spells by falling index, so the order of recording has to be restored.
    std::sort(found.begin(), found.end(),
              [&](int a, int b) { return recorded.rank[size_t(a)] < recorded.rank[size_t(b)]; });
    return found;
}

template <class List>
CSpellList::LevelSpells ListedSpells(CPickLines& record, List& list, const std::vector<std::string>& text)
{
    CSpellList::LevelSpells listed;
    // Kept across blocks, because a level's header may appear twice in the text and SpellsOf
    // starts its count afresh for each block.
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
        // A header ends the block before it even without an empty line between them. After an
        // empty line the level is -1, so lines up to the next header are ignored.
        if (header >= 0 || line.empty())
            closeBlock();
        if (header >= 0)
            level = header;
        else if (level >= 0)
            block.push_back(line);
    }
    // The text may end without an empty line, which leaves its last block still open.
    closeBlock();
    return listed;
}

// The templates are defined in this file, so the list and table forms that other files link to
// must be instantiated here.
template std::vector<int> CPickLines::SpellsOf(CSpellList&, int, const std::vector<std::string>&);
template std::vector<int> CPickLines::SpellsOf(const CSpellTable&, int, const std::vector<std::string>&);
template CSpellList::LevelSpells ListedSpells(CPickLines&, CSpellList&, const std::vector<std::string>&);
template CSpellList::LevelSpells ListedSpells(CPickLines&, const CSpellTable&, const std::vector<std::string>&);
