// SPDX-License-Identifier: GPL-3.0-or-later
// The report text and its pick lines.
#include "generator/report.h"

#include "spells/spelllist.h"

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
    text += "  ";
    text += (*names[level]->At(index))->CStr();
    text += " (Type: ";
    text += (*types[level]->At(index))->CStr();
    text += "; Source: ";
    text += (*sources[level]->At(index))->CStr();
    const CDynString& page = **pages[level]->At(index);
    if (!(page == CDynString::absent)) {
        text += ", pg. ";
        text += page.CStr();
    }
    text += ")\r\n";
}

std::string BuildReport(CSpellList& list)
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
