// SPDX-License-Identifier: GPL-3.0-or-later
// The results view: pictures pasted or dropped become embedded objects, Paste
// Special offers the clipboard's formats, Find and Replace work on the text, and a document
// of very many runs shows at once and reads the rest while only shown.
#include "app/richtext/rtfreader.h"
#include "app/richtext/rtfwriter.h"
#include "app/view/findreplacedlg.h"
#include "app/view/zellomirview.h"
#include "app/zellomirdoc.h"
#include "guisupport/eventually.h"
#include "support/scriptedservices.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Counts only image fragments whose name resolves to a resource the document itself holds, so a
// reference without its pixels does not pass as an embedded picture. A fragment is a run of one
// format, so the same picture twice in a row would count once.
int PictureCount(const QTextDocument& text)
{
    int count = 0;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat() &&
                text.resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name())).isValid())
                ++count;
        }
    }
    return count;
}

// Members are destroyed in reverse order of declaration: the view goes first, then the document it
// was built on, then the services both use. Keep that order when adding members.
class ViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Both answers have to be in place before the document is made, because its constructor
        // already runs the start-up load: the file dialog is cancelled, then a message is
        // acknowledged.
        services.AnswerFileDialog(false, "");
        services.AnswerMessage(MessageAnswer::Ok);  // no spellist.qvl where the tests run
        doc = std::make_unique<CZellomirDoc>(services);
        view = std::make_unique<CZellomirView>(doc->Services(), *doc);
        // The document gets a plain pointer and the fixture keeps ownership. Attaching is what
        // lets Generate! and opening a file act on this view.
        doc->AttachView(view.get());
    }
    CScriptedServices services;
    std::unique_ptr<CZellomirDoc> doc;
    std::unique_ptr<CZellomirView> view;
};

// Shift+F10 opens the context menu at the caret, as the Menu key does. The Menu key arrives as
// the window system hands it over (a keyboard context-menu event to the focused widget, at its
// caret); Shift+F10 as a key through the window.
TEST_F(ViewTest, ShiftF10OpensTheContextMenuAsTheMenuKeyDoes)
{
    view->setPlainText(QStringLiteral("Level 1:\n  Spark (Type: Fire; Source: Tome, pg. 12)\n"));
    view->show();
    view->activateWindow();
    // The Shift+F10 case sends its key to the window, which passes it to the focused widget, so
    // the window must be active and the view focused before either case runs.
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    view->setFocus();
    // Moves the caret off the first line, so the positions compared belong to a caret that is not
    // at the start of the text.
    view->moveCursor(QTextCursor::Down);
    struct Case {
        const char* name;
        std::function<void()> press;
    };
    const Case cases[] = {
        {"menu-key",
         [&] {
             QWidget* focused = QApplication::focusWidget();
             // A failed ASSERT in a lambda leaves only the lambda. No menu opens then, and the
             // check for empty texts after the press ends the test.
             ASSERT_EQ(focused, view.get());
             // The caret rectangle is in the widget's own coordinates; the event wants the point
             // in both local and global ones.
             const QPoint caret = focused->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
             QContextMenuEvent event(QContextMenuEvent::Keyboard, caret, focused->mapToGlobal(caret));
             QApplication::sendEvent(focused, &event);
         }},
        {"shift-f10", [&] { QTest::keyClick(view->windowHandle(), Qt::Key_F10, Qt::ShiftModifier); }},
    };
    std::vector<QPoint> places;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList texts;
        // Watches until the menu is up; if none opens, the press returns and the watch ends.
        QTimer watch;
        watch.setInterval(10);
        // The menu is read and closed while the press is still running, since the texts are
        // checked as soon as the press returns. The position must be taken before closing.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            places.push_back(menu->pos());
            for (QAction* action : menu->actions())
                texts << action->text();
            menu->close();
        });
        watch.start();
        c.press();
        watch.stop();
        ASSERT_FALSE(texts.isEmpty()) << "no context menu";
        // The shortcut may or may not follow the entry's name after a tab, so both spellings are
        // accepted.
        EXPECT_TRUE(texts.contains(QStringLiteral("&Copy\tCtrl+C")) || texts.contains(QStringLiteral("&Copy")));
    }
    // One position for each case; a menu that opened twice would show up here as a third entry.
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0], places[1]) << "both open at the caret";
}

TEST_F(ViewTest, PasteSpecialOffersWhatTheClipboardHolds)
{
    QMimeData text;
    text.setText(QStringLiteral("plain"));
    EXPECT_EQ(CZellomirView::PasteFormats(&text), QStringList{QStringLiteral("Unformatted Text")});

    QMimeData rich;
    rich.setHtml(QStringLiteral("<b>bold</b>"));
    rich.setText(QStringLiteral("bold"));
    rich.setData(QStringLiteral("text/rtf"), QByteArray("{\\rtf1 {\\b bold}}"));
    // The list is compared in order: RTF, then HTML, then plain text. The data was set as HTML,
    // text, RTF, so the order comes from PasteFormats and not from the clipboard.
    EXPECT_EQ(CZellomirView::PasteFormats(&rich),
              (QStringList{QStringLiteral("Rich Text Format"), QStringLiteral("Formatted Text (HTML)"),
                           QStringLiteral("Unformatted Text")}));

    QMimeData picture;
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    picture.setImageData(image);
    EXPECT_EQ(CZellomirView::PasteFormats(&picture), QStringList{QStringLiteral("Picture")});
    // Null clipboard data is allowed and offers nothing.
    EXPECT_TRUE(CZellomirView::PasteFormats(nullptr).isEmpty());
}

TEST_F(ViewTest, EachPasteFormatInsertsItsOwnKind)
{
    QMimeData rich;
    rich.setText(QStringLiteral("as text"));
    rich.setData(QStringLiteral("text/rtf"), QByteArray("{\\rtf1 {\\b as rtf}}"));
    EXPECT_TRUE(view->PasteAs(&rich, QStringLiteral("Unformatted Text")));
    EXPECT_TRUE(view->PasteAs(&rich, QStringLiteral("Rich Text Format")));
    // The data holds no image, so PasteAs reports failure and must leave the text alone, which the
    // next check confirms.
    EXPECT_FALSE(view->PasteAs(&rich, QStringLiteral("Picture")));
    // Each paste goes in at the caret, which stays behind what was inserted, so the two texts join
    // without a space or a paragraph break.
    EXPECT_EQ(view->toPlainText(), QStringLiteral("as textas rtf"));
    QTextCursor bold(view->document());
    // "as text" takes positions 0 to 6, so the RTF starts at 7. A cursor reports the format of the
    // character before it: at 9 that is the "s" at 8, inside the bold part.
    bold.setPosition(9);
    EXPECT_EQ(bold.charFormat().fontWeight(), QFont::Bold);
}

TEST_F(ViewTest, PastedAndDroppedPicturesAreEmbedded)
{
    QImage image(6, 5, QImage::Format_RGB32);
    image.fill(Qt::red);
    // Allocated with new because the clipboard takes ownership of the data.
    auto* picture = new QMimeData;
    picture->setImageData(image);
    QApplication::clipboard()->setMimeData(picture);
    view->paste();
    EXPECT_EQ(PictureCount(*view->document()), 1);

    // RTF with a picture keeps it when pasted.
    QTextDocument source;
    // The picture's name and its pixels are separate in a QTextDocument: the resource is
    // registered under the name that the inserted image then refers to, and the writer needs both.
    source.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("x:pic")), image);
    QTextCursor(&source).insertImage(QStringLiteral("x:pic"));
    QMimeData rtf;
    rtf.setData(QStringLiteral("text/rtf"), WriteRtf(source));
    EXPECT_TRUE(view->PasteAs(&rtf, QStringLiteral("Rich Text Format")));
    EXPECT_EQ(PictureCount(*view->document()), 2);

    // Generate! clears the text and its embedded objects.
    doc->OnGenerate();
    EXPECT_EQ(PictureCount(*view->document()), 0);
}

TEST_F(ViewTest, FindWrapsAndReplaceAllIsOneUndo)
{
    view->setPlainText(QStringLiteral("Spark and spark and SPARK"));
    CFindReplaceDlg find(view.get());
    find.Show(true);
    find.FindField()->setText(QStringLiteral("spark"));
    ASSERT_TRUE(find.FindNext());
    // The search starts from the caret, which setPlainText left at 0, so the first match is the
    // word there.
    EXPECT_EQ(view->textCursor().selectionStart(), 0);
    ASSERT_TRUE(find.FindNext());
    // "Spark and " is ten characters long, so the second match starts at 10.
    EXPECT_EQ(view->textCursor().selectionStart(), 10);
    find.MatchCase()->setChecked(true);
    // With case on, the search goes on behind the match at 10, passes "SPARK" at 20, starts over
    // at the top, passes "Spark" at 0 and comes back to 10.
    ASSERT_TRUE(find.FindNext());
    EXPECT_EQ(view->textCursor().selectionStart(), 10) << "wraps to the only exact match";
    find.MatchCase()->setChecked(false);
    find.ReplaceField()->setText(QStringLiteral("Glow"));
    // The selection still stands on the second word, so a count of three shows that matches before
    // the caret are replaced as well.
    EXPECT_EQ(find.ReplaceAll(), 3);
    EXPECT_EQ(view->toPlainText(), QStringLiteral("Glow and Glow and Glow"));
    // A single undo brings back all three words, so the replacements must share one edit block.
    view->undo();
    EXPECT_EQ(view->toPlainText(), QStringLiteral("Spark and spark and SPARK"));
    find.FindField()->setText(QStringLiteral("frost"));
    EXPECT_FALSE(find.FindNext());
    EXPECT_FALSE(find.Note()->text().isEmpty());
}

// Bold switched on and off in one paragraph: two runs a toggle, too many to go in at once.
QByteArray BoldToggles(int toggles) { return "{\\rtf1 " + QByteArray("x\\b y\\b0 ").repeated(toggles) + "}"; }

// Delivers press and release at once, without the window system, so the receiver need not be shown
// or focused. Event filters on the application see these events too.
void Key(QObject* receiver, int key, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(receiver, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(receiver, &release);
}

// Each test here starts with the file opened but not yet read to its end. The base SetUp must run
// first, because it makes the document and the view.
class ReadingTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        QFile file(folder.filePath(QStringLiteral("toggles.qvn")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(rtf);
        // The file is closed before the document opens it, so that no bytes are still waiting in
        // the buffer.
        file.close();
        ASSERT_TRUE(ReadRtf(rtf, whole).ok);
        ASSERT_TRUE(doc->OpenDocumentFile(file.fileName()));
        // The tests below mean nothing if the file goes in at once; should it ever do so, they
        // stop here.
        ASSERT_TRUE(view->IsReading());
    }
    QTemporaryDir folder;
    // Each toggle is nine bytes and gives the two characters "xy" in two runs: 900,008 bytes of
    // RTF for 200,000 characters.
    const QByteArray rtf = BoldToggles(100000);
    QTextDocument whole;  // the same file read at once
};

TEST_F(ReadingTest, TheViewOnlyShowsUntilTheWholeTextIsIn)
{
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(view->isReadOnly());
    EXPECT_TRUE(view->Note().contains(QStringLiteral("Reading")));
    const QString before = view->document()->toRawText();
    EXPECT_LT(before.size(), whole.toRawText().size());

    // Keys move the caret and type nothing; reading goes on meanwhile.
    Key(view.get(), Qt::Key_End);
    Key(view.get(), Qt::Key_Z, QStringLiteral("z"));
    // Keys to the view itself do not force the rest in, unlike a key to another window in the next
    // test.
    EXPECT_TRUE(view->IsReading());
    // What is shown must be an exact beginning of the finished text, so a typed "z" anywhere in it
    // would fail this.
    EXPECT_TRUE(whole.toRawText().startsWith(view->document()->toRawText()));

    // The rest is read from the event loop, so it comes in only while events are processed.
    while (view->IsReading())
        QApplication::processEvents();
    // Comparing the written RTF checks the formats as well as the letters, so a run lost or joined
    // wrongly between two portions would show.
    EXPECT_EQ(WriteRtf(*view->document()), WriteRtf(whole));
    EXPECT_FALSE(doc->IsModified());
    // The portions read in must not become undo steps, or the user could undo part of the file's
    // own text.
    EXPECT_FALSE(view->document()->isUndoAvailable());
    EXPECT_FALSE(view->isReadOnly());
    EXPECT_TRUE(view->Note().isEmpty());
}

TEST_F(ReadingTest, WhatNeedsTheWholeTextWaitsForIt)
{
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"save", [this] { ASSERT_TRUE(doc->SaveDocumentTo(folder.filePath(QStringLiteral("saved.qvn")))); }},
        {"a key to another window",
         [] {
             // A line edit without a parent is a window of its own; it is never shown, as the key
             // is sent to it directly.
             QLineEdit other;
             Key(&other, Qt::Key_A, QStringLiteral("a"));
         }},
        {"closing the window",
         [this] {
             QCloseEvent close;
             QApplication::sendEvent(view.get(), &close);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case uses the reading that SetUp began. It ends with the text complete, so
        // each later case opens the file again to be reading once more.
        if (!view->IsReading()) {
            ASSERT_TRUE(doc->OpenDocumentFile(folder.filePath(QStringLiteral("toggles.qvn"))));
        }
        c.act();
        // No events are processed between the act and this check, so the act itself must have
        // finished the reading.
        EXPECT_FALSE(view->IsReading());
        EXPECT_EQ(WriteRtf(*view->document()), WriteRtf(whole));
        EXPECT_FALSE(view->isReadOnly());
    }
    QFile saved(folder.filePath(QStringLiteral("saved.qvn")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), WriteRtf(whole));

    // Generate! drops the rest: the text is the report's alone.
    ASSERT_TRUE(doc->OpenDocumentFile(folder.filePath(QStringLiteral("toggles.qvn"))));
    doc->OnGenerate();
    EXPECT_FALSE(view->IsReading());
    // Gives a portion still waiting in the event loop the chance to arrive; none may reach the new
    // text.
    QApplication::processEvents();
    EXPECT_FALSE(view->document()->toRawText().contains(QStringLiteral("xy")));
}

}  // namespace

TEST_F(ViewTest, PicturesTheViewDoesNotDecodeSurviveCopyPasteAndUndo)
{
    // Counted byte for byte in what is written, line break included, so the picture's original RTF
    // has to be kept and not made anew.
    const QByteArray metafile =
        "{\\pict\\wmetafile8\\picw2540\\pich1270\\picwgoal1440\\pichgoal720\r\n0100090000036e00}";
    ASSERT_TRUE(view->ReadContent("{\\rtf1 Map: " + metafile + "\\par}").ok);
    view->selectAll();
    view->copy();
    // The caret leaves the selection first: pasting over it would replace the original, and the
    // count would stay at one.
    view->moveCursor(QTextCursor::End);
    view->paste();
    EXPECT_EQ(WriteRtf(*view->document()).count(metafile), 2);

    view->undo();
    EXPECT_EQ(WriteRtf(*view->document()).count(metafile), 1);
    view->selectAll();
    view->textCursor().removeSelectedText();
    EXPECT_EQ(WriteRtf(*view->document()).count(metafile), 0);
    // The picture's data must outlast the removal of its character, or undo would bring back an
    // image with nothing to write.
    view->undo();
    EXPECT_EQ(WriteRtf(*view->document()).count(metafile), 1);
}

TEST_F(ViewTest, APictureWiderThanTheLineIsDrawnScaledToItsWidth)
{
    // 400 x 100 pixels, shown at 2,000 x 500: four times as wide as the view.
    QImage picture(400, 100, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 90));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    struct Case {
        const char* name;
        QByteArray paragraph;                   // the picture with what stands before it
        // The placeholder is known only by being dark, and so might text be, so that case has no
        // words before its picture. The decoded one is matched by its exact colour.
        std::function<bool(QColor)> isPicture;  // the colour it is drawn in
    };
    // Picture goals are in twips, 1,440 to the inch: at 96 pixels to the inch, 30,000 and 7,500
    // are 2,000 and 500 pixels.
    const Case cases[] = {
        {"decoded_after_text", "Wide: {\\pict\\pngblip\\picwgoal30000\\pichgoal7500 " + png.toHex() + "}",
         [](QColor color) { return color == QColor(200, 40, 90); }},
        {"placeholder", "{\\pict\\wmetafile8\\picwgoal30000\\pichgoal7500 0100090000036e00}",
         [](QColor color) { return color.lightness() < 128; }},
    };
    view->resize(500, 400);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(view->ReadContent("{\\rtf1 " + c.paragraph + "\\par}").ok);
        for (int i = 0; i < 3; ++i) {
            // Paints at once, then lets whatever the painting set off run for up to 20 ms before
            // the next round.
            view->viewport()->repaint();
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        // A busy machine may take a while to decode; the check is where it is drawn, not how fast.
        ASSERT_TRUE(Eventually([this] { return !view->Pictures().IsDecoding(); }));
        // Grabbing paints the viewport again, so the image shows the state after decoding has
        // ended.
        const QImage shown = view->viewport()->grab().toImage();

        // Where the picture is drawn: as wide as the line at most, in its proportions.
        QRect drawn;
        // Grows a bounding box around the pixels of the picture's colour; joining a rectangle to
        // an empty one gives that rectangle.
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (c.isPicture(shown.pixelColor(x, y)))
                    drawn |= QRect(x, y, 1, 1);
        ASSERT_FALSE(drawn.isEmpty()) << "the picture is not drawn";
        EXPECT_LE(drawn.right(), view->viewport()->width());
        EXPECT_GT(drawn.width(), view->viewport()->width() * 3 / 4);
        // The stored size is four to one, so a picture drawn 480 pixels wide should be about 120
        // high, give or take 4 for rounding and edges.
        EXPECT_NEAR(drawn.height(), drawn.width() / 4.0, 4);

        // Its stored size is what the file said.
        EXPECT_TRUE(WriteRtf(*view->document()).contains("\\picwgoal30000\\pichgoal7500"));
    }
}
