// SPDX-License-Identifier: GPL-3.0-or-later
// What the print benchmarks check in a PDF they made, and the yardstick they time it against:
// Qt's PDF engine drawing the same lines with nothing of ours.
#pragma once

#include <QElapsedTimer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <map>

// The standard output of a tool that ended well; empty otherwise.
inline QString ToolOutput(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(600000) || tool.exitCode() != 0)
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// The lines of the report that are missing from the PDF or in it more than once; -1 when unreadable.
inline int LinesNotOnceInPdf(const QString& report, const QString& pdf)
{
    const QString text = ToolOutput(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (text.isEmpty())
        return -1;
    std::map<QString, int> count;
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\n\f]"))))
        if (!line.simplified().isEmpty())
            ++count[line.simplified()];
    int wrong = 0;
    for (const QString& line : report.split(QLatin1Char('\n'))) {
        const QString simplified = line.simplified();
        if (!simplified.isEmpty() && count[simplified] != 1)
            ++wrong;
    }
    return wrong;
}

// The same lines, as many a sheet, written by Qt's PDF engine with nothing of ours; in seconds.
inline double QtPdfAlone(const QString& report, const QFont& font, int pages, const QString& pdf)
{
    const QStringList lines = report.split(QLatin1Char('\n'));
    const int perPage = int(lines.size() + pages - 1) / std::max(pages, 1);
    QElapsedTimer clock;
    clock.start();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setFullPage(true);
    QPainter painter(&printer);
    painter.setFont(font);
    const qreal spacing = QFontMetricsF(font, &printer).lineSpacing();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0 && i % perPage == 0)
            printer.newPage();
        painter.drawText(QPointF(716, 1200 + (i % perPage + 1) * spacing), lines[i]);
    }
    painter.end();
    return clock.elapsed() / 1000.0;
}
