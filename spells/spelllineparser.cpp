// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a spell line, and AddSpellLine, which stores what the reading finds.
#include "spells/spelllineparser.h"

#include "spells/spelllist.h"

#include <cstring>
#include <utility>

SpellLine ParseSpellLine(std::string_view line)
{
    SpellLine parsed;
    if (const void* nul = std::memchr(line.data(), '\0', line.size()))
        line = line.substr(0, static_cast<size_t>(static_cast<const char*>(nul) - line.data()));
    parsed.text = line;
    if (!line.empty() && line.front() == '*') {
        parsed.kind = SpellLine::Kind::Comment;
        return parsed;
    }

    // The first four separators, and whether there is a fifth: only "exactly
    // four" changes the reading.
    size_t p[4];
    int separators = 0;
    for (size_t from = 0; separators < 5; ++separators) {
        const size_t at = line.find('|', from);
        if (at == std::string_view::npos)
            break;
        if (separators < 4)
            p[separators] = at;
        from = at + 1;
    }
    if (separators < 3)
        return parsed;

    const size_t sourceStart = line.front() == '!' || line.front() == '#' ? 1 : 0;
    if (sourceStart == 1)
        parsed.mark = line.front();
    // A separator right after the mark leaves the source empty.
    parsed.source = line.substr(sourceStart, p[0] > sourceStart ? p[0] - sourceStart : 0);
    parsed.name = line.substr(p[0] + 1, p[1] - p[0] - 1);
    parsed.type = line.substr(p[1] + 1, p[2] - p[1] - 1);
    if (separators == 4) {
        parsed.levelField = line.substr(p[2] + 1, p[3] - p[2] - 1);
        parsed.hasPage = true;
        parsed.page = line.substr(p[3] + 1);
    } else {
        parsed.levelField = line.substr(p[2] + 1);
    }

    const IntReading number = ReadInt(parsed.levelField);
    if (!number.hasDigits) {
        parsed.kind = SpellLine::Kind::NoLevel;
    } else if (number.beyondInt) {
        parsed.kind = SpellLine::Kind::LevelBeyondInt;
    } else if (number.value < 1 || number.value > CSpellList::levelCount) {
        parsed.kind = SpellLine::Kind::LevelOutOfRange;
    } else {
        parsed.kind = SpellLine::Kind::Spell;
        parsed.level = number.value - 1;
    }
    return parsed;
}

void CSpellList::AddSpellLine(CDynString line)
{
    line.ReplaceAll("\n", "");
    const SpellLine parsed = ParseSpellLine(Key(line));
    if (parsed.kind == SpellLine::Kind::Comment) {
        *commentLines.At(commentCount) = new CDynString(line);
        ++commentCount;
        return;
    }
    if (parsed.kind != SpellLine::Kind::Spell)
        return;
    sourceIndex.Prefetch(parsed.source);
    typeIndex.Prefetch(parsed.type);

    // Each text is the line's substring over its field, with the capacities that
    // Substring gives: a page that ends the line is absent, a missing one empty.
    const auto at = [&](std::string_view field) { return static_cast<int>(field.data() - parsed.text.data()); };
    const auto cut = [&](std::string_view field) { return line.Substring(at(field), at(field) + static_cast<int>(field.size()) - 1); };
    CDynString mark = parsed.mark != '\0' ? line.Substring(0, 0) : CDynString(1);
    CDynString source = cut(parsed.source);
    CDynString name = cut(parsed.name);
    CDynString type = cut(parsed.type);
    CDynString page = parsed.hasPage ? line.Substring(at(parsed.page), line.Length()) : CDynString(1);

    const int level = parsed.level;
    const int sourceAt = AddName(sourceNames, sourceSelected, sourceCount, sourceIndex, source);
    const int typeAt = AddName(typeNames, typeSelected, typeCount, typeIndex, type);

    // The parsed pieces are moved into place: the same texts and capacities as copies.
    const int k = spellCount[level];
    keys[level].push_back(SpellKey{sourceAt, typeAt, mark.First()});
    *names[level]->At(k) = new CDynString(std::move(name));
    *sources[level]->At(k) = new CDynString(std::move(source));
    *types[level]->At(k) = new CDynString(std::move(type));
    *specials[level]->At(k) = new CDynString(std::move(mark));
    *pages[level]->At(k) = new CDynString(std::move(page));
    ++spellCount[level];
}
