// SPDX-License-Identifier: GPL-3.0-or-later
// Printing a long report to PDF when "Sans Serif" is a font with CFF outlines
// (fontconfig is told to take it from STIX, Debian's fonts-stix), as the user
// waits for it: the main window shown (offscreen), Generate! fills the results
// view, then the print without the dialog (command 57608) until the file is
// complete. Beside it: which engine drew the file, how large it is and its font
// program against the font's whole CFF table, and whether pdftotext finds every
// line once. Then Qt's PDF engine drawing the same lines with nothing of ours.
//
// Usage: bench_gui_printcff [LINES...]   (default 100000)
#include "app/commandactions.h"
#include "app/mainframe.h"
#include "app/view/zellomirview.h"
#include "app/zellomirdoc.h"
#include "bench/benchservices.h"
#include "bench/pdfcheck.h"
#include "bench/typicalline.h"
#include "resources/commandids.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPrinter>
#include <QRawFont>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr double printGoal = 0.5;

void Measure(int lines)
{
    CBenchServices services;
    QTemporaryDir folder;
    QSettings settings(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    CZellomirDoc doc(services);
    CMainFrame frame(doc, services, settings);
    if (!frame.Create())
        std::exit(1);
    frame.resize(1000, 800);
    frame.show();
    QApplication::processEvents();

    for (int i = 0; i < lines; ++i)
        doc.SpellList().AddSpellLine(CDynString(TypicalLine(i).c_str()));
    for (int level = 0; level < 10; ++level) {
        doc.SpellList().SetLevelEnabled(level, 1);
        doc.SpellList().SetRequestedCount(level, doc.SpellList().GetSpellCount(level));
    }
    frame.Actions()->Action(ID_GENERATOR_GENERATE)->trigger();
    QApplication::processEvents();
    CZellomirView& view = *frame.View();
    const QString report = view.toPlainText();

    const QString pdf = folder.filePath(QStringLiteral("report.pdf"));
    QPrinter& printer = view.Printing().Printer();
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    QElapsedTimer clock;
    clock.start();
    frame.Actions()->Action(ID_FILE_PRINT_DIRECT)->trigger();
    const double print = clock.elapsed() / 1000.0;
    const int pages = view.Printing().Pages().MaxPage();

    const QRawFont font = QRawFont::fromFont(view.document()->defaultFont());
    const QString fonts = ToolOutput(QStringLiteral("pdffonts"), {pdf});
    const QRegularExpressionMatch drawn =
        QRegularExpression(QStringLiteral("\n(\\S+)\\s+(CID Type 0C|CID TrueType|Type 1C|TrueType)")).match(fonts);
    // Our writer's font program, as the file holds it (packed).
    QFile file(pdf);
    const QRegularExpressionMatch program =
        QRegularExpression(QStringLiteral("/Subtype /CIDFontType0C /Length (\\d+)"))
            .match(QString::fromLatin1(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray()));
    const int wrong = LinesNotOnceInPdf(report, pdf);
    const double alone =
        QtPdfAlone(report, view.document()->defaultFont(), pages, folder.filePath(QStringLiteral("alone.pdf")));

    std::printf("%8d lines, %5d pages (Letter), \"Sans Serif\" is %s (%s, CFF table %lld bytes)\n", lines, pages,
                qPrintable(font.familyName()), font.fontTable("CFF ").isEmpty() ? "no CFF outlines" : "CFF outlines",
                static_cast<long long>(font.fontTable("CFF ").size()));
    std::printf("    printed to PDF             %7.3f s   goal %.1f s   %.2f x goal\n", print, printGoal,
                print / printGoal);
    std::printf("    Qt's PDF engine alone      %7.3f s   (the same lines drawn one by one; printing is %.2f x it)\n",
                alone, print / alone);
    std::printf("    drawn with %s as %s; PDF %lld bytes, embedded font program %s\n",
                drawn.hasMatch() ? qPrintable(drawn.captured(1)) : "?",
                drawn.hasMatch() ? qPrintable(drawn.captured(2)) : "?", static_cast<long long>(QFileInfo(pdf).size()),
                program.hasMatch() ? qPrintable(program.captured(1) + QStringLiteral(" bytes packed")) : "not CFF");
    if (wrong == 0)
        std::printf("    every line in the PDF exactly once\n");
    else
        std::printf("    %d lines NOT exactly once in the PDF%s\n", wrong, wrong < 0 ? " (pdftotext failed)" : "");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    // Before the application starts, which reads the fonts set up once.
    qputenv("FONTCONFIG_FILE", ZELLOMIR_CFF_FONTS_CONF);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {100000};
    for (const int lines : sizes)
        Measure(lines);
    return 0;
}
