// SPDX-License-Identifier: GPL-3.0-or-later
// The results view's layout: it places ordinary text where Qt's own layout does, reaches past the
// height at which Qt's layout stops finishing, and the view's cursor, clicks and keys work on it;
// a text taller than the view can show is said so, and kept whole.
#include "app/mainframe.h"
#include "app/richtext/paragraphgroups.h"
#include "app/richtext/rtfreader.h"
#include "app/view/resultslayout.h"
#include "app/view/zellomirview.h"
#include "app/zellomirdoc.h"
#include "guisupport/eventually.h"
#include "guisupport/shownmainframe.h"
#include "support/scriptedservices.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

// Paragraphs that wrap, change font and size, break a line, stand empty, and a long word.
void FillOrdinaryText(QTextDocument& text)
{
    QTextCursor cursor(&text);
    cursor.insertText(QStringLiteral("Level 1:"));
    cursor.insertBlock();
    cursor.insertText(
        QStringLiteral("  Spark (Type: Fire; Source: Tome, pg. 12) and a tail long enough to wrap twice "
                       "at the width of this page, which it does, and wraps once more here."));
    cursor.insertBlock();
    QTextCharFormat big;
    big.setFontPointSize(20);
    cursor.insertText(QStringLiteral("small then "));
    cursor.insertText(QStringLiteral("big"), big);
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("first line") + QChar(QChar::LineSeparator) + QStringLiteral("second line"));
    cursor.insertBlock();
    cursor.insertText(QString(300, QLatin1Char('w')));
}

TEST(ResultsLayout, PlacesOrdinaryTextWhereQtsLayoutDoes)
{
    QTextDocument theirs;
    QTextDocument ours;
    ours.setDocumentLayout(new CResultsLayout(&ours));
    for (QTextDocument* text : {&theirs, &ours}) {
        QTextOption wrapping = text->defaultTextOption();
        wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);  // as the view wraps
        text->setDefaultTextOption(wrapping);
        text->setDefaultFont(QFont(QStringLiteral("Sans Serif"), 10));
        FillOrdinaryText(*text);
        text->setTextWidth(240);
    }
    ASSERT_EQ(ours.blockCount(), theirs.blockCount());
    for (int i = 0; i < ours.blockCount(); ++i) {
        const QRectF mine = ours.documentLayout()->blockBoundingRect(ours.findBlockByNumber(i));
        const QRectF qts = theirs.documentLayout()->blockBoundingRect(theirs.findBlockByNumber(i));
        EXPECT_NEAR(mine.top(), qts.top(), 1.0) << "block " << i;
        EXPECT_EQ(ours.findBlockByNumber(i).layout()->lineCount(), theirs.findBlockByNumber(i).layout()->lineCount())
            << "block " << i;
    }
    EXPECT_NEAR(ours.documentLayout()->documentSize().height(), theirs.documentLayout()->documentSize().height(), 1.0);
}

TEST(ResultsLayout, AWordLongerThanALineBreaksAnywhereAndEveryLineFits)
{
    QTextDocument text;
    text.setDocumentLayout(new CResultsLayout(&text));
    QTextOption wrapping = text.defaultTextOption();
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    text.setDefaultTextOption(wrapping);
    QTextCursor(&text).insertText(QStringLiteral("before ") + QString(200000, QLatin1Char('z')) +
                                  QStringLiteral(" after"));
    text.setTextWidth(300);
    const QTextBlock block = text.firstBlock();
    const qreal height = text.documentLayout()->blockBoundingRect(block).height();
    const QTextLayout* layout = block.layout();
    ASSERT_GT(layout->lineCount(), 100);
    for (int i = 0; i < layout->lineCount(); ++i)
        ASSERT_LE(layout->lineAt(i).naturalTextWidth(), 300 - 2 * text.documentMargin()) << "line " << i;
    EXPECT_GE(height, layout->lineCount() * layout->lineAt(0).height());
}

TEST(ResultsLayout, EstimatesGiveWayToTheLaidOutHeights)
{
    QTextDocument text;
    auto* layout = new CResultsLayout(&text);
    text.setDocumentLayout(layout);
    text.setTextWidth(200);
    QString lines;
    for (int i = 0; i < 40; ++i)
        lines += QStringLiteral("Spell number %1 with words that wrap at this width\n").arg(i);
    QTextCursor(&text).insertText(lines);
    // Too many blocks changed at once to lay them out: each holds an estimate until asked.
    qreal laidOut = text.documentMargin();
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        const QRectF rect = layout->blockBoundingRect(block);
        EXPECT_NEAR(rect.top(), laidOut, 0.01);
        laidOut += rect.height();
    }
    EXPECT_NEAR(layout->documentSize().height(), laidOut + text.documentMargin(), 0.01);
}

class LongViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        services.AnswerFileDialog(false, "");
        services.AnswerMessage(MessageAnswer::Ok);
        doc = std::make_unique<CZellomirDoc>(services);
        view = std::make_unique<CZellomirView>(doc->Services(), *doc);
        doc->AttachView(view.get());
        view->resize(500, 300);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    CScriptedServices services;
    std::unique_ptr<CZellomirDoc> doc;
    std::unique_ptr<CZellomirView> view;
};

TEST_F(LongViewTest, TextTallerThanQtsLayoutLimitIsShownToItsEnd)
{
    // Lines of a 100-pixel font: 72,000 of them are 2^23 pixels, where Qt's layout never ends.
    QFont huge = view->font();
    huge.setPixelSize(100);
    view->document()->setDefaultFont(huge);
    QString lines;
    for (int i = 0; i < 100000; ++i)
        lines += QStringLiteral("L%1\n").arg(i);
    lines += QStringLiteral("The end");
    view->ReplaceAll(lines);
    const qreal height = view->document()->documentLayout()->documentSize().height();
    EXPECT_GT(height, qreal(1 << 23) * 1.3);

    QTest::keyClick(view.get(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(view->textCursor().position(), view->document()->characterCount() - 1);
    EXPECT_TRUE(view->viewport()->rect().intersects(view->cursorRect()));

    // A click on the last line lands in it.
    const QPoint onLastLine = view->cursorRect().center() - QPoint(view->cursorRect().left() - 8, 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, onLastLine);
    EXPECT_EQ(view->textCursor().block(), view->document()->lastBlock());

    QTest::keyClick(view.get(), Qt::Key_Up);
    EXPECT_EQ(ParagraphGroups::ParagraphAt(*view->document(), view->textCursor().position()).text,
              QStringLiteral("L99999"));
    QTest::keyClick(view.get(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(view->textCursor().position(), 0);
    EXPECT_TRUE(view->viewport()->rect().intersects(view->cursorRect()));
}

TEST_F(LongViewTest, CtrlEndShowsTheEndOfAParagraphOfManyRuns)
{
    // Bold on and off through one paragraph: too many runs for one block, so it is read into
    // blocks whose heights are estimates until drawn, and the frame that draws them must still
    // show the end the keys went to.
    QByteArray rtf = "{\\rtf1 ";
    for (int i = 0; i < 12000; ++i)
        rtf += "x\\b y\\b0 ";
    ASSERT_TRUE(view->ReadContent(rtf + "The end}").ok);
    ASSERT_GT(view->document()->blockCount(), 10);
    QTest::keyClick(view.get(), Qt::Key_End, Qt::ControlModifier);
    for (int frame = 0; frame < 3; ++frame) {
        view->viewport()->repaint();
        QApplication::processEvents();
    }
    EXPECT_EQ(view->textCursor().position(), view->document()->characterCount() - 1);
    EXPECT_TRUE(view->viewport()->rect().contains(view->cursorRect()));
}

TEST_F(LongViewTest, KeysAndClicksFollowTheLaidOutLines)
{
    view->ReplaceAll(
        QStringLiteral("one two three four five six seven eight nine ten eleven twelve thirteen "
                       "fourteen fifteen sixteen seventeen eighteen nineteen twenty\nnext\n"));
    QTest::keyClick(view.get(), Qt::Key_Home, Qt::ControlModifier);
    ASSERT_GT(view->document()->firstBlock().layout()->lineCount(), 1) << "the first paragraph wraps";
    QTest::keyClick(view.get(), Qt::Key_Down);
    const QTextLine second = view->document()->firstBlock().layout()->lineAt(1);
    EXPECT_EQ(view->textCursor().position(), second.textStart());

    const QRect next = view->cursorRect(QTextCursor(view->document()->findBlockByNumber(1)));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, next.center() + QPoint(2, 0));
    EXPECT_EQ(view->textCursor().block().blockNumber(), 1);
}

// A one-pixel picture shown as tall as a picture may be, as a paragraph of its own, enough times
// to pass the height the view can show, and a last line.
std::string PicturesPastTheViewsHeight()
{
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(Qt::darkBlue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    pixel.save(&buffer, "PNG");
    // 32,767 pixels, the tallest picture the reader keeps, is 491,505 twips.
    const std::string picture =
        "{\\pict\\pngblip\\picw1\\pich1\\picwgoal15\\pichgoal491505 " + png.toHex().toStdString() + "}\\par\r\n";
    const int pictures = CResultsLayout::kMaxHeight / 32767 + 2;
    std::string rtf = "{\\rtf1 ";
    rtf.reserve(rtf.size() + picture.size() * std::size_t(pictures) + 16);
    for (int i = 0; i < pictures; ++i)
        rtf += picture;
    return rtf + "The end}";
}

TEST(CutShortView, TheStatusBarSaysSoAndTypingAndSaveKeepTheWholeText)
{
    CShownMainFrame shown;
    ASSERT_TRUE(shown.Show());
    const QTemporaryDir& folder = shown.folder;
    CZellomirDoc& doc = shown.doc;
    CMainFrame& frame = shown.frame;
    QLabel* note = shown.ViewNote();
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->isVisible());

    const QString path = folder.filePath(QStringLiteral("tall.qvn"));
    std::ofstream(path.toStdString(), std::ios::binary) << PicturesPastTheViewsHeight();
    ASSERT_TRUE(doc.OpenDocumentFile(path));
    CZellomirView& view = *frame.View();
    // A file this long is read while the window answers; the note says so first.
    EXPECT_TRUE(Eventually([&] { return note->isVisible() && !view.IsReading(); }));
    EXPECT_EQ(note->text().toStdString(), "The text is taller than the view can show; Save and Print keep all of it");

    // The view and its scroll bar end at the most it can show.
    const QTextDocument& text = *view.document();
    const qreal margins = 2 * text.documentMargin();
    EXPECT_EQ(text.documentLayout()->documentSize().height(), CResultsLayout::kMaxHeight + margins);
    QScrollBar& bar = *view.verticalScrollBar();
    EXPECT_LE(bar.maximum(), CResultsLayout::kMaxHeight + margins);
    EXPECT_GE(bar.maximum(), CResultsLayout::kMaxHeight - view.viewport()->height());

    // What lies beyond is still the text's: typing at its end adds to it.
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(view.textCursor().position(), text.characterCount() - 1);
    QTest::keyClicks(&view, " and more");
    EXPECT_EQ(text.lastBlock().text().right(16), QStringLiteral("The end and more"));

    const QString saved = folder.filePath(QStringLiteral("saved.qvn"));
    ASSERT_TRUE(doc.SaveDocumentTo(saved));
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QTextDocument reread;
    ASSERT_TRUE(ReadRtf(file.readAll(), reread).ok);
    EXPECT_EQ(reread.toPlainText(), view.toPlainText());
}

}  // namespace
