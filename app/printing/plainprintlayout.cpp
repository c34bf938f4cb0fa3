// SPDX-License-Identifier: GPL-3.0-or-later
// The lean print layout. It first checks that the document is plain text in one
// format, then measures on a small sample how Qt's document layout stacks lines of
// that font, and stacks the paragraphs the same way. Any surprise on the way (a
// line of other heights) ends it, and the document's own layout takes over.
#include "app/printing/plainprintlayout.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>

#include <cmath>
#include <optional>

namespace {

constexpr float unknown = -1;
constexpr float notPlain = -2;
// A paragraph whose characters' advances add up to less than this share of the
// width fits on one line whatever kerning or ligatures do to it.
constexpr qreal sureFit = 0.9;
// How often a long layout tells how far it has come.
constexpr int blocksPerReport = 4096;

// Characters of simple left-to-right scripts that need no shaping across
// characters to be measured: Latin, Greek, Cyrillic and common punctuation.
bool IsPlainCharacter(char16_t c)
{
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0x24F && c != 0xAD) || (c >= 0x370 && c <= 0x3FF) ||
        (c >= 0x400 && c <= 0x4FF && !(c >= 0x483 && c <= 0x489)) || (c >= 0x1E00 && c <= 0x1EFF) ||
        (c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x205E) || (c >= 0x20A0 && c <= 0x20BF);
}

// Character properties that only choose the font or its colour.
bool IsPlainCharProperty(int property, const QVariant& value)
{
    if (property >= QTextFormat::UserProperty)
        return true;  // the program's own marks, which Qt's layout ignores
    if (property == QTextFormat::FontSizeAdjustment)
        return false;  // relative to a base size that only the document layout knows
    if (property >= QTextFormat::FirstFontProperty && property <= QTextFormat::LastFontProperty)
        return true;
    if (property == QTextFormat::TextUnderlineStyle) {
        const int style = value.toInt();
        return style == QTextCharFormat::NoUnderline || style == QTextCharFormat::SingleUnderline;
    }
    if (property == QTextFormat::ForegroundBrush)
        return value.value<QBrush>().style() == Qt::SolidPattern;
    return false;
}

}  // namespace

CPlainPrintLayout::CParagraphStyles::CParagraphStyles(const QTextDocument& text)
    : text(text), formats(text.allFormats()), styles(size_t(formats.size())), seen(size_t(formats.size()), false)
{
    const QTextOption option = text.defaultTextOption();
    allowed = !text.useDesignMetrics() && option.flags() == QTextOption::Flags() &&
        (option.alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignLeft;
}

bool CPlainPrintLayout::CParagraphStyles::Plain(int index)
{
    if (index < 0 || index >= formats.size())
        return false;
    if (seen[size_t(index)])
        return styles[size_t(index)].has_value();
    seen[size_t(index)] = true;
    const QTextCharFormat format = formats[index].toCharFormat();
    const QMap<int, QVariant> properties = format.properties();
    for (auto it = properties.begin(); it != properties.end(); ++it)
        if (!IsPlainCharProperty(it.key(), it.value()))
            return false;
    QFont font = format.font().resolve(text.defaultFont());
    // Every property is settled here: a painter fills those a font leaves open
    // from its device's font, which would print another size.
    font.setResolveMask(QFont::AllPropertiesResolved);
    styles[size_t(index)] = PlainStyle{
        font, format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : QColor(Qt::black)};
    return true;
}

std::optional<PlainStyle> CPlainPrintLayout::CParagraphStyles::Of(const QTextBlock& block)
{
    if (!allowed || block.textList())
        return std::nullopt;
    if (block.blockFormatIndex() != plainBlockFormat) {
        // Only the program's own marks (a paragraph group, a paragraph going on
        // in the next block), which Qt's layout ignores, leave a block plain.
        const QMap<int, QVariant> properties = block.blockFormat().properties();
        if (!properties.isEmpty() && properties.firstKey() < QTextFormat::UserProperty)
            return std::nullopt;
        plainBlockFormat = block.blockFormatIndex();
    }
    if (block.length() == 1) {  // an empty paragraph takes the height of its own format
        const int index = block.charFormatIndex();
        return Plain(index) ? styles[size_t(index)] : std::nullopt;
    }
    int first = -1;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const int index = it.fragment().charFormatIndex();
        if (!Plain(index))
            return std::nullopt;
        if (first < 0)
            first = index;
        else if (index != first && *styles[size_t(index)] != *styles[size_t(first)])
            return std::nullopt;
    }
    return first < 0 ? std::nullopt : styles[size_t(first)];
}

std::unique_ptr<CPlainPrintLayout> CPlainPrintLayout::Create(const QTextDocument& text, QPaintDevice& device,
                                                             qreal width, const PrintProgress& progress)
{
    if (!text.rootFrame()->childFrames().isEmpty())
        return nullptr;
    // Every paragraph must have the first one's style; the layout checks each as it goes.
    CParagraphStyles paragraphs(text);
    const std::optional<PlainStyle> style = paragraphs.Of(text.begin());
    if (!style)
        return nullptr;
    return Create(text, device, width, *style, 0, text.characterCount(), progress, &paragraphs, nullptr);
}

std::unique_ptr<CPlainPrintLayout> CPlainPrintLayout::CreateForParagraphs(const QTextDocument& text,
                                                                          QPaintDevice& device, qreal width,
                                                                          const PlainStyle& style, int start, int end,
                                                                          int& refusedAt)
{
    int refused = -1;
    std::unique_ptr<CPlainPrintLayout> layout = Create(text, device, width, style, start, end, {}, nullptr, &refused);
    refusedAt = refused;
    return layout;
}

std::unique_ptr<CPlainPrintLayout> CPlainPrintLayout::Create(const QTextDocument& text, QPaintDevice& device,
                                                             qreal width, const PlainStyle& style, int start, int end,
                                                             const PrintProgress& progress, CParagraphStyles* check,
                                                             int* refusedAt)
{
    // A column narrower than a few letters is laid out by rules of the document
    // layout's own; such a sheet is no place for speed.
    if (width < 4 * QFontMetricsF(style.font, &device).height())
        return nullptr;
    std::unique_ptr<CPlainPrintLayout> layout(new CPlainPrintLayout(text, device, width, style.font, style.color));
    if (!layout->MeasureLineSpacing() || !layout->LayOut(start, end, progress, check)) {
        if (refusedAt)
            *refusedAt = layout->refusedAt;
        return nullptr;
    }
    return layout;
}

CPlainPrintLayout::CPlainPrintLayout(const QTextDocument& text, QPaintDevice& device, qreal width, const QFont& font,
                                     QColor color)
    : text(text), device(device), width(width), font(font), color(color), option(text.defaultTextOption()),
      advances(0x10000, unknown)
{
    option.setTextDirection(Qt::LeftToRight);
}

CPlainPrintLayout::~CPlainPrintLayout() = default;

bool CPlainPrintLayout::MeasureLineSpacing()
{
    // A one-line paragraph, one of two lines, and one after them, laid out by the
    // document's layout: how far apart they are is what this layout must repeat.
    QTextDocument sample;
    sample.setDefaultFont(text.defaultFont());
    sample.setDefaultTextOption(text.defaultTextOption());
    sample.documentLayout()->setPaintDevice(&device);
    sample.setDocumentMargin(0);
    sample.setTextWidth(width);
    QTextCharFormat format;
    format.setFont(font);
    QTextCursor cursor(&sample);
    cursor.setBlockCharFormat(format);
    cursor.insertText(QStringLiteral("x"), format);
    cursor.insertBlock(QTextBlockFormat(), format);
    // Two words that fit on a line one at a time but not together.
    const QFontMetricsF metrics(font, &device);
    const int letters = std::max(1, int(0.6 * width / std::max<qreal>(metrics.horizontalAdvance(QLatin1Char('x')), 1)));
    cursor.insertText(QString(letters, QLatin1Char('x')) + QLatin1Char(' ') + QString(letters, QLatin1Char('x')),
                      format);
    cursor.insertBlock(QTextBlockFormat(), format);
    cursor.insertText(QStringLiteral("x"), format);

    const QAbstractTextDocumentLayout* layout = sample.documentLayout();
    const QTextBlock one = sample.begin();
    const QTextBlock two = one.next();
    const QTextBlock after = two.next();
    const qreal oneTop = layout->blockBoundingRect(one).top();
    const qreal twoTop = layout->blockBoundingRect(two).top();
    const qreal afterTop = layout->blockBoundingRect(after).top();
    if (one.layout()->lineCount() != 1 || two.layout()->lineCount() != 2)
        return false;
    const QTextLine first = one.layout()->lineAt(0);
    lineHeight = first.height();
    ascent = first.ascent();
    descent = first.descent();
    leading = first.leading();
    paragraphAdvance = twoTop - oneTop;
    lineAdvance = two.layout()->lineAt(1).y() - two.layout()->lineAt(0).y();
    return paragraphAdvance > 0 && lineAdvance > 0 &&
        std::abs(afterTop - twoTop - (paragraphAdvance + lineAdvance)) < 0.01;
}

qreal CPlainPrintLayout::SingleLineWidth(QStringView line, const QFontMetricsF& metrics)
{
    qreal total = 0;
    const qreal limit = width * sureFit;
    for (const QChar c : line) {
        float& advance = advances[c.unicode()];
        if (advance == unknown)
            advance =
                IsPlainCharacter(c.unicode()) && metrics.inFont(c) ? float(metrics.horizontalAdvance(c)) : notPlain;
        if (advance == notPlain)
            return -1;
        total += advance;
        if (total > limit)
            return -1;
    }
    return total;
}

bool CPlainPrintLayout::LayOutParagraph(QTextLayout& layout) const
{
    layout.setTextOption(option);
    layout.beginLayout();
    bool sameHeights = true;
    for (qreal y = 0;; y += lineAdvance) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        sameHeights = sameHeights && line.ascent() == ascent && line.descent() == descent && line.leading() == leading;
    }
    layout.endLayout();
    return sameHeights;
}

bool CPlainPrintLayout::LayOut(int start, int end, const PrintProgress& progress, CParagraphStyles* check)
{
    const PlainStyle style{font, color};
    const QFontMetricsF metrics(font, &device);
    textLength = end - 1;
    const QTextBlock first = text.findBlock(start);
    const int blockCount = text.findBlock(end - 1).blockNumber() + 1;
    lines.reserve(size_t(blockCount - first.blockNumber()));
    lineInParagraph.reserve(size_t(blockCount - first.blockNumber()));
    qreal y = 0;
    int position = start;
    int number = first.blockNumber();
    for (QTextBlock block = first; block.isValid() && position < end; block = block.next(), ++number) {
        if (progress && number % blocksPerReport == 0 && !progress(number, blockCount))
            return false;
        if (check && check->Of(block) != style)
            return false;
        const QString paragraph = block.text();
        // A paragraph's lines end at its soft breaks (a group of report lines has
        // many); when each of them fits, each is one line, stacked as a text layout
        // stacks the lines of one paragraph.
        std::vector<int> starts;
        bool fits = true;
        for (qsizetype from = 0; fits;) {
            const qsizetype end = paragraph.indexOf(QChar::LineSeparator, from);
            const qsizetype stop = end < 0 ? paragraph.size() : end;
            fits = SingleLineWidth(QStringView(paragraph).sliced(from, stop - from), metrics) >= 0;
            starts.push_back(int(from));
            if (end < 0)
                break;
            from = end + 1;
        }
        if (fits) {
            for (size_t i = 0; i < starts.size(); ++i) {
                lines.push_back({position + starts[i], y, y + lineHeight});
                lineInParagraph.push_back(-1);
                y += i + 1 < starts.size() ? lineAdvance : paragraphAdvance;
            }
        } else {
            auto layout = std::make_unique<QTextLayout>(paragraph, font, &device);
            if (block.textDirection() != Qt::LeftToRight || !LayOutParagraph(*layout)) {
                refusedAt = position;
                return false;
            }
            for (int i = 0; i < layout->lineCount(); ++i) {
                const qreal top = y + i * lineAdvance;
                lines.push_back({position + layout->lineAt(i).textStart(), top, top + lineHeight});
                lineInParagraph.push_back(i);
            }
            y += paragraphAdvance + (layout->lineCount() - 1) * lineAdvance;
            wrappedLayout = std::move(layout);
            wrappedBlock = number;
        }
        position += int(paragraph.size()) + 1;
    }
    height = y;
    return true;
}

void CPlainPrintLayout::WalkLines(size_t first, size_t end,
                                  const std::function<void(const Line&, const QString&, const QTextLine&)>& take) const
{
    QString blockText;
    int textBlock = -1;
    for (size_t i = first; i < end && i < lines.size(); ++i) {
        const Line& line = lines[i];
        const QTextBlock block = text.findBlock(line.start);
        if (block.blockNumber() != textBlock) {
            blockText = block.text();
            textBlock = block.blockNumber();
        }
        // A line runs to the paragraph's next soft break or its end, or to where it wraps.
        const qsizetype from = line.start - block.position();
        qsizetype stop = blockText.indexOf(QChar::LineSeparator, from);
        QTextLine own;
        if (lineInParagraph[i] >= 0) {
            // A long paragraph spans many pages: it is laid out once for all of them.
            if (block.blockNumber() != wrappedBlock) {
                wrappedLayout = std::make_unique<QTextLayout>(blockText, font, &device);
                LayOutParagraph(*wrappedLayout);
                wrappedBlock = block.blockNumber();
            }
            own = wrappedLayout->lineAt(lineInParagraph[i]);
            stop = own.textStart() + own.textLength();
        }
        take(line, blockText.sliced(from, (stop < 0 ? blockText.size() : stop) - from), own);
    }
}

void CPlainPrintLayout::Draw(QPainter& painter, size_t first, size_t end, qreal) const
{
    painter.setFont(font);
    painter.setPen(color);
    WalkLines(first, end, [&](const Line& line, const QString& lineText, const QTextLine& own) {
        if (own.isValid())
            own.draw(&painter, QPointF(0, line.top - own.y()));
        else
            painter.drawText(QPointF(0, line.top + ascent), lineText);
    });
}

bool CPlainPrintLayout::ForEachPlainLine(size_t first, size_t end, const PlainStyle& style, const TakeLine& take) const
{
    if (style != PlainStyle{font, color})
        return false;
    WalkLines(first, end,
              [&](const Line& line, const QString& lineText, const QTextLine&) { take(lineText, line.top + ascent); });
    return true;
}
