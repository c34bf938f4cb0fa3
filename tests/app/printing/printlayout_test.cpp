// SPDX-License-Identifier: GPL-3.0-or-later
// The two print layouts: the lean one for plain text must lay out every plain text
// line for line as the document's own layout does, and must refuse what it cannot
// lay out, so that the document's layout takes it.
#include "app/printing/documentprintlayout.h"
#include "app/printing/pageprinter.h"
#include "app/printing/plainprintlayout.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextList>
#include <QUrl>

#include <cmath>
#include <string>

namespace {

// Works out to 9,000 printer dots. Drawn divides by 8, so a full line covers 1,125 pixels of its
// image. The value holds only for a printer set up as the fixture does it, with Letter pages and
// high resolution.
constexpr qreal letterWidth = 7.5 * 1200;  // the layout rectangle on Letter, at 1,200 dots per inch

// Puts nothing between the copies, so a caller who wants separate paragraphs ends the text with
// its own line feed.
QString Repeated(const QString& text, int times) { return text.repeated(times); }

// Where each layout's lines start and stand, compared line for line.
std::string Differences(const CPrintLayout& plain, const CPrintLayout& document)
{
    // The first difference found comes back as words and an empty string means equal, so comparing
    // the result with "" prints the cause when a test fails.
    if (plain.TextLength() != document.TextLength())
        return "text lengths differ";
    const auto& a = plain.Lines();
    const auto& b = document.Lines();
    // The counts must agree before the loop starts, because it uses the indices of one list to
    // read the other.
    if (a.size() != b.size())
        return std::to_string(a.size()) + " lines against " + std::to_string(b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        // Starts are character positions and must match exactly. Tops and bottoms are sums of
        // fractional heights, so they may differ by a hundredth of a unit.
        if (a[i].start != b[i].start || std::abs(a[i].top - b[i].top) > 0.01 ||
            std::abs(a[i].bottom - b[i].bottom) > 0.01)
            return "line " + std::to_string(i) + " starts at " + std::to_string(a[i].start) + ", top " +
                std::to_string(a[i].top) + " against " + std::to_string(b[i].start) + ", top " +
                std::to_string(b[i].top);
    }
    return {};
}

// The text laid out by Qt's document layout alone: every paragraph carries a mark
// of Qt's own, which changes nothing on paper, so that none of them is plain.
struct LaidOutByQt {
    // Declared before the layout that is created from it: members are destroyed in reverse order,
    // so the document outlives its layout.
    std::unique_ptr<QTextDocument> marked;
    std::unique_ptr<CDocumentPrintLayout> layout;
};

LaidOutByQt QtsLayout(const QTextDocument& text, QPaintDevice& device, qreal width)
{
    // The mark goes on a copy. The caller's text has to stay unmarked, or the lean layout under
    // test would be given a text that is no longer plain.
    LaidOutByQt qts{std::unique_ptr<QTextDocument>(text.clone()), nullptr};
    QTextBlockFormat mark;
    mark.setAlignment(Qt::AlignLeft);
    QTextCursor all(qts.marked.get());
    all.select(QTextCursor::Document);
    // Merging adds the alignment alone and keeps whatever else a paragraph carries, such as
    // margins, backgrounds or the program's own properties.
    all.mergeBlockFormat(mark);
    qts.layout = CDocumentPrintLayout::Create(*qts.marked, device, width);
    // Creating the layout may finish only the first part. LayOutMore returns true as long as there
    // is more to do, so the empty loop runs it to the end of the text.
    while (qts.layout->LayOutMore()) { }
    // Guards the reference itself: if the lean layout had taken any part here, the tests would
    // compare it with itself and pass whatever it did.
    EXPECT_EQ(qts.layout->PlainPartsLaidOut(), 0);
    return qts;
}

class PrintLayoutTest : public ::testing::Test {
protected:
    // Runs before each test on a printer of its own, so page settings don't carry over from one
    // test to the next.
    void SetUp() override
    {
        // PDF output makes the metrics independent of any real printer, and with it high
        // resolution means the 1,200 dots per inch that letterWidth counts on.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::Letter));
    }
    QPrinter printer{QPrinter::HighResolution};
};

TEST_F(PrintLayoutTest, PlainTextIsLaidOutAsTheDocumentLayoutDoes)
{
    struct Row {
        const char* name;
        QFont font;
        QString text;
        // In printer dots, like letterWidth. The narrow column of 1,100 is a little under an inch,
        // so its few words must wrap, yet each still fits on a line.
        qreal width;
    };
    const QString report = QStringLiteral(
        "Level 1:\n  Magic Missile (Type: Arcane; Source: Players Handbook, pg. 12)\n"
        "  Sleep (Type: Arcane; Source: Players Handbook)\n\nLevel 2:\n  Web\n");
    // The rows go for the edges of line breaking: a word of 901 letters that has to be broken
    // inside, 50 line feeds that make 51 empty paragraphs, and an empty text, which still has one
    // paragraph and so one line.
    const Row rows[] = {
        {"report", QFont(QStringLiteral("Sans Serif"), 10), Repeated(report, 40), letterWidth},
        {"wrapping-paragraphs", QFont(QStringLiteral("DejaVu Sans"), 11),
         Repeated(QStringLiteral("short\n") + Repeated(QStringLiteral("a paragraph that wraps "), 30) + '\n', 20),
         letterWidth},
        {"one-word-wider-than-the-line", QFont(QStringLiteral("DejaVu Sans"), 11),
         QStringLiteral("x") + QString(900, QLatin1Char('m')) + QStringLiteral("\nend"), letterWidth},
        {"accents-cyrillic-greek-dashes", QFont(QStringLiteral("DejaVu Serif"), 12),
         Repeated(QString::fromUtf8("\xC3\x89vard\xE2\x80\x99s Tentacles \xE2\x80\x93 \xD0\x96\xD0\xB0\xD1\x80 "
                                    "\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82\n"),
                  30),
         letterWidth},
        {"tabs-and-a-line-separator", QFont(QStringLiteral("DejaVu Sans Mono"), 9),
         Repeated(QStringLiteral("Sleep\t1\tArcane\n") + QString(QChar::LineSeparator) + QStringLiteral("after\n"), 30),
         letterWidth},
        {"paragraph-groups", QFont(QStringLiteral("DejaVu Sans Mono"), 10),
         Repeated(Repeated(QStringLiteral("  Magic Missile (Type: Arcane; Source: Players Handbook, pg. 12)") +
                               QString(QChar::LineSeparator),
                           63) +
                      QStringLiteral("Level 2:") + QString(QChar::LineSeparator) + QString(QChar::LineSeparator) +
                      Repeated(QStringLiteral("a line of the group that wraps "), 20) + QString(QChar::LineSeparator) +
                      QStringLiteral("  Web\n"),
                  5) +
             Repeated(QStringLiteral("  Sleep") + QString(QChar::LineSeparator), 64) + QStringLiteral("end"),
         letterWidth},
        {"empty-lines-only", QFont(QStringLiteral("DejaVu Sans"), 11), QString(50, QLatin1Char('\n')), letterWidth},
        {"column-of-a-few-words", QFont(QStringLiteral("DejaVu Sans"), 11),
         Repeated(QStringLiteral("Level 3: Fireball Web Sleep Light\n"), 10), 1100},
        {"empty", QFont(QStringLiteral("DejaVu Sans"), 11), QString(), letterWidth},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTextDocument text;
        text.setDefaultFont(row.font);
        text.setPlainText(row.text);
        // A null result is how the lean layout refuses a text. The assertion below must come
        // before the pointer is used.
        const std::unique_ptr<CPlainPrintLayout> plain = CPlainPrintLayout::Create(text, printer, row.width);
        ASSERT_NE(plain, nullptr) << "plain text was refused";
        // The layout belongs to a temporary that lives until the end of this statement, long
        // enough for Differences to read its lines. Keeping a reference to it beyond that would
        // dangle.
        EXPECT_EQ(Differences(*plain, *QtsLayout(text, printer, row.width).layout), "");
    }
}

// The results view marks its blocks and formats with properties of its own (paragraph
// groups, font names kept apart); Qt's layout ignores them, and so may the lean one.
TEST_F(PrintLayoutTest, TheProgramsOwnMarksLeaveTextPlain)
{
    QTextDocument text;
    text.setDefaultFont(QFont(QStringLiteral("DejaVu Sans Mono"), 10));
    QTextCursor cursor(&text);
    QTextBlockFormat group;
    // Numbers from UserProperty upwards are left by Qt to applications, so Qt's layout gives them
    // no meaning.
    group.setProperty(QTextFormat::UserProperty + 1, true);
    QTextCharFormat named;
    named.setProperty(QTextFormat::UserProperty + 2, QStringLiteral("Some Missing Font"));
    // The paragraph a new document starts with is formatted here, since insertBlock below formats
    // only the ones it adds.
    cursor.setBlockFormat(group);
    for (int i = 0; i < 30; ++i) {
        // Line separators break lines without ending the paragraph, so each group is one paragraph
        // of 65 lines: 64 spells and the level line after them.
        for (int line = 0; line < 64; ++line)
            cursor.insertText(QStringLiteral("  Spell %1 (Type: Arcane)").arg(line) + QChar(QChar::LineSeparator),
                              named);
        cursor.insertText(QStringLiteral("Level %1:").arg(i), named);
        cursor.insertBlock(group, named);
    }
    const std::unique_ptr<CPlainPrintLayout> plain = CPlainPrintLayout::Create(text, printer, letterWidth);
    ASSERT_NE(plain, nullptr) << "plain text was refused";
    EXPECT_EQ(Differences(*plain, *QtsLayout(text, printer, letterWidth).layout), "");
}

// Here the default font is never set, so a lean layout that measured with the document's default
// font, and not with the format the text carries, would get other heights and breaks.
TEST_F(PrintLayoutTest, OneFormatOtherThanTheDefaultIsStillPlain)
{
    QTextDocument text;
    QTextCursor cursor(&text);
    QTextCharFormat format;
    format.setFontFamilies({QStringLiteral("DejaVu Serif")});
    format.setFontPointSize(13);
    format.setFontItalic(true);
    format.setForeground(QColor(0, 0, 160));
    // An empty paragraph has no letters to take a font from, only this format. It is set for the
    // first paragraph here and passed to insertBlock for the rest, including the empty one at the
    // end.
    cursor.setBlockCharFormat(format);
    for (int i = 0; i < 40; ++i) {
        // Every seventh paragraph, from 0 to 35, repeats its words 40 times and so wraps. The
        // others stay on one line.
        cursor.insertText(QStringLiteral("Spell %1 ").arg(i).repeated(i % 7 == 0 ? 40 : 1), format);
        cursor.insertBlock(QTextBlockFormat(), format);
    }
    const std::unique_ptr<CPlainPrintLayout> plain = CPlainPrintLayout::Create(text, printer, letterWidth);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(Differences(*plain, *QtsLayout(text, printer, letterWidth).layout), "");
}

TEST_F(PrintLayoutTest, WhatIsNotPlainTextIsLeftToTheDocumentLayout)
{
    struct Row {
        const char* name;
        // A plain function pointer, so the lambdas below can capture nothing and have only the
        // document to work on.
        void (*make)(QTextDocument&);
    };
    const Row rows[] = {
        {"a-bold-word",
         [](QTextDocument& text) {
             // Either format alone would be plain, as the test above shows. It is two of them in
             // one text that must be refused.
             QTextCursor cursor(&text);
             cursor.insertText(QStringLiteral("Level 1: "));
             QTextCharFormat bold;
             bold.setFontWeight(QFont::Bold);
             cursor.insertText(QStringLiteral("Sleep"), bold);
         }},
        {"a-picture",
         [](QTextDocument& text) {
             QImage image(20, 20, QImage::Format_RGB32);
             image.fill(Qt::red);
             text.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("p.png")), image);
             QTextCursor cursor(&text);
             cursor.insertText(QStringLiteral("before "));
             QTextImageFormat picture;
             picture.setName(QStringLiteral("p.png"));
             cursor.insertImage(picture);
         }},
        {"a-list",
         [](QTextDocument& text) {
             QTextCursor cursor(&text);
             cursor.insertList(QTextListFormat::ListDisc);
             cursor.insertText(QStringLiteral("Sleep"));
         }},
        {"a-table", [](QTextDocument& text) { QTextCursor(&text).insertTable(2, 2); }},
        {"an-indented-paragraph",
         [](QTextDocument& text) {
             // The empty paragraph the document starts with stays plain. Only the second is
             // indented, so looking at the first one alone would miss it.
             QTextCursor cursor(&text);
             QTextBlockFormat indented;
             indented.setLeftMargin(40);
             cursor.insertBlock(indented);
             cursor.insertText(QStringLiteral("Sleep"));
         }},
        {"a-highlighted-word",
         [](QTextDocument& text) {
             // The word is the whole text and has a single format, so the refusal must come from
             // the background and not from a mix of formats. A text colour, by contrast, is
             // accepted above.
             QTextCharFormat marked;
             marked.setBackground(Qt::yellow);
             QTextCursor(&text).insertText(QStringLiteral("Sleep"), marked);
         }},
        {"right-to-left-text",
         [](QTextDocument& text) { text.setPlainText(QString::fromUtf8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D")); }},
        {"a-column-too-narrow-for-a-word",
         [](QTextDocument& text) { text.setPlainText(QStringLiteral("Level 3: Fireball")); }},
        {"centred-text",
         [](QTextDocument& text) {
             // The centring sits in the document's default option and not in any paragraph's
             // format, so it can't be found by going through the paragraphs.
             QTextOption option = text.defaultTextOption();
             option.setAlignment(Qt::AlignHCenter);
             text.setDefaultTextOption(option);
             text.setPlainText(QStringLiteral("Level 1:"));
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTextDocument text;
        row.make(text);
        // This text is plain and would be taken at full width. Only a column one dot wide makes it
        // a case for refusal, so the row needs a width of its own.
        const bool narrow = std::string(row.name) == "a-column-too-narrow-for-a-word";
        EXPECT_EQ(CPlainPrintLayout::Create(text, printer, narrow ? 1 : letterWidth), nullptr);
    }
}

}  // namespace

namespace {

// Each line's pixels as the layout draws them, a band of lines at a time, on an
// image that counts as many dots per inch as the printer, as the preview's sheets do.
QImage Drawn(const CPrintLayout& layout, size_t first, size_t end)
{
    const auto& lines = layout.Lines();
    // Needs first to be a valid index, so the layout must have at least one line.
    const qreal top = lines[first].top;
    // A band reaches to the top of the line after it, so any space between the two belongs to the
    // band. The last band has no such line and ends at its own bottom.
    const qreal bottom = end < lines.size() ? lines[end].top : lines.back().bottom;
    // One pixel is eight dots, which makes 150 pixels per inch. The added pixel makes up for the
    // fraction that int() cuts off.
    QImage image(int(letterWidth / 8) + 1, int((bottom - top) / 8) + 1, QImage::Format_RGB32);
    // Dots per inch become dots per metre: 1200 / 0.0254 rounds to 47,244. Point sizes then come
    // out in the printer's units, and the painter's scale shrinks them along with everything else.
    image.setDotsPerMeterX(int(std::lround(1200 / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(1200 / 0.0254)));
    // A new QImage holds undefined pixels. Without the fill, two equal drawings could compare as
    // different.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(0.125, 0.125);
    // Comes after the scale so that the shift counts in layout units. With a top of 2400, a line
    // at 2800 lands on pixel row (2800 - 2400) / 8 = 50. In the other order the shift would be
    // 2,400 pixels.
    painter.translate(0, -top);
    // Keeps the ink of lines outside the band off the image, so a drawing depends only on the
    // lines asked for.
    painter.setClipRect(QRectF(0, top, letterWidth, bottom - top));
    layout.Draw(painter, first, end, bottom);
    return image;
}

}  // namespace

TEST_F(PrintLayoutTest, ALongDocumentLaidOutInPartsIsLaidOutAsInOne)
{
    // Formatting the lean layout refuses: a bold word, a coloured paragraph, soft
    // breaks, paragraphs that wrap, a picture and a table, and empty paragraphs.
    // Between them, runs of plain paragraphs, some in a style of their own, which
    // the lean layout lays out in parts of their own, and plain paragraphs it
    // refuses in the middle of such runs.
    QTextDocument text;
    text.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    QTextCursor cursor(&text);
    QImage picture(120, 300, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    text.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("green")), picture);
    // The branches are tried in order and the last digit of i picks most of them. 62, 91 and 44
    // would otherwise be ordinary lines, and numbers ending in 9 match nothing, which leaves their
    // paragraph empty.
    for (int i = 0; i < 120; ++i) {
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        if (i % 10 == 0)
            cursor.insertText(QStringLiteral("Level %1:").arg(i / 10), bold);
        else if (i % 10 == 3)
            cursor.insertText(Repeated(QStringLiteral("A paragraph that wraps across the page "), 8));
        else if (i == 62 || i == 91)  // a plain paragraph the lean layout refuses: another font's heights
            cursor.insertText(QString::fromUtf8("Fireball \u706B\u7403\u672F page 3"));
        else if (i % 10 == 5)
            cursor.insertText(QStringLiteral("Soft") + QChar(QChar::LineSeparator) + QStringLiteral("breaks"));
        else if (i % 10 == 7)
            cursor.insertImage(QStringLiteral("green"));
        else if (i == 44) {
            cursor.insertTable(2, 2);
            cursor.insertText(QStringLiteral("cell"));
            // Inserting the table leaves the cursor in its first cell. Without this move, all the
            // later paragraphs would go into that cell.
            cursor.movePosition(QTextCursor::End);
        } else if (i % 10 != 9)
            cursor.insertText(QStringLiteral("Line %1 Magic Missile").arg(i));
        QTextBlockFormat format;
        // The format goes to the paragraph that insertBlock opens, so a number ending in 6 colours
        // the following one, which holds the picture.
        if (i % 10 == 6)
            format.setBackground(Qt::yellow);
        // The empty character format stops the bold of a level heading from running on into the
        // next paragraph.
        cursor.insertBlock(format, QTextCharFormat());
    }

    const std::unique_ptr<CDocumentPrintLayout> whole = CDocumentPrintLayout::Create(text, printer, letterWidth);
    // The last argument makes this layout work in parts, where the one above takes the whole text
    // in one. Creating it already lays out the first part, as the checks below expect.
    const std::unique_ptr<CDocumentPrintLayout> parts = CDocumentPrintLayout::Create(text, printer, letterWidth, 9);
    ASSERT_TRUE(whole && parts);
    EXPECT_EQ(whole->PartsLaidOut(), 1);
    EXPECT_TRUE(whole->Complete());
    EXPECT_EQ(parts->PartsLaidOut(), 1);
    EXPECT_FALSE(parts->Complete());
    while (parts->LayOutMore()) { }
    EXPECT_TRUE(parts->Complete());
    EXPECT_GT(parts->PartsLaidOut(), 10);
    EXPECT_GT(parts->PlainPartsLaidOut(), 5);
    // Together with the line above, this asks for at least six parts from the lean layout and at
    // least six from Qt's, so the seams between the two kinds are really tested.
    EXPECT_LT(parts->PlainPartsLaidOut(), parts->PartsLaidOut() - 5);
    EXPECT_EQ(Differences(*whole, *parts), "");
    const size_t count = whole->Lines().size();
    ASSERT_GT(count, 150u);
    // Bands that begin and end anywhere, across parts and inside wrapped paragraphs.
    for (const size_t step : {size_t(7), size_t(23), size_t(61)}) {
        for (size_t first = 0; first < count; first += step) {
            SCOPED_TRACE(std::to_string(first) + " + " + std::to_string(step));
            // The last band is cut at the end of the text, since the line count is seldom a
            // multiple of the step.
            const size_t end = std::min(count, first + step);
            EXPECT_EQ(Drawn(*whole, first, end), Drawn(*parts, first, end));
        }
    }
}

TEST_F(PrintLayoutTest, BothLayoutsStopWhenTheProgressSaysSo)
{
    QTextDocument text;
    text.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    text.setPlainText(Repeated(QStringLiteral("Line of the report\n"), 20000));
    int asked = 0;
    const PrintProgress stop = [&](int done, int total) {
        EXPECT_LE(done, total);
        // Goes on after the first call and stops at the second, so the stop comes in the middle of
        // the work and not before it.
        return ++asked < 2;
    };
    EXPECT_EQ(CPlainPrintLayout::Create(text, printer, letterWidth, stop), nullptr);
    // Exactly two calls: the layout got as far as asking twice, so the null result is not a
    // refusal, and it did not ask again once told to stop.
    EXPECT_EQ(asked, 2);

    // The document's layout is driven part by part by the pagination.
    QTextCursor first(&text);
    // One bold word is enough for the lean layout to refuse the text as a whole, which brings the
    // document's layout into play.
    first.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    first.mergeCharFormat(bold);
    CPagePrinter pages;
    asked = 0;
    pages.SetProgress([&](PrintStep step, int done, int total) {
        EXPECT_EQ(step, PrintStep::LayingOut);
        EXPECT_LE(done, total);
        return ++asked < 2;
    });
    pages.PreparePrinting();
    EXPECT_FALSE(pages.BeginPrinting(text, printer));
    EXPECT_EQ(asked, 2);
    // A stopped job leaves no pages behind, not even those found before the stop.
    EXPECT_EQ(pages.MaxPage(), 0);
    // An empty function takes the progress away, so the same page printer can now run the job to
    // its end. PreparePrinting comes first again, as before each job here.
    pages.SetProgress({});
    pages.PreparePrinting();
    EXPECT_TRUE(pages.BeginPrinting(text, printer));
    EXPECT_TRUE(pages.Paginated());
    EXPECT_GT(pages.MaxPage(), 300);
    pages.EndPrinting();
}

TEST_F(PrintLayoutTest, PagesOfALongDocumentFoundPartByPartAreThePagesFoundAtOnce)
{
    QTextDocument text;
    text.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    QStringList lines;
    for (int i = 0; i < 16000; ++i)
        lines << (i % 97 == 0 ? Repeated(QStringLiteral("A paragraph that wraps across the page "), 9)
                              : QStringLiteral("Line %1 of the report").arg(i));
    text.setPlainText(lines.join(QLatin1Char('\n')));
    QTextCursor first(&text);
    first.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    first.mergeCharFormat(bold);

    CPagePrinter atOnce;
    atOnce.PreparePrinting();
    ASSERT_TRUE(atOnce.BeginPrinting(text, printer));
    // Ends this job before the next starts on the same printer. Its page count and page starts are
    // still read further down, so they must outlast the end of the job.
    atOnce.EndPrinting();
    CPagePrinter byParts;
    byParts.PreparePrinting();
    // With a page count given, the call may return once that many pages are found. Without one, as
    // above, it finds them all.
    ASSERT_TRUE(byParts.BeginPrinting(text, printer, 2));
    EXPECT_FALSE(byParts.Paginated());
    EXPECT_GE(byParts.MaxPage(), 2);
    EXPECT_LT(byParts.MaxPage(), atOnce.MaxPage());
    // PaginateMore returns true when it has finished, the reverse of LayOutMore, hence the
    // negation.
    while (!byParts.PaginateMore()) { }
    ASSERT_EQ(byParts.PageStartCount(), atOnce.PageStartCount());
    // Stops at the first page that differs, because one shifted start would usually move those
    // after it as well.
    for (int i = 0; i < atOnce.PageStartCount(); ++i)
        ASSERT_EQ(byParts.PageStart(i), atOnce.PageStart(i)) << i;
    byParts.EndPrinting();
}

TEST_F(PrintLayoutTest, ALongPlainTextLaidOutPartByPartHasQtsPages)
{
    // Past what the one lean layout takes at once: parts of the lean layout, each
    // with a paragraph that wraps and one with soft breaks, against Qt's layout.
    QTextDocument text;
    text.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    QStringList lines;
    // The test for 301 comes first, so paragraph 0, which fits both, is a wrapping one. That makes
    // 20 wrapping paragraphs and 61 with soft breaks, spread so that they fall at many places in
    // the parts.
    for (int i = 0; i < 6000; ++i)
        lines << (i % 301 == 0      ? Repeated(QStringLiteral("A paragraph that wraps across the page "), 9)
                      : i % 97 == 0 ? QStringLiteral("Soft") + QChar(QChar::LineSeparator) + QStringLiteral("breaks")
                                    : QStringLiteral("Line %1 of the report, Magic Missile (PHB) pg. 12").arg(i));
    text.setPlainText(lines.join(QLatin1Char('\n')));
    // Makes sure the text stays long enough to be taken in parts. At roughly 50 characters a
    // paragraph it has about 300,000; a shorter one would no longer test this.
    ASSERT_GT(text.characterCount(), 250000);
    const LaidOutByQt qts = QtsLayout(text, printer, letterWidth);

    CPagePrinter ours;
    ours.PreparePrinting();
    ASSERT_TRUE(ours.BeginPrinting(text, printer));
    CPagePrinter reference;
    reference.PreparePrinting();
    // Prints the marked copy, for which QtsLayout has already checked that the lean layout lays
    // out no part.
    ASSERT_TRUE(reference.BeginPrinting(*qts.marked, printer));
    ASSERT_GT(ours.MaxPage(), 100);
    ASSERT_EQ(ours.PageStartCount(), reference.PageStartCount());
    for (int i = 0; i < ours.PageStartCount(); ++i)
        ASSERT_EQ(ours.PageStart(i), reference.PageStart(i)) << i;
    // Only the reference is ended. The other job stays open on purpose for the step below.
    reference.EndPrinting();

    // The next job lays the changed text out afresh, even when the last one was not ended.
    QTextCursor end(&text);
    end.movePosition(QTextCursor::End);
    // Each copy starts with a line feed, so this adds 600 paragraphs, enough for several more
    // pages.
    end.insertText(Repeated(QStringLiteral("\nOne more line"), 600));
    ours.PreparePrinting();
    ASSERT_TRUE(ours.BeginPrinting(text, printer));
    CPagePrinter fresh;
    fresh.PreparePrinting();
    ASSERT_TRUE(fresh.BeginPrinting(text, printer));
    // Shows that the added lines really changed the page count. Otherwise pages kept from the last
    // job would pass the comparison below.
    EXPECT_GT(fresh.MaxPage(), reference.MaxPage());
    EXPECT_EQ(ours.MaxPage(), fresh.MaxPage());
    ours.EndPrinting();
    fresh.EndPrinting();
}
