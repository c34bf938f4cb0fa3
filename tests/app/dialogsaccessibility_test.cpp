// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own small dialogs as a screen reader meets them: every control it
// can reach has a name.
#include "app/aboutdlg.h"
#include "app/view/findreplacedlg.h"
#include "app/view/pastespecialdlg.h"
#include "guisupport/accessibilitywalk.h"

#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

void ExpectEveryControlNamed(QDialog& dialog)
{
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(UnnamedInteractiveControls(&dialog), QStringList()) << SpokenControls(&dialog).join('\n').toStdString();
    dialog.hide();
}

TEST(SmallDialogsAccessibility, EveryControlHasAName)
{
    CAboutDlg about;
    ExpectEveryControlNamed(about);

    QTextEdit view;
    CFindReplaceDlg find(&view);
    find.Show(true);
    ExpectEveryControlNamed(find);

    CPasteSpecialDlg paste({QStringLiteral("Unformatted Text"), QStringLiteral("Rich Text Format")});
    ExpectEveryControlNamed(paste);
}

}  // namespace
