// SPDX-License-Identifier: GPL-3.0-or-later
// A PDF file of Qt's print engine, its character maps rewritten: the ligatures
// and joined Arabic letters copy back as their letters, every page draws exactly
// as before, and readers find nothing wrong in the moved objects. A file not
// laid out as Qt's engine writes it comes back as it was.
#include "app/printing/ligatureletters.h"
#include "guisupport/pdfreading.h"
#include "guisupport/printcomparison.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <string>

namespace {

std::string Read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

void Write(const QString& path, const std::string& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
}

QImage Rendered(const QString& pdf, int page)
{
    const QString prefix = pdf + QStringLiteral("-%1").arg(page);
    RunTool({"pdftoppm", "-r", "72", "-f", QString::number(page), "-l", QString::number(page), "-singlefile", "-png",
             pdf, prefix});
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

class LigatureLettersTest : public testing::Test {
protected:
    // Qt's engine alone draws the lines, each page in two fonts (two maps), over three pages.
    std::string QtsFile(const QStringList& lines)
    {
        const QString pdf = dir.filePath(QStringLiteral("qt.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QPainter painter(&printer);
        for (int page = 0; page < 3; ++page) {
            if (page > 0)
                printer.newPage();
            for (int i = 0; i < lines.size(); ++i) {
                painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 12, i % 2 ? QFont::Bold : QFont::Normal));
                painter.drawText(QPointF(600, 800 + 300 * i), lines[i]);
            }
        }
        painter.end();
        return Read(pdf);
    }

    QTemporaryDir dir;
};

TEST_F(LigatureLettersTest, LigaturesCopyAsTheirLettersAndThePagesStayTheSame)
{
    // Joined forms of Arabic letters; lam-alef, a right-to-left ligature, stays as it was.
    const QStringList lines = {QStringLiteral("Office affluent fifth flow"), QStringLiteral("Offline baffled fjord"),
                               QString::fromUtf8("Arabic نار and Office")};
    const std::string original = QtsFile(lines);
    ASSERT_FALSE(original.empty());
    const QString before = dir.filePath(QStringLiteral("before.pdf"));
    const QString after = dir.filePath(QStringLiteral("after.pdf"));
    Write(before, original);
    const std::string rewritten = WithLigatureLetters(original);
    Write(after, rewritten);

    // Before: the ligatures' compatibility characters.
    EXPECT_TRUE(RunTool({"pdftotext", before, "-"}).contains(QChar(0xFB03)));
    const QString text = RunTool({"pdftotext", after, "-"});
    EXPECT_EQ(Letters(text).toStdString(), Letters(lines.join(' ').repeated(3)).toStdString());
    for (const QChar c : text)
        EXPECT_FALSE((c.unicode() >= 0xFB00 && c.unicode() <= 0xFDFF) || c.unicode() >= 0xFE70)
            << "U+" << std::hex << int(c.unicode());
    EXPECT_EQ(ToolComplaints({"pdftotext", after, "/dev/null"}), QString());
    EXPECT_EQ(ToolComplaints({"pdffonts", after}), QString());
    ASSERT_EQ(PdfPageCount(after), 3);
    for (int page = 1; page <= 3; ++page) {
        const QImage drawn = Rendered(after, page);
        EXPECT_FALSE(drawn.isNull());
        EXPECT_TRUE(drawn == Rendered(before, page)) << "page " << page;
    }
}

TEST_F(LigatureLettersTest, AFileWithoutLigaturesOrNotLaidOutAsQtsComesBackAsItWas)
{
    const std::string plain = QtsFile({QStringLiteral("Magic Missile (Players Handbook) page 3")});
    std::string withoutTable = QtsFile({QStringLiteral("Office affluent fifth")});
    withoutTable.resize(withoutTable.rfind("xref\n"));
    const std::string cases[] = {{}, "%PDF-1.4\nnothing else", plain, withoutTable};
    for (const std::string& pdf : cases)
        EXPECT_EQ(WithLigatureLetters(pdf), pdf);
}

}  // namespace
