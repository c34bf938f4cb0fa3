// SPDX-License-Identifier: GPL-3.0-or-later
// Print Preview: what a sheet shows, moving through the pages with the buttons and
// the keys, two pages side by side, zoom, and Print... handing over to printing.
#include "app/printing/printcommands.h"
#include "app/printing/printpreviewdlg.h"
#include "guisupport/eventually.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

namespace {

// The box around every pixel darker than light grey, in the image's pixels.
QRect Ink(const QImage& image)
{
    // The box starts as a null rectangle, which a union replaces with the other operand, so the
    // first dark pixel becomes the whole box. An image with no dark pixel leaves it null, and
    // isEmpty() is then true: that is how the tests below recognise a blank sheet. QRect's right()
    // and bottom() are inclusive, so a single pixel at (43, 72) has right() 43, not 44.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                box |= QRect(x, y, 1, 1);
    return box;
}

// The text must match exactly, ampersand included, and the answer is null when no button matches.
// A button that renames itself is found only under its present text, but a pointer fetched earlier
// stays good after the change.
QPushButton* Button(const CPrintPreviewDlg& dialog, const QString& text)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// Members are destroyed in reverse order, so the dialog goes before the commands and the document
// it was made from. Keep it declared last.
class PrintPreviewTest : public ::testing::Test {
protected:
    // Everything that decides the page breaks (font, text, page size, orientation) is set before
    // the dialog is created. A fatal failure in here keeps the test body from running.
    void SetUp() override
    {
        text.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 11));
        QStringList lines;
        for (int i = 1; i <= 400; ++i)
            lines << QStringLiteral("Line %1 of the report").arg(i);
        text.setPlainText(lines.join('\n'));
        // Letter in portrait is 612 by 792 points. It is set explicitly because the pixel
        // positions expected below hold for this size only.
        commands.Printer().setPageSize(QPageSize(QPageSize::Letter));
        commands.Printer().setPageOrientation(QPageLayout::Portrait);
        dialog.reset(commands.CreatePreviewDialog(text, nullptr));
        dialog->show();
        // Exposure is awaited so that the layout has given the widgets real sizes. The zoom test
        // compares the sheet with the viewport and would measure nothing useful earlier.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }

    QTextDocument text;
    CPrintCommands commands;
    std::unique_ptr<CPrintPreviewDlg> dialog;
};

TEST_F(PrintPreviewTest, ASheetShowsItsPageInsideTheLayoutRectangle)
{
    ASSERT_GT(dialog->PageCount(), 3);
    // Letter at 612 points a side is 612 pixels here: the rectangle is (43, 72) to (576, 720).
    const QImage first = dialog->RenderPage(1, 612);
    // Only the width is passed in, and the height follows the paper: 612 * 11 / 8.5 = 792. One
    // pixel is therefore one point, and layout positions can be compared directly.
    ASSERT_EQ(first.height(), 792);
    const QRect ink = Ink(first);
    ASSERT_FALSE(ink.isEmpty());
    // Ink begins slightly inside the rectangle, because a letter has a side bearing and a line has
    // room above its capitals. The top gets the wider tolerance, 66 to 78, against 40 to 46 for
    // the left.
    EXPECT_NEAR(ink.left(), 43, 3);
    EXPECT_NEAR(ink.top(), 72, 6);
    EXPECT_LE(ink.right(), 576);
    EXPECT_LE(ink.bottom(), 721);
    // The limit is 720 - 32 = 688, so the lowest ink must lie from 689 to 721. A first page broken
    // several lines too early fails here, though it passes the upper bounds.
    EXPECT_GT(ink.bottom(), 720 - 2 * 16);  // a full page reaches down to about a line from the bottom
    // The last page carries the rest, and no page beyond it anything.
    EXPECT_FALSE(Ink(dialog->RenderPage(dialog->PageCount(), 612)).isEmpty());
    EXPECT_TRUE(Ink(dialog->RenderPage(dialog->PageCount() + 1, 612)).isEmpty());
}

TEST_F(PrintPreviewTest, ButtonsAndKeysMoveThroughThePages)
{
    // Read once and used to the end of the test, so neither turning pages nor switching to two
    // pages may change the count.
    const int last = dialog->PageCount();
    QPushButton* next = Button(*dialog, QStringLiteral("&Next Page"));
    QPushButton* prev = Button(*dialog, QStringLiteral("Pre&v Page"));
    ASSERT_TRUE(next && prev);
    EXPECT_EQ(dialog->CurrentPage(), 1);
    EXPECT_FALSE(prev->isEnabled());
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(dialog->CurrentPage(), 2);
    EXPECT_TRUE(prev->isEnabled());
    // The keys go to the dialog itself here, not to the child that has the focus. The next test
    // covers the focused page area.
    QTest::keyClick(dialog.get(), Qt::Key_End);
    EXPECT_EQ(dialog->CurrentPage(), last);
    EXPECT_FALSE(next->isEnabled());
    QTest::keyClick(dialog.get(), Qt::Key_PageUp);
    EXPECT_EQ(dialog->CurrentPage(), last - 1);
    QTest::keyClick(dialog.get(), Qt::Key_Home);
    EXPECT_EQ(dialog->CurrentPage(), 1);

    // Two pages side by side step by two, and the label names both.
    QPushButton* two = Button(*dialog, QStringLiteral("&Two Page"));
    ASSERT_NE(two, nullptr);
    QTest::mouseClick(two, Qt::LeftButton);
    EXPECT_TRUE(dialog->ShowsTwoPages());
    EXPECT_EQ(two->text(), QStringLiteral("On&e Page"));
    // Both sheets move on, from pages 1 and 2 to 3 and 4, and CurrentPage() answers the left one.
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(dialog->CurrentPage(), 3);
    const QLabel* label = nullptr;
    for (const QLabel* candidate : dialog->findChildren<QLabel*>())
        if (candidate->text().startsWith(QLatin1String("Pages")))
            label = candidate;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Pages 3 and 4 of %1").arg(last));
}

TEST_F(PrintPreviewTest, AFreshPreviewTurnsPagesByKeyAndNamesItsPageArea)
{
    const int last = dialog->PageCount();
    // Nothing has set the focus, so the dialog must have put it on the page area by itself.
    // Otherwise a reader's first key press would go elsewhere.
    QWidget* area = dialog->focusWidget();
    ASSERT_EQ(area, dialog->findChild<QScrollArea*>());
    EXPECT_EQ(area->accessibleName(), QStringLiteral("Page 1 of %1").arg(last));
    // The steps form one chain, each starting where the last ended: 1, 2, 3, 2, 1, last, 1.
    // Reordering the entries changes the page each should reach.
    const struct {
        Qt::Key key;
        int page;
    } steps[] = {{Qt::Key_PageDown, 2}, {Qt::Key_Right, 3},  {Qt::Key_PageUp, 2},
                 {Qt::Key_Left, 1},     {Qt::Key_End, last}, {Qt::Key_Home, 1}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.key);
        QTest::keyClick(area, step.key);
        EXPECT_EQ(dialog->CurrentPage(), step.page);
        EXPECT_EQ(area->accessibleName(), QStringLiteral("Page %1 of %2").arg(step.page).arg(last));
        EXPECT_EQ(dialog->focusWidget(), area);
    }
}

TEST_F(PrintPreviewTest, EveryButtonHasAnAccessKeyOfItsOwn)
{
    // Both modes are checked because the toggle changes its key with its text: "&Two Page" gives
    // t, "On&e Page" gives e. Either could clash with another button.
    for (const bool two : {false, true}) {
        SCOPED_TRACE(two ? "two pages" : "one page");
        dialog->SetTwoPages(two);
        QStringList keys;
        for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
            const QString text = button->text();
            const qsizetype amp = text.indexOf(QLatin1Char('&'));
            // Without an ampersand indexOf() gives -1, and mid(0, 1) would quietly take the first
            // letter as the key, so this has to stop the test.
            ASSERT_GE(amp, 0) << text.toStdString();
            keys << text.mid(amp + 1, 1).toLower();
        }
        keys.sort();
        EXPECT_EQ(keys.removeDuplicates(), 0) << keys.join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(PrintPreviewTest, ZoomMakesTheSheetLargerThanTheWindow)
{
    auto* scroller = dialog->findChild<QScrollArea*>();
    ASSERT_NE(scroller, nullptr);
    QWidget* sheets = scroller->widget();
    const QSize fitted = sheets->size();
    EXPECT_LE(fitted.height(), scroller->viewport()->height());
    QPushButton* zoomIn = Button(*dialog, QStringLiteral("Zoom &In"));
    QPushButton* zoomOut = Button(*dialog, QStringLiteral("Zoom &Out"));
    ASSERT_TRUE(zoomIn && zoomOut);
    EXPECT_FALSE(zoomOut->isEnabled());
    // From level 0, exactly maxZoom clicks must reach the limit, where the button goes grey.
    for (int i = 0; i < CPrintPreviewDlg::maxZoom; ++i)
        QTest::mouseClick(zoomIn, Qt::LeftButton);
    EXPECT_FALSE(zoomIn->isEnabled());
    // Lets pending resize and layout events run, since the scroll bar's range follows the new
    // sheet size only after them.
    QCoreApplication::processEvents();
    EXPECT_GT(sheets->height(), 2 * scroller->viewport()->height());
    EXPECT_GT(scroller->verticalScrollBar()->maximum(), 0);
    // The loop relies on the button disabling itself at the lowest level, and would not end
    // otherwise.
    while (zoomOut->isEnabled())
        QTest::mouseClick(zoomOut, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog->ZoomLevel(), 0);
    EXPECT_LE(sheets->height(), scroller->viewport()->height());
}

TEST_F(PrintPreviewTest, PrintClosesThePreviewToPrintAndCloseDoesNot)
{
    QPushButton* print = Button(*dialog, QStringLiteral("&Print..."));
    ASSERT_NE(print, nullptr);
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(dialog->PrintChosen());

    // Made while the first preview still exists with Print chosen, so the choice has to be kept
    // per dialog and start out false.
    std::unique_ptr<CPrintPreviewDlg> again(commands.CreatePreviewDialog(text, nullptr));
    again->show();
    QTest::mouseClick(Button(*again, QStringLiteral("&Close")), Qt::LeftButton);
    EXPECT_FALSE(again->isVisible());
    EXPECT_FALSE(again->PrintChosen());
}

TEST(PrintPreview, AnEmptyTextShowsABlankSheet)
{
    QTextDocument text;
    CPrintCommands commands;
    std::unique_ptr<CPrintPreviewDlg> dialog(commands.CreatePreviewDialog(text, nullptr));
    // No pages at all, yet the current page is 1 and can be rendered. Code that takes the current
    // page as proof of a page count would be wrong here.
    EXPECT_EQ(dialog->PageCount(), 0);
    EXPECT_EQ(dialog->CurrentPage(), 1);
    EXPECT_TRUE(Ink(dialog->RenderPage(1, 200)).isEmpty());
}

}  // namespace

TEST(PrintPreview, ALongFormattedTextShowsItsFirstPageAtOnceAndFindsTheRestWhileOpen)
{
    QTextDocument text;
    text.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    QStringList lines;
    for (int i = 1; i <= 16000; ++i)
        lines << QStringLiteral("Line %1 of the report").arg(i);
    text.setPlainText(lines.join('\n'));
    QTextCursor first(&text);
    // Selects from the start of the text to the start of the second word, "Line " with its space.
    // One bold word is enough to make the text a formatted one.
    first.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    first.mergeCharFormat(bold);

    CPrintCommands commands;
    commands.Printer().setPageSize(QPageSize(QPageSize::Letter));
    // A complete pagination supplies the true page count to compare with. The preview created
    // below must begin its own afterwards, or its count could not be smaller at first.
    ASSERT_TRUE(commands.Pages().Paginate(text, commands.Printer()));
    const int all = commands.Pages().MaxPage();

    std::unique_ptr<CPrintPreviewDlg> dialog(commands.CreatePreviewDialog(text, nullptr));
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    // At least two pages but fewer than all: the dialog is usable while the rest is still being
    // laid out.
    EXPECT_GE(dialog->PageCount(), 2);
    EXPECT_LT(dialog->PageCount(), all);
    EXPECT_FALSE(Ink(dialog->RenderPage(1, 300)).isEmpty());
    // End before the last page is known goes there once it is.
    QTest::keyClick(dialog->focusWidget(), Qt::Key_End);
    EXPECT_TRUE(Eventually([&] { return commands.Pages().Paginated(); }));
    EXPECT_EQ(dialog->PageCount(), all);
    EXPECT_EQ(dialog->CurrentPage(), all);
    EXPECT_FALSE(Ink(dialog->RenderPage(all, 300)).isEmpty());
}
