// SPDX-License-Identifier: GPL-3.0-or-later
// Paginating and printing a large report: 10,000 and 100,000 report lines (about
// 160 and 1,600 pages of Letter). A plain report is laid out by the lean print
// layout, which measures one-line paragraphs by their characters and copies
// nothing, so pagination grows in step with the text: measured here on a busy
// machine, 20 ms for 10,000 lines and 190 ms for 100,000 (the document's own
// layout took 0.57 s and 5.3 s). Printing to PDF adds the drawing.
#include "app/printing/pageprinter.h"
#include "bench/guibenchmarks.h"

#include <QApplication>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

QString ReportText(int lines)
{
    QString text;
    text.reserve(lines * 52);
    int level = 0;
    for (int line = 0; line < lines; ++line) {
        if (line % 1000 == 0)
            text += QStringLiteral("Level %1:\n").arg(++level % 10 + 1);
        else
            text += QStringLiteral("Spell number %1 (Book %2) page %3\n").arg(line).arg(line % 40).arg(line % 400);
    }
    return text;
}

void UsePdf(QPrinter& printer, const QString& path)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::Letter));
}

void BM_Paginate(benchmark::State& state)
{
    QTextDocument text;
    text.setPlainText(ReportText(int(state.range(0))));
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    UsePdf(printer, dir.filePath(QStringLiteral("unused.pdf")));
    CPagePrinter pages;
    for (auto _ : state) {
        pages.PreparePrinting();
        pages.BeginPrinting(text, printer);
        benchmark::DoNotOptimize(pages.MaxPage());
    }
    state.counters["pages"] = pages.MaxPage();
}
BENCHMARK(BM_Paginate)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PrintToPdf(benchmark::State& state)
{
    QTextDocument text;
    text.setPlainText(ReportText(int(state.range(0))));
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    CPagePrinter pages;
    for (auto _ : state) {
        UsePdf(printer, dir.filePath(QStringLiteral("report.pdf")));
        if (!pages.PrintDirect(text, printer))
            state.SkipWithError("the PDF could not be written");
    }
    state.counters["pages"] = pages.MaxPage();
}
BENCHMARK(BM_PrintToPdf)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunGuiBenchmarks(argc, argv); }
