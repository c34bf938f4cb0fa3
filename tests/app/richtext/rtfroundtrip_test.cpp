// SPDX-License-Identifier: GPL-3.0-or-later
// Round trips through the RTF codec: a written document reads back with the same text,
// paragraphs, formatting and pictures, and writing what was read gives the same bytes again.
#include "app/richtext/rtfreader.h"
#include "app/richtext/rtftestsupport.h"
#include "app/richtext/rtfwriter.h"
#include "rtf/rtfplaintext.h"

#include <QBuffer>
#include <QImage>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Every character of Windows-1252 from 0x20 to 0xFF, spelled out apart from the codec's table;
// the five unassigned bytes stand for the C1 controls, as Windows maps them.
QString Windows1252Characters()
{
    QString text;
    for (char16_t c = 0x20; c < 0x80; ++c)
        text += QChar(c);
    text += QString::fromUtf8("€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ");
    for (char16_t c = 0xA0; c <= 0xFF; ++c)
        text += QChar(c);
    return text;
}

struct TextCase {
    const char* name;
    QString text;
};

std::vector<TextCase> TextCases()
{
    return {
        {"empty", QString()},
        {"one_line", QStringLiteral("Magic Missile")},
        {"report", QStringLiteral("Level 1:\r\nMagic Missile (PHB 1)\r\nSleep\r\n\r\nLevel 3:\r\nFireball\r\n\r\n")},
        {"no_final_line_end", QStringLiteral("Level 1:\r\nSleep")},
        {"empty_paragraphs", QStringLiteral("\n\n\nmiddle\n\n")},
        {"tabs_and_line_breaks", QStringLiteral("a\tb\t\tc") + QChar(0x2028) + QStringLiteral("d")},
        {"digits_and_hyphen_after_words", QStringLiteral("\t1\t-2\t 3 ") + QChar(0x2028) + QStringLiteral("-x")},
        {"rtf_syntax_as_text", QStringLiteral("\\par {\\b not bold} \\u233? \\'e9 {} \\\\")},
        {"spaces", QStringLiteral("  leading, double  inner and trailing  ")},
        {"windows_1252", Windows1252Characters()},
        {"beyond_1252", QString::fromUtf8("Ελληνικά Кириллица 中文 ĞŞİ ← ∑ \uFFFD \uFB01")},
        {"beyond_bmp", QString::fromUtf8("😀 𝄞 𠀋 👍🏽 end")},
        {"controls", QString::fromUtf8("a\u0001b\u001Fc\u007Fd")},
    };
}

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class RtfRoundTrip : public ::testing::TestWithParam<TextCase> { };

TEST_P(RtfRoundTrip, TextAndParagraphsSurviveAndBytesDoNotDrift)
{
    QTextDocument original;
    QTextCursor(&original).insertText(GetParam().text);

    const QByteArray written = WriteRtf(original);
    QTextDocument read;
    const RtfReadResult result = ReadRtf(written, read);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(read.toPlainText(), original.toPlainText());
    EXPECT_EQ(read.blockCount(), original.blockCount());

    // Save and open again, twice: nothing grows, nothing changes.
    QByteArray again = WriteRtf(read);
    EXPECT_EQ(again, written);
    QTextDocument third;
    ASSERT_TRUE(ReadRtf(again, third).ok);
    EXPECT_EQ(WriteRtf(third), written);
}

INSTANTIATE_TEST_SUITE_P(Texts, RtfRoundTrip, ::testing::ValuesIn(TextCases()),
                         [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

QTextCharFormat Format(const char* family, double points, bool bold, bool italic, bool underline, bool strike,
                       QColor color = QColor())
{
    QTextCharFormat format;
    if (family != nullptr)
        format.setFontFamilies(QStringList{QString::fromUtf8(family)});
    if (points > 0)
        format.setFontPointSize(points);
    if (bold)
        format.setFontWeight(QFont::Bold);
    format.setFontItalic(italic);
    format.setFontUnderline(underline);
    format.setFontStrikeOut(strike);
    if (color.isValid())
        format.setForeground(color);
    return format;
}

TEST(RtfFormatRoundTrip, FormattingRunsComeBackTheSame)
{
    QTextDocument original;
    QTextCursor cursor(&original);
    cursor.insertText(QStringLiteral("plain "), QTextCharFormat());
    cursor.insertText(QStringLiteral("bold "), Format(nullptr, 0, true, false, false, false));
    cursor.insertText(QStringLiteral("italic "), Format(nullptr, 0, false, true, false, false));
    cursor.insertText(QStringLiteral("underlined "), Format(nullptr, 0, false, false, true, false));
    cursor.insertText(QStringLiteral("struck "), Format(nullptr, 0, false, false, false, true));
    cursor.insertText(QStringLiteral("all four "), Format(nullptr, 0, true, true, true, true));
    cursor.insertText(QStringLiteral("red"), Format(nullptr, 0, false, false, false, false, Qt::red));
    cursor.insertText(QStringLiteral("dark"), Format(nullptr, 0, false, false, false, false, QColor(0x12, 0x34, 0x56)));
    cursor.insertText(QStringLiteral("black"), Format(nullptr, 0, false, false, false, false, Qt::black));
    cursor.insertText(QStringLiteral("red again"), Format(nullptr, 0, true, false, false, false, Qt::red));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("serif 7.5 "), Format("Liberation Serif", 7.5, false, false, false, false));
    cursor.insertText(QStringLiteral("mono 36 bold "), Format("DejaVu Sans Mono", 36, true, false, false, false));
    cursor.insertText(QStringLiteral("odd name"), Format("Brace{Font}\\Ünï", 11, false, true, false, false));
    cursor.insertText(QString::fromUtf8("\tκείμενο 😀"), Format("Liberation Serif", 7.5, false, false, true, false));
    // An empty paragraph whose mark is large: its height depends on that format.
    cursor.insertBlock(QTextBlockFormat(), Format("DejaVu Sans Mono", 28, false, false, false, false));
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertText(QStringLiteral("last"), Format(nullptr, 14, false, false, false, false, Qt::blue));

    const QByteArray written = WriteRtf(original);
    QTextDocument read;
    ASSERT_TRUE(ReadRtf(written, read).ok);
    EXPECT_EQ(Runs(read), Runs(original));
    EXPECT_EQ(WriteRtf(read), written);
}

TEST(RtfFormatRoundTrip, FormatsOfAnotherDefaultFontAreKeptAsWritten)
{
    // A document written from a view with one default font keeps its look in a view with another.
    QTextDocument original;
    original.setDefaultFont(QFont(QStringLiteral("DejaVu Serif"), 13));
    QTextCursor(&original).insertText(QStringLiteral("Level 1:\nSleep\n"));
    const QByteArray written = WriteRtf(original);

    QTextDocument read;
    read.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    ASSERT_TRUE(ReadRtf(written, read).ok);
    EXPECT_EQ(Runs(read), Runs(original));
}

QImage TestImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba(x * 30, y * 40, (x * y) % 256, 255 - x - y));
    }
    return image;
}

TEST(RtfFormatRoundTrip, PicturesKeepTheirPixelsAndShownSize)
{
    QTextDocument original;
    const QImage first = TestImage(7, 5);
    const QImage second = TestImage(3, 9);
    original.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("first.png")), first);
    original.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("second.png")), second);
    QTextCursor cursor(&original);
    cursor.insertText(QStringLiteral("before "));
    QTextImageFormat scaled;
    scaled.setName(QStringLiteral("first.png"));
    scaled.setWidth(70);
    scaled.setHeight(50);
    cursor.insertImage(scaled);
    cursor.insertText(QStringLiteral(" between "));
    QTextImageFormat natural;
    natural.setName(QStringLiteral("second.png"));
    cursor.insertImage(natural);
    cursor.insertBlock();
    cursor.insertImage(scaled);

    const QByteArray written = WriteRtf(original);
    QTextDocument read;
    ASSERT_TRUE(ReadRtf(written, read).ok);
    EXPECT_EQ(read.toPlainText(), original.toPlainText());

    struct Expected {
        const QImage* image;
        QSizeF shown;
    };
    const Expected expected[] = {{&first, {70, 50}}, {&second, {3, 9}}, {&first, {70, 50}}};
    std::size_t found = 0;
    for (QTextBlock block = read.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (!it.fragment().charFormat().isImageFormat())
                continue;
            ASSERT_LT(found, std::size(expected));
            const QTextImageFormat format = it.fragment().charFormat().toImageFormat();
            const QImage image = PictureOf(read, format.name());
            EXPECT_EQ(image.convertToFormat(QImage::Format_ARGB32), *expected[found].image) << "picture " << found;
            EXPECT_EQ(QSizeF(format.width(), format.height()), expected[found].shown) << "picture " << found;
            ++found;
        }
    }
    EXPECT_EQ(found, std::size(expected));
    EXPECT_EQ(WriteRtf(read), written);
}

}  // namespace

TEST(RtfRoundTrip, ParagraphMarksReadAsTextEndParagraphsWhereTheSavedFileEndsThem)
{
    // A CR, LF, paragraph separator or frame mark read as a character ends a paragraph in the
    // document, as it does in the saved file. A long paragraph goes into blocks after soft breaks,
    // and a long text into groups, counted from where its paragraphs end: a mark counted as text
    // put a soft break into a short paragraph that the saved file no longer had.
    QString runs;
    for (int i = 0; i < 300; ++i)
        runs += QStringLiteral("x\\b y\\b0 ");
    const QString letters(70000, QLatin1Char('x'));
    QString lines;
    for (int i = 0; i < 5000; ++i)
        lines += QStringLiteral("line %1\\par ").arg(i);
    const struct {
        const char* name;
        QString before;
        QString after;
    } shapes[] = {
        {"many runs", runs, runs},
        {"many letters", letters, letters},
        {"many paragraphs", lines + QStringLiteral("a"), QStringLiteral("b\\par ") + lines},
        {"the end", QStringLiteral("a"), QString()},
        {"paragraph ends", QStringLiteral("a\\par"), QStringLiteral("\\par b")},
        {"a page break", QStringLiteral("a"), QStringLiteral("\\page b")},
        {"a row's end", QStringLiteral("\\trowd a\\cell b"), QStringLiteral("\\cell\\row c")},
    };
    for (const char* mark : {"\\u10?", "\\u13?", "\\u13?\\u10?", "\\u13?{\\b\\u10?}", "\\u8233?", "\\u-560?",
                             "\\u-559?", "\\'0a", "\\'0d"}) {
        for (const auto& shape : shapes) {
            SCOPED_TRACE(std::string(mark) + " before " + shape.name);
            const QByteArray rtf = "{\\rtf1 " + shape.before.toLatin1() + mark + shape.after.toLatin1() + "}";
            QTextDocument first;
            ASSERT_TRUE(ReadRtf(rtf, first).ok);
            // The paragraphs are the ones the tool, which knows no blocks, reads.
            std::string shown;
            std::string error;
            ASSERT_TRUE(RtfToPlainText(rtf.toStdString(), shown, error));
            EXPECT_TRUE(first.toPlainText() == QString::fromStdString(shown)) << "the text read";

            const QByteArray written = WriteRtf(first);
            QTextDocument second;
            ASSERT_TRUE(ReadRtf(written, second).ok);
            EXPECT_TRUE(second.toPlainText() == first.toPlainText()) << "the text read again";
            EXPECT_EQ(second.blockCount(), first.blockCount());
            EXPECT_EQ(WriteRtf(second), written);
        }
    }
}

QByteArray Encoded(const QImage& image, const char* kind)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, kind);
    return bytes;
}

TEST(RtfFormatRoundTrip, APictureWhoseGroupNamesNoKindIsSavedAsItCame)
{
    // Without \pngblip or \jpegblip the data has to say what it is. Save writes back the bytes
    // only of a PNG or a JPEG, and any other kind decoded: a damaged one, whose header alone
    // gave a size, was gone from the saved file. Those are kept as their group, like a metafile.
    const QImage image = TestImage(4, 3);
    const QByteArray bmp = Encoded(image, "BMP");
    const struct {
        const char* name;
        QByteArray data;
        bool asItCame;
    } cases[] = {
        {"png", Encoded(image, "PNG"), false},
        {"bmp", bmp, true},
        {"bmp_header_only", bmp.left(54), true},
        {"ppm_header_only", "P6\n4 3\n255\n", true},
        {"xpm_header_only", "/* XPM */\nstatic char *x[] = {\n\"4 3 1 1\",\n", true},
        {"icon_directory_only", QByteArray("\0\0\1\0\1\0\x10\x10\0\0\1\0\x20\0\x64\0\0\0\x16\0\0\0", 22), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray group = "{\\pict\\picw4\\pich3 " + c.data.toHex() + "}";
        QTextDocument first;
        ASSERT_TRUE(ReadRtf("{\\rtf1 a" + group + "b\\par}", first).ok);
        EXPECT_EQ(first.toPlainText(), QString::fromUtf8("a\uFFFCb"));
        const QByteArray written = WriteRtf(first);
        EXPECT_EQ(written.contains(group), c.asItCame);
        QTextDocument second;
        ASSERT_TRUE(ReadRtf(written, second).ok);
        EXPECT_EQ(second.toPlainText(), first.toPlainText());
        EXPECT_EQ(WriteRtf(second), written);
    }
}
