// SPDX-License-Identifier: GPL-3.0-or-later
// CResultsLayout: the results view's document layout, built for reports of any length.
//
// Qt's own layout lays out the whole text before it shows the end of it, and stops finishing
// once the text is taller than 2^23 pixels (about 520,000 lines). This one lays out a block only
// when it is drawn or asked about, and keeps every block's height in whole pixels in the block's
// line count, which the document sums in its block tree: the block at a height and the top of a
// block are found in logarithmic time, and edits keep the sums by themselves. A block not laid
// out yet carries an estimate from its length and font, replaced by its true height when it is.
//
// It draws text with its character formats, pictures through the object handlers, selections
// and the cursor, and keeps block margins, indents and alignment; tables and lists read as their
// paragraphs. The document ends at kMaxHeight pixels: what lies further is kept, not shown.
#pragma once

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QHash>
#include <QTextCharFormat>

class QTextBlock;
class QTextDocument;

class CResultsLayout : public QAbstractTextDocumentLayout {
    Q_OBJECT

public:
    static constexpr int kMaxHeight = 1 << 30;

    explicit CResultsLayout(QTextDocument* document);

    void draw(QPainter* painter, const PaintContext& context) override;
    int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override;
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame* frame) const override;
    QRectF blockBoundingRect(const QTextBlock& block) const override;
    // A picture wider than its line is shown as wide as the line, in its proportions, as a word
    // processor shows it; what it is stored as does not change.
    void resizeInlineObject(QTextInlineObject item, int posInDocument, const QTextFormat& format) override;

    // True when the text is taller than kMaxHeight, so that its end is not shown.
    bool IsCutShort() const { return cutShort; }

signals:
    void cutShortChanged(bool cutShort);

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    struct FontMetrics {
        QTextCharFormat format;
        int lineHeight = 0;
        qreal averageWidth = 0;
    };

    qreal Margin() const;
    qreal PageWidth() const;
    qreal LineWidth(const QTextBlock& block) const;
    // The widest a picture is shown in the block: its first line's width.
    qreal PictureRoom(const QTextBlock& block) const;
    int Top(const QTextBlock& block) const;
    int TotalHeight() const;
    QTextBlock BlockAt(qreal y) const;
    const FontMetrics& MetricsOf(const QTextBlock& block) const;

    int EstimatedHeight(const QTextBlock& block) const;
    // Lays the block out at the page width when it is not, and keeps its height.
    void EnsureLaidOut(const QTextBlock& block) const;
    // The block and those a screen's height above it, which a frame showing it draws too.
    void EnsureLaidOutWithViewAbove(const QTextBlock& block) const;
    void LayOut(const QTextBlock& block) const;
    void SetHeight(const QTextBlock& block, int height) const;
    // Heights found while drawing or answering change the size after the current event.
    void SizeChangedLater() const;
    // A new size repaints from `changedFrom` down: all of it when heights changed above.
    void EmitSizeIfChanged(qreal changedFrom = 0) const;

    mutable QHash<int, FontMetrics> metrics;
    mutable QFont metricsFont;
    mutable QSizeF reportedSize;
    mutable bool sizeChangePending = false;
    mutable bool cutShort = false;
    mutable bool reportedCutShort = false;
};
