// SPDX-License-Identifier: GPL-3.0-or-later
// A text printed through File > Print in the shown window beside the same text
// printed by Qt's own document layout and print engine, and how to compare the
// two: page pixels, which engine drew a file, and the letters read back.
#pragma once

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
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstdlib>
#include <memory>

struct PrintedBesideQt {
    QString ours;  // what File > Print wrote
    QString qts;   // what Qt's layout and engine wrote
};

// Types the text into the shown window (formatted as told), prints it through
// File > Print to a PDF file, and prints the same document through Qt's document
// layout and engine: with a paragraph mark of Qt's own on every paragraph, which
// changes nothing on paper.
inline PrintedBesideQt PrintBesideQt(CShownMainFrame& shown, const QString& text,
                                     void (*format)(QTextDocument&) = nullptr)
{
    CZellomirView& view = *shown.frame.View();
    view.setPlainText(text);
    if (format)
        format(*view.document());
    PrintedBesideQt printed{shown.folder.filePath(QStringLiteral("ours.pdf")),
                            shown.folder.filePath(QStringLiteral("qt.pdf"))};
    view.Printing().SetPrintDialogRunner([&](QPrinter& target, QWidget*) {
        target.setOutputFormat(QPrinter::PdfFormat);
        target.setOutputFileName(printed.ours);
        return true;
    });
    shown.frame.Actions()->Action(ID_FILE_PRINT)->trigger();

    const std::unique_ptr<QTextDocument> reference(view.document()->clone());
    QTextBlockFormat mark;
    mark.setAlignment(Qt::AlignLeft);
    QTextCursor all(reference.get());
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(mark);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed.qts);
    printer.setPageSize(view.Printing().Printer().pageLayout().pageSize());
    CPagePrinter qts;
    EXPECT_TRUE(qts.PrintDirect(*reference, printer));
    return printed;
}

// Whether our own writer drew the file: it names its font subsets, Qt's engine does not.
inline bool DrawnByOurWriter(const QString& pdf)
{
    return RunTool({"pdffonts", pdf}).contains(QStringLiteral("ZLMRAA+"));
}

// Whether Qt's engine drew some of the file: it names its fonts without a subset tag.
inline bool DrawnByQtsEngine(const QString& pdf)
{
    const QStringList rows = RunTool({"pdffonts", pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return std::any_of(rows.begin() + std::min<qsizetype>(2, rows.size()), rows.end(),
                       [](const QString& row) { return !row.startsWith(QStringLiteral("ZLMRAA+")); });
}

// The letters, digits and marks of a text, composed, without spaces, marks of
// direction, punctuation or hyphens. A ligature's compatibility character ("ﬃ")
// is not the letters it stands for.
inline QString Letters(const QString& text)
{
    const QString plain = text.normalized(QString::NormalizationForm_C);
    QString letters;
    for (const QChar c : plain)
        if (c.isLetterOrNumber() || c.isMark() || c.isSurrogate())
            letters += c;
    return letters;
}

inline QImage RenderedPage(const QString& pdf, int page)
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
inline int DifferentPixels(const QImage& a, const QImage& b)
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

// Every page of the two files the same but for such pixels.
inline void ExpectSamePages(const PrintedBesideQt& printed)
{
    const int pageCount = PdfPageCount(printed.qts);
    ASSERT_GE(pageCount, 1);
    ASSERT_EQ(PdfPageCount(printed.ours), pageCount);
    for (int page = 1; page <= pageCount; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        EXPECT_EQ(DifferentPixels(RenderedPage(printed.ours, page), RenderedPage(printed.qts, page)), 0);
    }
}
