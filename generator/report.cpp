// SPDX-License-Identifier: GPL-3.0-or-later
// The report text and its pick lines, alike for the spell list and the tool's table.
#include "generator/report.h"

#include "spells/spelllist.h"
#include "spells/spelltable.h"

namespace {

void AppendPickLineOf(std::string& text, std::string_view name, std::string_view type, std::string_view source,
                      std::string_view page)
{
    text += "  ";
    text += name;
    text += " (Type: ";
    text += type;
    text += "; Source: ";
    text += source;
    if (!page.empty()) {
        text += ", pg. ";
        text += page;
    }
    text += ")\r\n";
}

template <class List> std::string Report(List& list)
{
    std::string report;
    for (int level = 0; level < CSpellList::levelCount; ++level) {
        const int n = list.GetPickCount(level);
        if (n <= 0)
            continue;
        report += "Level ";
        report += std::to_string(level + 1);
        report += ":\r\n";
        for (int p = 0; p < n; ++p)
            list.AppendPickLine(report, level, list.GetPick(level, p));
        report += "\r\n";
    }
    return report;
}

}  // namespace

std::string CSpellList::FormatPickLine(int level, int pick)
{
    return FormatPickLineFor(level, **picks[level]->At(pick));
}

std::string CSpellList::FormatPickLineFor(int level, int index)
{
    std::string line;
    AppendPickLine(line, level, index);
    return line;
}

void CSpellList::AppendPickLine(std::string& text, int level, int index)
{
    AppendPickLineOf(text, Key(**names[level]->At(index)), Key(**types[level]->At(index)),
                     Key(**sources[level]->At(index)), Key(**pages[level]->At(index)));
}

std::string CSpellTable::FormatPickLineFor(int level, int index) const
{
    std::string line;
    AppendPickLine(line, level, index);
    return line;
}

void CSpellTable::AppendPickLine(std::string& text, int level, int index) const
{
    const SpellLine spell = GetSpell(level, index);
    AppendPickLineOf(text, spell.name, spell.type, spell.source, spell.page);
}

std::string BuildReport(CSpellList& list) { return Report(list); }

std::string BuildReport(const CSpellTable& table) { return Report(table); }
