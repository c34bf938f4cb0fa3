// SPDX-License-Identifier: GPL-3.0-or-later
// CSourcesTypesDlg: sorted lists filled at each opening, toggling by click and
// space, and OK writing each item's state back by name; Cancel writes nothing.
#include "dialogs/sourcestypesdlg.h"

#include "core/textfile.h"
#include "dialogs/choicelist.h"
#include "dialogs/dialogunits.h"
#include "guisupport/accessibilitywalk.h"
#include "guisupport/overlapcheck.h"
#include "spells/spelllist.h"
#include "spells/spellsourcefile.h"
#include "support/scriptedservices.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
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
    "zeta|Sleep|MU|1", "Alpha|Bless|Cleric|1", "beta|Entangle|druid|2", "\xC3\x89mile|Light|MU|2",
    "|Nameless|MU|3",  "Core|Slow|MU|3",       "core|Haste|MU|3",
};

using Names = std::vector<std::string>;

// Each test gets a fresh spell list, filled before the dialog opens, and a dialog not yet open.
// Tests act on the real widgets and then read the flags from the spell list, which shows whether a
// choice was written back.
class SourcesTypesDlgTest : public testing::Test {
protected:
    void SetUp() override { Fill(list); }

    // Virtual so that a derived fixture can bring other data. SetUp calls it, not the constructor,
    // where the override would not be reached.
    virtual void Fill(CSpellList& into)
    {
        for (const char* line : listLines)
            into.AddSpellLine(CDynString(line));
    }

    QDialog* OpenActive()
    {
        // Open returns with the window up, unlike DoModal, so the test can go on driving it. The
        // wait matters because hasFocus() and QApplication::focusWidget() give nothing useful
        // until the window is active.
        QDialog* w = dlg.Open(*shown, encoding);
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }

    // The controls are found by object name, which is a number written as text: 1050 and 1052 for
    // the lists, 1 for OK, 2 for Cancel. They are looked up at each call, so they follow a
    // reopened window, but they need dlg.window() to be non-null.
    QListWidget* Types() const { return dlg.window()->findChild<QListWidget*>("1050"); }
    QListWidget* Sources() const { return dlg.window()->findChild<QListWidget*>("1052"); }
    QPushButton* Ok() const { return dlg.window()->findChild<QPushButton*>("1"); }
    QPushButton* Cancel() const { return dlg.window()->findChild<QPushButton*>("2"); }
    template <class T> T* Tool(const char* name) const
    {
        // A missing tool is reported by name, yet the null pointer is still returned, because a
        // fatal assertion cannot be used in a function that returns a value.
        T* tool = dlg.window()->findChild<T*>(name);
        EXPECT_NE(tool, nullptr) << name;
        return tool;
    }

    // Faults at the window's own font and at small to large ones, as a user's font
    // settings give; the window may grow with a font, never fall below its units.
    static void ExpectNothingOverlapsAtAnyFont(QDialog* w, QSize units)
    {
        // The window's own font is checked before the loop replaces it.
        EXPECT_EQ(OverlapFaults(w).join(u'\n').toStdString(), "");
        for (int pixels : {9, 11, 13, 16, 20, 26, 32}) {
            QFont font = w->font();
            font.setPixelSize(pixels);
            w->setFont(font);
            // Dialog units scale with the font, so the lower bound is worked out anew for each
            // size.
            const QSize smallest = DialogUnitsToPixels(QFontMetrics(font), units.width(), units.height());
            EXPECT_TRUE(w->width() >= smallest.width() && w->height() >= smallest.height()) << pixels;
            EXPECT_EQ(OverlapFaults(w).join(u'\n').toStdString(), "") << pixels;
        }
    }

    static Names Items(QListWidget* box)
    {
        // Reads the rows from top to bottom, so the result shows the sort order as well as the
        // names, as UTF-8. Rows a filter has taken out are not in it.
        Names names;
        for (int p = 0; p < box->count(); ++p)
            names.push_back(box->item(p)->text().toStdString());
        return names;
    }
    static Names SelectedItems(QListWidget* box)
    {
        // Walks the rows instead of asking the widget for its selection, so the names come in list
        // order and can be compared with a fixed sequence.
        Names names;
        for (int p = 0; p < box->count(); ++p) {
            if (box->item(p)->isSelected())
                names.push_back(box->item(p)->text().toStdString());
        }
        return names;
    }
    static void ClickItem(QListWidget* box, int row)
    {
        // A row scrolled out of sight has its rectangle outside the viewport, and the click would
        // miss it. The rectangle is in viewport coordinates, so the click goes to the viewport and
        // not to the list widget.
        box->scrollToItem(box->item(row));
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(box->item(row)).center());
    }

    // Each source's flag, in the spell list's own order.
    Names SourceFlags()
    {
        // An entry reads like "zeta=1", so one comparison covers names, order and flags together.
        Names flags;
        for (int i = 0; i < list.GetSourceCount(); ++i)
            flags.push_back(std::string(list.GetSourceName(i).CStr()) + "=" +
                            std::to_string(list.GetSourceSelected(i)));
        return flags;
    }
    Names TypeFlags()
    {
        Names flags;
        for (int i = 0; i < list.GetTypeCount(); ++i)
            flags.push_back(std::string(list.GetTypeName(i).CStr()) + "=" + std::to_string(list.GetTypeSelected(i)));
        return flags;
    }

    // The default target of shown; a test that points shown elsewhere leaves this one filled.
    CSpellList list;
    // The list the next opening is handed, and how its names read.
    CSpellList* shown = &list;
    TextEncoding encoding = TextEncoding::Utf8;
    CScriptedServices services;
    // Declared after services, which it is built from, so that services is constructed first and
    // destroyed last.
    CSourcesTypesDlg dlg{services};
};

TEST_F(SourcesTypesDlgTest, OpeningListsEveryNameSortedWithItsFlagAndTheCaretOnTop)
{
    // One name is cleared in each list, so a dialog that simply selected everything, or nothing,
    // would fail the selection checks below.
    list.SetSourceSelected(CDynString("beta"), 0);
    list.SetTypeSelected(CDynString("MU"), 0);
    QDialog* w = OpenActive();
    EXPECT_EQ(w->windowTitle(), "Spell Types and Sources");
    EXPECT_EQ(Items(Types()), (Names{"Cleric", "druid", "MU"}));
    // Émile stands between core and zeta because its first letter counts as an E; by bytes it
    // would come last. Core and core tie and keep the order in which they were added.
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
    // The deepest widget at the middle of the list is its viewport, whose parent is the list. Any
    // other answer would mean that something, such as the group box, lies on top and takes the
    // clicks.
    EXPECT_EQ(w->childAt(Types()->geometry().center())->parentWidget(), Types());
    QStringList labels;
    for (QLabel* label : w->findChildren<QLabel*>())
        labels << label->text();
    // Sorted so that the check does not depend on the order in which the labels were created.
    labels.sort();
    EXPECT_EQ(labels, (QStringList{"Sources", "Spell Types"}));
    EXPECT_EQ(w->findChild<QGroupBox*>()->title(), "Select the Type of Spells and Sources to Generate");

    std::vector<std::string> visited;
    // Focus starts on OK, so four steps that end on "1" show a closed ring with no further stop in
    // it.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget()->objectName().toStdString());
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"2", "1050", "1052", "1"}));
}

TEST_F(SourcesTypesDlgTest, AScreenReaderHearsEachListByItsLabel)
{
    QDialog* w = OpenActive();
    EXPECT_EQ(UnnamedInteractiveControls(w).join(u'\n').toStdString(), "");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Types())->text(QAccessible::Name), "Spell Types");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Sources())->text(QAccessible::Name), "Sources");
    // The tie is checked from the label's side too: each label has to point at its own list.
    for (QLabel* label : w->findChildren<QLabel*>())
        EXPECT_EQ(label->buddy(), label->text() == "Sources" ? Sources() : Types()) << label->text().toStdString();
}

TEST_F(SourcesTypesDlgTest, NothingOverlapsAnotherControlOrAFrameAtAnyFontSize)
{
    QDialog* w = OpenActive();
    ExpectNothingOverlapsAtAnyFont(w, QSize(337, 86));
}

TEST_F(SourcesTypesDlgTest, ShortListsShowNoToolsAndStillGrowWithTheWindow)
{
    QDialog* w = OpenActive();
    // With three types and seven sources the tools still exist in the window, since Tool would
    // report a missing one, but they stay hidden.
    for (const char* tool : {"typeFilter", "sourceFilter", "typeSelectAll", "sourceSelectNone"})
        EXPECT_FALSE(Tool<QWidget>(tool)->isVisible()) << tool;
    const QRect types = Types()->geometry();
    const QRect sources = Sources()->geometry();
    const QRect ok = Ok()->geometry();
    // The two lists share the extra width. Of 100 pixels each gets 50, so Sources moves right by
    // 50 and its right edge by 100, while both take the full 60 in height. OK keeps its size and
    // follows the corner.
    w->resize(w->size() + QSize(100, 60));
    EXPECT_EQ(Types()->geometry(), types.adjusted(0, 0, 50, 60));
    EXPECT_EQ(Sources()->geometry(), sources.adjusted(50, 0, 100, 60));
    EXPECT_EQ(Ok()->geometry(), ok.translated(100, 60));
    EXPECT_EQ(OverlapFaults(w).join(u'\n').toStdString(), "");
}

TEST_F(SourcesTypesDlgTest, ClickAndSpaceToggleAndArrowsOnlyMoveTheCaret)
{
    OpenActive();
    ClickItem(Sources(), 1);
    EXPECT_FALSE(Sources()->item(1)->isSelected());
    ClickItem(Sources(), 1);
    EXPECT_TRUE(Sources()->item(1)->isSelected());

    // The caret starts on row 0, so two steps down reach MU on row 2. All three types are still
    // selected then, and only the space bar clears the one under the caret.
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
    // Sorted rows 0 and 1 are the empty name and Alpha, which the spell list holds at 4 and 1.
    // Writing back by row number would clear zeta and Alpha instead. In the types, row 0 is
    // Cleric, while the spell list starts with MU.
    ClickItem(Sources(), 0);
    Types()->setFocus();
    QTest::keyClick(Types(), Qt::Key_Space);
    QTest::keyClick(Ok(), Qt::Key_Return);
    // After a plain Open the closed window is hidden but not destroyed, so its result can still be
    // read.
    EXPECT_EQ(dlg.window()->result(), QDialog::Accepted);
    EXPECT_FALSE(dlg.window()->isVisible());
    EXPECT_EQ(SourceFlags(), (Names{"zeta=1", "Alpha=0", "beta=1", "\xC3\x89mile=1", "=0", "Core=1", "core=1"}));
    EXPECT_EQ(TypeFlags(), (Names{"MU=1", "Cleric=0", "druid=1"}));

    // The second opening takes its selection from the flags just written, so the two cleared
    // sources come up unselected.
    OpenActive();
    EXPECT_EQ(SelectedItems(Sources()), (Names{"beta", "Core", "core", "\xC3\x89mile", "zeta"}));
}

TEST_F(SourcesTypesDlgTest, OkWithoutChangesLeavesEveryFlag)
{
    // Some flags are cleared beforehand; with everything selected, an OK that set every flag to 1
    // would go unnoticed.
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
    // Three ways out in turn: the Cancel button, Escape pressed in a list, and closing the window.
    // Each round first toggles beta and Cleric, so there is a pending change that must be dropped.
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
    // Seven is the full number of sources: the toggles of the cancelled rounds have not carried
    // over into a new opening.
    EXPECT_EQ(SelectedItems(Sources()).size(), 7u);
}

TEST_F(SourcesTypesDlgTest, EnterInAListRunsOk)
{
    OpenActive();
    // Row 1 is druid. Return must accept the dialog with this change in it, and must not toggle
    // the row again.
    ClickItem(Types(), 1);
    QTest::keyClick(Types(), Qt::Key_Return);
    EXPECT_EQ(dlg.window()->result(), QDialog::Accepted);
    EXPECT_EQ(TypeFlags(), (Names{"MU=1", "Cleric=1", "druid=0"}));
}

TEST_F(SourcesTypesDlgTest, EmptySpellListGivesEmptyListsAndOkChangesNothing)
{
    CSpellList empty;
    // The fixture's own list stays filled, so a count other than 0 would mean that the dialog
    // reads something else than the list it was handed.
    shown = &empty;
    OpenActive();
    EXPECT_EQ(Types()->count(), 0);
    EXPECT_EQ(Sources()->count(), 0);
    QTest::mouseClick(Ok(), Qt::LeftButton);
    EXPECT_EQ(dlg.window()->result(), QDialog::Accepted);
    EXPECT_EQ(empty.GetSourceCount(), 0);
}

TEST_F(SourcesTypesDlgTest, AChangedSpellsNewSourceIsNotListed)
{
    // The first spell keeps its name and type but gets a source that none of the added lines
    // brought in.
    list.ChangeSpell(0, 0, CDynString("Sleep"), CDynString("Unlisted"), CDynString("MU"), CDynString(), CDynString());
    OpenActive();
    const Names items = Items(Sources());
    EXPECT_EQ(std::count(items.begin(), items.end(), "Unlisted"), 0);
}

TEST_F(SourcesTypesDlgTest, Windows1252NamesShowAsTextAndMatchTheirBytesOnOk)
{
    CSpellList legacy;
    // In Windows-1252 the accented letters are single bytes, C9 and E9. The widgets' text comes
    // back as UTF-8, hence the two-byte forms expected below.
    legacy.AddSpellLine(CDynString("\xC9mile|Light|Cl\xE9ric|1"));
    legacy.AddSpellLine(CDynString("Core|Sleep|MU|1"));
    shown = &legacy;
    encoding = TextEncoding::Windows1252;
    OpenActive();
    EXPECT_EQ(Items(Sources()), (Names{"Core", "\xC3\x89mile"}));
    EXPECT_EQ(Items(Types()), (Names{"Cl\xC3\xA9ric", "MU"}));
    // Row 1 is Émile, the spell list's source 0. On OK the shown text has to find its way back to
    // the single-byte name; compared as UTF-8 it would match no source and the flag would stay 1.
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
    // DoModal does not return while the window is up, so the click on Cancel is queued beforehand
    // and runs in the modal event loop, where it first waits for the window to appear.
    QMetaObject::invokeMethod(
        qApp,
        [this] {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dlg.window()));
            Cancel()->click();
        },
        Qt::QueuedConnection);
    EXPECT_EQ(dlg.DoModal(*shown, encoding), QDialog::Rejected);
    // Unlike after Open, neither the window nor the list pointers outlive the call, so the result
    // has to come from the return value.
    EXPECT_EQ(dlg.window(), nullptr);
    EXPECT_EQ(dlg.typeListBox, nullptr);
}

// The Pathfinder excerpt: 56 sources and 22 types, every one selected.
class SourcesTypesDlgLongTest : public SourcesTypesDlgTest {
protected:
    void Fill(CSpellList& into) override
    {
        std::vector<std::string> lines;
        // The assertion leaves only this function. If the file cannot be read, the failure is
        // recorded and the list stays empty.
        ASSERT_EQ(ReadTextLines(std::string(ZELLOMIR_TEST_DATA) + "/pf1e-excerpt.qvl", lines), FileResult::Ok);
        LoadSpellLines(into, lines);
    }

    QLineEdit* Filter(QListWidget* box) const
    {
        // Any box other than the types list is taken to be the sources list.
        return Tool<QLineEdit>(box == Types() ? "typeFilter" : "sourceFilter");
    }
    // Types a text into the filter of either list. The old text is selected and deleted first, so
    // an empty text just clears the filter; the new one arrives key by key, and the list has to
    // follow each step.
    void TypeFilter(QListWidget* box, const char* text)
    {
        Filter(box)->setFocus();
        Filter(box)->selectAll();
        QTest::keyClick(Filter(box), Qt::Key_Delete);
        QTest::keyClicks(Filter(box), QString::fromUtf8(text));
    }
    void ClickItemNamed(QListWidget* box, const char* name)
    {
        // Only rows now in the list are found, so a name hidden by the filter fails here. The
        // assertion ends this helper, not the test that called it.
        const QList<QListWidgetItem*> found = box->findItems(QString::fromUtf8(name), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name;
        ClickItem(box, box->row(found.front()));
    }
    Names Unselected(QListWidget* box) const
    {
        // Covers just the rows the filter lets through; to see every unselected name, clear the
        // filter first.
        Names names;
        for (int p = 0; p < box->count(); ++p) {
            if (!box->item(p)->isSelected())
                names.push_back(box->item(p)->text().toStdString());
        }
        return names;
    }
    // The names of the spell list whose flag is 0.
    Names ClearedSources()
    {
        // Reads the spell list and not the widgets, so a choice made in the dialog shows up here
        // only after OK.
        Names names;
        for (int i = 0; i < list.GetSourceCount(); ++i) {
            if (!list.GetSourceSelected(i))
                names.push_back(list.GetSourceName(i).CStr());
        }
        return names;
    }
    Names ClearedTypes()
    {
        Names names;
        for (int i = 0; i < list.GetTypeCount(); ++i) {
            if (!list.GetTypeSelected(i))
                names.push_back(list.GetTypeName(i).CStr());
        }
        return names;
    }
};

TEST_F(SourcesTypesDlgLongTest, OpensTallEnoughForADozenRowsWithEachListsToolsInTheTabOrder)
{
    QDialog* w = OpenActive();
    ASSERT_EQ(Sources()->count(), 56);
    ASSERT_EQ(Types()->count(), 22);
    for (QListWidget* box : {Types(), Sources()}) {
        // The viewport is measured, not the widget, because the frame around it shows no rows.
        EXPECT_GE(box->viewport()->height(), CSourcesTypesDlg::longListRows * box->sizeHintForRow(0));
        EXPECT_TRUE(Filter(box)->isVisible());
    }
    EXPECT_TRUE(Ok()->hasFocus());
    std::vector<std::string> visited;
    // Ten steps from OK come back to OK, so the ring holds the ten controls named below and no
    // other.
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget()->objectName().toStdString());
    }
    EXPECT_EQ(visited,
              (std::vector<std::string>{"2", "typeFilter", "1050", "typeSelectAll", "typeSelectNone", "sourceFilter",
                                        "1052", "sourceSelectAll", "sourceSelectNone", "1"}));
    EXPECT_EQ(UnnamedInteractiveControls(w).join(u'\n').toStdString(), "");
    // A screen reader meets them in the same order.
    EXPECT_EQ(SpokenControls(w).join(u'\n').toStdString(),
              "Button: OK\nButton: Cancel\nEditableText: Filter the spell types (Filter)\nList: Spell Types\n"
              "Button: Select all the spell types shown\nButton: Select none of the spell types shown\n"
              "EditableText: Filter the sources (Filter)\nList: Sources\nButton: Select all the sources shown\n"
              "Button: Select none of the sources shown");
    // The form with tools is 30 units taller than the 86 of the short one.
    ExpectNothingOverlapsAtAnyFont(w, QSize(337, 116));
}

TEST_F(SourcesTypesDlgLongTest, TheListsGrowWithTheWindowAndTheButtonsStayBelowThem)
{
    QDialog* w = OpenActive();
    const QRect sources = Sources()->geometry();
    const QRect selectNone = Tool<QWidget>("sourceSelectNone")->geometry();
    const QRect ok = Ok()->geometry();
    // The width is shared as in the short form: of 200 pixels each list gets 100. The button under
    // Sources therefore moves right by 100 and down by the full 150 without changing its size.
    w->resize(w->size() + QSize(200, 150));
    EXPECT_EQ(Sources()->geometry(), sources.adjusted(100, 0, 200, 150));
    EXPECT_EQ(Tool<QWidget>("sourceSelectNone")->geometry(), selectNone.translated(100, 150));
    EXPECT_EQ(Ok()->geometry(), ok.translated(200, 150));
    EXPECT_EQ(OverlapFaults(w).join(u'\n').toStdString(), "");
}

TEST_F(SourcesTypesDlgLongTest, TheFilterNarrowsAsTheUserTypesAndKeepsWhatItHides)
{
    OpenActive();
    // The filter matches anywhere in a name and ignores case: "ult" finds both Occult and
    // Ultimate.
    TypeFilter(Sources(), "ult");
    const Names ult = {"Occult Adventures", "Occult Origins",    "Occult Realms",
                       "Ultimate Combat",   "Ultimate Intrigue", "Ultimate Magic"};
    EXPECT_EQ(Items(Sources()), ult);
    EXPECT_EQ(Sources()->currentRow(), 0);
    ClickItemNamed(Sources(), "Ultimate Magic");
    TypeFilter(Sources(), "GUIDE");
    EXPECT_EQ(Items(Sources()),
              (Names{"Advanced Class Guide", "Advanced Race Guide", "Pathfinder Society Field Guide"}));
    ClickItemNamed(Sources(), "Advanced Race Guide");
    // Ultimate Magic was cleared under the first filter and was out of the list under the second.
    // That it comes back unselected shows that choices outlive the rows that display them.
    TypeFilter(Sources(), "ULT");
    EXPECT_EQ(Items(Sources()), ult);
    EXPECT_EQ(Unselected(Sources()), (Names{"Ultimate Magic"}));

    // Escape empties the filter and the whole list is back, each choice kept.
    QTest::keyClick(Filter(Sources()), Qt::Key_Escape);
    EXPECT_TRUE(dlg.window()->isVisible());
    EXPECT_EQ(Filter(Sources())->text(), "");
    EXPECT_EQ(Sources()->count(), 56);
    EXPECT_EQ(Unselected(Sources()), (Names{"Advanced Race Guide", "Ultimate Magic"}));

    // A filter in force at OK still writes back every name, the hidden ones too.
    TypeFilter(Sources(), "occult");
    QTest::mouseClick(Ok(), Qt::LeftButton);
    EXPECT_EQ(dlg.window()->result(), QDialog::Accepted);
    EXPECT_EQ(ClearedSources(), (Names{"Advanced Race Guide", "Ultimate Magic"}));
    EXPECT_EQ(ClearedTypes(), Names());
}

TEST_F(SourcesTypesDlgLongTest, EscapeInAnEmptyFilterCancels)
{
    OpenActive();
    ClickItemNamed(Types(), "Bard");
    // No type contains an x, so the list is empty and yet the Bard choice is pending. The first
    // Escape only empties the filter; the second, with nothing left to empty, closes the dialog,
    // and Bard keeps its flag.
    TypeFilter(Types(), "x");
    EXPECT_EQ(Types()->count(), 0);
    QTest::keyClick(Filter(Types()), Qt::Key_Escape);
    EXPECT_TRUE(dlg.window()->isVisible());
    QTest::keyClick(Filter(Types()), Qt::Key_Escape);
    EXPECT_FALSE(dlg.window()->isVisible());
    EXPECT_EQ(dlg.window()->result(), QDialog::Rejected);
    EXPECT_EQ(ClearedTypes(), Names());
}

// Choosing one book of many: Select none, then the one.
TEST_F(SourcesTypesDlgLongTest, SelectAllAndNoneActOnTheShownNamesAndCtrlAIsSelectAll)
{
    OpenActive();
    QTest::mouseClick(Tool<QPushButton>("sourceSelectNone"), Qt::LeftButton);
    EXPECT_EQ(SelectedItems(Sources()), Names());
    ClickItemNamed(Sources(), "APG");
    EXPECT_EQ(SelectedItems(Sources()), (Names{"APG"}));

    // With a filter, only what it shows.
    TypeFilter(Types(), "ist");
    const Names ist = {"Alchemist", "Mesmerist", "Occultist", "Spiritualist"};
    EXPECT_EQ(Items(Types()), ist);
    // Only the four names shown are cleared; with the filter gone, the other 18 are still
    // selected.
    QTest::mouseClick(Tool<QPushButton>("typeSelectNone"), Qt::LeftButton);
    TypeFilter(Types(), "");
    EXPECT_EQ(Unselected(Types()), ist);
    // Now without a filter, so all 22 are cleared. Ctrl+A under the filter then selects four, and
    // lifting the filter shows that it reached no hidden name.
    QTest::mouseClick(Tool<QPushButton>("typeSelectNone"), Qt::LeftButton);
    TypeFilter(Types(), "ist");
    Types()->setFocus();
    // Sent to the list, since in the filter field the same keys would select its text.
    QTest::keyClick(Types(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(SelectedItems(Types()), ist);
    TypeFilter(Types(), "");
    EXPECT_EQ(SelectedItems(Types()), ist);
    QTest::mouseClick(Tool<QPushButton>("typeSelectAll"), Qt::LeftButton);
    EXPECT_EQ(SelectedItems(Types()).size(), 22u);
    QTest::mouseClick(Tool<QPushButton>("typeSelectNone"), Qt::LeftButton);
    ClickItemNamed(Types(), "Cleric");

    QTest::mouseClick(Ok(), Qt::LeftButton);
    // 56 sources less the one chosen leaves 55, and the count of 0 below makes sure that APG is
    // the one spared.
    const Names cleared = ClearedSources();
    EXPECT_EQ(cleared.size(), 55u);
    EXPECT_EQ(std::count(cleared.begin(), cleared.end(), "APG"), 0);
    Names types;
    // Collects the set flags instead of the cleared ones, because a single type is expected to
    // remain.
    for (int i = 0; i < list.GetTypeCount(); ++i) {
        if (list.GetTypeSelected(i))
            types.push_back(list.GetTypeName(i).CStr());
    }
    EXPECT_EQ(types, (Names{"Cleric"}));
}

}  // namespace
