// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a table: one pass over the bytes, one parse per line, and for a spell
// only its key and the view of its line. Spells are looked up in file order.
#include "spells/spelltable.h"

#include "core/dynstring.h"
#include "core/textlines.h"

namespace {

// How many spells wait between the fetch of their names' slots and the lookups
// themselves, so that a list of very many names waits on memory for several
// spells at once instead of for each in turn.
constexpr size_t lookAhead = 8;

}  // namespace

bool CSpellTable::Load(std::string_view bytes, size_t& tooLong)
{
    PendingSpell pending[lookAhead];
    size_t first = 0;
    size_t waiting = 0;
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
            if (waiting == lookAhead) {
                AddSpell(pending[first]);
                first = (first + 1) % lookAhead;
                --waiting;
            }
            PendingSpell& spell = pending[(first + waiting) % lookAhead];
            spell = PendingSpell{parsed.text, parsed.source, parsed.type, CNameIndex::Hash(parsed.source),
                                 CNameIndex::Hash(parsed.type), parsed.level, parsed.mark};
            sources.Prefetch(spell.sourceHash);
            types.Prefetch(spell.typeHash);
            ++waiting;
        }
    }
    for (; waiting > 0; --waiting, first = (first + 1) % lookAhead)
        AddSpell(pending[first]);
    return true;
}

// As AddSpellLine: a source or type that is new is listed, selected.
void CSpellTable::AddSpell(const PendingSpell& spell)
{
    int source = sources.Find(spell.source, spell.sourceHash);
    if (source < 0) {
        source = sources.Add(spell.source, spell.sourceHash);
        sourceSelected.push_back(1);
    }
    int type = types.Find(spell.type, spell.typeHash);
    if (type < 0) {
        type = types.Add(spell.type, spell.typeHash);
        typeSelected.push_back(1);
    }
    keys[spell.level].push_back(SpellKey{source, type, spell.mark});
    lines[spell.level].push_back(spell.text);
}
