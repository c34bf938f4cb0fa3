// SPDX-License-Identifier: GPL-3.0-or-later
// CPlainPrintLayout: a lean print layout for the common results text: paragraphs of
// plain text in one font and colour, such as every report that Generate! writes.
// It lays out what Qt's document layout would, without copying the document: a
// paragraph that clearly fits on one line is measured by its characters alone,
// only longer ones go through a text layout. Drawing reads the text from the
// document, which must stay as it is while the layout is in use.
#pragma once

#include "app/printing/printlayout.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QStringView>
#include <QTextFormat>
#include <QTextOption>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QFontMetricsF;
class QPaintDevice;
class QString;
class QTextBlock;
class QTextDocument;
class QTextLayout;
class QTextLine;

class CPlainPrintLayout : public CPrintLayout {
public:
    // Tells which paragraphs of a text are plain: text in one font and colour with
    // no paragraph format, in a text whose own options the lean layout follows.
    // It remembers the formats it has looked at.
    class CParagraphStyles {
    public:
        explicit CParagraphStyles(const QTextDocument& text);
        // The style of a paragraph outside any table, or nothing when it is not plain.
        std::optional<PlainStyle> Of(const QTextBlock& block);

    private:
        bool Plain(int formatIndex);
        const QTextDocument& text;
        bool allowed;
        QList<QTextFormat> formats;
        std::vector<std::optional<PlainStyle>> styles;  // per format looked at: its style if plain
        std::vector<bool> seen;
        int plainBlockFormat = -1;  // the last block format found to be plain
    };

    // Nothing when the text holds more than plain paragraphs in one format
    // (pictures, tables, lists, paragraph formats, several fonts, right-to-left
    // text, characters from other fonts), which the document's own layout handles.
    // Nothing too when progress asked to stop.
    static std::unique_ptr<CPlainPrintLayout> Create(const QTextDocument& text, QPaintDevice& device, qreal width,
                                                     const PrintProgress& progress = {});
    // The paragraphs from position start up to end (both between paragraphs outside
    // any table), each of them plain in this style, laid out in a column of their
    // own. Nothing when they are not all laid out as the lean layout expects; then
    // refusedAt is where the first paragraph it refused begins, or -1.
    static std::unique_ptr<CPlainPrintLayout> CreateForParagraphs(const QTextDocument& text, QPaintDevice& device,
                                                                  qreal width, const PlainStyle& style, int start,
                                                                  int end, int& refusedAt);
    ~CPlainPrintLayout() override;

    void Draw(QPainter& painter, size_t first, size_t end, qreal bandBottom) const override;
    std::optional<PlainStyle> PlainLinesStyle() const override { return PlainStyle{font, color}; }
    bool ForEachPlainLine(size_t first, size_t end, const PlainStyle& style, const TakeLine& take) const override;
    // From the top of the first line to where a paragraph after the last would begin.
    qreal Height() const { return height; }

private:
    CPlainPrintLayout(const QTextDocument& text, QPaintDevice& device, qreal width, const QFont& font, QColor color);
    static std::unique_ptr<CPlainPrintLayout> Create(const QTextDocument& text, QPaintDevice& device, qreal width,
                                                     const PlainStyle& style, int start, int end,
                                                     const PrintProgress& progress, CParagraphStyles* check,
                                                     int* refusedAt);
    // Measures how the document's layout stacks lines of this font; false when it
    // does not stack them as this layout assumes.
    bool MeasureLineSpacing();
    // Checks each paragraph's style as it goes when told to.
    bool LayOut(int start, int end, const PrintProgress& progress, CParagraphStyles* check);
    // The paragraph's advance if it surely fits on one line, else a negative number.
    qreal SingleLineWidth(QStringView line, const QFontMetricsF& metrics);
    // Hands over each line from first up to end with its text and, when it ends in
    // a wrap, its line of the paragraph's text layout.
    void WalkLines(size_t first, size_t end,
                   const std::function<void(const Line&, const QString&, const QTextLine&)>& take) const;
    // Lays a paragraph out over lines as the document's layout would; false when a
    // line takes other heights than the font's (a character from another font).
    bool LayOutParagraph(QTextLayout& layout) const;

    const QTextDocument& text;
    QPaintDevice& device;
    qreal width;
    QFont font;
    QColor color;
    QTextOption option;

    qreal lineHeight = 0;        // a line's own height
    qreal lineAdvance = 0;       // from one line to the next within a paragraph
    qreal paragraphAdvance = 0;  // from a one-line paragraph to the next paragraph
    qreal ascent = 0;
    qreal descent = 0;
    qreal leading = 0;
    qreal height = 0;
    int refusedAt = -1;  // where the paragraph the layout refused begins

    // Per UTF-16 unit: its advance when it is a plain character of the font,
    // notPlain when it is not, unknown until first seen.
    std::vector<float> advances;
    // Per line: its place among the lines of a paragraph laid out over several
    // lines, or -1 when its paragraph is not.
    std::vector<int> lineInParagraph;
    // The last paragraph laid out over several lines, kept for the next page.
    mutable std::unique_ptr<QTextLayout> wrappedLayout;
    mutable int wrappedBlock = -1;
};
