// SPDX-License-Identifier: GPL-3.0-or-later
// The general print layout: the document's copy is laid out by Qt's document layout
// at the printer's resolution, and a page is drawn by that layout, clipped to the
// page's lines.
#include "app/printing/documentprintlayout.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace {

// Wide enough for any sheet; the painter's clip keeps the page to its sheet.
constexpr qreal anyWidth = 1e7;

}  // namespace

CDocumentPrintLayout::CDocumentPrintLayout(const QTextDocument& text, QPaintDevice& device, qreal width)
    : laidOut(text.clone())
{
    laidOut->documentLayout()->setPaintDevice(&device);
    laidOut->setDocumentMargin(0);
    laidOut->setTextWidth(width);
    textLength = laidOut->characterCount() - 1;

    const QAbstractTextDocumentLayout* layout = laidOut->documentLayout();
    for (QTextBlock block = laidOut->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* blockLayout = block.layout();
        const qreal blockTop = layout->blockBoundingRect(block).top() - blockLayout->boundingRect().top();
        for (int i = 0; i < blockLayout->lineCount(); ++i) {
            const QTextLine line = blockLayout->lineAt(i);
            const qreal top = blockTop + line.y();
            lines.push_back({block.position() + line.textStart(), top, top + line.height()});
        }
    }
}

CDocumentPrintLayout::~CDocumentPrintLayout() = default;

void CDocumentPrintLayout::Draw(QPainter& painter, size_t first, size_t end, qreal bandBottom) const
{
    const int next = end < lines.size() ? lines[end].start : textLength;
    const qreal restTop = DrawContinuedParagraph(painter, lines[first].start, next);
    if (restTop >= bandBottom)
        return;
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    // The layout draws every line that touches its clip; keep the neighbours out.
    const qreal inset = std::min<qreal>(0.5, (bandBottom - restTop) / 4);
    context.clip = QRectF(-anyWidth / 2, restTop + inset, anyWidth, bandBottom - restTop - 2 * inset);
    laidOut->documentLayout()->draw(&painter, context);
}

qreal CDocumentPrintLayout::DrawContinuedParagraph(QPainter& painter, int start, int next) const
{
    const QTextBlock block = laidOut->findBlock(start);
    const QAbstractTextDocumentLayout* layout = laidOut->documentLayout();
    const QRectF blockRect = layout->blockBoundingRect(block);
    if (!block.isValid() || start <= block.position())
        return blockRect.top();
    // The document's layout would draw such a paragraph with the line above its clip too,
    // the last line of the page before, hidden but still there for searching and copying.
    const QTextLayout* blockLayout = block.layout();
    const QPointF origin = blockRect.topLeft() - blockLayout->boundingRect().topLeft();
    const int firstLine = blockLayout->lineForTextPosition(start - block.position()).lineNumber();
    int lastLine = firstLine;
    while (lastLine + 1 < blockLayout->lineCount() &&
           block.position() + blockLayout->lineAt(lastLine + 1).textStart() < next)
        ++lastLine;
    const QTextLine top = blockLayout->lineAt(firstLine);
    const QTextLine bottom = blockLayout->lineAt(lastLine);
    const QTextBlockFormat format = block.blockFormat();
    if (format.hasProperty(QTextFormat::BackgroundBrush)) {
        painter.fillRect(
            QRectF(blockRect.left(), origin.y() + top.y(), blockRect.width(), bottom.y() + bottom.height() - top.y()),
            format.background());
    }
    painter.setPen(Qt::black);
    for (int i = firstLine; i <= lastLine; ++i)
        blockLayout->lineAt(i).draw(&painter, origin);
    return blockRect.bottom();
}
