// SPDX-License-Identifier: GPL-3.0-or-later
// The About box: caption, icon, title line and OK where dialog 100 puts them, in
// dialog units of the dialog's font, and OK (click or Enter) closes it.
#include "app/aboutdlg.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "dialogs/dialogunits.h"

namespace {

// Measures with the dialog's own font metrics, so the expected rectangles scale with whatever font
// the dialog gets instead of being fixed pixel counts.
QRect Units(const CAboutDlg& dialog, int x, int y, int w, int h)
{
    return DialogUnitsToPixels(dialog.fontMetrics(), x, y, w, h);
}

TEST(AboutDlg, ShowsCaptionIconTitleAndOkWhereTheLayoutSays)
{
    CAboutDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("About Zellomire"));
    EXPECT_EQ(dialog.size(), Units(dialog, 0, 0, 212, 151).size());

    auto* icon = dialog.findChild<QLabel*>(QStringLiteral("icon"));
    // A fatal check, since the lines below dereference the pointer.
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->pixmap().isNull());
    // Only the corner is compared, so width and height go in as 0.
    EXPECT_EQ(icon->pos(), Units(dialog, 10, 10, 0, 0).topLeft());

    auto* title = dialog.findChild<QLabel*>(QStringLiteral("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Quorvane v2.0"));
    EXPECT_EQ(title->geometry(), Units(dialog, 40, 10, 150, 10));

    const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
    // With exactly one button, first() is valid here and the unnamed findChild in OkClosesIt can
    // only find OK.
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons.first()->text(), QStringLiteral("OK"));
    EXPECT_TRUE(buttons.first()->isDefault());
    EXPECT_EQ(buttons.first()->geometry(), Units(dialog, 15, 65, 35, 14));

    auto* licence = dialog.findChild<QLabel*>(QStringLiteral("licence"));
    ASSERT_NE(licence, nullptr);
    EXPECT_TRUE(licence->text().contains(QStringLiteral("GNU GPL, version 3 or later")));

    // Every text of the box lies inside it.
    for (QLabel* label : dialog.findChildren<QLabel*>())
        EXPECT_TRUE(dialog.rect().contains(label->geometry())) << label->text().toStdString();
}

struct CloseRow {
    const char* name;
    void (*close)(CAboutDlg&);
};

TEST(AboutDlg, OkClosesIt)
{
    // Return goes to the dialog, not the button, so that row relies on OK being the default
    // button.
    const CloseRow rows[] = {
        {"click", [](CAboutDlg& dialog) { QTest::mouseClick(dialog.findChild<QPushButton*>(), Qt::LeftButton); }},
        {"enter", [](CAboutDlg& dialog) { QTest::keyClick(&dialog, Qt::Key_Return); }},
    };
    for (const CloseRow& row : rows) {
        SCOPED_TRACE(row.name);
        // A new dialog for each row, so no result or visibility carries over from the previous
        // one.
        CAboutDlg dialog;
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        row.close(dialog);
        EXPECT_FALSE(dialog.isVisible());
        // Being hidden is not enough: a rejected dialog hides too, but its result is Rejected.
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
}

}  // namespace
