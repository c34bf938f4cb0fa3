// SPDX-License-Identifier: GPL-3.0-or-later
// A kept spell is recognised by its whole pick line, as the window recognises
// the lines of its last draw, against every spell that a draw could list.
#include "cli/keptpicks.h"

#include "core/textfile.h"
#include "generator/picklines.h"
#include "rtf/rtfcodepage.h"
#include "rtf/rtfparser.h"
#include "rtf/rtfplaintext.h"

CSpellTable::LevelSpells KeptSpells(std::string_view report, const CSpellTable& table, bool utf8List)
{
    // Whatever begins as RTF reads as RTF; anything else is a text report.
    const bool rtf = FindRtfStart(report) != std::string_view::npos;
    std::string text(report);
    std::string error;
    if (rtf)
        RtfToPlainText(report, text, error);
    // A results document holds the text in Unicode, a text report in the list's own bytes.
    const bool convert = rtf && !utf8List;
    const CRtfCodePage windows1252;

    CPickLines record;
    if (convert)
        record.SetSpelling([windows1252](const std::string& line) { return windows1252.ToUtf8(line); });
    for (int level = 0; level < CSpellTable::levelCount; ++level) {
        for (int k = 0; k < table.GetSpellCount(level); ++k) {
            const char mark = table.GetKeys(level)[static_cast<size_t>(k)].mark;
            if (mark != '!' && mark != '#')
                record.Add(level, k);
        }
    }
    return ListedSpells(record, table, SplitTextLines(text));
}
