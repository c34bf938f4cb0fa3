// SPDX-License-Identifier: GPL-3.0-or-later
// The seed dialog: which texts are seeds, OK only for one, and the seed kept
// from one opening to the next.
#include "dialogs/seeddlg.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(SeedDlg, ASeedIsAWholeNumberInTheRangeOfTheToolsSeed)
{
    // 4294967295 is the largest 32-bit unsigned value and 4294967296 the first beyond it, so the
    // pair pins the upper edge. Blanks around the digits and leading zeros are accepted; a sign is
    // refused, even a plus.
    const struct {
        const char* text;
        bool valid;
        unsigned seed;
    } cases[] = {{"0", true, 0},
                 {"42", true, 42},
                 {"4294967295", true, 4294967295u},
                 {" 7 ", true, 7},
                 {"007", true, 7},
                 {"4294967296", false, 0},
                 {"99999999999", false, 0},
                 {"-1", false, 0},
                 {"+1", false, 0},
                 {"1.5", false, 0},
                 {"", false, 0},
                 {"  ", false, 0},
                 {"12a", false, 0},
                 {"\xD9\xA3", false, 0}};  // an Arabic-Indic digit
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A start value that no row expects, so a refused text that wrote 0 would be noticed.
        unsigned seed = 12345;
        EXPECT_EQ(CSeedDlg::ParseSeed(QString::fromUtf8(c.text), seed), c.valid);
        EXPECT_EQ(seed, c.valid ? c.seed : 12345u) << "a refused text leaves the seed alone";
    }
}

// Runs the dialog with whatever answer does once it is up.
int RunAnswered(CSeedDlg& dialog, const std::function<void()>& answer)
{
    // DoModal blocks until the dialog closes, so the answer is queued first and runs inside the
    // dialog's event loop. It has to close the dialog, or DoModal does not return.
    QTimer::singleShot(0, answer);
    return dialog.DoModal();
}

// The field goes from a selected "17" to "x9", which is no seed, and then, with the x deleted, to
// "9", which OK stores.
TEST(SeedDlg, OkTakesTheTypedSeedAndOnlyASeedEnablesIt)
{
    CSeedDlg dialog;
    dialog.seed = 17;
    // Starts as true so that the check after the dialog also fails if the answer never got as far
    // as reading the button.
    bool okWhileBad = true;
    const int result = RunAnswered(dialog, [&] {
        ASSERT_NE(dialog.window(), nullptr);
        EXPECT_EQ(dialog.seedField->text(), QStringLiteral("17")) << "the last seed is offered";
        EXPECT_TRUE(dialog.seedField->hasSelectedText()) << "typing replaces it";
        QTest::keyClicks(dialog.seedField, "x9");
        okWhileBad = dialog.okButton->isEnabled();
        QTest::keyClick(dialog.seedField, Qt::Key_Return);  // refused: the dialog stays
        EXPECT_NE(dialog.window(), nullptr);
        // Home puts the cursor before the x, so Delete removes just that letter.
        QTest::keyClick(dialog.seedField, Qt::Key_Home);
        QTest::keyClick(dialog.seedField, Qt::Key_Delete);
        EXPECT_TRUE(dialog.okButton->isEnabled());
        QTest::mouseClick(dialog.okButton, Qt::LeftButton);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_FALSE(okWhileBad);
    EXPECT_EQ(dialog.seed, 9u);
    // The window and its field pointers are gone once DoModal returns, so controls can be touched
    // only inside the answer.
    EXPECT_EQ(dialog.window(), nullptr);
    EXPECT_EQ(dialog.seedField, nullptr);
}

TEST(SeedDlg, CancelKeepsTheSeed)
{
    CSeedDlg dialog;
    dialog.seed = 5;
    const int result = RunAnswered(dialog, [&] {
        // The offered 5 is selected, so this leaves "8", a valid seed that OK would have stored.
        QTest::keyClicks(dialog.seedField, "8");
        QTest::keyClick(dialog.seedField, Qt::Key_Escape);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(dialog.seed, 5u);
}

}  // namespace
