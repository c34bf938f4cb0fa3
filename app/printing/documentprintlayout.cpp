// SPDX-License-Identifier: GPL-3.0-or-later
// The general print layout: the document's copy is laid out by Qt's document layout
// at the printer's resolution, and a page is drawn by that layout, clipped to the
// page's lines. A long document's parts are copies of runs of its top-level
// paragraphs and tables, each with the pictures it shows, laid out on their own;
// a part's first block takes the formats it has in the document.
#include "app/printing/documentprintlayout.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <QUrl>

#include <algorithm>

namespace {

// Wide enough for any sheet; the painter's clip keeps the page to its sheet.
constexpr qreal anyWidth = 1e7;
// Beyond about this many characters a part ends too: long paragraphs wrap into
// many lines.
constexpr int charactersPerLine = 50;

void Prepare(QTextDocument& laidOut, QPaintDevice& device, qreal width)
{
    laidOut.documentLayout()->setPaintDevice(&device);
    laidOut.setDocumentMargin(0);
    laidOut.setTextWidth(width);
}

// The lines a block takes at least: one, and one more at each soft break.
int LinesOf(const QTextBlock& block)
{
    const QString text = block.text();
    return 1 + int(text.count(QChar::LineSeparator)) + int(text.size() / (charactersPerLine * 4));
}

// A copy of the document's text from start up to end (which lie between
// top-level paragraphs or tables), laid out as the document lays it out. A copy
// of a range drops what table cells hold, so a part with a table is the whole
// document's copy cut down to the part.
std::unique_ptr<QTextDocument> CopyOfRange(const QTextDocument& text, int start, int end, bool holdsTable)
{
    std::unique_ptr<QTextDocument> part;
    if (holdsTable) {
        part.reset(text.clone());
        QTextCursor cut(part.get());
        cut.setPosition(end - 1);
        cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cut.removeSelectedText();
        cut.setPosition(0);
        cut.setPosition(start, QTextCursor::KeepAnchor);
        cut.removeSelectedText();
    } else {
        part = std::make_unique<QTextDocument>();
        part->setDefaultFont(text.defaultFont());
        part->setDefaultTextOption(text.defaultTextOption());
        part->setIndentWidth(text.indentWidth());
        part->setUseDesignMetrics(text.useDesignMetrics());
        part->setDefaultStyleSheet(text.defaultStyleSheet());
        part->rootFrame()->setFrameFormat(text.rootFrame()->frameFormat());
        QTextCursor range(const_cast<QTextDocument*>(&text));
        range.setPosition(start);
        range.setPosition(end - 1, QTextCursor::KeepAnchor);  // without the paragraph mark after it
        QTextCursor into(part.get());
        into.insertFragment(QTextDocumentFragment(range));
        // The pictures it shows, which the document holds by name.
        for (QTextBlock block = part->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                if (format.isImageFormat()) {
                    const QUrl name(format.toImageFormat().name());
                    part->addResource(QTextDocument::ImageResource, name,
                                      text.resource(QTextDocument::ImageResource, name));
                }
            }
    }
    const QTextBlock first = text.findBlock(start);
    QTextCursor head(part.get());
    head.setBlockFormat(first.blockFormat());
    head.setBlockCharFormat(first.charFormat());
    return part;
}

}  // namespace

std::unique_ptr<CDocumentPrintLayout> CDocumentPrintLayout::Create(const QTextDocument& text, QPaintDevice& device,
                                                                   qreal width, int partLines)
{
    std::unique_ptr<CDocumentPrintLayout> layout(new CDocumentPrintLayout(text, device, width));
    layout->textLength = text.characterCount() - 1;
    // Where parts may end: after a top-level paragraph (a table stays whole in its part).
    int lines = 0;
    bool table = false;
    for (QTextFrame::iterator it = text.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (const QTextFrame* frame = it.currentFrame()) {
            lines += std::max(1, (frame->lastPosition() - frame->firstPosition()) / charactersPerLine);
            table = true;
            continue;
        }
        const QTextBlock block = it.currentBlock();
        lines += LinesOf(block);
        // A part never begins with a table: a document's copy would put a paragraph before it.
        QTextFrame::iterator next = it;
        ++next;
        if (lines >= partLines && (next.atEnd() || !next.currentFrame())) {
            layout->ends.push_back(block.position() + block.length());
            layout->tables.push_back(table);
            lines = 0;
            table = false;
        }
    }
    if (layout->ends.empty() || layout->ends.back() < layout->textLength + 1) {
        layout->ends.push_back(layout->textLength + 1);
        layout->tables.push_back(table);
    }
    layout->LayOutMore();
    return layout;
}

CDocumentPrintLayout::CDocumentPrintLayout(const QTextDocument& text, QPaintDevice& device, qreal width)
    : text(text), device(device), width(width)
{
}

bool CDocumentPrintLayout::LayOutMore()
{
    const size_t next = parts.size();
    if (next >= ends.size())
        return false;
    if (ends.size() == 1) {
        // The whole document at once, as it is.
        AddPart(std::unique_ptr<QTextDocument>(text.clone()), 0);
        return true;
    }
    const int start = next == 0 ? 0 : ends[next - 1];
    AddPart(CopyOfRange(text, start, ends[next], tables[next]), start);
    return true;
}

CDocumentPrintLayout::~CDocumentPrintLayout() = default;

void CDocumentPrintLayout::AddPart(std::unique_ptr<QTextDocument> laidOut, int start)
{
    Prepare(*laidOut, device, width);
    Part part;
    part.start = start;
    part.top = parts.empty() ? 0 : parts.back().bottom;
    const QAbstractTextDocumentLayout* layout = laidOut->documentLayout();
    for (QTextBlock block = laidOut->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* blockLayout = block.layout();
        const qreal blockTop = layout->blockBoundingRect(block).top() - blockLayout->boundingRect().top();
        for (int i = 0; i < blockLayout->lineCount(); ++i) {
            const QTextLine line = blockLayout->lineAt(i);
            const qreal top = part.top + blockTop + line.y();
            lines.push_back({start + block.position() + line.textStart(), top, top + line.height()});
        }
    }
    part.bottom = part.top + layout->documentSize().height();
    part.laidOut = std::move(laidOut);
    parts.push_back(std::move(part));
}

void CDocumentPrintLayout::Draw(QPainter& painter, size_t first, size_t end, qreal bandBottom) const
{
    const int start = lines[first].start;
    const int next = end < lines.size() ? lines[end].start : textLength;
    const qreal bandTop = lines[first].top;
    for (const Part& part : parts) {
        if (part.bottom <= bandTop)
            continue;
        if (part.top >= bandBottom)
            break;
        painter.save();
        painter.translate(0, part.top);
        DrawPart(painter, part, std::max(start, part.start) - part.start, next - part.start, bandBottom - part.top);
        painter.restore();
    }
}

void CDocumentPrintLayout::DrawPart(QPainter& painter, const Part& part, int start, int next, qreal bandBottom) const
{
    const qreal restTop = DrawContinuedParagraph(painter, *part.laidOut, start, next);
    if (restTop >= bandBottom)
        return;
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    // The layout draws every line that touches its clip; keep the neighbours out.
    const qreal inset = std::min<qreal>(0.5, (bandBottom - restTop) / 4);
    context.clip = QRectF(-anyWidth / 2, restTop + inset, anyWidth, bandBottom - restTop - 2 * inset);
    part.laidOut->documentLayout()->draw(&painter, context);
}

qreal CDocumentPrintLayout::DrawContinuedParagraph(QPainter& painter, const QTextDocument& laidOut, int start,
                                                   int next) const
{
    const QTextBlock block = laidOut.findBlock(start);
    const QAbstractTextDocumentLayout* layout = laidOut.documentLayout();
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
