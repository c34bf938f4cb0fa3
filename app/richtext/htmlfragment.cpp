// SPDX-License-Identifier: GPL-3.0-or-later
// A copied text as Qt's HTML of a fragment, one paragraph to each of its lines.
#include "app/richtext/htmlfragment.h"

#include "app/richtext/copiedtext.h"
#include "app/richtext/paragraphgroups.h"

#include <QHash>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>

#include <algorithm>
#include <vector>

namespace {

const QLatin1StringView kBody("<body>");
const QLatin1StringView kStart("<!--StartFragment-->");
const QLatin1StringView kEnd("<!--EndFragment-->");
const QLatin1StringView kFooter("</body></html>");
// Stands for a run's text in a tiny document; Qt writes it as it is.
constexpr char16_t kMarker = 0xE000;
// Pending text goes out as UTF-8 once it is this long, at the end of a paragraph.
constexpr qsizetype kFlushAt = 1 << 16;

QString QtHtml(const QTextDocument& document) { return QTextDocumentFragment(&document).toHtml(); }

// What goes before and after a paragraph's runs, or a run's text.
struct Markup {
    QString before;
    QString after;
};

// The markup between Qt's fragment markers, or nothing when they are not where they belong.
std::optional<QString> BetweenMarkers(const QString& html)
{
    const qsizetype start = html.indexOf(kStart);
    const qsizetype end = html.lastIndexOf(kEnd);
    if (start < 0 || end < start || !html.endsWith(QLatin1StringView("<!--EndFragment--></p></body></html>")))
        return std::nullopt;
    return html.mid(start + kStart.size(), end - start - kStart.size());
}

// The markup of a paragraph of this format, taken from the second block of a tiny document: a
// fragment's copy gives an empty first block a new document's formats.
std::optional<Markup> QtParagraph(const QTextBlockFormat& format, const QTextCharFormat& mark, bool empty, bool rtl)
{
    // Qt writes a rule alone, without the paragraph's text.
    if (format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))
        return std::nullopt;
    QTextDocument tiny;
    QTextCursor cursor(&tiny);
    cursor.insertText(QStringLiteral("x"));
    cursor.insertBlock(format, mark);
    const QChar content = rtl ? QChar(0x05D0) : QChar(u'x');
    if (!empty)
        cursor.insertText(QString(content), QTextCharFormat());
    const QString html = QtHtml(tiny);
    const qsizetype first = html.indexOf(kStart);
    const qsizetype end = html.lastIndexOf(kEnd);
    const qsizetype from = html.indexOf(QLatin1StringView("x</p>\n"), first) + 5;
    const qsizetype to = empty ? end : end - 1;
    if (first < 0 || from < 5 || end < from || to < from || !html.endsWith(kFooter) || (!empty && html[to] != content))
        return std::nullopt;
    const qsizetype after = end + kEnd.size();
    return Markup{html.mid(from, to - from), html.mid(after, html.size() - kFooter.size() - after)};
}

// The markup of a run of this format: around its text (pictures < 0), or all of it for a run
// that holds an object: a picture to each of its characters in an image format, else none.
std::optional<Markup> QtRun(const QTextCharFormat& format, qsizetype pictures)
{
    QTextDocument tiny;
    QTextCursor(&tiny).insertText(
        pictures < 0 ? QString(kMarker) : QString(std::max<qsizetype>(pictures, 1), QChar::ObjectReplacementCharacter),
        format);
    const std::optional<QString> between = BetweenMarkers(QtHtml(tiny));
    if (!between)
        return std::nullopt;
    if (pictures >= 0)
        return Markup{*between, QString()};
    const qsizetype marker = between->indexOf(kMarker);
    if (marker < 0 || between->indexOf(kMarker, marker + 1) >= 0)
        return std::nullopt;
    return Markup{between->left(marker), between->mid(marker + 1)};
}

// Sentinels that a tiny document puts around what is taken out of Qt's HTML of a whole document.
constexpr char16_t kOpen = 0xE001;
constexpr char16_t kClose = 0xE002;

// A tiny document as a whole copy of the copied one is: its font, root frame, title and options.
void LikeTheCopy(QTextDocument& tiny, const CCopiedText& copy)
{
    tiny.setDefaultFont(copy.DefaultFont());
    tiny.rootFrame()->setFrameFormat(copy.RootFrameFormat());
    tiny.setDefaultTextOption(copy.DefaultTextOption());
    tiny.setMetaInformation(QTextDocument::DocumentTitle, copy.Title());
}

// Qt's HTML of a whole document around its paragraphs, and a plain paragraph's markup.
struct Frame {
    QString header;
    QString footer;
    Markup plain;
};

std::optional<Frame> DocumentFrame(const CCopiedText& copy)
{
    QTextDocument tiny;
    LikeTheCopy(tiny, copy);
    QTextCursor(&tiny).insertText(QString(kOpen), QTextCharFormat());
    const QString html = tiny.toHtml();
    const qsizetype at = html.indexOf(kOpen);
    const qsizetype opener = at < 0 ? -1 : html.lastIndexOf(QLatin1StringView("\n<"), at);
    const QLatin1StringView closer("</p>");
    if (opener < 0 || html.indexOf(kOpen, at + 1) >= 0 || QStringView(html).mid(at + 1, closer.size()) != closer)
        return std::nullopt;
    return Frame{html.left(opener), html.mid(at + 1 + closer.size()), {html.mid(opener, at - opener), closer}};
}

// What Qt writes between two plain paragraphs around `inside`, or nothing when it does not write
// them as the frame has them.
std::optional<QString> BetweenPlainParagraphs(const QString& html, const Frame& frame)
{
    const qsizetype open = html.indexOf(kOpen);
    const qsizetype close = html.indexOf(kClose);
    const qsizetype from = open + 1 + frame.plain.after.size();
    const qsizetype to = close - frame.plain.before.size();
    if (open < 0 || close < 0 || from > to ||
        QStringView(html).mid(open + 1, frame.plain.after.size()) != frame.plain.after ||
        QStringView(html).mid(to, frame.plain.before.size()) != frame.plain.before)
        return std::nullopt;
    return html.mid(from, to - from);
}

std::optional<Markup> DocumentParagraph(const CCopiedText& copy, const Frame& frame, const QTextBlockFormat& format,
                                        const QTextCharFormat& mark, bool empty, bool rtl)
{
    if (format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))
        return std::nullopt;
    QTextDocument tiny;
    LikeTheCopy(tiny, copy);
    QTextCursor cursor(&tiny);
    cursor.insertText(QString(kOpen), QTextCharFormat());
    cursor.insertBlock(format, mark);
    if (!empty)
        cursor.insertText(rtl ? QString(QChar(0x05D0)) + QChar(kMarker) : QString(QChar(kMarker)), QTextCharFormat());
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertText(QString(kClose), QTextCharFormat());
    const std::optional<QString> between = BetweenPlainParagraphs(tiny.toHtml(), frame);
    if (!between)
        return std::nullopt;
    if (!empty) {
        const qsizetype marker = between->indexOf(kMarker);
        const qsizetype text = rtl ? marker - 1 : marker;
        if (marker < 0 || text < 0 || between->indexOf(kMarker, marker + 1) >= 0)
            return std::nullopt;
        return Markup{between->left(text), between->mid(marker + 1)};
    }
    // An empty paragraph closes as one with text does.
    const std::optional<Markup> withText = DocumentParagraph(copy, frame, format, QTextCharFormat(), false, false);
    if (!withText || !between->endsWith(withText->after))
        return std::nullopt;
    return Markup{between->chopped(withText->after.size()), withText->after};
}

std::optional<Markup> DocumentRun(const CCopiedText& copy, const QTextCharFormat& format, qsizetype pictures)
{
    QTextDocument tiny;
    LikeTheCopy(tiny, copy);
    QTextCursor cursor(&tiny);
    cursor.insertText(QString(kOpen), QTextCharFormat());
    cursor.insertText(pictures < 0 ? QString(kMarker)
                                   : QString(std::max<qsizetype>(pictures, 1), QChar::ObjectReplacementCharacter),
                      format);
    cursor.insertText(QString(kClose), QTextCharFormat());
    const QString html = tiny.toHtml();
    const qsizetype open = html.indexOf(kOpen);
    const qsizetype close = html.indexOf(kClose);
    if (open < 0 || close < open)
        return std::nullopt;
    const QString between = html.mid(open + 1, close - open - 1);
    if (pictures >= 0)
        return Markup{between, QString()};
    const qsizetype marker = between.indexOf(kMarker);
    if (marker < 0 || between.indexOf(kMarker, marker + 1) >= 0)
        return std::nullopt;
    return Markup{between.left(marker), between.mid(marker + 1)};
}

class CHtmlWriter {
public:
    // A whole document's HTML as QTextDocument::toHtml writes it, or a fragment's.
    CHtmlWriter(const CCopiedText& copy, bool wholeDocument) : copy(copy), wholeDocument(wholeDocument) { }
    std::optional<QByteArray> Write();

private:
    struct Piece {
        qsizetype start;
        qsizetype length;
        int format;
    };
    bool Paragraph(int blockFormat, int mark, bool ungroupMark, bool last);
    bool RightToLeft(const QTextBlockFormat& format) const;
    const Markup* ParagraphMarkup(int blockFormat, int mark, bool ungroupMark, bool empty, bool rtl);
    const Markup* RunMarkup(int format, qsizetype pictures);
    bool Run(const Piece& piece);
    void Escaped(QStringView text);
    void Flush();

    const CCopiedText& copy;
    const bool wholeDocument;
    std::optional<Frame> frame;
    std::vector<Piece> pieces;
    bool first = true;
    QString pending;
    QByteArray html;
    QHash<quint64, std::optional<Markup>> paragraphs;
    QHash<quint64, std::optional<Markup>> runs;
};

std::optional<QByteArray> CHtmlWriter::Write()
{
    QString footer = kFooter;
    html.reserve(copy.Text().size() * 3 + 4096);
    pending.reserve(2 * kFlushAt);
    if (wholeDocument) {
        frame = DocumentFrame(copy);
        if (!frame)
            return std::nullopt;
        pending += frame->header;
        footer = frame->footer;
    } else {
        QTextDocument empty;
        const QString tiny = QtHtml(empty);
        const qsizetype body = tiny.indexOf(kBody);
        if (body < 0 || !tiny.endsWith(kFooter))
            return std::nullopt;
        pending += QStringView(tiny).left(body + kBody.size());
    }

    const QString& text = copy.Text();
    const std::vector<CCopiedText::Block>& blocks = copy.Blocks();
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const CCopiedText::Block& block = blocks[b];
        bool split = false;
        for (std::size_t r = block.firstRun; r < copy.RunsEnd(b); ++r) {
            const CCopiedText::Run& run = copy.Runs()[r];
            if (!ParagraphGroups::EndsParagraph(copy.Format(run.format).toCharFormat())) {
                pieces.push_back({run.start, run.length, run.format});
                continue;
            }
            // A group's line separator ends a paragraph, whose mark is the separator's format.
            qsizetype from = run.start;
            const qsizetype end = run.start + run.length;
            for (;;) {
                const qsizetype separator = text.indexOf(QChar::LineSeparator, from);
                if (separator < 0 || separator >= end)
                    break;
                if (separator > from)
                    pieces.push_back({from, separator - from, run.format});
                if (!Paragraph(block.blockFormat, run.format, true, false))
                    return std::nullopt;
                split = true;
                from = separator + 1;
            }
            if (end > from)
                pieces.push_back({from, end - from, run.format});
        }
        if (!Paragraph(block.blockFormat, block.charFormat, split, b + 1 == blocks.size()))
            return std::nullopt;
    }
    pending += footer;
    Flush();
    return std::move(html);
}

bool CHtmlWriter::Paragraph(int blockFormat, int mark, bool ungroupMark, bool last)
{
    const bool empty = pieces.empty();
    // A fragment's copy gives an empty first block a new document's formats.
    if (first && empty && !wholeDocument) {
        blockFormat = copy.NewBlockFormat();
        mark = copy.NewCharFormat();
        ungroupMark = false;
    }
    const bool rtl = RightToLeft(copy.Format(blockFormat).toBlockFormat());
    const Markup* markup = ParagraphMarkup(blockFormat, mark, ungroupMark, empty, rtl);
    if (!markup)
        return false;
    pending += markup->before;
    if (first && !empty && !wholeDocument)
        pending += kStart;
    for (const Piece& piece : pieces) {
        if (!Run(piece))
            return false;
    }
    if (last && !wholeDocument)
        pending += kEnd;
    pending += markup->after;
    pieces.clear();
    first = false;
    if (pending.size() >= kFlushAt)
        Flush();
    return true;
}

// As QTextBlock::textDirection finds it: the block format's, else the first strong character's.
bool CHtmlWriter::RightToLeft(const QTextBlockFormat& format) const
{
    if (format.layoutDirection() != Qt::LayoutDirectionAuto)
        return format.layoutDirection() == Qt::RightToLeft;
    for (const Piece& piece : pieces) {
        const QStringView text = QStringView(copy.Text()).mid(piece.start, piece.length);
        for (qsizetype i = 0; i < text.size(); ++i) {
            char32_t ucs4 = text[i].unicode();
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                ucs4 = QChar::surrogateToUcs4(text[i], text[i + 1]);
                ++i;
            }
            switch (QChar::direction(ucs4)) {
            case QChar::DirL: return false;
            case QChar::DirR:
            case QChar::DirAL: return true;
            default: break;
            }
        }
    }
    return false;
}

const Markup* CHtmlWriter::ParagraphMarkup(int blockFormat, int mark, bool ungroupMark, bool empty, bool rtl)
{
    // Only an empty paragraph shows its mark.
    if (!empty)
        mark = -1;
    const quint64 key = quint64(quint32(blockFormat)) << 32 | quint64(quint32(mark + 1)) << 3 |
        quint64(ungroupMark) << 2 | quint64(empty) << 1 | quint64(rtl);
    auto known = paragraphs.constFind(key);
    if (known == paragraphs.constEnd()) {
        QTextCharFormat markFormat;
        if (mark >= 0)
            markFormat = ungroupMark ? ParagraphGroups::Ungrouped(copy.Format(mark).toCharFormat())
                                     : copy.Format(mark).toCharFormat();
        const QTextBlockFormat format = copy.Format(blockFormat).toBlockFormat();
        known = paragraphs.insert(key,
                                  wholeDocument ? DocumentParagraph(copy, *frame, format, markFormat, empty, rtl)
                                                : QtParagraph(format, markFormat, empty, rtl));
    }
    return known->has_value() ? &**known : nullptr;
}

const Markup* CHtmlWriter::RunMarkup(int format, qsizetype pictures)
{
    const quint64 key = quint64(quint32(format)) << 32 | quint64(quint32(pictures + 1));
    auto known = runs.constFind(key);
    if (known == runs.constEnd())
        known = runs.insert(key,
                            wholeDocument ? DocumentRun(copy, copy.Format(format).toCharFormat(), pictures)
                                          : QtRun(copy.Format(format).toCharFormat(), pictures));
    return known->has_value() ? &**known : nullptr;
}

// As Qt's exporter writes a fragment: a picture for each character of one that holds an object
// in an image format, nothing of one that holds an object in another, else its text escaped.
bool CHtmlWriter::Run(const Piece& piece)
{
    const QStringView text = QStringView(copy.Text()).mid(piece.start, piece.length);
    if (text.contains(QChar::ObjectReplacementCharacter)) {
        const Markup* markup = RunMarkup(piece.format, copy.Format(piece.format).isImageFormat() ? text.size() : 0);
        if (!markup)
            return false;
        pending += markup->before;
        return true;
    }
    const Markup* markup = RunMarkup(piece.format, -1);
    if (!markup)
        return false;
    pending += markup->before;
    Escaped(text);
    pending += markup->after;
    return true;
}

// As QString::toHtmlEscaped, then a line feed or line separator as a line break.
void CHtmlWriter::Escaped(QStringView text)
{
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c > u'>' && c != QChar::LineSeparator)
            continue;
        QLatin1StringView replacement;
        switch (c) {
        case u'<': replacement = QLatin1StringView("&lt;"); break;
        case u'>': replacement = QLatin1StringView("&gt;"); break;
        case u'&': replacement = QLatin1StringView("&amp;"); break;
        case u'"': replacement = QLatin1StringView("&quot;"); break;
        case u'\n':
        case QChar::LineSeparator: replacement = QLatin1StringView("<br />"); break;
        default: continue;
        }
        pending += text.mid(from, i - from);
        pending += replacement;
        from = i + 1;
    }
    pending += text.mid(from);
}

void CHtmlWriter::Flush()
{
    html += QStringView(pending).toUtf8();
    pending.truncate(0);
}

}  // namespace

std::optional<QByteArray> HtmlFragmentOf(const CCopiedText& copy) { return CHtmlWriter(copy, false).Write(); }

std::optional<QByteArray> HtmlDocumentOf(const CCopiedText& copy) { return CHtmlWriter(copy, true).Write(); }
