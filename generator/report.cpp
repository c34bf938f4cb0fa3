// SPDX-License-Identifier: GPL-3.0-or-later
// The report text and its pick lines, alike for the spell list and the tool's table.
#include "generator/report.h"

#include "spells/spelllist.h"
#include "spells/spelltable.h"

namespace {

// Writes the report text, with one wording for list and table. Each pick line is put together
// here, and AppendPart sets a level's header and closing blank line around its lines. BuildReport
// runs AppendPart over each level's full range, while AppendReportPart exposes it for smaller
// ranges. CPickLines compares texts with these same lines and cuts off their last two characters
// as the CR LF, so a change of wording or line end reaches it too.
void AppendPickLineOf(std::string& text, std::string_view name, std::string_view type, std::string_view source,
                      std::string_view page)
{
    text += "  ";
    text += name;
    text += " (Type: ";
    text += type;
    text += "; Source: ";
    text += source;
    // Without a page the line closes straight after the source, leaving no empty "pg." behind.
    if (!page.empty()) {
        text += ", pg. ";
        text += page;
    }
    text += ")\r\n";
}

template <class List> void AppendPart(std::string& report, List& list, int level, int from, int to, int total)
{
    // A level without picks leaves no trace, neither header nor blank line.
    if (total <= 0)
        return;
    // With a total of 5 written as 0 to 3 and 3 to 5, the first part brings the header and the
    // second the blank line.
    if (from == 0) {
        report += "Level ";
        report += std::to_string(level + 1);
        report += ":\r\n";
    }
    // Here p is a place among the picks, and GetPick turns it into a spell index, so picks up to
    // to-1 must already be in the list.
    for (int p = from; p < to; ++p)
        AppendPickLine(report, list, level, list.GetPick(level, p));
    if (to == total)
        report += "\r\n";
}

template <class List> std::string Report(List& list)
{
    std::string report;
    for (int level = 0; level < CSpellList::levelCount; ++level)
        AppendPart(report, list, level, 0, list.GetPickCount(level), list.GetPickCount(level));
    return report;
}

}  // namespace

std::string FormatPickLine(CSpellList& list, int level, int pick)
{
    return FormatPickLineFor(list, level, list.GetPick(level, pick));
}

std::string FormatPickLineFor(CSpellList& list, int level, int index)
{
    std::string line;
    AppendPickLine(line, list, level, index);
    return line;
}

void AppendPickLine(std::string& text, CSpellList& list, int level, int index)
{
    AppendPickLineOf(text, list.ViewName(level, index), list.ViewType(level, index), list.ViewSource(level, index),
                     list.ViewPage(level, index));
}

std::string FormatPickLineFor(const CSpellTable& table, int level, int index)
{
    std::string line;
    AppendPickLine(line, table, level, index);
    return line;
}

void AppendPickLine(std::string& text, const CSpellTable& table, int level, int index)
{
    const SpellLine spell = table.GetSpell(level, index);
    AppendPickLineOf(text, spell.name, spell.type, spell.source, spell.page);
}

std::string BuildReport(CSpellList& list) { return Report(list); }

std::string BuildReport(const CSpellTable& table) { return Report(table); }

void AppendReportPart(std::string& report, CSpellList& list, int level, int from, int to, int total)
{
    AppendPart(report, list, level, from, to, total);
}
