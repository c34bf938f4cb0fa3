// SPDX-License-Identifier: GPL-3.0-or-later
// File > Print in the shown window prints every kind of text as Qt's own document
// layout and print engine print it: page for page the same pixels, and the text
// read back gives the letters that were printed. Texts that our PDF writer cannot
// draw as Qt would (other directions, tabs, other fonts, hyphens at a break, long
// clusters) go to Qt's engine; the rest stay with the writer, which is far faster.
#include "app/commandactions.h"
#include "app/printing/pageprinter.h"
#include "app/view/zellomirview.h"
#include "guisupport/pdfreading.h"
#include "guisupport/shownmainframe.h"
#include "resources/commandids.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <memory>

namespace {

struct TextCase {
    const char* name;
    QString text;
    bool ours;  // whether our writer, not Qt's engine, prints it
    // Read back in another order than printed (text set in columns by tabs,
    // marks stacked high above their letter), so only which letters came back
    // can be compared.
    bool otherOrder = false;
};

QString Repeated(const QString& line, int times)
{
    QStringList lines;
    for (int i = 0; i < times; ++i)
        lines << line;
    return lines.join(QLatin1Char('\n'));
}

std::vector<TextCase> Cases()
{
    // Each mark of its own: a reader drops a mark drawn twice in one place.
    QString marks;
    for (char16_t mark = 0x300; mark < 0x300 + 63; ++mark)
        marks += QChar(mark);
    return {
        {"accents", Repeated(QString::fromUtf8("Naïve café, déjà vu: Ångström Øre Œuvre ÿ"), 80), true},
        {"greek", Repeated(QString::fromUtf8("Ωμέγα Θάλασσα, ἀρχή καὶ τέλος"), 80), true},
        {"cyrillic", Repeated(QString::fromUtf8("Привет мир, Ёлка и щука — Їжак"), 80), true},
        {"ligatures_and_kerning", Repeated(QStringLiteral("Office affluent fifth: AVATAR Tea Wave"), 80), true},
        {"no_break_spaces", Repeated(QString::fromUtf8("Level\u00A01: Magic\u00A0Missile\u00A0(PHB)"), 80), true},
        {"long_words", Repeated(QString(300, QLatin1Char('w')) + QStringLiteral(" end"), 12), true},
        {"empty_lines", QStringLiteral("First\n\n\nAfter three\n\n") + Repeated(QStringLiteral("Line"), 60), true},
        {"right_to_left_inside_a_line",
         Repeated(QString::fromUtf8("Wall of fire (Hebrew אש בוערת, Arabic نار) pg. 3"), 40), false},
        {"tabs", Repeated(QStringLiteral("Fireball\t3\t241\tPHB"), 60), false, true},
        {"chinese", Repeated(QString::fromUtf8("Fireball 火球术 中文 page 3"), 60), false},
        {"letters_the_font_lacks", Repeated(QString::fromUtf8("Serif only \u1D25\u1D6B letters"), 60), false},
        {"emoji", Repeated(QString::fromUtf8("Smile \U0001F600 and \u263A done"), 60), true},
        {"soft_hyphens_at_a_break",
         Repeated(QString::fromUtf8("Anti\u00ADdis\u00ADestab\u00ADlish\u00ADment\u00ADarian\u00ADism ").repeated(6),
                  10),
         false},
        {"a_letter_with_many_marks", Repeated(QStringLiteral("Mark a") + marks + QStringLiteral(" done"), 10), false,
         true},
    };
}

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

// The letters and digits of a text in their compatibility forms (a ligature's
// letters, an Arabic letter's base form), without spaces, marks of direction,
// punctuation or hyphens.
QString Letters(const QString& text)
{
    const QString plain = text.normalized(QString::NormalizationForm_KC);
    QString letters;
    for (const QChar c : plain)
        if (c.isLetterOrNumber() || c.isMark() || c.isSurrogate())
            letters += c;
    return letters;
}

QImage Rendered(const QString& pdf, int page)
{
    const QString prefix = pdf + QStringLiteral("-%1").arg(page);
    RunTool({"pdftoppm", "-r", "100", "-aa", "no", "-aaVector", "no", "-f", QString::number(page), "-l",
             QString::number(page), "-singlefile", "-png", pdf, prefix});
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// Pixels of one page, drawn without smoothing, that have no pixel of their shade
// in the same place or next to it on the other. Qt's engine puts each glyph at a
// sixty-fourth of a printer dot, ours where the font says, less than a
// thirtieth of a point apart after a whole line: such a glyph may come out a
// pixel over along its edges, but nothing moves further, and a glyph missing,
// reversed or moved by a tab or a hyphen shows at once.
int DifferentPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height() + 1;
    const auto near = [](const QImage& image, int x, int y, int gray) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx;
                const int ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < image.width() && ny < image.height() &&
                    std::abs(qGray(image.pixel(nx, ny)) - gray) <= 64)
                    return true;
            }
        return false;
    };
    int different = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            different += !near(b, x, y, qGray(a.pixel(x, y))) || !near(a, x, y, qGray(b.pixel(x, y)));
    return different;
}

class PrintExactnessTest : public testing::TestWithParam<TextCase> { };

TEST_P(PrintExactnessTest, FilePrintGivesQtsPagesAndTheLettersBack)
{
    const TextCase& c = GetParam();
    CShownMainFrame shown;
    ASSERT_TRUE(shown.Show());
    CZellomirView& view = *shown.frame.View();
    view.setPlainText(c.text);
    const QString ourPdf = shown.folder.filePath(QStringLiteral("ours.pdf"));
    view.Printing().SetPrintDialogRunner([&](QPrinter& target, QWidget*) {
        target.setOutputFormat(QPrinter::PdfFormat);
        target.setOutputFileName(ourPdf);
        return true;
    });
    shown.frame.Actions()->Action(ID_FILE_PRINT)->trigger();

    // Qt's document layout and engine: the same document with a paragraph mark of
    // Qt's own, which changes nothing on paper.
    const std::unique_ptr<QTextDocument> reference(view.document()->clone());
    QTextBlockFormat mark;
    mark.setAlignment(Qt::AlignLeft);
    QTextCursor(reference.get()).mergeBlockFormat(mark);
    const QString qtPdf = shown.folder.filePath(QStringLiteral("qt.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(qtPdf);
    printer.setPageSize(view.Printing().Printer().pageLayout().pageSize());
    CPagePrinter qts;
    ASSERT_TRUE(qts.PrintDirect(*reference, printer));

    const QString fonts = RunTool({"pdffonts", ourPdf});
    EXPECT_EQ(fonts.contains(QRegularExpression(QStringLiteral("yes\\s+yes\\s+yes"))), c.ours) << fonts.toStdString();
    const int pageCount = PdfPageCount(qtPdf);
    ASSERT_GE(pageCount, 1);
    ASSERT_EQ(PdfPageCount(ourPdf), pageCount);
    for (int page = 1; page <= pageCount; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        EXPECT_EQ(DifferentPixels(Rendered(ourPdf, page), Rendered(qtPdf, page)), 0);
    }
    EXPECT_EQ(ToolComplaints({"pdftotext", ourPdf, "/dev/null"}), QString());
    QString readBack = Letters(RunTool({"pdftotext", ourPdf, "-"}));
    QString printed = Letters(c.text);
    if (c.otherOrder) {
        std::sort(readBack.begin(), readBack.end());
        std::sort(printed.begin(), printed.end());
    }
    EXPECT_EQ(readBack.toStdString(), printed.toStdString());
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfText, PrintExactnessTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

}  // namespace
