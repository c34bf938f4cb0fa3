// SPDX-License-Identifier: GPL-3.0-or-later
// Plain results text printed to a PDF file by our own writer: it reads back as the
// text that was printed, each word lies where Qt's own print engine puts it, and
// what the writer does not draw is left to that engine.
#include "app/printing/pageprinter.h"
#include "guisupport/pdfreading.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Ligatures (fi, ffl), kerning pairs (AV, Te), letters of three scripts, and a
// paragraph long enough to wrap.
const char* const shapedText =
    "Level 1:\n"
    "Fireball (office of the affluent fifth)\n"
    "AVATAR Tea Wave, Yoke of Vows\n"
    "Naïve café: Ωμέγα Θάλασσα; Привет мир — 12½ ‘quoted’\n"
    "Level 10:\n"
    "Waves of Toil travel far: a paragraph that wraps across the width of the page, "
    "waves of Toil travel far: a paragraph that wraps across the width of the page, "
    "waves of Toil travel far: a paragraph that wraps across the width of the page.";

class PdfTextWriterTest : public ::testing::Test {
protected:
    // Prints the text to a PDF file of that name and returns its path.
    QString Print(const QTextDocument& text, const QString& name, QPageSize::PageSizeId size = QPageSize::Letter,
                  QPageLayout::Orientation orientation = QPageLayout::Portrait)
    {
        const QString pdf = dir.filePath(name);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(size));
        printer.setPageOrientation(orientation);
        EXPECT_TRUE(pages.PrintDirect(text, printer)) << name.toStdString();
        return pdf;
    }

    static void SetText(QTextDocument& text, const QString& plain)
    {
        text.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 11));
        text.setPlainText(plain);
    }

    // The same text with a paragraph mark of Qt's own, which changes nothing on
    // paper but leaves the text to Qt's document layout and print engine.
    static void LeaveToQt(QTextDocument& text)
    {
        QTextCursor cursor(&text);
        QTextBlockFormat format;
        format.setAlignment(Qt::AlignLeft);
        cursor.mergeBlockFormat(format);
    }

    static QImage Rendered(const QString& pdf, int page)
    {
        const QString prefix = pdf + QStringLiteral("-page");
        RunTool({"pdftoppm", "-r", "100", "-f", QString::number(page), "-l", QString::number(page), "-singlefile",
                 "-png", pdf, prefix});
        return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    }

    QTemporaryDir dir;
    QPrinter printer{QPrinter::HighResolution};
    CPagePrinter pages;
};

TEST_F(PdfTextWriterTest, TheTextReadsBackAsPrintedWithItsFontEmbeddedAndNoComplaint)
{
    QTextDocument text;
    SetText(text, QString::fromUtf8(shapedText));
    const QString pdf = Print(text, QStringLiteral("shaped.pdf"));
    ASSERT_EQ(pages.MaxPage(), 1);
    // Ligatures and kerned pairs read back as the letters they show.
    EXPECT_EQ(PdfPageWords(pdf, 1), Words(text.toPlainText()));
    for (const QStringList& tool : {QStringList{"pdftotext", pdf, "-"}, QStringList{"pdffonts", pdf}})
        EXPECT_EQ(ToolComplaints(tool), QString()) << tool.first().toStdString();

    // One font, embedded with just the glyphs used, mapped back to the characters.
    const QStringList fonts = RunTool({"pdffonts", pdf}).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(fonts.size(), 1) << fonts.join('\n').toStdString();
    EXPECT_TRUE(fonts[0].contains(QRegularExpression(QStringLiteral("yes\\s+yes\\s+yes")))) << fonts[0].toStdString();
    EXPECT_TRUE(fonts[0].contains(QStringLiteral("DejaVuSans"))) << fonts[0].toStdString();
}

TEST_F(PdfTextWriterTest, EveryWordLiesWhereQtsOwnEngineWouldPutIt)
{
    // Bold and slanted faces are the font's own. Underlined text, which the writer
    // leaves to Qt's engine, still goes through our own layout: it must print the
    // same size and place as Qt's layout does.
    struct Row {
        const char* name;
        QPageSize::PageSizeId size;
        QPageLayout::Orientation orientation;
        void (*style)(QFont&);
        bool ours;  // whether our writer, not Qt's engine, prints it
    };
    const auto asIs = [](QFont&) {};
    const Row rows[] = {
        {"letter-portrait", QPageSize::Letter, QPageLayout::Portrait, asIs, true},
        {"a4-landscape", QPageSize::A4, QPageLayout::Landscape, asIs, true},
        {"a5-portrait", QPageSize::A5, QPageLayout::Portrait, asIs, true},
        {"bold", QPageSize::Letter, QPageLayout::Portrait, [](QFont& font) { font.setBold(true); }, true},
        {"oblique", QPageSize::Letter, QPageLayout::Portrait, [](QFont& font) { font.setItalic(true); }, true},
        {"underlined", QPageSize::Letter, QPageLayout::Portrait, [](QFont& font) { font.setUnderline(true); }, false},
    };
    QString plain;
    for (int i = 0; i < 12; ++i)
        plain += QString::fromUtf8(shapedText) + QLatin1Char('\n');
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTextDocument ours;
        QTextDocument qts;
        for (QTextDocument* text : {&ours, &qts}) {
            SetText(*text, plain);
            QFont font = text->defaultFont();
            row.style(font);
            text->setDefaultFont(font);
        }
        LeaveToQt(qts);
        const QString ourPdf = Print(ours, QStringLiteral("ours-%1.pdf").arg(row.name), row.size, row.orientation);
        const QString qtPdf = Print(qts, QStringLiteral("qt-%1.pdf").arg(row.name), row.size, row.orientation);
        const int pageCount = PdfPageCount(ourPdf);
        ASSERT_GT(pageCount, 1);
        // Our writer embeds the font cut to the glyphs used, Qt's engine the whole font.
        const QString fonts = RunTool({"pdffonts", ourPdf});
        EXPECT_EQ(fonts.contains(QRegularExpression(QStringLiteral("yes\\s+yes\\s+yes"))), row.ours)
            << fonts.toStdString();
        ASSERT_EQ(PdfPageCount(qtPdf), pageCount);
        for (int page = 1; page <= pageCount; ++page) {
            SCOPED_TRACE("page " + std::to_string(page));
            const std::vector<WordBox> ourBoxes = PdfWordBoxes(ourPdf, page);
            const std::vector<WordBox> qtBoxes = PdfWordBoxes(qtPdf, page);
            ASSERT_EQ(ourBoxes.size(), qtBoxes.size());
            int apart = 0;
            for (size_t i = 0; i < ourBoxes.size(); ++i) {
                const WordBox& a = ourBoxes[i];
                const WordBox& b = qtBoxes[i];
                apart += std::abs(a.xMin - b.xMin) > 0.1 || std::abs(a.xMax - b.xMax) > 0.1 ||
                    std::abs(a.yMin - b.yMin) > 0.1 || std::abs(a.yMax - b.yMax) > 0.1;
            }
            EXPECT_EQ(apart, 0) << "words more than a tenth of a point from where Qt puts them";
        }
    }
}

TEST_F(PdfTextWriterTest, ManyPagesKeepEveryLineOnceAndLettersFirstUsedLateReadBack)
{
    // Far more pages than are made at once; the last lines use letters no earlier line does.
    QStringList lines;
    for (int i = 1; i <= 40000; ++i)
        lines << QStringLiteral("Line%1 Magic Missile").arg(i);
    lines << QStringLiteral("Zyxquj Ψυχή Щука") << QStringLiteral("Jazz Quiz");
    QTextDocument text;
    SetText(text, lines.join('\n'));
    const QString pdf = Print(text, QStringLiteral("many.pdf"));
    ASSERT_GT(pages.MaxPage(), 600);
    EXPECT_EQ(PdfPageCount(pdf), pages.MaxPage());
    EXPECT_EQ(Words(RunTool({"pdftotext", pdf, "-"})), Words(text.toPlainText()));
}

TEST_F(PdfTextWriterTest, WhatTheWriterDoesNotDrawIsLeftToQtsEngine)
{
    // Each style shows on paper in a way the words' text or boxes tell.
    struct Row {
        const char* name;
        void (*style)(QFont&);
        const char* words;  // as they read back
    };
    const Row rows[] = {
        {"capitals", [](QFont& font) { font.setCapitalization(QFont::AllUppercase); }, "ALPHA BETA"},
        {"letter-spacing", [](QFont& font) { font.setLetterSpacing(QFont::AbsoluteSpacing, 4); }, "Alpha Beta"},
    };
    QTextDocument plain;
    SetText(plain, QStringLiteral("Alpha Beta"));
    const std::vector<WordBox> plainBoxes = PdfWordBoxes(Print(plain, QStringLiteral("plain.pdf")), 1);
    ASSERT_EQ(plainBoxes.size(), 2u);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTextDocument text;
        QFont font(QStringLiteral("DejaVu Sans"), 11);
        row.style(font);
        text.setDefaultFont(font);
        text.setPlainText(QStringLiteral("Alpha Beta"));
        const QString pdf = Print(text, QStringLiteral("%1.pdf").arg(row.name));
        EXPECT_EQ(PdfPageWords(pdf, 1), Words(QString::fromUtf8(row.words)));
        const std::vector<WordBox> boxes = PdfWordBoxes(pdf, 1);
        ASSERT_EQ(boxes.size(), 2u);
        // Wider letters put the second word further right.
        if (QLatin1String(row.name) != QLatin1String("capitals")) {
            EXPECT_GT(boxes[1].xMin, plainBoxes[1].xMin + 2);
        }
    }

    // An underline runs on under the space between the words.
    QTextDocument underlined;
    QFont font(QStringLiteral("DejaVu Sans"), 11);
    font.setUnderline(true);
    underlined.setDefaultFont(font);
    underlined.setPlainText(QStringLiteral("Alpha Beta"));
    const QString pdf = Print(underlined, QStringLiteral("underlined.pdf"));
    const QImage page = Rendered(pdf, 1);
    ASSERT_FALSE(page.isNull());
    const double pixelsPerPoint = 100.0 / 72;
    const int gapLeft = int(plainBoxes[0].xMax * pixelsPerPoint) + 2;
    const int gapRight = int(plainBoxes[1].xMin * pixelsPerPoint) - 1;
    bool lineUnderTheGap = false;
    for (int y = int(plainBoxes[0].yMin * pixelsPerPoint); y <= int(plainBoxes[0].yMax * pixelsPerPoint) + 3; ++y) {
        bool dark = gapRight > gapLeft;
        for (int x = gapLeft; dark && x <= gapRight; ++x)
            dark = qGray(page.pixel(x, y)) < 128;
        lineUnderTheGap = lineUnderTheGap || dark;
    }
    EXPECT_TRUE(lineUnderTheGap);
}

TEST_F(PdfTextWriterTest, ColouredTextPrintsInItsColour)
{
    QTextDocument text;
    SetText(text, QStringLiteral("Level 1:\nFireball"));
    QTextCursor cursor(&text);
    cursor.select(QTextCursor::Document);
    QTextCharFormat red;
    red.setForeground(QColor(200, 0, 0));
    cursor.mergeCharFormat(red);
    const QImage page = Rendered(Print(text, QStringLiteral("red.pdf")), 1);
    ASSERT_FALSE(page.isNull());
    int reddish = 0;
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb pixel = page.pixel(x, y);
            reddish += qRed(pixel) > 150 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
            dark += qRed(pixel) < 90 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
        }
    EXPECT_GT(reddish, 50);
    EXPECT_EQ(dark, 0);
}

TEST_F(PdfTextWriterTest, PrintingOverAFileKeepsItsLinkAndItsMode)
{
    const QString target = dir.filePath(QStringLiteral("kept.pdf"));
    const QString link = dir.filePath(QStringLiteral("link.pdf"));
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old text");
    }
    ASSERT_EQ(chmod(QFile::encodeName(target).constData(), 0640), 0);
    ASSERT_EQ(symlink("kept.pdf", QFile::encodeName(link).constData()), 0);

    QTextDocument text;
    SetText(text, QStringLiteral("Level 1:\nFireball"));
    Print(text, QStringLiteral("link.pdf"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    struct stat status { };
    ASSERT_EQ(stat(QFile::encodeName(target).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(PdfPageWords(target, 1), Words(text.toPlainText()));
}

}  // namespace
