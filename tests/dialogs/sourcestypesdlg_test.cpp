// CSourcesTypesDlg: sorted lists filled at each opening, toggling by click and
// space, and OK writing each item's state back by name; Cancel writes nothing.
#include "dialogs/sourcestypesdlg.h"

#include "dialogs/dialogunits.h"
#include "guisupport/accessibilitywalk.h"
#include "spells/spelllist.h"
#include "support/scriptedservices.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Sources and types in no sorted order, with an empty source, one accented name
// (UTF-8) and two names that differ only in case, the capital one first: a
// case-blind sort keeps them so, a case-aware one puts the small letter first.
const char* const listLines[] = {
    "zeta|Sleep|MU|1",   "Alpha|Bless|Cleric|1", "beta|Entangle|druid|2", "\xC3\x89mile|Light|MU|2",
    "|Nameless|MU|3",    "Core|Slow|MU|3",       "core|Haste|MU|3",
};

using Names = std::vector<std::string>;

class SourcesTypesDlgTest : public testing::Test {
protected:
    void SetUp() override
    {
        savedLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        for (const char* line : listLines)
            list.AddSpellLine(CDynString(line));
        dlg.spellList = &list;
    }

    void TearDown() override { QLocale::setDefault(savedLocale); }

    QDialog* OpenActive()
    {
        QDialog* w = dlg.Open();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }

    QListWidget* Types() const { return dlg.window()->findChild<QListWidget*>("1050"); }
    QListWidget* Sources() const { return dlg.window()->findChild<QListWidget*>("1052"); }
    QPushButton* Ok() const { return dlg.window()->findChild<QPushButton*>("1"); }
    QPushButton* Cancel() const { return dlg.window()->findChild<QPushButton*>("2"); }

    static Names Items(QListWidget* box)
    {
        Names names;
        for (int p = 0; p < box->count(); ++p)
            names.push_back(box->item(p)->text().toStdString());
        return names;
    }
    static Names SelectedItems(QListWidget* box)
    {
        Names names;
        for (int p = 0; p < box->count(); ++p) {
            if (box->item(p)->isSelected())
                names.push_back(box->item(p)->text().toStdString());
        }
        return names;
    }
    static void ClickItem(QListWidget* box, int row)
    {
        box->scrollToItem(box->item(row));
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(box->item(row)).center());
    }

    // Each source's flag, in the spell list's own order.
    Names SourceFlags()
    {
        Names flags;
        for (int i = 0; i < list.GetSourceCount(); ++i)
            flags.push_back(std::string(list.GetSourceName(i).CStr()) + "=" + std::to_string(list.GetSourceSelected(i)));
        return flags;
    }
    Names TypeFlags()
    {
        Names flags;
        for (int i = 0; i < list.GetTypeCount(); ++i)
            flags.push_back(std::string(list.GetTypeName(i).CStr()) + "=" + std::to_string(list.GetTypeSelected(i)));
        return flags;
    }

    QLocale savedLocale;
    CSpellList list;
    CScriptedServices services;
    CSourcesTypesDlg dlg{services};
};

TEST_F(SourcesTypesDlgTest, OpeningListsEveryNameSortedWithItsFlagAndTheCaretOnTop)
{
    list.SetSourceSelected(CDynString("beta"), 0);
    list.SetTypeSelected(CDynString("MU"), 0);
    QDialog* w = OpenActive();
    EXPECT_EQ(w->windowTitle(), "Spell Types and Sources");
    EXPECT_EQ(Items(Types()), (Names{"Cleric", "druid", "MU"}));
    EXPECT_EQ(Items(Sources()), (Names{"", "Alpha", "beta", "Core", "core", "\xC3\x89mile", "zeta"}));
    EXPECT_EQ(SelectedItems(Types()), (Names{"Cleric", "druid"}));
    EXPECT_EQ(SelectedItems(Sources()), (Names{"", "Alpha", "Core", "core", "\xC3\x89mile", "zeta"}));
    for (QListWidget* box : {Types(), Sources()}) {
        EXPECT_EQ(box->currentRow(), 0);
        EXPECT_EQ(box->selectionMode(), QAbstractItemView::MultiSelection);
    }
    EXPECT_TRUE(Ok()->hasFocus());
    EXPECT_TRUE(Ok()->isDefault());
}

TEST_F(SourcesTypesDlgTest, ControlsSitWhereTheTemplatePutsThemAndTabFollowsIt)
{
    QDialog* w = OpenActive();
    const QFontMetrics metrics(w->font());
    EXPECT_EQ(w->size(), DialogUnitsToPixels(metrics, 337, 86));
    EXPECT_EQ(Types()->geometry(), DialogUnitsToPixels(metrics, 55, 10, 115, 45));
    EXPECT_EQ(Sources()->geometry(), DialogUnitsToPixels(metrics, 210, 10, 115, 45));
    EXPECT_EQ(Ok()->geometry(), DialogUnitsToPixels(metrics, 226, 65, 50, 14));
    EXPECT_EQ(w->childAt(Types()->geometry().center())->parentWidget(), Types());
    QStringList labels;
    for (QLabel* label : w->findChildren<QLabel*>())
        labels << label->text();
    labels.sort();
    EXPECT_EQ(labels, (QStringList{"Sources", "Spell Types"}));
    EXPECT_EQ(w->findChild<QGroupBox*>()->title(), "Select the Type of Spells and Sources to Generate");

    std::vector<std::string> visited;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget()->objectName().toStdString());
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"2", "1050", "1052", "1"}));
}

TEST_F(SourcesTypesDlgTest, AScreenReaderHearsEachListByItsLabel)
{
    QDialog* w = OpenActive();
    EXPECT_EQ(UnnamedInteractiveControls(w), QStringList());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Types())->text(QAccessible::Name), "Spell Types");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Sources())->text(QAccessible::Name), "Sources");
    for (QLabel* label : w->findChildren<QLabel*>())
        EXPECT_EQ(label->buddy(), label->text() == "Sources" ? Sources() : Types()) << label->text().toStdString();
}

TEST_F(SourcesTypesDlgTest, ClickAndSpaceToggleAndArrowsOnlyMoveTheCaret)
{
    OpenActive();
    ClickItem(Sources(), 1);
    EXPECT_FALSE(Sources()->item(1)->isSelected());
    ClickItem(Sources(), 1);
    EXPECT_TRUE(Sources()->item(1)->isSelected());

    Types()->setFocus();
    QTest::keyClick(Types(), Qt::Key_Down);
    QTest::keyClick(Types(), Qt::Key_Down);
    EXPECT_EQ(Types()->currentRow(), 2);
    EXPECT_EQ(SelectedItems(Types()), (Names{"Cleric", "druid", "MU"}));
    QTest::keyClick(Types(), Qt::Key_Space);
    EXPECT_EQ(SelectedItems(Types()), (Names{"Cleric", "druid"}));
}

TEST_F(SourcesTypesDlgTest, OkWritesEachItemBackByNameWhereverItStandsInTheList)
{
    OpenActive();
    // "Alpha" heads the named sources but is the second source of the file.
    ClickItem(Sources(), 1);
    ClickItem(Sources(), 0);
    Types()->setFocus();
    QTest::keyClick(Types(), Qt::Key_Space);
    QTest::keyClick(Ok(), Qt::Key_Return);
    EXPECT_EQ(dlg.window()->result(), QDialog::Accepted);
    EXPECT_FALSE(dlg.window()->isVisible());
    EXPECT_EQ(SourceFlags(), (Names{"zeta=1", "Alpha=0", "beta=1", "\xC3\x89mile=1", "=0", "Core=1", "core=1"}));
    EXPECT_EQ(TypeFlags(), (Names{"MU=1", "Cleric=0", "druid=1"}));

    OpenActive();
    EXPECT_EQ(SelectedItems(Sources()), (Names{"beta", "Core", "core", "\xC3\x89mile", "zeta"}));
}

TEST_F(SourcesTypesDlgTest, OkWithoutChangesLeavesEveryFlag)
{
    list.SetSourceSelected(CDynString("Core"), 0);
    list.SetTypeSelected(CDynString("druid"), 0);
    const Names sources = SourceFlags();
    const Names types = TypeFlags();
    OpenActive();
    QTest::mouseClick(Ok(), Qt::LeftButton);
    EXPECT_EQ(dlg.window()->result(), QDialog::Accepted);
    EXPECT_EQ(SourceFlags(), sources);
    EXPECT_EQ(TypeFlags(), types);
}

TEST_F(SourcesTypesDlgTest, CancelEscapeAndTheCloseBoxChangeNoFlag)
{
    const Names sources = SourceFlags();
    const Names types = TypeFlags();
    for (int way = 0; way < 3; ++way) {
        OpenActive();
        ClickItem(Sources(), 2);
        ClickItem(Types(), 0);
        if (way == 0)
            QTest::mouseClick(Cancel(), Qt::LeftButton);
        else if (way == 1)
            QTest::keyClick(Types(), Qt::Key_Escape);
        else
            dlg.window()->close();
        EXPECT_EQ(dlg.window()->result(), QDialog::Rejected) << way;
        EXPECT_FALSE(dlg.window()->isVisible()) << way;
        EXPECT_EQ(SourceFlags(), sources) << way;
        EXPECT_EQ(TypeFlags(), types) << way;
    }
    OpenActive();
    EXPECT_EQ(SelectedItems(Sources()).size(), 7u);
}

TEST_F(SourcesTypesDlgTest, EnterInAListRunsOk)
{
    OpenActive();
    ClickItem(Types(), 1);
    QTest::keyClick(Types(), Qt::Key_Return);
    EXPECT_EQ(dlg.window()->result(), QDialog::Accepted);
    EXPECT_EQ(TypeFlags(), (Names{"MU=1", "Cleric=1", "druid=0"}));
}

TEST_F(SourcesTypesDlgTest, EmptySpellListGivesEmptyListsAndOkChangesNothing)
{
    CSpellList empty;
    dlg.spellList = &empty;
    OpenActive();
    EXPECT_EQ(Types()->count(), 0);
    EXPECT_EQ(Sources()->count(), 0);
    QTest::mouseClick(Ok(), Qt::LeftButton);
    EXPECT_EQ(dlg.window()->result(), QDialog::Accepted);
    EXPECT_EQ(empty.GetSourceCount(), 0);
}

TEST_F(SourcesTypesDlgTest, AChangedSpellsNewSourceIsNotListed)
{
    list.ChangeSpell(0, 0, CDynString("Sleep"), CDynString("Unlisted"), CDynString("MU"), CDynString(),
                     CDynString());
    OpenActive();
    const Names items = Items(Sources());
    EXPECT_EQ(std::count(items.begin(), items.end(), "Unlisted"), 0);
}

TEST_F(SourcesTypesDlgTest, Windows1252NamesShowAsTextAndMatchTheirBytesOnOk)
{
    CSpellList legacy;
    legacy.AddSpellLine(CDynString("\xC9mile|Light|Cl\xE9ric|1"));
    legacy.AddSpellLine(CDynString("Core|Sleep|MU|1"));
    dlg.spellList = &legacy;
    dlg.encoding = TextEncoding::Windows1252;
    OpenActive();
    EXPECT_EQ(Items(Sources()), (Names{"Core", "\xC3\x89mile"}));
    EXPECT_EQ(Items(Types()), (Names{"Cl\xC3\xA9ric", "MU"}));
    ClickItem(Sources(), 1);
    ClickItem(Types(), 0);
    QTest::mouseClick(Ok(), Qt::LeftButton);
    EXPECT_EQ(legacy.GetSourceSelected(0), 0);
    EXPECT_EQ(legacy.GetSourceSelected(1), 1);
    EXPECT_EQ(legacy.GetTypeSelected(0), 0);
    EXPECT_EQ(legacy.GetTypeSelected(1), 1);
}

TEST_F(SourcesTypesDlgTest, DoModalReturnsTheResultAndDestroysTheWindow)
{
    QMetaObject::invokeMethod(
        qApp,
        [this] {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dlg.window()));
            Cancel()->click();
        },
        Qt::QueuedConnection);
    EXPECT_EQ(dlg.DoModal(), QDialog::Rejected);
    EXPECT_EQ(dlg.window(), nullptr);
    EXPECT_EQ(dlg.typeListBox, nullptr);
}

}  // namespace
