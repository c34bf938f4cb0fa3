// SPDX-License-Identifier: GPL-3.0-or-later
// Printing the results text to PDF: the page-start table, where pages break, what
// each page carries (read back with pdftotext) and where on the sheet it lies.
#include "app/printing/pageprinter.h"
#include "app/printing/printcommands.h"
#include "app/printing/printpreviewdlg.h"
#include "guisupport/pdfreading.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <map>
#include <vector>

namespace {

// The layout rectangle in points: 860, 1440 and 14400 twips, and the right inset.
constexpr double rectLeft = 43.0;
constexpr double rectTop = 72.0;
// Distances count down from the top of the sheet, as the word boxes read back from a PDF do. This
// bottom holds for sheets of 792 points and more. For a shorter sheet the tests take its height
// less 72 points instead.
constexpr double rectBottom = 720.0;
constexpr double rightInset = 36.0;

// The words of the half-open range from..to, to set against what a printed page shows. The
// selection marks the end of a paragraph with U+2029 rather than a newline, so Words has to split
// there too.
QStringList RangeWords(QTextDocument& text, int from, int to)
{
    QTextCursor cursor(&text);
    cursor.setPosition(from);
    // characterCount() includes the paragraph separator Qt keeps at the end of every document, so
    // the last place a cursor can stand is one less. Qt refuses a position beyond it, which would
    // leave the selection empty, hence the limit.
    cursor.setPosition(std::min(to, text.characterCount() - 1), QTextCursor::KeepAnchor);
    return Words(cursor.selectedText());
}

// Sets only the target, the paper and the orientation. A page range, copy count or page order set
// earlier on the same printer stays in force. Portrait is set each time so that a landscape job
// does not leak into the next one, and a test that wants landscape has to set it after this call.
void UsePdf(QPrinter& printer, const QString& path, const QPageSize& size)
{
    // Some tests pass a file name without the .pdf suffix, from which QPrinter would not choose
    // PDF by itself, so the format is set outright.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(size);
    printer.setPageOrientation(QPageLayout::Portrait);
}

// A fixed font and size keep the line breaks the same from test to test. The allowances of 14
// points a line further down go with text of about this size.
void UseFont(QTextDocument& text) { text.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 11)); }

// Short report-like lines, with a long paragraph every so often that has to wrap.
QString LongText(int lines)
{
    QStringList text;
    for (int i = 1; i <= lines; ++i) {
        // Paragraphs 25, 50, 75 and so on are the long ones, so 260 lines hold ten of them. Each
        // line carries its own number, which lets the words of a page tell which lines it holds.
        if (i % 25 == 0)
            text << QStringLiteral("Paragraph%1 ").arg(i) +
                    QStringLiteral("wraps across the whole width of the layout rectangle ").repeated(4);
        else
            text << QStringLiteral("Line%1 Magic Missile (Players Handbook) page %2").arg(i).arg(100 + i);
    }
    return text.join('\n');
}

// Copies the page-start table, since the next print or preview rebuilds it. With pages in it, the
// table has one entry more than there are pages: page p covers the text from entry p-1 up to entry
// p, and the last entry is the end of the text.
std::vector<int> PageStarts(CPagePrinter& pages)
{
    std::vector<int> starts;
    for (int i = 0; i < pages.PageStartCount(); ++i)
        starts.push_back(pages.PageStart(i));
    return starts;
}

// Every test gets a new fixture, so settings and tables do not pass between tests. The printer
// here is handed to PrintDirect by the test, while the print dialog and the preview work with the
// one that commands.Printer() returns. Both routes fill the same page table.
class PagePrinterTest : public ::testing::Test {
protected:
    QString Pdf(const char* name) const { return dir.filePath(QLatin1String(name)); }

    // Declared first and so destroyed last: the folder with the PDF files goes only after the
    // printer and the commands that may still refer to them.
    QTemporaryDir dir;
    QPrinter printer{QPrinter::HighResolution};
    CPrintCommands commands;
    // Bound to a part of commands, so it has to be declared after it: members are initialized in
    // the order of their declaration.
    CPagePrinter& pages = commands.Pages();
};

// An empty text is a success that makes nothing, unlike a page range past the end, which makes
// nothing and fails.
TEST_F(PagePrinterTest, EmptyTextPrintsNoPage)
{
    QTextDocument text;
    UsePdf(printer, Pdf("empty.pdf"), QPageSize(QPageSize::Letter));
    EXPECT_TRUE(pages.PrintDirect(text, printer));
    EXPECT_EQ(pages.MaxPage(), 0);
    // Start and end of the text coincide at 0, so the table holds that one entry and no page lies
    // between two entries.
    EXPECT_EQ(PageStarts(pages), std::vector<int>{0});
    EXPECT_FALSE(QFile::exists(Pdf("empty.pdf"))) << "a job with no page made a file";
}

TEST_F(PagePrinterTest, TextThatFitsGivesOnePageStartingAtZeroAndEndingAtTheLength)
{
    QTextDocument text;
    UseFont(text);
    text.setPlainText(QStringLiteral("Level 1:\nMagic Missile\nSleep\n\nLevel 2:\nWeb\n"));
    // The text has 43 characters with its newlines and characterCount() gives 44, so the table
    // expected below is 0 and 43.
    const int length = text.characterCount() - 1;
    UsePdf(printer, Pdf("one.pdf"), QPageSize(QPageSize::Letter));

    ASSERT_TRUE(pages.PrintDirect(text, printer));
    EXPECT_EQ(PageStarts(pages), (std::vector<int>{0, length}));
    EXPECT_EQ(pages.MaxPage(), 1);
    EXPECT_EQ(PdfPageCount(Pdf("one.pdf")), 1);
    EXPECT_EQ(PdfPageWords(Pdf("one.pdf"), 1), Words(text.toPlainText()));

    // The first line starts at the rectangle's top-left corner.
    const std::vector<WordBox> boxes = PdfWordBoxes(Pdf("one.pdf"), 1);
    ASSERT_FALSE(boxes.empty());
    // The allowances are there because a box follows the font's measures and not the exact corner
    // of the layout: 1.5 points sideways, and up to 6 points down, less than half a line, so a
    // first line set one line too low still fails.
    EXPECT_NEAR(boxes.front().xMin, rectLeft, 1.5);
    EXPECT_GE(boxes.front().yMin, rectTop - 0.5);
    EXPECT_LT(boxes.front().yMin, rectTop + 6);
}

// Three checks work together here. The table runs from 0 to the length, its entries strictly rise,
// and each page shows just the words of its own range. With all three, no text can be lost between
// two pages or printed on both.
TEST_F(PagePrinterTest, LongTextBreaksIntoFullPagesThatEachCarryExactlyTheirRange)
{
    QTextDocument text;
    UseFont(text);
    text.setPlainText(LongText(260));
    const int length = text.characterCount() - 1;
    const QPageSize letter(QPageSize::Letter);
    UsePdf(printer, Pdf("long.pdf"), letter);

    ASSERT_TRUE(pages.PrintDirect(text, printer));
    const std::vector<int> starts = PageStarts(pages);
    ASSERT_GE(starts.size(), 4u);
    EXPECT_EQ(starts.front(), 0);
    EXPECT_EQ(starts.back(), length);
    for (size_t k = 1; k < starts.size(); ++k)
        EXPECT_LT(starts[k - 1], starts[k]);
    // An assertion, because the loop below reads the file page by page, and with a wrong count
    // each page would only add a failure of its own.
    ASSERT_EQ(PdfPageCount(Pdf("long.pdf")), pages.MaxPage());

    const double paperWidth = letter.size(QPageSize::Point).width();
    for (int p = 1; p <= pages.MaxPage(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p));
        // Pages count from 1 and the table from 0, so page 1 lies between entries 0 and 1.
        EXPECT_EQ(PdfPageWords(Pdf("long.pdf"), p), RangeWords(text, starts[p - 1], starts[p]));
        const std::vector<WordBox> boxes = PdfWordBoxes(Pdf("long.pdf"), p);
        ASSERT_FALSE(boxes.empty());
        double lowest = 0;
        for (const WordBox& box : boxes) {
            EXPECT_GE(box.xMin, rectLeft - 0.5);
            // On Letter, 612 points wide, the right edge is at 612 - 36 = 576 points.
            EXPECT_LE(box.xMax, paperWidth - rightInset + 0.5);
            EXPECT_GE(box.yMin, rectTop - 0.5);
            EXPECT_LE(box.yMax, rectBottom + 0.5);
            lowest = std::max(lowest, box.yMax);
        }
        // Every page but the last is filled to within about a line of the bottom.
        if (p < pages.MaxPage()) {
            // The lowest box has to end below 720 - 28 = 692 points. Two lines are allowed for,
            // since the line that did not fit may have left almost its whole height free.
            EXPECT_GT(lowest, rectBottom - 2 * 14);
        }
    }
}

// Every word different, short lines between paragraphs that wrap over several
// lines, so that page breaks also fall inside paragraphs.
QString NumberedText(int paragraphs)
{
    QStringList text;
    int word = 0;
    for (int i = 1; i <= paragraphs; ++i) {
        QStringList words;
        // Every fourth paragraph has 45 words and the others have 5. For 240 paragraphs that makes
        // 60 * 45 + 180 * 5 = 3600 words, w1 to w3600.
        for (int j = i % 4 == 0 ? 45 : 5; j > 0; --j)
            words << QStringLiteral("w%1").arg(++word);
        text << words.join(' ');
    }
    return text.join('\n');
}

// What keeps printed from being exactly the expected words in their order: the
// words missing and the words printed more than once (empty when there is nothing).
std::string MissingAndRepeated(const QStringList& printed, const QStringList& expected)
{
    // Expects the words of expected to be distinct. Printed w1 w3 w3 against w1 w2 w3 gives one
    // missing word, w2, and one printed more than once, w3.
    std::map<QString, int> count;
    for (const QString& word : printed)
        ++count[word];
    QStringList missing;
    QStringList repeated;
    for (const QString& word : expected) {
        // A word that was not printed gets a new entry of 0 from the map, which is how it is told
        // to be missing.
        const int seen = count[word];
        if (seen == 0)
            missing << word;
        else if (seen > 1)
            repeated << word;
    }
    // Counting alone cannot see the order, so the lists are compared whole once every expected
    // word was seen once. A printed word that is not among the expected ones also shows up only in
    // this comparison.
    if (missing.isEmpty() && repeated.isEmpty())
        return printed == expected ? std::string() : "every word once, but out of order";
    return QStringLiteral("%1 missing (%2), %3 printed more than once (%4)")
        .arg(missing.size())
        .arg(missing.mid(0, 12).join(' '))
        .arg(repeated.size())
        .arg(repeated.mid(0, 12).join(' '))
        .toStdString();
}

// The words of the whole file are compared at once and not page by page, so a line dropped or
// doubled at a page break shows whatever the table says. One printer serves all the sheets in
// turn, so each job also has to cope with the settings of the one before.
TEST_F(PagePrinterTest, EveryLineReachesThePaperOnceOnEverySheetAndOrientation)
{
    struct SheetRow {
        const char* name;
        QPageSize::PageSizeId size;
        QPageLayout::Orientation orientation;
    };
    const SheetRow rows[] = {
        {"letter-portrait", QPageSize::Letter, QPageLayout::Portrait},
        {"letter-landscape", QPageSize::Letter, QPageLayout::Landscape},
        {"a4-portrait", QPageSize::A4, QPageLayout::Portrait},
        {"a4-landscape", QPageSize::A4, QPageLayout::Landscape},
        {"legal-portrait", QPageSize::Legal, QPageLayout::Portrait},
        {"legal-landscape", QPageSize::Legal, QPageLayout::Landscape},
        {"a5-portrait", QPageSize::A5, QPageLayout::Portrait},
        {"a5-landscape", QPageSize::A5, QPageLayout::Landscape},
    };
    QTextDocument text;
    UseFont(text);
    text.setPlainText(NumberedText(240));
    const QStringList allWords = Words(text.toPlainText());
    for (const SheetRow& row : rows) {
        SCOPED_TRACE(row.name);
        const QString pdf = Pdf(row.name);
        UsePdf(printer, pdf, QPageSize(row.size));
        // Has to come after UsePdf, which sets portrait.
        printer.setPageOrientation(row.orientation);
        ASSERT_TRUE(pages.PrintDirect(text, printer));
        // Three pages or more, so that at least two page breaks are put to the test on each sheet.
        ASSERT_GT(pages.MaxPage(), 2);
        EXPECT_EQ(MissingAndRepeated(Words(RunTool({"pdftotext", pdf, "-"})), allWords), "");

        // The text stays inside the rectangle, which ends an inch above a sheet shorter than eleven inches.
        const QSizeF sheet = printer.pageLayout().fullRect(QPageLayout::Point).size();
        // The full rectangle follows the orientation. Letter in landscape is 612 points high, so
        // the text ends at 612 - 72 = 540. In portrait it is 792 high, which gives 720 by either
        // rule.
        const double bottom = std::min(rectBottom, sheet.height() - 72);
        // Counted rather than checked box by box, so that a sheet with a wrong edge gives one
        // failure and not hundreds.
        int outside = 0;
        for (int p = 1; p <= pages.MaxPage(); ++p) {
            for (const WordBox& box : PdfWordBoxes(pdf, p))
                outside += box.yMax > bottom + 0.5 || box.xMax > sheet.width() - rightInset + 0.5;
        }
        EXPECT_EQ(outside, 0) << "words outside the rectangle";
    }
}

// Legal is 1008 points high but its text still ends at 720, so its page table must equal that of
// Letter. On the sheet 500 points high the text ends at 428, which leaves 356 points a page
// instead of 648 and so needs more pages.
TEST_F(PagePrinterTest, PagesBreakTenInchesDownOrAnInchAboveTheBottomOfAShorterSheet)
{
    // Same width as Letter, so only the height differs.
    struct PaperRow {
        const char* name;
        QPageSize size;
        bool breaksAsOnLetter;
    };
    const PaperRow rows[] = {
        {"legal-taller-than-ten-inches", QPageSize(QPageSize::Legal), true},
        {"shorter-than-eleven-inches", QPageSize(QSizeF(612, 500), QPageSize::Point, QStringLiteral("short")), false},
    };
    QTextDocument text;
    UseFont(text);
    text.setPlainText(LongText(120));
    UsePdf(printer, Pdf("letter.pdf"), QPageSize(QPageSize::Letter));
    ASSERT_TRUE(pages.PrintDirect(text, printer));
    // Kept as a copy before the loop, where each print replaces the table.
    const std::vector<int> letterStarts = PageStarts(pages);

    for (const PaperRow& row : rows) {
        SCOPED_TRACE(row.name);
        const QString pdf = Pdf(row.name);
        UsePdf(printer, pdf, row.size);
        ASSERT_TRUE(pages.PrintDirect(text, printer));
        if (row.breaksAsOnLetter)
            EXPECT_EQ(PageStarts(pages), letterStarts);
        else
            EXPECT_GT(PageStarts(pages).size(), letterStarts.size());
        const double bottom = std::min(rectBottom, row.size.size(QPageSize::Point).height() - 72);
        for (int p = 1; p <= pages.MaxPage(); ++p) {
            SCOPED_TRACE("page " + std::to_string(p));
            double lowest = 0;
            for (const WordBox& box : PdfWordBoxes(pdf, p)) {
                EXPECT_LE(box.yMax, bottom + 0.5);
                lowest = std::max(lowest, box.yMax);
            }
            if (p < pages.MaxPage()) {
                // For the short sheet this is 428 - 28 = 400 points: pages must be filled to the
                // raised bottom, not merely stay above it.
                EXPECT_GT(lowest, bottom - 2 * 14);
            }
        }
    }
}

TEST_F(PagePrinterTest, PrintingTwiceBuildsTheTableAfresh)
{
    QTextDocument longText;
    UseFont(longText);
    longText.setPlainText(LongText(150));
    UsePdf(printer, Pdf("first.pdf"), QPageSize(QPageSize::A4));
    ASSERT_TRUE(pages.PrintDirect(longText, printer));
    const std::vector<int> first = PageStarts(pages);
    ASSERT_GT(first.size(), 2u);

    UsePdf(printer, Pdf("second.pdf"), QPageSize(QPageSize::A4));
    ASSERT_TRUE(pages.PrintDirect(longText, printer));
    EXPECT_EQ(PageStarts(pages), first);
    EXPECT_EQ(PdfPageCount(Pdf("second.pdf")), int(first.size()) - 1);

    // A shorter text after a longer one keeps nothing of the longer one's table.
    QTextDocument shortText;
    UseFont(shortText);
    shortText.setPlainText(QStringLiteral("Level 3:\nFireball"));
    UsePdf(printer, Pdf("third.pdf"), QPageSize(QPageSize::A4));
    ASSERT_TRUE(pages.PrintDirect(shortText, printer));
    // The text has 8 + 1 + 8 = 17 characters, so the table must be just 0 and 17.
    EXPECT_EQ(PageStarts(pages), (std::vector<int>{0, shortText.characterCount() - 1}));
}

// With a sheet 72 points wide the right edge is at 36 and the left at 43, so the width is
// negative. The rising entries are the point of the test: a page that took no character would
// leave the next one starting at the same place, and the paging would not get on. What the pages
// show is not checked.
TEST_F(PagePrinterTest, SheetNarrowerThanTheInsetsStillEnds)
{
    // One inch wide: the rectangle's right edge lies left of its left edge.
    QTextDocument text;
    UseFont(text);
    text.setPlainText(LongText(30));
    const int length = text.characterCount() - 1;
    UsePdf(printer, Pdf("narrow.pdf"), QPageSize(QSizeF(72, 792), QPageSize::Point, QStringLiteral("narrow")));

    ASSERT_TRUE(pages.PrintDirect(text, printer));
    const std::vector<int> starts = PageStarts(pages);
    ASSERT_GE(starts.size(), 2u);
    EXPECT_EQ(starts.back(), length);
    for (size_t k = 1; k < starts.size(); ++k)
        EXPECT_LT(starts[k - 1], starts[k]);
    EXPECT_EQ(PdfPageCount(Pdf("narrow.pdf")), pages.MaxPage());
}

TEST_F(PagePrinterTest, PictureTallerThanThePageGetsAPageOfItsOwn)
{
    QTextDocument text;
    UseFont(text);
    QImage tall(40, 3000, QImage::Format_RGB32);
    tall.fill(Qt::darkGray);
    // The picture is held in the document under this name, so the image format below finds it
    // without a file on disk.
    text.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("tall.png")), tall);
    QTextCursor cursor(&text);
    cursor.insertText(QStringLiteral("before"));
    cursor.insertBlock();
    // The word takes positions 0 to 5 and the paragraph separator 6, so the picture stands at 7.
    // It counts as one character, and with the separator after it the last paragraph starts at 9.
    // The expected table is 0, 7, 9, 14.
    const int picture = cursor.position();
    QTextImageFormat image;
    image.setName(QStringLiteral("tall.png"));
    cursor.insertImage(image);
    cursor.insertBlock();
    const int after = cursor.position();
    cursor.insertText(QStringLiteral("after"));
    UsePdf(printer, Pdf("picture.pdf"), QPageSize(QPageSize::Letter));

    ASSERT_TRUE(pages.PrintDirect(text, printer));
    EXPECT_EQ(PageStarts(pages), (std::vector<int>{0, picture, after, text.characterCount() - 1}));
    EXPECT_EQ(PdfPageWords(Pdf("picture.pdf"), 1), QStringList{"before"});
    // The picture's page exists but has no words to read back.
    EXPECT_EQ(PdfPageWords(Pdf("picture.pdf"), 2), QStringList{});
    EXPECT_EQ(PdfPageWords(Pdf("picture.pdf"), 3), QStringList{"after"});
}

TEST_F(PagePrinterTest, PageRangeAndCopiesChooseWhichPagesComeOut)
{
    QTextDocument text;
    UseFont(text);
    text.setPlainText(LongText(200));
    UsePdf(printer, Pdf("range.pdf"), QPageSize(QPageSize::Letter));
    // UsePdf does not undo the range, so all the rows below print pages 2 to 3 as well. The table
    // still covers the whole text, which is why its entries can be used to look up what a sheet
    // should carry.
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    ASSERT_TRUE(pages.PrintDirect(text, printer));
    ASSERT_GE(pages.MaxPage(), 3);
    const std::vector<int> starts = PageStarts(pages);
    ASSERT_EQ(PdfPageCount(Pdf("range.pdf")), 2);
    EXPECT_EQ(PdfPageWords(Pdf("range.pdf"), 1), RangeWords(text, starts[1], starts[2]));
    EXPECT_EQ(PdfPageWords(Pdf("range.pdf"), 2), RangeWords(text, starts[2], starts[3]));

    struct CopiesRow {
        const char* name;
        bool collate;
        bool reverse;            // the print dialog's Reverse
        // Numbered from 1 as pages of the text, not of the PDF file. Two pages in two copies make
        // four sheets in each row.
        std::vector<int> order;  // which page each sheet carries
    };
    const CopiesRow rows[] = {
        {"collated", true, false, {2, 3, 2, 3}},
        {"uncollated", false, false, {2, 2, 3, 3}},
        {"collated-reverse", true, true, {3, 2, 3, 2}},
        {"uncollated-reverse", false, true, {3, 3, 2, 2}},
    };
    for (const CopiesRow& row : rows) {
        SCOPED_TRACE(row.name);
        const QString pdf = Pdf(row.name);
        UsePdf(printer, pdf, QPageSize(QPageSize::Letter));
        printer.setCopyCount(2);
        printer.setCollateCopies(row.collate);
        printer.setPageOrder(row.reverse ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
        ASSERT_TRUE(pages.PrintDirect(text, printer));
        ASSERT_EQ(PdfPageCount(pdf), int(row.order.size()));
        // In the row collated-reverse the first sheet carries page 3, so its words are those
        // between entries 2 and 3 of the table.
        for (size_t sheet = 0; sheet < row.order.size(); ++sheet)
            EXPECT_EQ(PdfPageWords(pdf, int(sheet) + 1),
                      RangeWords(text, starts[row.order[sheet] - 1], starts[row.order[sheet]]));
    }
}

TEST_F(PagePrinterTest, ARangePastTheLastPagePrintsNothingAndSaysSo)
{
    QTextDocument text;
    UseFont(text);
    text.setPlainText(LongText(200));
    std::vector<std::string> told;
    commands.SetFailureReporter([&](const std::string& message) { told.push_back(message); });
    const QString pdf = Pdf("past-the-end.pdf");
    {
        // The inner block closes the file, so its bytes are written out before the printer opens
        // the same path.
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old text");
    }
    UsePdf(printer, pdf, QPageSize(QPageSize::Letter));
    // Prints all pages first, to learn how many there are. This also replaces the old file, which
    // is why the file is written anew before the print that has to fail.
    ASSERT_TRUE(pages.PrintDirect(text, printer));
    const int last = pages.MaxPage();
    ASSERT_GT(last, 1);
    UsePdf(printer, pdf, QPageSize(QPageSize::Letter));
    {
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old text");
    }
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(last + 1, last + 6);
    EXPECT_FALSE(pages.PrintDirect(text, printer));
    // Comparing the whole list shows that there was one message and that the first, successful
    // print gave none. For a text of 5 pages it names pages 6 to 11 and says that its pages are 1
    // to 5.
    EXPECT_EQ(told,
              std::vector<std::string>{QStringLiteral("Nothing was printed: the text has no page from %1 to %2. "
                                                      "Its pages are 1 to %3.")
                                           .arg(last + 1)
                                           .arg(last + 6)
                                           .arg(last)
                                           .toStdString()});
    QFile kept(pdf);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old text"));

    // The print dialog offers only the pages there are.
    std::unique_ptr<QPrintDialog> dialog;
    // The runner stands in for the user. It keeps the dialog, unshown, for the checks below, and
    // its false means cancelled.
    commands.SetPrintDialogRunner([&](QPrinter&, QWidget* parent) {
        dialog.reset(commands.CreatePrintDialog(parent));
        return false;
    });
    // The same paper as above, as the dialog's last page can only equal that of the direct print
    // when both break the text alike.
    commands.Printer().setPageSize(QPageSize(QPageSize::Letter));
    EXPECT_FALSE(commands.PrintWithDialog(text, nullptr));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->minPage(), 1);
    EXPECT_EQ(dialog->maxPage(), last);
}

TEST_F(PagePrinterTest, PrintPaginatesBeforeTheDialogAndACancelledDialogPrintsNothing)
{
    QTextDocument text;
    UseFont(text);
    text.setPlainText(LongText(120));
    UsePdf(printer, Pdf("before.pdf"), QPageSize(QPageSize::Letter));
    ASSERT_TRUE(pages.PrintDirect(text, printer));
    const std::vector<int> direct = PageStarts(pages);
    ASSERT_GT(direct.size(), 2u);

    // The dialog sees the pages of the paper set up, to offer them.
    const QString cancelled = Pdf("cancelled.pdf");
    std::vector<int> seenByDialog;
    commands.Printer().setPageSize(QPageSize(QPageSize::Letter));
    commands.SetPrintDialogRunner([&](QPrinter& target, QWidget*) {
        // Read while the dialog would be open, so the table must be complete by then. Reading it
        // after the call would not show when it was made.
        seenByDialog = PageStarts(pages);
        // A cancelled dialog may already have changed the printer. Even with a file chosen, none
        // may appear.
        UsePdf(target, cancelled, QPageSize(QPageSize::Letter));
        return false;
    });
    EXPECT_FALSE(commands.PrintWithDialog(text, nullptr));
    EXPECT_EQ(seenByDialog, direct);
    EXPECT_FALSE(QFile::exists(cancelled));

    const QString pdf = Pdf("dialog.pdf");
    commands.SetPrintDialogRunner([&](QPrinter& target, QWidget*) {
        UsePdf(target, pdf, QPageSize(QPageSize::Letter));
        return true;
    });
    EXPECT_TRUE(commands.PrintWithDialog(text, nullptr));
    EXPECT_EQ(PdfPageCount(pdf), pages.MaxPage());
}

TEST_F(PagePrinterTest, APrintThatCannotStartIsReportedOnceNamingThePrinter)
{
    QTextDocument text;
    UseFont(text);
    text.setPlainText(LongText(80));
    struct Row {
        const char* name;
        QString file;      // where the PDF printer writes; empty as when no printer is set up
        const char* told;  // a part of the message
    };
    const Row rows[] = {
        {"file-in-a-missing-folder", dir.filePath(QStringLiteral("missing/out.pdf")), "missing/out.pdf"},
        {"no-printer-set-up", QString(), "no printer"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Lives for one row only, so the reporter that refers to it is set again in each row
        // before anything prints.
        std::vector<std::string> reports;
        commands.SetFailureReporter([&](const std::string& text) { reports.push_back(text); });
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(row.file);
        EXPECT_FALSE(pages.PrintDirect(text, printer));
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find(row.told), std::string::npos) << reports[0];

        // Through the print dialog too; a cancelled dialog is no failure.
        commands.SetPrintDialogRunner([&](QPrinter& target, QWidget*) {
            target.setOutputFormat(QPrinter::PdfFormat);
            target.setOutputFileName(row.file);
            return true;
        });
        EXPECT_FALSE(commands.PrintWithDialog(text, nullptr));
        // One report from the direct print and one from the dialog's. The cancelled dialog further
        // down returns false too but leaves the count at 2, so a caller cannot tell the two apart
        // by the result alone.
        EXPECT_EQ(reports.size(), 2u);
        commands.SetPrintDialogRunner([](QPrinter&, QWidget*) { return false; });
        EXPECT_FALSE(commands.PrintWithDialog(text, nullptr));
        EXPECT_EQ(reports.size(), 2u);
    }
}

TEST_F(PagePrinterTest, QtPrintDialogPrintsToAPdfFile)
{
    QTextDocument text;
    UseFont(text);
    text.setPlainText(QStringLiteral("Level 1:\nSleep"));
    const QString pdf = Pdf("through-dialog.pdf");
    // Answer the real dialog without a modal loop: pick the PDF entry, name the file, OK.
    commands.SetPrintDialogRunner([&](QPrinter&, QWidget* parent) {
        std::unique_ptr<QPrintDialog> dialog(commands.CreatePrintDialog(parent));
        dialog->open();
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        // Both fields are looked up by the object names in Qt's own dialog. When one is not found
        // the runner answers as if cancelled, and the test fails at the assertion below instead of
        // using a null pointer.
        if (!printers || !fileName)
            return false;
        const int pdfEntry = printers->findText(QStringLiteral("Print to File (PDF)"));
        if (pdfEntry < 0)
            return false;
        printers->setCurrentIndex(pdfEntry);
        fileName->setText(pdf);
        dialog->accept();
        return dialog->result() == QDialog::Accepted;
    });
    ASSERT_TRUE(commands.PrintWithDialog(text, nullptr));
    // The choice made in the dialog has to arrive in the printer that the commands own, since that
    // is the one the job is printed with.
    EXPECT_EQ(commands.Printer().outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(PdfPageCount(pdf), 1);
    EXPECT_EQ(PdfPageWords(pdf, 1), Words(text.toPlainText()));
}

TEST_F(PagePrinterTest, PreviewPaginatesWithTheSameHooks)
{
    QTextDocument text;
    UseFont(text);
    text.setPlainText(LongText(150));
    commands.Printer().setPageSize(QPageSize(QPageSize::Letter));
    // Creating the dialog is enough to page the text: the table is read straight afterwards,
    // without showing the preview.
    std::unique_ptr<CPrintPreviewDlg> preview(commands.CreatePreviewDialog(text, nullptr));
    EXPECT_GT(pages.MaxPage(), 1);
    EXPECT_EQ(preview->PageCount(), pages.MaxPage());
    // The pages of a print job on the same paper.
    const std::vector<int> previewed = PageStarts(pages);
    UsePdf(printer, Pdf("as-previewed.pdf"), QPageSize(QPageSize::Letter));
    ASSERT_TRUE(pages.PrintDirect(text, printer));
    EXPECT_EQ(PageStarts(pages), previewed);
}

}  // namespace
