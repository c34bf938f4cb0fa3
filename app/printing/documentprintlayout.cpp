// SPDX-License-Identifier: GPL-3.0-or-later
// The general print layout: the document's copy is laid out by Qt's document layout
// at the printer's resolution, and a page is drawn by that layout, clipped to the
// page's lines. A long document's parts are copies of runs of its top-level
// paragraphs and tables, each with the pictures it shows, laid out on their own;
// a part's first block takes the formats it has in the document. The parts are
// planned as they are laid out, so a long text is never walked at once.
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
    std::unique_ptr<CDocumentPrintLayout> layout(new CDocumentPrintLayout(text, device, width, partLines));
    layout->LayOutMore();
    return layout;
}

CDocumentPrintLayout::CDocumentPrintLayout(const QTextDocument& text, QPaintDevice& device, qreal width, int partLines)
    : text(text), device(device), width(width), partLines(partLines), styles(text), next(text.rootFrame()->begin())
{
    textLength = text.characterCount() - 1;
}

CDocumentPrintLayout::~CDocumentPrintLayout() = default;

CDocumentPrintLayout::Plan CDocumentPrintLayout::PlanPart(bool firstMayBePlain)
{
    // A run of plain paragraphs this long gets a part of its own, laid out lean;
    // shorter runs are not worth one, and go into a part that Qt lays out.
    const int plainRunLines = partLines / 8 + 1;
    Plan plan{parts.empty() ? 0 : parts.back().end, 0, std::nullopt, false};
    int lines = 0;
    bool afterTable = false;
    QTextFrame::iterator it = next;
    QTextFrame::iterator last = next;  // the last paragraph taken in
    QTextFrame::iterator runStart;     // where the plain run at the end of a part of Qt's begins
    std::optional<PlainStyle> runStyle;
    int runLines = 0;
    for (; !it.atEnd(); ++it) {
        const QTextFrame* frame = it.currentFrame();
        const QTextBlock block = frame ? QTextBlock() : it.currentBlock();
        const std::optional<PlainStyle> style =
            frame || (it == next && !firstMayBePlain) ? std::nullopt : styles.Of(block);
        if (it == next) {
            plan.plain = style;
        } else if (plan.plain && style != plan.plain) {
            // The plain run ends. A part never begins with a table (a copy would put
            // a paragraph before it): the paragraph before a table goes into its part.
            if (lines >= plainRunLines && (!frame || last != next)) {
                if (frame)
                    it = last;
                break;
            }
            plan.plain.reset();
        }
        if (frame) {
            lines += std::max(1, (frame->lastPosition() - frame->firstPosition()) / charactersPerLine);
            plan.table = true;
            afterTable = true;
            runStyle.reset();
            continue;
        }
        const int blockLines = LinesOf(block);
        if (!plan.plain) {
            // A run may not begin right after a table: the part of the table ends with a paragraph.
            if (style && !afterTable && runStyle == style) {
                runLines += blockLines;
            } else if (style && !afterTable) {
                runStart = it;
                runStyle = style;
                runLines = blockLines;
            } else {
                runStyle.reset();
            }
            if (runStyle && runLines >= plainRunLines && runStart != next) {
                it = runStart;
                break;
            }
        }
        afterTable = false;
        lines += blockLines;
        last = it;
        QTextFrame::iterator after = it;
        ++after;
        if (lines >= partLines && (after.atEnd() || !after.currentFrame())) {
            it = after;
            break;
        }
    }
    plan.end = it.atEnd() ? text.characterCount() : it.currentBlock().position();
    next = it;
    return plan;
}

bool CDocumentPrintLayout::LayOutMore()
{
    if (next.atEnd())
        return false;
    const QTextFrame::iterator from = next;
    Plan plan = PlanPart(true);
    Part part;
    if (plan.plain) {
        int refusedAt = -1;
        part.plain =
            CPlainPrintLayout::CreateForParagraphs(text, device, width, *plan.plain, plan.start, plan.end, refusedAt);
        if (!part.plain && refusedAt >= plan.start) {
            // The paragraphs before the one the lean layout refused make this part,
            // and that one begins a part of Qt's.
            next = from;
            while (!next.atEnd() && (next.currentFrame() || next.currentBlock().position() < refusedAt))
                ++next;
            if (refusedAt > plan.start) {
                plan.end = refusedAt;
                part.plain = CPlainPrintLayout::CreateForParagraphs(text, device, width, *plan.plain, plan.start,
                                                                    plan.end, refusedAt);
            } else {
                next = from;
                plan = PlanPart(false);
            }
        }
    }
    part.start = plan.start;
    part.end = plan.end;
    if (!part.plain) {
        if (plan.start == 0 && next.atEnd())
            part.laidOut.reset(text.clone());  // the whole document at once, as it is
        else
            part.laidOut = CopyOfRange(text, plan.start, plan.end, plan.table);
        Prepare(*part.laidOut, device, width);
    }
    AddPart(std::move(part));
    return true;
}

int CDocumentPrintLayout::LaidOutTo() const { return parts.empty() ? 0 : parts.back().end; }

int CDocumentPrintLayout::PlainPartsLaidOut() const
{
    return int(std::count_if(parts.begin(), parts.end(), [](const Part& part) { return part.plain != nullptr; }));
}

void CDocumentPrintLayout::AddPart(Part part)
{
    part.top = parts.empty() ? 0 : parts.back().bottom;
    part.firstLine = lines.size();
    if (part.plain) {
        for (const Line& line : part.plain->Lines())
            lines.push_back({line.start, part.top + line.top, part.top + line.bottom});
        part.bottom = part.top + part.plain->Height();
        parts.push_back(std::move(part));
        return;
    }
    const QAbstractTextDocumentLayout* layout = part.laidOut->documentLayout();
    for (QTextBlock block = part.laidOut->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* blockLayout = block.layout();
        const qreal blockTop = layout->blockBoundingRect(block).top() - blockLayout->boundingRect().top();
        for (int i = 0; i < blockLayout->lineCount(); ++i) {
            const QTextLine line = blockLayout->lineAt(i);
            const qreal top = part.top + blockTop + line.y();
            lines.push_back({part.start + block.position() + line.textStart(), top, top + line.height()});
        }
    }
    part.bottom = part.top + layout->documentSize().height();
    parts.push_back(std::move(part));
}

std::pair<size_t, size_t> CDocumentPrintLayout::PartsOfLines(size_t first, size_t end) const
{
    const auto holding = [this](size_t line) {
        const auto after = std::upper_bound(parts.begin(), parts.end(), line,
                                            [](size_t index, const Part& part) { return index < part.firstLine; });
        return size_t(after - parts.begin()) - 1;
    };
    return {holding(first), holding(std::max(first, end - 1)) + 1};
}

std::optional<PlainStyle> CDocumentPrintLayout::PlainLinesStyle() const
{
    for (const Part& part : parts)
        if (part.plain)
            return part.plain->PlainLinesStyle();
    return std::nullopt;
}

bool CDocumentPrintLayout::ForEachPlainLine(size_t first, size_t end, const PlainStyle& style,
                                            const TakeLine& take) const
{
    if (first >= end || end > lines.size())
        return false;
    const auto [from, to] = PartsOfLines(first, end);
    for (size_t i = from; i < to; ++i)
        if (!parts[i].plain || parts[i].plain->PlainLinesStyle() != style)
            return false;
    for (size_t i = from; i < to; ++i) {
        const Part& part = parts[i];
        const size_t own = part.plain->Lines().size();
        part.plain->ForEachPlainLine(std::max(first, part.firstLine) - part.firstLine,
                                     std::min(end, part.firstLine + own) - part.firstLine, style,
                                     [&](const QString& line, qreal baseline) { take(line, part.top + baseline); });
    }
    return true;
}

void CDocumentPrintLayout::Draw(QPainter& painter, size_t first, size_t end, qreal bandBottom) const
{
    const int start = lines[first].start;
    const int next = end < lines.size() ? lines[end].start : textLength;
    const qreal bandTop = lines[first].top;
    for (size_t i = PartsOfLines(first, end).first; i < parts.size(); ++i) {
        const Part& part = parts[i];
        if (part.bottom <= bandTop)
            continue;
        if (part.top >= bandBottom)
            break;
        painter.save();
        painter.translate(0, part.top);
        if (part.plain) {
            const size_t own = part.plain->Lines().size();
            const size_t from = std::max(first, part.firstLine);
            const size_t to = std::min(end, part.firstLine + own);
            if (from < to)
                part.plain->Draw(painter, from - part.firstLine, to - part.firstLine, bandBottom - part.top);
        } else {
            DrawPart(painter, part, std::max(start, part.start) - part.start, next - part.start, bandBottom - part.top);
        }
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
