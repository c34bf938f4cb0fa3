// SPDX-License-Identifier: GPL-3.0-or-later
// CDocumentPrintLayout: a print layout for any results text, pictures, tables and
// pasted formatting included: a copy of the document laid out by Qt's own document
// layout on the printer. Qt's layout keeps positions in fixed point, which a long
// text at the printer's resolution runs past, so a long document is laid out in
// parts of whole top-level paragraphs and tables, stacked one after the other into
// the one column. A long run of plain paragraphs is a part of its own, laid out by
// the lean layout without a copy; the other parts are copies laid out by Qt.
#pragma once

#include "app/printing/plainprintlayout.h"
#include "app/printing/printlayout.h"

#include <QTextFrame>

#include <memory>
#include <vector>

class QPaintDevice;
class QTextDocument;

class CDocumentPrintLayout : public CPrintLayout {
public:
    // A part holds about this many lines at most.
    static constexpr int linesPerPart = 5000;

    // The text's first part laid out; LayOutMore lays out the others. The text
    // must stay as it is until the layout is gone.
    static std::unique_ptr<CDocumentPrintLayout> Create(const QTextDocument& text, QPaintDevice& device, qreal width,
                                                        int partLines = linesPerPart);
    ~CDocumentPrintLayout() override;

    void Draw(QPainter& painter, size_t first, size_t end, qreal bandBottom) const override;
    bool LayOutMore() override;
    bool Complete() const override { return next.atEnd(); }
    int LaidOutTo() const override;
    std::optional<PlainStyle> PlainLinesStyle() const override;
    bool ForEachPlainLine(size_t first, size_t end, const PlainStyle& style, const TakeLine& take) const override;
    // How many parts are laid out so far, and how many of them the lean layout laid out.
    int PartsLaidOut() const { return int(parts.size()); }
    int PlainPartsLaidOut() const;

private:
    struct Part {
        std::unique_ptr<QTextDocument> laidOut;    // a copy laid out by Qt,
        std::unique_ptr<CPlainPrintLayout> plain;  // or plain paragraphs laid out lean
        int start = 0;                             // the document position of its first character
        int end = 0;                               // and of the first after it
        size_t firstLine = 0;                      // its first line's index in Lines()
        qreal top = 0;                             // where it begins in the column
        qreal bottom = 0;
    };

    CDocumentPrintLayout(const QTextDocument& text, QPaintDevice& device, qreal width, int partLines);
    // Where the part that begins at next ends, and whether it is plain paragraphs
    // of one style or holds a table; moves next past it. Its first paragraph is
    // left to Qt's layout unless it may be plain.
    struct Plan {
        int start, end;
        std::optional<PlainStyle> plain;
        bool table;
    };
    Plan PlanPart(bool firstMayBePlain);
    void AddPart(Part part);
    // Draws what of the part lies in the band, in the part's own coordinates.
    void DrawPart(QPainter& painter, const Part& part, int start, int next, qreal bandBottom) const;
    // Draws the lines of a paragraph begun on an earlier page that belong to this
    // one; returns where the paragraphs after it begin (start's own top when start
    // begins a paragraph).
    qreal DrawContinuedParagraph(QPainter& painter, const QTextDocument& laidOut, int start, int next) const;
    // The parts that hold lines first up to end, as indexes into parts.
    std::pair<size_t, size_t> PartsOfLines(size_t first, size_t end) const;

    const QTextDocument& text;
    QPaintDevice& device;
    qreal width;
    int partLines;
    CPlainPrintLayout::CParagraphStyles styles;
    QTextFrame::iterator next;  // the first paragraph or table not laid out yet
    std::vector<Part> parts;    // those laid out so far
};
