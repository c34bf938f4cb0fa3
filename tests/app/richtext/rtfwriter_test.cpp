// SPDX-License-Identifier: GPL-3.0-or-later
// What the RTF writer puts in a results document: the header and tables, how characters and
// formatting are spelled, pictures as PNG, and that a real word processor opens the result.
#include "app/richtext/rtftestsupport.h"
#include "app/richtext/rtfwriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// The body: what follows the header line that ends in \plain.
QByteArray Body(const QByteArray& rtf)
{
    // The search string is 13 bytes long: five for \pard, six for \plain and two for the line end.
    // The slice therefore starts at the first byte after it. Without that marker the result is
    // empty, so a comparison fails instead of reading from a wrong offset.
    const qsizetype start = rtf.indexOf("\\pard\\plain\r\n");
    return start < 0 ? QByteArray() : rtf.mid(start + 13);
}

TEST(RtfWriter, HeaderDeclaresCodePageFontsColoursAndUnicodeFallback)
{
    // The two runs differ in font and colour, so each table gets an entry to point at. The
    // document's own font is \f0 and needs no switch in the body, while the second run needs \f1
    // and \cf1. The colour table opens with an empty entry, which makes 0x12, 0x34, 0x56 (18, 52,
    // 86) number 1. Sizes are in half points, so 10 points is \fs20.
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    QTextCharFormat other;
    other.setFontFamilies({QStringLiteral("Liberation Serif")});
    other.setForeground(QColor(0x12, 0x34, 0x56));
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("a"));
    cursor.insertText(QStringLiteral("b"), other);
    const QByteArray rtf = WriteRtf(document);
    EXPECT_TRUE(
        rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 DejaVu Sans;}"
                       "{\\f1\\fnil\\fcharset0 Liberation Serif;}}\r\n"
                       "{\\colortbl;\\red18\\green52\\blue86;}\r\n\\uc1\\pard\\plain\r\n"))
        << rtf.toStdString();
    EXPECT_EQ(Body(rtf), "\\fs20 a\\f1\\cf1 b\\par\r\n}\r\n");
}

TEST(RtfWriter, SpellsCharactersSoThatEveryReaderCanTakeThem)
{
    const struct {
        const char* name;
        const char* text;
        const char* body;
    } cases[] = {
        {"ascii", "Magic Missile", "\\fs18 Magic Missile\\par\r\n"},
        {"rtf_syntax", "\\{}", "\\fs18 \\\\\\{\\}\\par\r\n"},
        {"windows_1252_fallback", "é€", "\\fs18\\u233\\'e9\\u8364\\'80\\par\r\n"},
        {"no_windows_1252_fallback", "中Ω", "\\fs18\\u20013?\\u937?\\par\r\n"},
        {"signed_sixteen_bits", "\xEF\xBF\xBD", "\\fs18\\u-3?\\par\r\n"},
        {"surrogate_pair", "😀", "\\fs18\\u-10179?\\u-8704?\\par\r\n"},
        {"tab_then_digit", "\t1", "\\fs18\\tab 1\\par\r\n"},
        {"line_separator", "a\u2028b", "\\fs18 a\\line b\\par\r\n"},
        {"paragraphs_each_end", "a\nb\n", "\\fs18 a\\par\r\nb\\par\r\n\\par\r\n"},
        {"report_line_ends", "Level 1:\r\nSleep\r\n", "\\fs18 Level 1:\\par\r\nSleep\\par\r\n\\par\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        // insertText starts a new block at a line end, and \r\n counts as one. Text that ends in a
        // line end therefore leaves an empty last block, which accounts for the extra \par in the
        // expected bodies.
        QTextCursor(&document).insertText(QString::fromUtf8(c.text));
        EXPECT_EQ(Body(WriteRtf(document)), QByteArray(c.body) + "}\r\n");
    }
}

TEST(RtfWriter, WritesFormattingAsChangesFromTheRunBefore)
{
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    QTextCursor cursor(&document);
    QTextCharFormat all;
    all.setFontWeight(QFont::Bold);
    all.setFontItalic(true);
    all.setFontUnderline(true);
    all.setFontStrikeOut(true);
    all.setFontPointSize(18);
    all.setForeground(Qt::red);
    cursor.insertText(QStringLiteral("x"), all);
    // The empty format is passed on purpose: insertText without one would carry on with the bold
    // red format of the run before.
    cursor.insertText(QStringLiteral("y"), QTextCharFormat());
    // Two runs stored differently but shown alike are one run.
    QTextCharFormat explicitDefault;
    explicitDefault.setFontFamilies({QStringLiteral("DejaVu Sans")});
    explicitDefault.setFontPointSize(9);
    cursor.insertText(QStringLiteral("z"), explicitDefault);
    // 18 points is \fs36. At "y" each property set for "x" is switched off by its own control
    // word, and the size and colour go back to \fs18 and \cf0. Nothing stands between "y" and "z",
    // because the explicit font and size of "z" equal the document's defaults.
    EXPECT_EQ(Body(WriteRtf(document)),
              "\\fs36\\b\\i\\ul\\strike\\cf1 x\\fs18\\b0\\i0\\ulnone\\strike0\\cf0 yz\\par\r\n}\r\n");
}

TEST(RtfWriter, EmptyParagraphsKeepTheFormatOfTheirMark)
{
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    QTextCharFormat large;
    large.setFontPointSize(20);
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("a"));
    // The character format given to insertBlock belongs to the new block itself, so a paragraph
    // without text still has a size: 20 points, written as \fs40 before its \par. The next block
    // has to go back to \fs18 explicitly.
    cursor.insertBlock(QTextBlockFormat(), large);
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertText(QStringLiteral("b"));
    EXPECT_EQ(Body(WriteRtf(document)), "\\fs18 a\\par\r\n\\fs40\\par\r\n\\fs18 b\\par\r\n}\r\n");
}

TEST(RtfWriter, PicturesArePngWithPixelAndShownSize)
{
    QTextDocument document;
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(Qt::green);
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("green.png")), image);
    QTextCursor cursor(&document);
    QTextImageFormat shown;
    shown.setName(QStringLiteral("green.png"));
    // The shown size differs from the 7 by 5 pixels, so the test can tell the two pairs of numbers
    // apart. Goals are in twips, 15 to a pixel at 96 dpi: 14 gives 210, and 10.5 gives 157.5,
    // rounded to 158.
    shown.setWidth(14);
    shown.setHeight(10.5);
    cursor.insertImage(shown);
    // A name that resolves to nothing is left out rather than written as an empty picture.
    QTextImageFormat missing;
    missing.setName(QStringLiteral("missing-picture.png"));
    cursor.insertImage(missing);
    const QByteArray body = Body(WriteRtf(document));
    EXPECT_TRUE(body.contains("{\\pict\\pngblip\\picw7\\pich5\\picwgoal210\\pichgoal158\r\n89504e470d0a1a0a"))
        << body.toStdString();
    EXPECT_EQ(body.count("\\pict"), 1);
    // Hex lines stay short enough for every reader.
    for (const QByteArray& line : body.split('\n'))
        EXPECT_LE(line.size(), 130);
}

TEST(RtfWriter, PicturesHeldAsPixmapsOrBytesAreWrittenToo)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // An image resource may be stored as a pixmap or as the bytes of an encoded file, and both
    // must give the same picture. The format sets no width or height, so the goals come from the
    // pixels: 3 x 15 = 45 and 2 x 15 = 30.
    const QVariant resources[] = {QVariant(QPixmap::fromImage(image)), QVariant(png)};
    for (const QVariant& resource : resources) {
        SCOPED_TRACE(resource.typeName());
        QTextDocument document;
        document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("p")), resource);
        QTextImageFormat format;
        format.setName(QStringLiteral("p"));
        QTextCursor(&document).insertImage(format);
        EXPECT_TRUE(WriteRtf(document).contains("\\picw3\\pich2\\picwgoal45\\pichgoal30"));
    }
}

// LibreOffice, where it is installed, must show the text and the picture we write.
TEST(RtfWriter, LibreOfficeOpensTheOutput)
{
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());

    QTextDocument document;
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::blue);
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("blue.png")), image);
    QTextCursor cursor(&document);
    cursor.insertText(QString::fromUtf8("Level 1:\r\nCafé € 中文 😀 \\ { }\r\n\tTab\r\n\r\n"));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("Bold"), bold);
    QTextImageFormat picture;
    picture.setName(QStringLiteral("blue.png"));
    picture.setWidth(40);
    picture.setHeight(20);
    cursor.insertImage(picture);
    cursor.insertText(QStringLiteral("\r\nend"), QTextCharFormat());
    QFile file(folder.filePath(QStringLiteral("results.rtf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(WriteRtf(document));
    // Closing flushes the file, so the other process reads all of it.
    file.close();

    // A profile inside the temporary folder keeps the user's settings out of the result, and keeps
    // a LibreOffice that is already running from taking over the request.
    const QString profile = QUrl::fromLocalFile(folder.filePath(QStringLiteral("profile"))).toString();
    // The text export is compared character for character; the XHTML export shows what plain text
    // cannot carry, the picture and the bold run.
    for (const char* target : {"txt:Text (encoded):UTF8", "html:XHTML Writer File:UTF8"}) {
        QProcess process;
        process.start(office,
                      {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
                       QStringLiteral("--convert-to"), QString::fromUtf8(target), QStringLiteral("--outdir"),
                       folder.path(), file.fileName()});
        // Each conversion gets up to three minutes. The first one also has to create the profile.
        ASSERT_TRUE(process.waitForFinished(180000)) << target;
        ASSERT_EQ(process.exitCode(), 0) << target;
    }
    QFile text(folder.filePath(QStringLiteral("results.txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    QString shown = QString::fromUtf8(text.readAll());
    // The export may start with a byte order mark, which is not part of the text.
    if (shown.startsWith(QChar(0xFEFF)))
        shown.remove(0, 1);
    EXPECT_EQ(shown, QString::fromUtf8("Level 1:\nCafé € 中文 😀 \\ { }\n\tTab\n\nBold\nend\n"));
    QFile html(folder.filePath(QStringLiteral("results.html")));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QByteArray page = html.readAll();
    EXPECT_TRUE(page.contains("<img")) << "the picture is missing";
    EXPECT_TRUE(page.contains("font-weight:bold")) << "bold is missing";
}

}  // namespace
