// SPDX-License-Identifier: GPL-3.0-or-later
// CDocumentPrintLayout: a print layout for any results text, pictures, tables and
// pasted formatting included: a copy of the document laid out by Qt's own document
// layout on the printer.
#pragma once

#include "app/printing/printlayout.h"

#include <memory>

class QPaintDevice;
class QTextDocument;

class CDocumentPrintLayout : public CPrintLayout {
public:
    CDocumentPrintLayout(const QTextDocument& text, QPaintDevice& device, qreal width);
    ~CDocumentPrintLayout() override;

    void Draw(QPainter& painter, size_t first, size_t end, qreal bandBottom) const override;

private:
    // Draws the lines of a paragraph begun on an earlier page that belong to this
    // one; returns where the paragraphs after it begin (start's own top when start
    // begins a paragraph).
    qreal DrawContinuedParagraph(QPainter& painter, int start, int next) const;

    std::unique_ptr<QTextDocument> laidOut;
};
