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
    std::string line = "  ";
    line += (*names[level]->At(index))->CStr();
    line += " (Type: ";
    line += (*types[level]->At(index))->CStr();
    line += "; Source: ";
    line += (*sources[level]->At(index))->CStr();
    const CDynString& page = **pages[level]->At(index);
    if (!(page == CDynString::absent)) {
        line += ", pg. ";
        line += page.CStr();
    }
    line += ")\r\n";
    return line;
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
            report += list.FormatPickLine(level, p);
        report += "\r\n";
    }
    return report;
}
