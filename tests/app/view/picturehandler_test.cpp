// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of a results document: kept as the bytes they came in and saved so, decoded once
// and no larger than shown, within the memory budget; the rest show as placeholders, which the
// status bar counts, and none is lost.
#include "app/mainframe.h"
#include "app/richtext/rtfreader.h"
#include "app/richtext/rtfwriter.h"
#include "app/richtext/textproperties.h"
#include "app/view/picturehandler.h"
#include "app/view/resultslayout.h"
#include "app/view/zellomirview.h"
#include "app/zellomirdoc.h"
#include "guisupport/eventually.h"
#include "guisupport/shownmainframe.h"
#include "rtf/rtfplaintext.h"
#include "support/scriptedservices.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <vector>

namespace {

QByteArray Encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage Filled(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

quint32 Crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFF;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

QByteArray BigEndian(quint32 value)
{
    const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

QByteArray Chunk(const QByteArray& type, const QByteArray& data)
{
    return BigEndian(quint32(data.size())) + type + data + BigEndian(Crc32(type + data));
}

// A PNG whose header claims width x height pixels, with the pixels of only its first two rows.
QByteArray PngClaiming(quint32 width, quint32 height)
{
    QByteArray header = BigEndian(width) + BigEndian(height);
    header += QByteArray("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB
    QByteArray rows;
    for (int row = 0; row < 2; ++row)
        rows += '\0' + QByteArray(int(width) * 3, '\x80');
    const QByteArray compressed = qCompress(rows, 9).mid(4);  // the zlib stream, without Qt's length
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", compressed) +
        Chunk("IEND", QByteArray());
}

// A paragraph per picture: "Picture N: " and the picture, shown at the goal size when one is given.
QByteArray PictureDocument(const std::vector<QByteArray>& pictures, const char* blip, int goalTwips = 0)
{
    QByteArray rtf = "{\\rtf1 ";
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        rtf += "Picture " + QByteArray::number(qulonglong(i)) + ": {\\pict\\" + blip;
        if (goalTwips > 0)
            rtf += "\\picwgoal" + QByteArray::number(goalTwips) + "\\pichgoal" + QByteArray::number(goalTwips);
        rtf += " " + pictures[i].toHex() + "}\\par\r\n";
    }
    return rtf + "}";
}

// The document drawn where the clip is, as the view draws the part it shows.
QImage DrawnWithin(QTextDocument& text, const QRectF& clip)
{
    text.setTextWidth(600);
    const QSizeF size = text.documentLayout()->documentSize();
    QImage canvas(size.toSize(), QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    text.documentLayout()->draw(&painter, context);
    return canvas;
}

// The document drawn whole, as the view draws what it shows.
QImage Drawn(QTextDocument& text)
{
    text.setTextWidth(600);
    return DrawnWithin(text, QRectF(QPointF(0, 0), text.documentLayout()->documentSize()));
}

// The colour drawn in the middle of the picture that ends a block's first line.
QColor ColorInPicture(const QImage& drawn, CResultsLayout& layout, const QTextBlock& block)
{
    const QRectF rect = layout.blockBoundingRect(block);
    const QTextLine line = block.layout()->lineAt(0);
    const qreal side = line.height() - 1;
    const QPointF inside = rect.topLeft() + QPointF(line.naturalTextRect().right() - side / 2, line.y() + side / 2);
    return drawn.pixelColor(inside.toPoint());
}

struct ViewText {
    explicit ViewText(qint64 budget) : layout(new CResultsLayout(&text)), pictures(nullptr, budget)
    {
        text.setDocumentLayout(layout);
        layout->registerHandler(QTextFormat::ImageObject, &pictures);
    }
    // Drawn once to start the decoding, and again once it is done.
    QImage DrawnWhenDecoded()
    {
        Drawn(text);
        while (pictures.IsDecoding())
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        return Drawn(text);
    }
    QTextDocument text;
    CResultsLayout* layout;
    CPictureHandler pictures;
};

TEST(PictureHandler, APictureIsDecodedOnceAndNoLargerThanShown)
{
    // 2000 x 1000 pixels, five times, shown at 100 x 100 (1500 twips): one decode of 100 x 100.
    const QByteArray png = Encoded(Filled(2000, 1000, QColor(20, 120, 220)), "PNG");
    ViewText view(CPictureHandler::kBudget);
    ASSERT_TRUE(ReadRtf(PictureDocument(std::vector<QByteArray>(5, png), "pngblip", 1500), view.text).ok);
    const QImage drawn = view.DrawnWhenDecoded();
    EXPECT_EQ(view.pictures.NotShown(), 0);
    EXPECT_EQ(view.pictures.DecodedBytes(), 100 * 100 * 4);
    EXPECT_EQ(ColorInPicture(drawn, *view.layout, view.text.lastBlock().previous()), QColor(20, 120, 220));
}

TEST(PictureHandler, DecodingLeavesQtsOwnThreadsToTheWindow)
{
    // The window's thread scales and converts large images on Qt's global pool and waits for it
    // there; pictures being decoded must not stand in that queue's way.
    std::vector<QByteArray> pngs;
    for (int i = 0; i < 4; ++i)
        pngs.push_back(Encoded(Filled(2000, 2000, QColor(30, 60, 20 * i)), "PNG"));
    ViewText view(CPictureHandler::kBudget);
    ASSERT_TRUE(ReadRtf(PictureDocument(pngs, "pngblip", 3000), view.text).ok);
    QThreadPool::globalInstance()->waitForDone();
    Drawn(view.text);
    ASSERT_TRUE(view.pictures.IsDecoding());
    EXPECT_EQ(QThreadPool::globalInstance()->activeThreadCount(), 0);
    const QImage drawn = view.DrawnWhenDecoded();
    EXPECT_EQ(view.pictures.NotShown(), 0);
    EXPECT_EQ(ColorInPicture(drawn, *view.layout, view.text.begin()), QColor(30, 60, 0));
}

TEST(PictureHandler, PicturesBeyondTheBudgetShowAsPlaceholdersAndAreSavedAsTheyCame)
{
    // Four pictures of 100 x 100 pixels, 40,000 bytes each when decoded, within 100,000 bytes.
    std::vector<QByteArray> pngs;
    for (int i = 0; i < 4; ++i)
        pngs.push_back(Encoded(Filled(100, 100, QColor(200, 10 * i, 40)), "PNG"));
    ViewText view(100000);
    const QByteArray rtf = PictureDocument(pngs, "pngblip");
    ASSERT_TRUE(ReadRtf(rtf, view.text).ok);
    const QImage drawn = view.DrawnWhenDecoded();
    EXPECT_EQ(view.pictures.NotShown(), 2);
    EXPECT_LE(view.pictures.DecodedBytes(), 100000);

    // The first two are drawn, the others framed with their size.
    int shown = 0;
    for (QTextBlock block = view.text.begin(); block.isValid(); block = block.next())
        shown += ColorInPicture(drawn, *view.layout, block).red() == 200 ? 1 : 0;
    EXPECT_EQ(shown, 2);

    // None is lost: every picture goes back as the bytes it came in.
    const QByteArray saved = WriteRtf(view.text);
    for (const QByteArray& png : pngs)
        EXPECT_TRUE(saved.contains(png.toHex().left(120))) << "a picture's bytes are not in the saved document";
    QTextDocument again;
    ASSERT_TRUE(ReadRtf(saved, again).ok);
    EXPECT_EQ(WriteRtf(again), saved);
}

TEST(PictureHandler, APictureThatClaimsGigabytesTakesNone)
{
    // 30,000 x 30,000 pixels would be 3.6 GB; it is read by its header, shown framed, kept whole.
    const QByteArray huge = PngClaiming(30000, 30000);
    ViewText view(CPictureHandler::kBudget);
    ASSERT_TRUE(ReadRtf(PictureDocument({huge, huge, huge}, "pngblip", 3000), view.text).ok);
    view.DrawnWhenDecoded();
    EXPECT_EQ(view.pictures.NotShown(), 1) << "one picture, three times";
    EXPECT_EQ(view.pictures.DecodedBytes(), 0);
    EXPECT_EQ(view.text.toPlainText().count(QChar::ObjectReplacementCharacter), 3);
    EXPECT_EQ(WriteRtf(view.text).count(huge.toHex().left(120)), 3);
}

TEST(PictureHandler, SaveWritesAPicturesBytesAsTheyCame)
{
    struct Case {
        const char* format;
        const char* blip;
    };
    for (const Case& c : {Case{"PNG", "pngblip"}, Case{"JPEG", "jpegblip"}}) {
        SCOPED_TRACE(c.format);
        // Bytes that re-encoding would not give back: a JPEG's losses, a PNG without compression.
        QImage image = Filled(40, 30, QColor(90, 160, 30));
        image.setPixelColor(5, 5, Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, c.format, 100);
        QTextDocument text;
        ASSERT_TRUE(ReadRtf(PictureDocument({bytes}, c.blip), text).ok);
        const QByteArray saved = WriteRtf(text);
        EXPECT_TRUE(saved.contains(QByteArray("\\") + c.blip));
        QByteArray hex = saved.mid(saved.indexOf("\\pichgoal"));
        hex = hex.mid(hex.indexOf("\r\n") + 2);
        hex.truncate(hex.indexOf('}'));
        hex.replace("\r\n", "");
        EXPECT_EQ(QByteArray::fromHex(hex), bytes);
    }
}

TEST(PictureHandler, TheStatusBarCountsThePicturesNotShown)
{
    CShownMainFrame shown;
    ASSERT_TRUE(shown.Show());
    const QTemporaryDir& folder = shown.folder;
    CZellomirDoc& doc = shown.doc;
    CMainFrame& frame = shown.frame;
    QLabel* note = shown.ViewNote();
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->isVisible());

    // A picture whose header reads but whose pixels are damaged, and a sound one.
    QImage noise(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            noise.setPixel(x, y, qRgb(x * 37 % 256, y * 91 % 256, (x * y) % 256));
    QByteArray damaged = Encoded(noise, "PNG");
    for (qsizetype i = 100; i < damaged.size() - 16; ++i)
        damaged[i] = char(0xAB);
    const QByteArray sound = Encoded(Filled(30, 20, Qt::green), "PNG");
    const QString path = folder.filePath(QStringLiteral("pictures.qvn"));
    std::ofstream(path.toStdString(), std::ios::binary) << PictureDocument({damaged, sound}, "pngblip").toStdString();
    ASSERT_TRUE(doc.OpenDocumentFile(path));
    EXPECT_TRUE(Eventually([&] { return note->isVisible(); }));
    EXPECT_TRUE(note->text().startsWith(QStringLiteral("Pictures not shown: 1 ")));
    EXPECT_EQ(frame.View()->Pictures().NotShown(), 1);

    // Both are still there, and a new text has nothing to tell.
    EXPECT_EQ(frame.View()->toPlainText().count(QChar::ObjectReplacementCharacter), 2);
    doc.OnNewDocument();
    EXPECT_TRUE(Eventually([&] { return !note->isVisible(); }));
}

}  // namespace

// Pictures the view does not decode, each as a word processor writes it: hex on several lines,
// a group of its own inside, raw bytes after \bin (braces and backslashes among them).
struct OtherKind {
    const char* kind;
    QByteArray group;
    QSizeF shown;
};

std::vector<OtherKind> OtherKinds()
{
    return {
        {"WMF",
         "{\\pict\\wmetafile8\\picw2540\\pich1270\\picwgoal1440\\pichgoal720\r\n0100090000036e00000000\r\n00000000}",
         {96, 48}},
        {"EMF",
         "{\\pict{\\*\\blipuid 0123456789abcdef0123456789abcdef}\\emfblip\\picw5080\\pich2540 01000000\r\n6c000000}",
         {192, 96}},
        {"DIB",
         "{\\pict\\dibitmap0\\picw20\\pich10\\picwgoal300\\pichgoal150\\bin12 " +
             QByteArray("(\x00}{\\\x01\xff\r\n\x7f\x80)", 12) + "}",
         {20, 10}},
    };
}

TEST(PictureHandler, PicturesOfOtherKindsAreKeptAsTheyCameAndShownFramed)
{
    QByteArray rtf = "{\\rtf1 Before ";
    QByteArray withoutPictures = rtf;
    for (const OtherKind& picture : OtherKinds()) {
        rtf += picture.group + " after " + picture.kind + "\\par\r\n";
        withoutPictures += QByteArray(" after ") + picture.kind + "\\par\r\n";
    }
    rtf += "}";
    withoutPictures += "}";
    ViewText view(CPictureHandler::kBudget);
    ASSERT_TRUE(ReadRtf(rtf, view.text).ok);
    const QImage drawn = view.DrawnWhenDecoded();
    EXPECT_EQ(view.pictures.NotShown(), 3);

    // Each at its size, framed where it stands.
    QTextBlock block = view.text.begin();
    for (const OtherKind& picture : OtherKinds()) {
        SCOPED_TRACE(picture.kind);
        ASSERT_TRUE(block.isValid());
        QTextCharFormat format;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                format = it.fragment().charFormat();
        }
        ASSERT_TRUE(format.isImageFormat());
        EXPECT_EQ(QSizeF(format.toImageFormat().width(), format.toImageFormat().height()), picture.shown);
        const QRectF rect = view.layout->blockBoundingRect(block);
        bool framed = false;
        for (int y = int(rect.top()); y < int(rect.bottom()) && !framed; ++y)
            framed = drawn.pixelColor(int(rect.left()) + 1, y) != QColor(Qt::white) ||
                drawn.pixelColor(int(rect.left()) + 2, y) != QColor(Qt::white);
        EXPECT_TRUE(framed) << "no frame at the start of the line";
        block = block.next();
    }

    // Save writes every group byte for byte, and so does saving what it wrote, read again.
    const QByteArray saved = WriteRtf(view.text);
    for (const OtherKind& picture : OtherKinds())
        EXPECT_TRUE(saved.contains(picture.group)) << picture.kind << " not saved as it came";
    QTextDocument again;
    ASSERT_TRUE(ReadRtf(saved, again).ok);
    EXPECT_EQ(WriteRtf(again), saved);

    // The tool's text is the text around them.
    std::string text;
    std::string withoutText;
    std::string error;
    ASSERT_TRUE(RtfToPlainText(std::string_view(rtf.constData(), std::size_t(rtf.size())), text, error));
    ASSERT_TRUE(RtfToPlainText(withoutPictures.toStdString(), withoutText, error));
    EXPECT_EQ(text, withoutText);
}

TEST(PictureHandler, PicturesLongOutOfSightMakeRoomForThoseComingIntoView)
{
    // Twenty pictures of 40,000 bytes each when decoded, eight times what the budget holds;
    // a screen shows two of them.
    std::vector<QByteArray> pngs;
    for (int i = 0; i < 20; ++i)
        pngs.push_back(Encoded(Filled(100, 100, QColor(200, 10 * i, 40)), "PNG"));
    ViewText view(100000);
    ASSERT_TRUE(ReadRtf(PictureDocument(pngs, "pngblip"), view.text).ok);
    std::vector<QTextBlock> blocks;
    for (QTextBlock block = view.text.begin(); block.isValid(); block = block.next())
        blocks.push_back(block);
    ASSERT_EQ(blocks.size(), pngs.size());

    std::vector<int> pages;  // the first picture of each screen, from the start to the end and back
    for (int first = 0; first + 1 < int(blocks.size()); first += 2)
        pages.push_back(first);
    for (int first = int(blocks.size()) - 3; first >= 0; first -= 2)
        pages.push_back(first);
    for (const int first : pages) {
        SCOPED_TRACE(first);
        view.text.setTextWidth(600);
        // From the first picture's top to just below the second's.
        const QRectF screen = view.layout->blockBoundingRect(blocks[first]).adjusted(0, 0, 0, 10);
        // Drawn once to ask for what it shows, and again, as the window does, once that is decoded.
        DrawnWithin(view.text, screen);
        QApplication::processEvents();
        while (view.pictures.IsDecoding())
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        const QImage drawn = DrawnWithin(view.text, screen);
        QApplication::processEvents();
        for (const int shown : {first, first + 1})
            EXPECT_EQ(ColorInPicture(drawn, *view.layout, blocks[shown]), QColor(200, 10 * shown, 40))
                << "picture " << shown;
        EXPECT_EQ(view.pictures.NotShown(), 0);
        EXPECT_LE(view.pictures.DecodedBytes(), 100000);
    }
}

TEST(PictureHandler, AKeptPictureIsSavedFromItsPictWhenItsGroupOpensWithSomethingElse)
{
    // The text before \pict is text of the paragraph, read once and saved once.
    QTextDocument text;
    ASSERT_TRUE(ReadRtf("{\\rtf1 Map {\\b here\\pict\\wmetafile8 0100}\\par}", text).ok);
    const QString read = text.toPlainText();
    EXPECT_TRUE(read.startsWith(QStringLiteral("Map here")));
    const QByteArray saved = WriteRtf(text);
    EXPECT_TRUE(saved.contains("{\\pict\\wmetafile8 0100}")) << saved.toStdString();
    QTextDocument again;
    ASSERT_TRUE(ReadRtf(saved, again).ok);
    EXPECT_EQ(again.toPlainText(), read);
    EXPECT_EQ(WriteRtf(again), saved);
}

TEST(PictureHandler, TablesInsideAKeptPictureChangeNothingAroundIt)
{
    // Written back in the middle of the text, they would give the text after it other fonts.
    const QByteArray rtf =
        "{\\rtf1{\\fonttbl{\\f0 Serif;}{\\f1 Mono;}}{\\colortbl;\\red0\\green0\\blue255;}"
        "{\\pict\\wmetafile8{\\fonttbl{\\f1 Odd;}}{\\colortbl;\\red255\\green0\\blue0;}\\deff1 0100}"
        "{\\f1\\cf1 after}\\par}";
    QTextDocument text;
    ASSERT_TRUE(ReadRtf(rtf, text).ok);
    const QByteArray saved = WriteRtf(text);
    EXPECT_TRUE(saved.contains("{\\pict\\wmetafile8{\\fonttbl{\\f1 Odd;}}"));
    QTextDocument again;
    ASSERT_TRUE(ReadRtf(saved, again).ok);
    EXPECT_EQ(WriteRtf(again), saved);
    for (const QTextDocument* read : {&text, &again}) {
        QTextCharFormat after;
        for (auto it = read->lastBlock().begin(); !it.atEnd(); ++it) {
            if (it.fragment().text() == QStringLiteral("after"))
                after = it.fragment().charFormat();
        }
        EXPECT_EQ(after.property(TextProperties::kFamilyKey).toString(), QStringLiteral("Mono"));
        EXPECT_EQ(after.foreground().color(), QColor(0, 0, 255));
    }
}

TEST(PictureHandler, ADefaultFontInAGroupInsideAKeptPictureChangesNothingAroundIt)
{
    // The text before the picture goes in once the picture is read, so a default font from a group
    // nested in it gave that text another font, in the saved file too.
    for (const char* inside :
         {"{\\rtf1\\deff1}", "{\\*\\unknown\\deff1}", "{\\upr{\\deff1}}", "{\\fonttbl\\deff1}", "{\\info\\deff1}"}) {
        SCOPED_TRACE(inside);
        const QByteArray rtf = QByteArray("{\\rtf1{\\fonttbl{\\f0 Serif;}{\\f1 Mono;}}before {\\pict\\wmetafile8") +
            inside + "0100}\\par}";
        QTextDocument text;
        ASSERT_TRUE(ReadRtf(rtf, text).ok);
        const QByteArray saved = WriteRtf(text);
        QTextDocument again;
        ASSERT_TRUE(ReadRtf(saved, again).ok);
        EXPECT_EQ(WriteRtf(again), saved);
        for (const QTextDocument* read : {&text, &again}) {
            const QTextCharFormat before = read->firstBlock().begin().fragment().charFormat();
            EXPECT_EQ(before.property(TextProperties::kFamilyKey).toString(), QStringLiteral("Serif"));
        }
    }
}
