// SPDX-License-Identifier: GPL-3.0-or-later
#include "guisupport/pdfreading.h"

#include <QProcess>
#include <QRegularExpression>

// Asks command-line tools about a PDF and picks the answers out of their text. RunTool waits up to
// a minute for a command and hands back its output; the page count, page words and word boxes are
// parsed from that string. A tool that fails therefore raises nothing here: its bracketed message
// goes through the same parsing, so PdfPageWords would return the words of the message.
QString RunTool(const QStringList& command)
{
    QProcess process;
    process.start(command.first(), command.mid(1));
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>")
            .arg(command.join(' '), QString::fromLocal8Bit(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString ToolComplaints(const QStringList& command)
{
    QProcess process;
    process.start(command.first(), command.mid(1));
    if (!process.waitForFinished(60000))
        return QStringLiteral("<%1 did not finish>").arg(command.join(' '));
    return QString::fromLocal8Bit(process.readAllStandardError());
}

int PdfPageCount(const QString& pdf)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(RunTool({"pdfinfo", pdf}));
    // Output without such a line gives -1, which no real page count equals.
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QStringList Words(const QString& text)
{
    // Without Unicode properties \s covers ASCII white space, so the line and paragraph separators
    // have to be named.
    return text.split(QRegularExpression(QStringLiteral("[\\s\\x{2029}\\x{2028}\\f]+")), Qt::SkipEmptyParts);
}

QStringList PdfPageWords(const QString& pdf, int page)
{
    // The same number as first and last page limits the output to one page, and the closing dash
    // sends it to standard output.
    return Words(RunTool({"pdftotext", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"}));
}

std::vector<WordBox> PdfWordBoxes(const QString& pdf, int page)
{
    const QString html =
        RunTool({"pdftotext", "-bbox", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    std::vector<WordBox> boxes;
    const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">"));
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        boxes.push_back(
            {m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return boxes;
}
