// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a table: the bytes in parts of whole lines, which threads read at
// once, each part in two passes over its lines, one parse per line and pass.
// The first pass counts each level's spells, so that every part knows where its
// spells go in the table's array, which is made once at its size; the second
// stores the spells there with the positions of their sources and types among
// the part's own names. Then the parts' names join in file order, threads
// sharing the work, and each part turns its positions into the table's.
#include "spells/spelltable.h"

#include "core/dynstring.h"
#include "core/parallelparts.h"
#include "core/textlines.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {

// How many spells wait between the fetch of their names' slots and the lookups
// themselves, so that a list of very many names waits on memory for several
// spells at once instead of for each in turn.
constexpr size_t lookAhead = 8;

// Below this many names a part's index stays in the cache, and its lookups need
// not wait in line.
constexpr int fewNames = 4096;

// The least that a part holds: below it, the part's start and end cost more
// than it saves.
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

}  // namespace

// What a parsed spell line needs for its lookups, and its names' hashes.
struct CSpellTable::PendingSpell {
    std::string_view text;
    std::string_view source;
    std::string_view type;
    uint32_t sourceHash;
    uint32_t typeHash;
    int level;
    char mark;
};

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
    std::span<const int> sourceAt;
    std::span<const int> typeAt;

    CTextLines Lines() const { return first ? CTextLines(bytes) : CTextLines::Continuing(bytes); }
};

bool CSpellTable::Load(std::string_view bytes, size_t& tooLong)
{
    return Load(bytes, tooLong, PartsFor(bytes.size(), bytesPerPart));
}

bool CSpellTable::Load(std::string_view bytes, size_t& tooLong, int partCount)
{
    partCount = std::max(partCount, 1);
    const std::vector<std::string_view> split = SplitAtLines(bytes, partCount);
    std::vector<Part> parts(split.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        parts[i].bytes = split[i];
        parts[i].first = i == 0;
    }

    RunParts(partCount, [&parts](int i) {
        Part& part = parts[static_cast<size_t>(i)];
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
    });

    size_t linesBefore = 0;
    for (const Part& part : parts) {
        if (part.tooLong != 0) {
            tooLong = linesBefore + part.tooLong;
            *this = CSpellTable();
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
    std::vector<const CNameIndex*> partSources;
    std::vector<const CNameIndex*> partTypes;
    for (const Part& part : parts) {
        partSources.push_back(&part.sources);
        partTypes.push_back(&part.types);
        for (const IgnoredLine& ignored : part.ignoredLines)
            ignoredLines.push_back(IgnoredLine{lineCount + ignored.number, ignored.text});
        commentLines.insert(commentLines.end(), part.commentLines.begin(), part.commentLines.end());
        lineCount += part.lineCount;
    }
    std::vector<int> sourceAt;
    std::vector<int> typeAt;
    sources = CNameIndex::Joined(partSources, sourceAt);
    types = CNameIndex::Joined(partTypes, typeAt);
    const auto ownOrNot = [](std::span<const int> at) {
        for (size_t i = 0; i < at.size(); ++i) {
            if (at[i] != static_cast<int>(i))
                return at;
        }
        return std::span<const int>();
    };
    size_t sourcesBefore = 0;
    size_t typesBefore = 0;
    for (Part& part : parts) {
        const size_t sourceCount = static_cast<size_t>(part.sources.Count());
        const size_t typeCount = static_cast<size_t>(part.types.Count());
        part.sourceAt = ownOrNot(std::span<const int>(sourceAt).subspan(sourcesBefore, sourceCount));
        part.typeAt = ownOrNot(std::span<const int>(typeAt).subspan(typesBefore, typeCount));
        sourcesBefore += sourceCount;
        typesBefore += typeCount;
    }
    sourceSelected.assign(static_cast<size_t>(sources.Count()), 1);
    typeSelected.assign(static_cast<size_t>(types.Count()), 1);

    RunParts(partCount, [this, &parts](int i) { Renumber(parts[static_cast<size_t>(i)]); });
    return true;
}

// The second pass over a part's lines, which the first found to be none too long.
void CSpellTable::ReadPart(Part& part)
{
    size_t next[levelCount];
    std::copy(std::begin(part.firstSpell), std::end(part.firstSpell), next);
    PendingSpell pending[lookAhead];
    size_t first = 0;
    size_t waiting = 0;
    size_t number = 0;
    size_t added = 0;
    const size_t partSpells = std::accumulate(std::begin(part.spellCount), std::end(part.spellCount), size_t{0});
    bool reserved = false;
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
            const PendingSpell spell{parsed.text,
                                     parsed.source,
                                     parsed.type,
                                     CNameIndex::Hash(parsed.source),
                                     CNameIndex::Hash(parsed.type),
                                     parsed.level,
                                     parsed.mark};
            // Names only grow in number, so none wait while they are few.
            if (part.sources.Count() < fewNames && part.types.Count() < fewNames) {
                AddSpell(part, spell, next);
                ++added;
                continue;
            }
            // Once many, they are expected to go on as they began, which spares
            // the index most of its growing.
            if (!reserved) {
                const auto expect = [&](const CNameIndex& names) {
                    return std::min(partSpells, static_cast<size_t>(names.Count()) * partSpells / added);
                };
                part.sources.Reserve(expect(part.sources));
                part.types.Reserve(expect(part.types));
                reserved = true;
            }
            if (waiting == lookAhead) {
                AddSpell(part, pending[first], next);
                first = (first + 1) % lookAhead;
                --waiting;
            }
            pending[(first + waiting) % lookAhead] = spell;
            part.sources.Prefetch(spell.sourceHash);
            part.types.Prefetch(spell.typeHash);
            ++waiting;
        }
    }
    for (; waiting > 0; --waiting, first = (first + 1) % lookAhead)
        AddSpell(part, pending[first], next);
}

void CSpellTable::AddSpell(Part& part, const PendingSpell& spell, size_t* next)
{
    int source = part.sources.Find(spell.source, spell.sourceHash);
    if (source < 0)
        source = part.sources.Add(spell.source, spell.sourceHash);
    int type = part.types.Find(spell.type, spell.typeHash);
    if (type < 0)
        type = part.types.Add(spell.type, spell.typeHash);
    const size_t at = next[spell.level]++;
    keys[at] = SpellKey{source, type, spell.mark};
    lines[at] = spell.text;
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
