// SPDX-License-Identifier: GPL-3.0-or-later
// CReportBlocksReader: where the pick lines of a report stand once Generate! has put it into the
// empty view, read from the report's text a part at a time, so that a long report's blocks are
// kept for the re-rolls without a freeze.
#pragma once

#include "app/picklineindex.h"

#include <QString>

#include <vector>

class CSpellList;

class CReportBlocksReader {
public:
    // The report as Generate! wrote it from the list's picks; both must stay as they are until
    // all is read.
    CReportBlocksReader(const QString& report, CSpellList& list);

    // Reads about `lines` more lines; true once every level is read.
    bool Read(int lines);
    // Every level's block whose pick lines are one paragraph each; reading the view finds the
    // others.
    std::vector<CPickLineIndex::Block> TakeBlocks() { return std::move(blocks); }

private:
    // The next line, up to its CR LF, and where it starts in the view.
    QStringView NextLine(int& start);

    const QString& report;
    CSpellList& list;
    qsizetype at = 0;
    int position = 0;
    int level = -1;
    int pick = 0;
    bool plain = true;
    CPickLineIndex::Block block;
    std::vector<CPickLineIndex::Block> blocks;
};
