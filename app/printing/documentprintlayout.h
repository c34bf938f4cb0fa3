// SPDX-License-Identifier: GPL-3.0-or-later
// CDocumentPrintLayout: a print layout for any results text, pictures, tables and
// pasted formatting included: a copy of the document laid out by Qt's own document
// layout on the printer. Qt's layout keeps positions in fixed point, which a long
// text at the printer's resolution runs past, so a long document is copied and
// laid out in parts of whole top-level paragraphs and tables, stacked one after
// the other into the one column.
#pragma once

#include "app/printing/printlayout.h"

#include <memory>
#include <vector>

class QPaintDevice;
class QTextDocument;

class CDocumentPrintLayout : public CPrintLayout {
public:
    // A part holds about this many lines at most.
    static constexpr int linesPerPart = 5000;

    // The text's first part laid out; LayOutMore lays out the others. The text
    // must stay as it is until the last part is laid out.
    static std::unique_ptr<CDocumentPrintLayout> Create(const QTextDocument& text, QPaintDevice& device, qreal width,
                                                        int partLines = linesPerPart);
    ~CDocumentPrintLayout() override;

    void Draw(QPainter& painter, size_t first, size_t end, qreal bandBottom) const override;
    bool LayOutMore() override;
    int PartsLaidOut() const override { return int(parts.size()); }
    int PartCount() const override { return int(ends.size()); }

private:
    struct Part {
        std::unique_ptr<QTextDocument> laidOut;
        int start = 0;  // the document position of its first character
        qreal top = 0;  // where it begins in the column
        qreal bottom = 0;
    };

    CDocumentPrintLayout(const QTextDocument& text, QPaintDevice& device, qreal width);
    void AddPart(std::unique_ptr<QTextDocument> laidOut, int start);
    // Draws what of the part lies in the band, in the part's own coordinates.
    void DrawPart(QPainter& painter, const Part& part, int start, int next, qreal bandBottom) const;
    // Draws the lines of a paragraph begun on an earlier page that belong to this
    // one; returns where the paragraphs after it begin (start's own top when start
    // begins a paragraph).
    qreal DrawContinuedParagraph(QPainter& painter, const QTextDocument& laidOut, int start, int next) const;

    const QTextDocument& text;
    QPaintDevice& device;
    qreal width;
    std::vector<int> ends;     // per part, the document position after it
    std::vector<bool> tables;  // per part, whether it holds a table
    std::vector<Part> parts;   // those laid out so far
};
