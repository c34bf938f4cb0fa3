// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/reportblocks.h"

#include "spells/spelllist.h"

namespace {

bool IsOneParagraph(QStringView line)
{
    for (const QChar c : line) {
        const char16_t u = c.unicode();
        // Every break lies at or below CR or at or above the line separator; the check runs
        // over each character of a long report.
        if (u > u'\r' && u < QChar::LineSeparator)
            continue;
        if (u == u'\n' || u == u'\r' || u == QChar::ParagraphSeparator || u == QChar::LineSeparator || u == 0xFDD0 ||
            u == 0xFDD1)
            return false;
    }
    return true;
}

}  // namespace

CReportBlocksReader::CReportBlocksReader(const QString& report, CSpellList& list) : report(report), list(list) { }

QStringView CReportBlocksReader::NextLine(int& start)
{
    // The report's lines end in CR LF, which the view holds as one paragraph break, so each line
    // takes its length and one more place in the view's text. The CR LF is found by its CR:
    // faster than a search for both over a long report.
    qsizetype end = at;
    while ((end = report.indexOf(u'\r', end)) >= 0 && (end + 1 >= report.size() || report.at(end + 1) != u'\n'))
        ++end;
    const QStringView line = QStringView(report).mid(at, (end < 0 ? report.size() : end) - at);
    start = position;
    position += int(line.size()) + 1;
    at = end < 0 ? report.size() : end + 2;
    return line;
}

bool CReportBlocksReader::Read(int lines)
{
    for (; lines > 0 && level < CSpellList::levelCount; --lines) {
        const int count = level < 0 ? 0 : list.GetPickCount(level);
        if (pick < count) {
            int start = 0;
            const QStringView line = NextLine(start);
            plain = plain && IsOneParagraph(line);
            block.starts.push_back(start);
            block.lengths.push_back(int(line.size()));
            block.spells.push_back(list.GetPick(level, pick));
            ++pick;
            continue;
        }
        if (count > 0) {
            block.end = block.starts.back() + block.lengths.back();
            int start = 0;
            NextLine(start);  // the empty line after the block
            // A pick whose text breaks into more lines is no pick line; reading finds the rest.
            if (plain)
                blocks.push_back(std::move(block));
        }
        // The next level with picks, from its header line.
        while (++level < CSpellList::levelCount && list.GetPickCount(level) <= 0) { }
        if (level >= CSpellList::levelCount)
            return true;
        const auto picks = size_t(list.GetPickCount(level));
        block = CPickLineIndex::Block();
        block.level = level;
        NextLine(block.header);
        block.starts.reserve(picks);
        block.lengths.reserve(picks);
        block.spells.reserve(picks);
        pick = 0;
        plain = true;
    }
    return level >= CSpellList::levelCount;
}
