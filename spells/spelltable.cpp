// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a table. A large file's bytes go in parts of whole lines, which threads
// read at once, each part in two passes over its lines, one parse per
// line and pass. The first pass counts each level's spells, so that every part
// knows where its spells go in the table's arrays, which are made once at their
// size; the second stores the spells there with the positions of their sources
// and types among the part's own names. Then the parts' names join in file order
// and each part turns its positions into the table's.
#include "spells/spelltable.h"

#include "core/dynstring.h"
#include "core/parallelparts.h"
#include "core/textlines.h"

#include <algorithm>
#include <cstring>

namespace {

// The least that a part holds: below it, the part's start and end cost more
// than it saves, so every real list loads on one thread.
constexpr size_t bytesPerPart = 1024 * 1024;

// Each part ends with the line break found first at or after its share of the
// bytes, the last one with the bytes; a part may be empty.
std::vector<std::string_view> SplitAtLines(std::string_view bytes, int parts)
{
    std::vector<std::string_view> split;
    size_t start = 0;
    for (int part = 1; part <= parts; ++part) {
        size_t end = bytes.size();
        if (part < parts) {
            const size_t from = std::max(start, bytes.size() / static_cast<size_t>(parts) * static_cast<size_t>(part));
            const void* feed = std::memchr(bytes.data() + from, '\n', bytes.size() - from);
            if (feed)
                end = static_cast<size_t>(static_cast<const char*>(feed) - bytes.data()) + 1;
        }
        split.push_back(bytes.substr(start, end - start));
        start = end;
    }
    return split;
}

// The table's positions of one part's names, or none where they are the part's own.
std::vector<int> JoinNames(CNameIndex& joined, const CNameIndex& part)
{
    std::vector<int> at(static_cast<size_t>(part.Count()));
    bool own = true;
    for (int i = 0; i < part.Count(); ++i) {
        at[static_cast<size_t>(i)] = joined.FindOrAdd(part.Name(i));
        own = own && at[static_cast<size_t>(i)] == i;
    }
    return own ? std::vector<int>() : at;
}

}  // namespace

struct CSpellTable::Part {
    std::string_view bytes;
    bool first = false;  // where the file starts, with its byte-order mark
    size_t lineCount = 0;
    size_t tooLong = 0;  // the part's first line too long for a string, counted from 1; 0 for none
    size_t spellCount[levelCount] = {};
    size_t firstSpell[levelCount] = {};     // where the part's spells of each level begin in the table's
    std::vector<IgnoredLine> ignoredLines;  // numbered within the part
    std::vector<std::string_view> commentLines;
    CNameIndex sources;
    CNameIndex types;
    // The table's positions of the part's names, empty where they are the part's own.
    std::vector<int> sourceAt;
    std::vector<int> typeAt;

    CTextLines Lines() const { return first ? CTextLines(bytes) : CTextLines::Continuing(bytes); }
};

bool CSpellTable::Load(std::string_view bytes, size_t& tooLong)
{
    return Load(bytes, tooLong, PartsFor(bytes.size(), bytesPerPart));
}

bool CSpellTable::Load(std::string_view bytes, size_t& tooLong, int partCount)
{
    *this = CSpellTable();
    partCount = std::max(partCount, 1);
    if (partCount == 1)
        return LoadInOnePass(bytes, tooLong);
    const std::vector<std::string_view> split = SplitAtLines(bytes, partCount);
    std::vector<Part> parts(split.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        parts[i].bytes = split[i];
        parts[i].first = i == 0;
    }

    RunParts(partCount, [&parts](int i) { CountPart(parts[static_cast<size_t>(i)]); });
    size_t linesBefore = 0;
    for (const Part& part : parts) {
        if (part.tooLong != 0) {
            tooLong = linesBefore + part.tooLong;
            return false;
        }
        linesBefore += part.lineCount;
    }
    size_t spells = 0;
    for (int level = 0; level < levelCount; ++level) {
        levelStart[level] = spells;
        for (Part& part : parts) {
            part.firstSpell[level] = spells;
            spells += part.spellCount[level];
        }
    }
    levelStart[levelCount] = spells;
    keys = CZeroedArray<SpellKey>(spells);
    lines = CZeroedArray<std::string_view>(spells);

    RunParts(partCount, [this, &parts](int i) { ReadPart(parts[static_cast<size_t>(i)]); });

    // As AddSpellLine: a source or type that is new is listed, selected.
    for (Part& part : parts) {
        for (const IgnoredLine& ignored : part.ignoredLines)
            ignoredLines.push_back(IgnoredLine{lineCount + ignored.number, ignored.text});
        commentLines.insert(commentLines.end(), part.commentLines.begin(), part.commentLines.end());
        lineCount += part.lineCount;
        part.sourceAt = JoinNames(sources, part.sources);
        part.typeAt = JoinNames(types, part.types);
    }
    sourceSelected.assign(static_cast<size_t>(sources.Count()), 1);
    typeSelected.assign(static_cast<size_t>(types.Count()), 1);

    RunParts(partCount, [this, &parts](int i) { Renumber(parts[static_cast<size_t>(i)]); });
    return true;
}

// A list small enough for one part is read once, its spells kept per level
// until the end, where the arrays are made: its size leaves no memory to save.
bool CSpellTable::LoadInOnePass(std::string_view bytes, size_t& tooLong)
{
    std::vector<SpellKey> levelKeys[levelCount];
    std::vector<std::string_view> levelLines[levelCount];
    CTextLines fileLines(bytes);
    std::string_view line;
    while (fileLines.Next(line)) {
        ++lineCount;
        if (line.size() > static_cast<size_t>(CDynString::maxLength)) {
            tooLong = lineCount;
            *this = CSpellTable();
            return false;
        }
        const SpellLine parsed = ParseSpellLine(line);
        if (parsed.kind == SpellLine::Kind::Comment) {
            commentLines.push_back(parsed.text);
        } else if (parsed.kind != SpellLine::Kind::Spell) {
            ignoredLines.push_back(IgnoredLine{lineCount, line});
        } else {
            levelKeys[parsed.level].push_back(
                SpellKey{sources.FindOrAdd(parsed.source), types.FindOrAdd(parsed.type), parsed.mark});
            levelLines[parsed.level].push_back(parsed.text);
        }
    }
    for (int level = 0; level < levelCount; ++level)
        levelStart[level + 1] = levelStart[level] + levelKeys[level].size();
    keys = CZeroedArray<SpellKey>(levelStart[levelCount]);
    lines = CZeroedArray<std::string_view>(levelStart[levelCount]);
    for (int level = 0; level < levelCount; ++level) {
        for (size_t k = 0; k < levelKeys[level].size(); ++k) {
            keys[levelStart[level] + k] = levelKeys[level][k];
            lines[levelStart[level] + k] = levelLines[level][k];
        }
    }
    sourceSelected.assign(static_cast<size_t>(sources.Count()), 1);
    typeSelected.assign(static_cast<size_t>(types.Count()), 1);
    return true;
}

void CSpellTable::CountPart(Part& part)
{
    CTextLines fileLines = part.Lines();
    std::string_view line;
    while (fileLines.Next(line)) {
        ++part.lineCount;
        if (line.size() > static_cast<size_t>(CDynString::maxLength)) {
            part.tooLong = part.lineCount;
            return;
        }
        const SpellLine parsed = ParseSpellLine(line);
        if (parsed.kind == SpellLine::Kind::Spell)
            ++part.spellCount[parsed.level];
    }
}

// The second pass over a part's lines, which the first found to be none too long.
void CSpellTable::ReadPart(Part& part)
{
    size_t next[levelCount];
    std::copy(std::begin(part.firstSpell), std::end(part.firstSpell), next);
    size_t number = 0;
    CTextLines fileLines = part.Lines();
    std::string_view line;
    while (fileLines.Next(line)) {
        ++number;
        const SpellLine parsed = ParseSpellLine(line);
        if (parsed.kind == SpellLine::Kind::Comment) {
            part.commentLines.push_back(parsed.text);
        } else if (parsed.kind != SpellLine::Kind::Spell) {
            part.ignoredLines.push_back(IgnoredLine{number, line});
        } else {
            const size_t at = next[parsed.level]++;
            keys[at] = SpellKey{part.sources.FindOrAdd(parsed.source), part.types.FindOrAdd(parsed.type), parsed.mark};
            lines[at] = parsed.text;
        }
    }
}

// A part's spells name their sources and types by the table's positions.
void CSpellTable::Renumber(const Part& part)
{
    if (part.sourceAt.empty() && part.typeAt.empty())
        return;
    for (int level = 0; level < levelCount; ++level) {
        for (size_t k = part.firstSpell[level]; k < part.firstSpell[level] + part.spellCount[level]; ++k) {
            SpellKey& key = keys[k];
            if (!part.sourceAt.empty())
                key.source = part.sourceAt[static_cast<size_t>(key.source)];
            if (!part.typeAt.empty())
                key.type = part.typeAt[static_cast<size_t>(key.type)];
        }
    }
}
