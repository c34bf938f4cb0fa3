// SPDX-License-Identifier: GPL-3.0-or-later
// CSpellTable: a spell source file as the tool needs it. Its lines go through the
// parser that AddSpellLine uses, but the table keeps no text of its own: per
// spell the key that the draw looks at and a view of its line in the file's
// bytes, so loading copies nothing and nothing is freed one by one. It holds the
// same spells, sources, types, comment lines and picks as a CSpellList loaded
// from the same bytes, in the same order, and draws by the same rules.
#pragma once

#include "core/zeroedarray.h"
#include "spells/nameindex.h"
#include "spells/spellkey.h"
#include "spells/spelllineparser.h"
#include "spells/spelllist.h"

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CSpellTable {
public:
    static constexpr int levelCount = CSpellList::levelCount;
    using LevelSpells = CSpellList::LevelSpells;

    struct IgnoredLine {
        size_t number;          // 1 for the file's first line
        std::string_view text;  // as the file holds it, without its break
    };

    // Reads the lines of a file's bytes, which must outlive the table, in the
    // order in which Load Source File hands them to AddSpellLine. Fails, leaving
    // the table empty and the line's number in tooLong, at a line longer than a
    // CDynString holds: the program refuses to load such a file.
    bool Load(std::string_view bytes, size_t& tooLong);
    // The same, the bytes split into the given number of parts, runs of whole
    // lines that threads read at once: any number of parts loads the same table.
    bool Load(std::string_view bytes, size_t& tooLong, int parts);

    size_t GetLineCount() const { return lineCount; }
    const std::vector<IgnoredLine>& GetIgnoredLines() const { return ignoredLines; }
    const std::vector<std::string_view>& GetCommentLines() const { return commentLines; }

    int GetSpellCount(int level) const { return static_cast<int>(levelStart[level + 1] - levelStart[level]); }
    std::span<const SpellKey> GetKeys(int level) const
    {
        return {keys.begin() + levelStart[level], levelStart[level + 1] - levelStart[level]};
    }
    // The spell's line as the parser reads it; its fields view the file's bytes.
    SpellLine GetSpell(int level, int index) const
    {
        return ParseSpellLine(lines[levelStart[level] + static_cast<size_t>(index)]);
    }

    // The listed sources and types, by position as the keys give it.
    const CNameIndex& GetSources() const { return sources; }
    const CNameIndex& GetTypes() const { return types; }
    const std::vector<int>& GetSourceFlags() const { return sourceSelected; }
    const std::vector<int>& GetTypeFlags() const { return typeSelected; }
    void SetSourceSelected(int i, int value) { sourceSelected[static_cast<size_t>(i)] = value; }
    void SetTypeSelected(int i, int value) { typeSelected[static_cast<size_t>(i)] = value; }

    // What the draw (generator/) reads and writes: the same settings as the
    // spell list's, so that the same rules and random numbers give the same picks.
    void SetLevelEnabled(int level, int flag) { levelEnabled[level] = flag; }
    int GetLevelEnabled(int level) const { return levelEnabled[level]; }
    void SetRequestedCount(int level, int n) { requestedCount[level] = n; }
    int GetRequestedCount(int level) const { return requestedCount[level]; }
    void SetRequestedDice(int level, const Dice& dice) { requestedDice[level] = dice; }
    const Dice& GetRequestedDice(int level) const { return requestedDice[level]; }
    void SetOneSpellPerName(bool on) { onePerName = on; }
    bool GetOneSpellPerName() const { return onePerName; }
    void SetPicks(int level, std::vector<int> spells) { picks[static_cast<size_t>(level)] = std::move(spells); }
    int GetPickCount(int level) const { return static_cast<int>(picks[static_cast<size_t>(level)].size()); }
    int GetPick(int level, int p) const { return picks[static_cast<size_t>(level)][static_cast<size_t>(p)]; }

private:
    struct Part;

    bool LoadInOnePass(std::string_view bytes, size_t& tooLong);
    static void CountPart(Part& part);
    void ReadPart(Part& part);
    void Renumber(const Part& part);

    size_t lineCount = 0;
    std::vector<IgnoredLine> ignoredLines;
    std::vector<std::string_view> commentLines;
    // Every spell, level by level and each level's in file order: what the draw
    // looks at, and its line. One block each, so that a large list's come in
    // few large pages. Level L's spells are those from levelStart[L] on.
    CZeroedArray<SpellKey> keys;
    CZeroedArray<std::string_view> lines;
    size_t levelStart[levelCount + 1] = {};
    CNameIndex sources;
    CNameIndex types;
    std::vector<int> sourceSelected;
    std::vector<int> typeSelected;
    int requestedCount[levelCount] = {};
    int levelEnabled[levelCount] = {};
    Dice requestedDice[levelCount];
    LevelSpells picks;
    bool onePerName = false;
};
