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

    // The text laid out, or nothing when progress asked to stop.
    static std::unique_ptr<CDocumentPrintLayout> Create(const QTextDocument& text, QPaintDevice& device, qreal width,
                                                        const PrintProgress& progress = {},
                                                        int partLines = linesPerPart);
    ~CDocumentPrintLayout() override;

    void Draw(QPainter& painter, size_t first, size_t end, qreal bandBottom) const override;

    int PartCount() const { return int(parts.size()); }

private:
    struct Part {
        std::unique_ptr<QTextDocument> laidOut;
        int start = 0;  // the document position of its first character
        qreal top = 0;  // where it begins in the column
        qreal bottom = 0;
    };

    CDocumentPrintLayout() = default;
    void AddPart(std::unique_ptr<QTextDocument> laidOut, int start, QPaintDevice& device, qreal width);
    // Draws what of the part lies in the band, in the part's own coordinates.
    void DrawPart(QPainter& painter, const Part& part, int start, int next, qreal bandBottom) const;
    // Draws the lines of a paragraph begun on an earlier page that belong to this
    // one; returns where the paragraphs after it begin (start's own top when start
    // begins a paragraph).
    qreal DrawContinuedParagraph(QPainter& painter, const QTextDocument& laidOut, int start, int next) const;

    std::vector<Part> parts;
};
