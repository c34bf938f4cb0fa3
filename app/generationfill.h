// SPDX-License-Identifier: GPL-3.0-or-later
// CGenerationFill: Generate! as a text that goes into the view in parts. It draws the levels one
// after another and puts in each level's report lines as they are made, so that a long report
// shows its first screen at once and the window answers while the rest comes. What it makes
// is the text, the draw and the report of Generate! in one go; a short report goes in whole.
#pragma once

#include "app/reportblocks.h"
#include "app/richtext/contentfill.h"
#include "app/richtext/paragraphinserter.h"
#include "generator/generation.h"
#include "qtbridge/textconversion.h"

#include <QString>
#include <QTextCursor>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CSpellList;

class CGenerationFill : public IContentFill {
public:
    // Called once all is in, with the report as bytes and where its pick lines stand.
    using Done = std::function<void(std::string report, const std::vector<CPickLineIndex::Block>& blocks)>;

    // Starts the draw of list; the report goes in at cursor, a part of one undo step.
    CGenerationFill(CSpellList& list, TextEncoding encoding, QTextCursor cursor, Done done);
    // A fill given up half way still draws every level, so that the list holds one whole draw.
    ~CGenerationFill() override;

    bool FillFor(std::chrono::nanoseconds time) override;
    bool IsDone() const override { return done; }

private:
    // One piece of the work: a part of a level's draw or of its report, or a part of the insertion.
    void Step();
    void MakeReportPart();
    void InsertPart();
    // Room for the lines still to come, from the length of those made.
    void MakeRoomForTheRest(double bytesPerLine, int levelLinesLeft);
    bool AllMade() const { return level >= CSpellList::levelCount; }

    CSpellList& list;
    TextEncoding encoding;
    QTextCursor cursor;
    Done whenDone;
    DrawPlan plan;
    bool whole;  // small enough to go in at once
    int level = 0;
    std::optional<CLevelDrawInSteps> draw;  // of level, once begun
    int nextPick = 0;
    std::string report;
    QString text;
    // The paragraphs made, as places in text; those from inserted on are not in yet.
    std::vector<std::pair<qsizetype, qsizetype>> paragraphs;
    std::size_t inserted = 0;
    std::optional<CParagraphInserter> inserter;
    bool allIn = false;                         // all of the report is in the view
    std::optional<CReportBlocksReader> blocks;  // where its pick lines stand, once all is in
    bool read = false;                          // all of them
    bool released = false;                      // and the text let go
    bool done = false;                          // and the report taken over
};
