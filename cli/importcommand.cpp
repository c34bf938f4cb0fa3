// SPDX-License-Identifier: GPL-3.0-or-later
// The import command's lines and report.
#include "cli/importcommand.h"

#include "importing/spellimport.h"

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
// Each level's lines in memory before they go to its file; ten of them.
constexpr size_t levelBound = size_t(256) << 10;

std::string Count(size_t n, const char* noun) { return std::to_string(n) + " " + noun + (n == 1 ? "" : "s"); }

}  // namespace

CImportedList::CImportedList(std::string fileName, std::string lineEnd)
    : fileName(std::move(fileName)),
      lineEnd(std::move(lineEnd)), levels{CSpilledText(levelBound), CSpilledText(levelBound), CSpilledText(levelBound),
                                          CSpilledText(levelBound), CSpilledText(levelBound), CSpilledText(levelBound),
                                          CSpilledText(levelBound), CSpilledText(levelBound), CSpilledText(levelBound),
                                          CSpilledText(levelBound)}
{
}

bool CImportedList::Failed(const CSpilledText& text)
{
    error = text.Error();
    return false;
}

bool CImportedList::TakeLine(int level, std::string_view line)
{
    CSpilledText& lines = levels[static_cast<size_t>(level - 1)];
    if (lines.Empty())
        firstLineMarked[static_cast<size_t>(level - 1)] = line.starts_with(byteOrderMark);
    piece.assign(line);
    piece += lineEnd;
    return lines.Append(piece) || Failed(lines);
}

bool CImportedList::TakeLeftOut(const LeftOutRow& row)
{
    piece = DescribeLeftOut(fileName, row);
    piece += '\n';
    return report.Append(piece) || Failed(report);
}

bool CImportedList::WriteList(const std::function<bool(std::string_view)>& put)
{
    // A reader drops a byte-order mark at the very start, so a first line that
    // begins with those bytes gets a mark ahead of it, as Save Source File writes.
    for (size_t level = 0; level < levels.size(); ++level) {
        if (levels[level].Empty())
            continue;
        if (firstLineMarked[level] && !put(byteOrderMark))
            return false;
        break;
    }
    for (CSpilledText& lines : levels) {
        if (!lines.ForEachPiece(put))
            return lines.Error().empty() || Failed(lines);
    }
    return true;
}

bool CImportedList::WriteReport(const ImportSummary& summary, const std::function<bool(std::string_view)>& put)
{
    if (!report.ForEachPiece(put))
        return false;
    return put(fileName + ": " + Count(summary.rows, "row") + ", " + Count(summary.lineCount, "spell line") + ", " +
               std::to_string(summary.leftOutCount) + " left out\n");
}
