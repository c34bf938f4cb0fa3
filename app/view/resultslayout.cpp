// SPDX-License-Identifier: GPL-3.0-or-later
// The results view's layout: block heights in the block tree, estimates for blocks not laid out,
// and drawing, hit testing and geometry from those heights.
#include "app/view/resultslayout.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// Width of a line when the page has none: nothing wraps.
constexpr qreal kUnlimitedWidth = 1e7;
// A block with a word longer than this breaks anywhere, as the word would be broken anyway when
// it cannot fit a line: Qt's wrapping at words or anywhere looks ahead to the word's end from
// every line it fills, which takes time in the square of the word's length.
constexpr qsizetype kLongestWord = 1000;
// Changes to no more than this many blocks are laid out at once, as typing is, so that the
// size does not move from an estimate to the truth between two frames.
constexpr int kBlocksLaidOutAtOnce = 8;

bool HasLongWord(const QString& text)
{
    qsizetype run = 0;
    for (const QChar c : text) {
        if (c.isSpace()) {
            run = 0;
        } else if (++run > kLongestWord) {
            return true;
        }
    }
    return false;
}

// The most a view can show at once: the height of the tallest screen.
int TallestScreen()
{
    int tallest = 0;
    for (const QScreen* screen : QGuiApplication::screens())
        tallest = std::max(tallest, screen->geometry().height());
    return tallest > 0 ? tallest : 2160;
}

}  // namespace

CResultsLayout::CResultsLayout(QTextDocument* document) : QAbstractTextDocumentLayout(document) { }

qreal CResultsLayout::Margin() const { return document()->documentMargin(); }

qreal CResultsLayout::PageWidth() const { return document()->pageSize().width(); }

qreal CResultsLayout::LineWidth(const QTextBlock& block) const
{
    const qreal page = PageWidth();
    if (page <= 0)
        return kUnlimitedWidth;
    const QTextBlockFormat format = block.blockFormat();
    const qreal indent = format.indent() * document()->indentWidth();
    return std::max<qreal>(1, page - 2 * Margin() - format.leftMargin() - format.rightMargin() - indent);
}

int CResultsLayout::Top(const QTextBlock& block) const { return block.firstLineNumber(); }

int CResultsLayout::TotalHeight() const
{
    const QTextBlock last = document()->lastBlock();
    return last.firstLineNumber() + last.lineCount();
}

QTextBlock CResultsLayout::BlockAt(qreal y) const
{
    const qreal inside = y - Margin();
    const int total = TotalHeight();
    if (inside >= total)
        return document()->lastBlock();
    if (inside < 0)
        return document()->firstBlock();
    return document()->findBlockByLineNumber(int(inside));
}

const CResultsLayout::FontMetrics& CResultsLayout::MetricsOf(const QTextBlock& block) const
{
    const QTextCharFormat format = block.charFormat();
    auto found = metrics.find(block.charFormatIndex());
    if (found == metrics.end() || found->format != format) {
        // In the document's own family: an estimate need not look up each font of a file
        // that names thousands, and the block gets its true height when it is laid out.
        QFont estimate = format.font().resolve(document()->defaultFont());
        estimate.setFamilies(document()->defaultFont().families());
        const QFontMetricsF font(estimate);
        FontMetrics entry{format, int(std::ceil(font.height() + std::max<qreal>(0, font.leading()))),
                          std::max<qreal>(1, font.averageCharWidth())};
        found = metrics.insert(block.charFormatIndex(), entry);
    }
    return *found;
}

int CResultsLayout::EstimatedHeight(const QTextBlock& block) const
{
    if (!block.isVisible())
        return 0;
    const FontMetrics& font = MetricsOf(block);
    const qreal width = LineWidth(block);
    const QString text = block.text();
    // Each line between line separators wraps by its length in the font's average width.
    qsizetype lines = 0;
    for (qsizetype start = 0;;) {
        const qsizetype end = text.indexOf(QChar::LineSeparator, start);
        const qsizetype run = (end < 0 ? text.size() : end) - start;
        lines += std::max<qsizetype>(1, qsizetype(std::ceil(qreal(run) * font.averageWidth / width)));
        if (end < 0)
            break;
        start = end + 1;
    }
    qreal height = qreal(lines) * font.lineHeight;
    if (text.contains(QChar::ObjectReplacementCharacter)) {
        // A picture makes its line as tall as itself.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QTextImageFormat image = format.toImageFormat();
            const qreal shown =
                image.height() * std::min<qreal>(1, PictureRoom(block) / std::max<qreal>(1, image.width()));
            height += std::max<qreal>(0, shown - font.lineHeight) * it.fragment().length();
        }
    }
    const QTextBlockFormat format = block.blockFormat();
    return int(std::min<qreal>(kMaxHeight, std::ceil(height + format.topMargin() + format.bottomMargin())));
}

qreal CResultsLayout::PictureRoom(const QTextBlock& block) const
{
    return std::max<qreal>(1, LineWidth(block) - std::max<qreal>(0, block.blockFormat().textIndent()));
}

void CResultsLayout::resizeInlineObject(QTextInlineObject item, int posInDocument, const QTextFormat& format)
{
    QAbstractTextDocumentLayout::resizeInlineObject(item, posInDocument, format);
    const qreal room = PictureRoom(document()->findBlock(posInDocument));
    if (item.width() <= room)
        return;
    const qreal scale = room / item.width();
    item.setWidth(room);
    item.setAscent(item.ascent() * scale);
    item.setDescent(item.descent() * scale);
}

void CResultsLayout::EnsureLaidOut(const QTextBlock& block) const
{
    if (block.isValid() && block.layout()->lineCount() == 0)
        LayOut(block);
}

void CResultsLayout::EnsureLaidOutWithViewAbove(const QTextBlock& block) const
{
    EnsureLaidOut(block);
    const int view = TallestScreen();
    int above = 0;
    for (QTextBlock it = block.previous(); it.isValid() && above < view; it = it.previous()) {
        EnsureLaidOut(it);
        above += it.lineCount();
    }
}

void CResultsLayout::LayOut(const QTextBlock& block) const
{
    QTextLayout* layout = block.layout();
    const QTextBlockFormat format = block.blockFormat();
    QTextOption option = document()->defaultTextOption();
    const Qt::LayoutDirection direction = format.layoutDirection();
    option.setTextDirection(direction);
    option.setTabs(format.tabPositions());
    Qt::Alignment alignment = option.alignment();
    if (format.hasProperty(QTextFormat::BlockAlignment))
        alignment = format.alignment();
    option.setAlignment(QStyle::visualAlignment(direction, alignment));
    if (format.nonBreakableLines() || PageWidth() <= 0)
        option.setWrapMode(QTextOption::ManualWrap);
    else if (option.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere && HasLongWord(block.text()))
        option.setWrapMode(QTextOption::WrapAnywhere);  // where such a word breaks anyway
    layout->setTextOption(option);

    const qreal width = LineWidth(block);
    const qreal left = format.leftMargin() + format.indent() * document()->indentWidth();
    qreal y = format.topMargin();
    bool first = true;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        const qreal indent = first ? format.textIndent() : 0;
        first = false;
        line.setLeadingIncluded(true);
        line.setLineWidth(std::max<qreal>(1, width - indent));
        line.setPosition(QPointF(direction == Qt::RightToLeft ? left : left + indent, y));
        y += line.height();
    }
    layout->endLayout();
    SetHeight(block, block.isVisible() ? int(std::min<qreal>(kMaxHeight, std::ceil(y + format.bottomMargin()))) : 0);
}

void CResultsLayout::SetHeight(const QTextBlock& block, int height) const
{
    const int old = block.lineCount();
    // The tree sums heights in 32 bits and the scroll bar counts in an int: the document stops
    // at kMaxHeight, and a block that would reach beyond is cut to fit.
    const qint64 total = qint64(TotalHeight()) - old + height;
    if (total > kMaxHeight) {
        height = int(std::max<qint64>(0, height - (total - kMaxHeight)));
        cutShort = true;
    }
    if (height != old)
        const_cast<QTextBlock&>(block).setLineCount(height);
}

void CResultsLayout::SizeChangedLater() const
{
    if (sizeChangePending)
        return;
    sizeChangePending = true;
    QTimer::singleShot(0, this, [this] {
        sizeChangePending = false;
        EmitSizeIfChanged();
    });
}

void CResultsLayout::EmitSizeIfChanged(qreal changedFrom) const
{
    auto* self = const_cast<CResultsLayout*>(this);
    const QSizeF size = documentSize();
    if (size != reportedSize) {
        reportedSize = size;
        emit self->documentSizeChanged(size);
        emit self->update(QRectF(0, changedFrom, 1e9, 1e9));
    }
    if (cutShort != reportedCutShort) {
        reportedCutShort = cutShort;
        emit self->cutShortChanged(cutShort);
    }
}

void CResultsLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    Q_UNUSED(charsRemoved);
    QTextDocument* text = document();
    if (text->defaultFont() != metricsFont) {
        metricsFont = text->defaultFont();
        metrics.clear();
    }
    QTextBlock block = text->findBlock(from);
    QTextBlock last = text->findBlock(from + charsAdded);
    if (!last.isValid())
        last = text->lastBlock();
    if (block.position() == 0 && last == text->lastBlock())
        cutShort = false;  // everything is measured afresh

    const int top = Top(block);
    int count = 0;
    for (QTextBlock it = block; it.isValid() && count <= kBlocksLaidOutAtOnce; it = it.next()) {
        ++count;
        if (it == last)
            break;
    }
    const bool layOutNow = count <= kBlocksLaidOutAtOnce;
    for (;;) {
        block.clearLayout();
        if (layOutNow)
            LayOut(block);
        else
            SetHeight(block, EstimatedHeight(block));
        if (block == last)
            break;
        block = block.next();
    }
    // Nothing above the changed blocks moves, so text added below the screen leaves it as it is.
    EmitSizeIfChanged(Margin() + top);
    emit update(QRectF(0, Margin() + top, 1e9, 1e9));
}

void CResultsLayout::draw(QPainter* painter, const PaintContext& context)
{
    const QRectF clip = context.clip.isValid() ? context.clip : QRectF(QPointF(0, 0), documentSize());
    const qreal margin = Margin();
    int cursorWidth = property("cursorWidth").toInt();
    if (cursorWidth <= 0)
        cursorWidth = 1;
    const int heightBefore = TotalHeight();

    painter->save();
    painter->setPen(context.palette.color(QPalette::Text));
    QTextBlock block = BlockAt(clip.top());
    qreal top = margin + Top(block);
    for (; block.isValid() && top <= clip.bottom(); block = block.next()) {
        if (!block.isVisible() || block.lineCount() == 0) {
            EnsureLaidOut(block);
            top += block.lineCount();
            continue;
        }
        EnsureLaidOut(block);
        const QTextLayout* layout = block.layout();
        const QPointF origin(margin, top);
        const int position = block.position();
        const int length = block.length();
        const QTextBlockFormat format = block.blockFormat();
        if (format.hasProperty(QTextFormat::BackgroundBrush))
            painter->fillRect(QRectF(origin, QSizeF(LineWidth(block), block.lineCount())), format.background());

        QList<QTextLayout::FormatRange> selections;
        for (const Selection& selection : context.selections) {
            const int start = selection.cursor.selectionStart() - position;
            const int end = selection.cursor.selectionEnd() - position;
            QTextLayout::FormatRange range;
            if (start < length && end > 0 && end > start) {
                range.start = start;
                range.length = end - start;
            } else if (!selection.cursor.hasSelection() &&
                       selection.format.hasProperty(QTextFormat::FullWidthSelection) &&
                       block.contains(selection.cursor.position())) {
                const QTextLine line = layout->lineForTextPosition(selection.cursor.position() - position);
                range.start = line.textStart();
                range.length = line.textLength();
                if (range.start + range.length == length - 1)
                    ++range.length;  // the paragraph's end too
            } else {
                continue;
            }
            range.format = selection.format;
            selections.append(range);
        }
        layout->draw(painter, origin, selections, clip);
        if (context.cursorPosition >= position && context.cursorPosition < position + length)
            layout->drawCursor(painter, origin, context.cursorPosition - position, cursorWidth);
        top += block.lineCount();
    }
    painter->restore();
    if (TotalHeight() != heightBefore)
        SizeChangedLater();
}

int CResultsLayout::hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const
{
    QTextBlock block = BlockAt(point.y());
    // A zero-height block cannot be hit; the nearest one before it is.
    while (block.isValid() && block.lineCount() == 0 && block.previous().isValid())
        block = block.previous();
    if (!block.isValid())
        return -1;
    const int heightBefore = TotalHeight();
    EnsureLaidOut(block);
    if (TotalHeight() != heightBefore)
        SizeChangedLater();
    const QTextLayout* layout = block.layout();
    if (layout->lineCount() == 0)
        return accuracy == Qt::ExactHit ? -1 : block.position();
    const QPointF local = point - QPointF(Margin(), Margin() + Top(block));
    int index = 0;
    while (index + 1 < layout->lineCount() && local.y() >= layout->lineAt(index).rect().bottom())
        ++index;
    const QTextLine line = layout->lineAt(index);
    if (accuracy == Qt::ExactHit) {
        const QRectF rect = line.naturalTextRect();
        if (!rect.contains(local))
            return -1;
    }
    return block.position() + line.xToCursor(local.x());
}

int CResultsLayout::pageCount() const { return 1; }

QSizeF CResultsLayout::documentSize() const
{
    const qreal page = PageWidth();
    return QSizeF(page > 0 ? page : kUnlimitedWidth, TotalHeight() + 2 * Margin());
}

QRectF CResultsLayout::frameBoundingRect(QTextFrame* frame) const
{
    if (!frame || frame == document()->rootFrame())
        return QRectF(QPointF(0, 0), documentSize());
    const QTextBlock first = document()->findBlock(frame->firstPosition());
    const QTextBlock last = document()->findBlock(frame->lastPosition());
    const qreal top = Margin() + Top(first);
    const qreal bottom = Margin() + Top(last) + last.lineCount();
    return QRectF(Margin(), top, documentSize().width() - 2 * Margin(), bottom - top);
}

QRectF CResultsLayout::blockBoundingRect(const QTextBlock& block) const
{
    if (!block.isValid())
        return QRectF();
    const int heightBefore = TotalHeight();
    // Asked where a block is, as for the caret the view scrolls to: the blocks above it get their
    // true heights now, or drawing them would move it from where the view was scrolled.
    EnsureLaidOutWithViewAbove(block);
    if (TotalHeight() != heightBefore)
        SizeChangedLater();
    return QRectF(QPointF(Margin(), Margin() + Top(block)), QSizeF(LineWidth(block), block.lineCount()));
}
