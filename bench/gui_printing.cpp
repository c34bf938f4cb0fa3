// SPDX-License-Identifier: GPL-3.0-or-later
// Print Preview and printing of a long report, as the user waits for them: the main
// window shown (offscreen), Generate! fills the results view, then File > Print
// Preview until its first page is on the screen, and the print without the dialog
// (command 57608) to a PDF file until the file is complete. pdftotext then checks
// that every line of the report is in the PDF exactly once. Beside it: Qt's PDF
// engine drawing the same lines with nothing of ours, what printing to PDF would
// take through Qt.
//
// Then a text of one long paragraph, printed to PDF at two lengths.
//
// Last, a report with one bold word, or one line of Chinese, on top: its first
// pages go to Qt's layout and engine, the rest to the lean layout and our writer.
// At lengths past the range of Qt's fixed-point layout at 1,200 dots per inch:
// the preview's first page, the print to PDF, and how the window kept up meanwhile.
//
// Usage: bench_gui_printing [LINES...] [fLINES...] [cLINES...]
// (default 10000 100000 f200000 f1000000 c1000000; f a bold word, c a line of Chinese)
#include "app/commandactions.h"
#include "app/mainframe.h"
#include "app/view/zellomirview.h"
#include "app/zellomirdoc.h"
#include "bench/benchservices.h"
#include "bench/freezeprobe.h"
#include "bench/pdfcheck.h"
#include "bench/typicalline.h"
#include "resources/commandids.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr double previewGoal = 0.5;
constexpr double printGoal = 0.5;

// Closes a dialog once the inside of a scroll area in it has painted: the pages are then on screen.
class CFirstPagePainted : public QObject {
public:
    qint64 shownAt = -1;
    const QElapsedTimer* clock = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::Paint || shownAt >= 0 || !widget)
            return false;
        auto* dialog = qobject_cast<QDialog*>(widget->window());
        // The scroll area's viewport, or what it holds, paints the pages.
        for (QWidget* inside = widget; dialog && inside && inside != dialog; inside = inside->parentWidget()) {
            auto* area = qobject_cast<QAbstractScrollArea*>(inside->parentWidget());
            if (area && area->viewport() == inside) {
                shownAt = clock->elapsed();
                QTimer::singleShot(0, dialog, &QDialog::reject);
                break;
            }
        }
        return false;
    }
};

int PdfPages(const QString& pdf)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(ToolOutput(QStringLiteral("pdfinfo"), {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The main window shown, as the user has it; nothing is asked on the way out.
struct ShownWindow {
    CBenchServices services;
    QTemporaryDir folder;
    QSettings settings{folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
    CZellomirDoc doc{services};
    CMainFrame frame{doc, services, settings};

    ShownWindow()
    {
        if (!frame.Create())
            std::exit(1);
        frame.resize(1000, 800);
        frame.show();
        QApplication::processEvents();
    }
    ~ShownWindow() { frame.View()->document()->setModified(false); }

    // File > Print without the dialog (command 57608) to this PDF file on Letter: seconds until it is written.
    double PrintToPdf(const QString& pdf)
    {
        QPrinter& printer = frame.View()->Printing().Printer();
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QElapsedTimer clock;
        clock.start();
        frame.Actions()->Action(ID_FILE_PRINT_DIRECT)->trigger();
        return clock.elapsed() / 1000.0;
    }
};

void Measure(int lines)
{
    ShownWindow shown;
    CZellomirDoc& doc = shown.doc;
    CMainFrame& frame = shown.frame;
    const QTemporaryDir& folder = shown.folder;
    // One spell a report line, all of them drawn, the report in the view's order.
    for (int i = 0; i < lines; ++i)
        doc.SpellList().AddSpellLine(CDynString(TypicalLine(i).c_str()));
    for (int level = 0; level < 10; ++level) {
        doc.SpellList().SetLevelEnabled(level, 1);
        doc.SpellList().SetRequestedCount(level, doc.SpellList().GetSpellCount(level));
    }
    frame.Actions()->Action(ID_GENERATOR_GENERATE)->trigger();
    QApplication::processEvents();
    const QString report = frame.View()->toPlainText();

    QPrinter& printer = frame.View()->Printing().Printer();
    printer.setPageSize(QPageSize(QPageSize::Letter));
    QElapsedTimer clock;
    CFirstPagePainted firstPage;
    firstPage.clock = &clock;
    qApp->installEventFilter(&firstPage);
    clock.start();
    frame.Actions()->Action(ID_FILE_PRINT_PREVIEW)->trigger();
    qApp->removeEventFilter(&firstPage);
    const double preview = firstPage.shownAt / 1000.0;

    const QString pdf = folder.filePath(QStringLiteral("report.pdf"));
    double print = 0;
    qint64 longest = 0;
    bool progress = false;
    {
        CFreezeProbe probe;
        print = shown.PrintToPdf(pdf);
        longest = probe.longest;
        progress = probe.progressShown;
    }
    const int wrong = LinesNotOnceInPdf(report, pdf);
    // The preview finds its pages as it is open; the print finds them all.
    const int pages = frame.View()->Printing().Pages().MaxPage();
    const double alone = QtPdfAlone(report, frame.View()->document()->defaultFont(), pages,
                                    folder.filePath(QStringLiteral("alone.pdf")));

    std::printf("%8d lines, %5d pages (Letter)\n", lines, pages);
    std::printf("    preview, first page shown  %7.3f s   goal %.1f s   %.2f x goal\n", preview, previewGoal,
                preview / previewGoal);
    std::printf("    printed to PDF             %7.3f s   goal %.1f s   %.2f x goal\n", print, printGoal,
                print / printGoal);
    std::printf("    Qt's PDF engine alone      %7.3f s   (the same lines drawn one by one; printing is %.2f x it)\n",
                alone, print / alone);
    std::printf(
        "    window went without events %7.3f s at most while printing; progress dialog %s (goal: shown "
        "past 1 s, window repainting)\n",
        longest / 1000.0, progress ? "shown" : "not shown");
    if (wrong == 0)
        std::printf("    every line in the PDF exactly once\n");
    else
        std::printf("    %d lines NOT exactly once in the PDF%s\n", wrong, wrong < 0 ? " (pdftotext failed)" : "");
    std::fflush(stdout);
}

// A text of one paragraph that runs over many pages, as pasted into the view,
// printed to PDF: the paragraph is laid out once for the whole job, so ten times
// the words take about ten times as long (when each page laid it out again, a
// paragraph of 130 pages took 25 s).
void MeasureLongParagraph()
{
    constexpr int fewWords = 5000;
    double seconds[2] = {0, 0};
    int pages[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        ShownWindow shown;
        const int words = fewWords * (i == 0 ? 1 : 10);
        shown.frame.View()->setPlainText(QStringLiteral("Magic missile ").repeated(words / 2));
        QApplication::processEvents();
        seconds[i] = shown.PrintToPdf(shown.folder.filePath(QStringLiteral("paragraph.pdf")));
        pages[i] = shown.frame.View()->Printing().Pages().MaxPage();
        std::printf("  one paragraph of %6d words, %4d pages, printed to PDF  %7.3f s\n", words, pages[i], seconds[i]);
    }
    std::printf("    ten times the words took %.1f x as long   goal: about 10 x (in step with the text)\n",
                seconds[1] / std::max(seconds[0], 1e-3));
    std::fflush(stdout);
}

// A report with one bold word (or a line of Chinese) on top, whose first page Qt's
// document layout and print engine print: Print Preview until its first page is
// shown, and the print to PDF.
void MeasureFormatted(int lines, bool chinese)
{
    constexpr double formattedPrintGoal = 15.0;
    ShownWindow shown;
    QStringList report;
    for (int i = 0; i < lines; ++i)
        report << QString::fromStdString(TypicalLine(i));
    CZellomirView& view = *shown.frame.View();
    if (chinese)
        report.prepend(QString::fromUtf8("Fireball 火球术 中文 page 3"));
    view.setPlainText(report.join(QLatin1Char('\n')));
    if (!chinese) {
        QTextCursor cursor(view.document());
        cursor.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        cursor.mergeCharFormat(bold);
    }
    QApplication::processEvents();

    view.Printing().Printer().setPageSize(QPageSize(QPageSize::Letter));
    QElapsedTimer clock;
    CFirstPagePainted firstPage;
    firstPage.clock = &clock;
    qApp->installEventFilter(&firstPage);
    clock.start();
    shown.frame.Actions()->Action(ID_FILE_PRINT_PREVIEW)->trigger();
    qApp->removeEventFilter(&firstPage);
    const double preview = firstPage.shownAt / 1000.0;

    const QString pdf = shown.folder.filePath(QStringLiteral("formatted.pdf"));
    qint64 longest = 0;
    bool progress = false;
    double print = 0;
    {
        CFreezeProbe probe;
        print = shown.PrintToPdf(pdf);
        longest = probe.longest;
        progress = probe.progressShown;
    }
    const int pages = view.Printing().Pages().MaxPage();
    std::printf("%8d lines with %s on top, %5d pages (Letter)\n", lines, chinese ? "a line of Chinese" : "a bold word",
                pages);
    std::printf("    preview, first page shown  %7.3f s   goal %.1f s   %.2f x goal\n", preview, previewGoal,
                preview / previewGoal);
    std::printf("    printed to PDF             %7.3f s   goal %.1f s   %.2f x goal\n", print, formattedPrintGoal,
                print / formattedPrintGoal);
    std::printf(
        "    window went without events %7.3f s at most while printing; progress dialog %s (goal: shown "
        "past 1 s, window repainting)\n",
        longest / 1000.0, progress ? "shown" : "not shown");
    std::printf("    PDF holds %d pages; %d lines NOT exactly once in it\n", PdfPages(pdf),
                LinesNotOnceInPdf(report.join(QLatin1Char('\n')), pdf));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::vector<int> sizes;
    std::vector<std::pair<int, bool>> formattedSizes;  // lines, and whether Chinese rather than bold
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == 'f' || argv[i][0] == 'c')
            formattedSizes.emplace_back(std::atoi(argv[i] + 1), argv[i][0] == 'c');
        else
            sizes.push_back(std::atoi(argv[i]));
    }
    if (sizes.empty() && formattedSizes.empty()) {
        sizes = {10000, 100000};
        formattedSizes = {{200000, false}, {1000000, false}, {1000000, true}};
    }
    for (const int lines : sizes)
        Measure(lines);
    MeasureLongParagraph();
    for (const auto& [lines, chinese] : formattedSizes)
        MeasureFormatted(lines, chinese);
    return 0;
}
