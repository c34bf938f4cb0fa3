// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt objects built from the resource tables: menus as users see them, keys that
// reach their commands, the toolbar, the prompts in the status bar, the recently
// used documents, the View toggles, and menu 6 and accelerators 6 built but idle.
#include "app/commandactions.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QEnterEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include "app/statusindicators.h"
#include "guisupport/eventually.h"
#include "resources/accelerators.h"
#include "resources/commandids.h"
#include "resources/commandtable.h"
#include "resources/menus.h"
#include "resources/toolbar.h"

namespace {

// Compares the objects that one CCommandActions builds with the resource tables they come from,
// and drives them with Qt events. The fixture places the menu bar, toolbar, status bar and
// accelerators in a main window; a test then reads those objects, or presses keys and watches the
// Triggered signal. Tests that send keys call ShowActive first, because a window shortcut fires
// only while its window is active. No document handler is connected, so a command shows itself to
// a signal spy and changes no text. Table texts pass through this helper, which converts by length
// because a string_view need not end in a null.
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// A main window as the frame builds it, with a plain widget holding the focus.
class CommandActionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.setMenuBar(actions.BuildMenuBar(&window));
        toolBar = actions.BuildToolBar(&window);
        window.addToolBar(Qt::TopToolBarArea, toolBar);
        // The first call to statusBar() creates the bar, so the panes go in before BindVisibility
        // ties that bar to its View command.
        indicators = new CStatusIndicators(window.statusBar(), QStringLiteral("/nonexistent"));
        central = new QWidget(&window);
        // A plain QWidget refuses focus from Tab and clicks by default; this policy makes it take
        // the keyboard as a document view would.
        central->setFocusPolicy(Qt::StrongFocus);
        window.setCentralWidget(central);
        actions.AttachAccelerators(&window);
        // Both bars must exist by now, since the binding takes the widget itself: the command
        // hides that widget, and its check mark follows it.
        actions.BindVisibility(ID_VIEW_TOOLBAR, toolBar);
        actions.BindVisibility(ID_VIEW_STATUS_BAR, window.statusBar());
    }

    // Waits until the window system has really activated the window, since keys sent earlier would
    // find no live shortcut. If the wait times out, the ASSERT leaves this method and the focus is
    // not set.
    void ShowActive()
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        central->setFocus();
    }

    // Declared before actions and therefore destroyed after it, as members go in reverse order.
    // The bars that the actions are tied to belong to the window and are still there while the
    // actions object is torn down.
    QMainWindow window;
    CCommandActions actions;
    QToolBar* toolBar = nullptr;
    CStatusIndicators* indicators = nullptr;
    // Owned by the window through setCentralWidget, so it is not deleted here. A test that
    // installs another central widget must point this at the new one, because ShowActive gives it
    // the focus.
    QWidget* central = nullptr;
};

TEST_F(CommandActionsTest, MenuBarShowsMenu128WithItsLabelsAndKeyTexts)
{
    QList<QMenu*> popups;
    // The bar's own actions are the popup titles; menu() leads from a title to the popup beneath
    // it.
    for (QAction* top : window.menuBar()->actions())
        popups.append(top->menu());
    QStringList titles;
    for (QMenu* popup : popups)
        titles << popup->title();
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&View", "&Generator Options", "&Spell Editor", "&Help"}));

    // Walk the table and the built menus side by side.
    int popupIndex = -1;
    int itemIndex = 0;
    const char* currentPopup = nullptr;
    for (const MenuEntry& entry : MainMenu()) {
        // A new popup name in the table starts the next popup, so the entries of one popup must
        // stand together. The names are compared as text because equal names need not share an
        // address. Two "&File" entries followed by an "&Edit" one move popupIndex from -1 to 0,
        // leave it there, then move it to 1.
        if (!currentPopup || std::string_view(currentPopup) != entry.popup) {
            currentPopup = entry.popup;
            ++popupIndex;
            itemIndex = 0;
        }
        // The ASSERTs on both indexes stop the test before a table longer than the built menus
        // could read past the end of a list.
        ASSERT_LT(popupIndex, popups.size());
        const QList<QAction*> items = popups[popupIndex]->actions();
        ASSERT_LT(itemIndex, items.size());
        QAction* item = items[itemIndex];
        SCOPED_TRACE(std::string(entry.popup) + " item " + std::to_string(itemIndex));
        if (entry.kind == MenuEntryKind::Separator) {
            EXPECT_TRUE(item->isSeparator());
            ++itemIndex;
            continue;
        }
        const std::string_view label = MenuLabel(entry);
        // The very same action object is expected, not a look-alike: enabling or renaming what
        // Action(id) returns must show in the menu.
        EXPECT_EQ(item, actions.Action(entry.id));
        EXPECT_EQ(item->text(), Q(LabelText(label)));
        // What Qt draws to the right of the item.
        EXPECT_EQ(item->shortcut().toString(QKeySequence::NativeText), Q(LabelKeyText(label)));
        EXPECT_EQ(item->isEnabled(), !entry.grayed);
        // The Recent File slot holds the four recently used documents' places.
        itemIndex += entry.id == ID_FILE_MRU_FILE1 ? RECENT_FILE_COUNT : 1;
    }
    // The walk so far proves that the table's entries exist in the menus. These two checks look
    // the other way: no popup is left over after the last one reached, and that last popup has no
    // extra item.
    ASSERT_EQ(popupIndex, popups.size() - 1);
    EXPECT_EQ(itemIndex, popups.last()->actions().size());
}

TEST_F(CommandActionsTest, EveryActionCarriesItsStatusPromptAndTooltip)
{
    for (const CommandInfo& info : CommandTable()) {
        QAction* action = actions.Action(info.id);
        if (info.id == ID_INDICATOR_CAPS || info.id == ID_INDICATOR_NUM || info.id == ID_INDICATOR_SCRL) {
            EXPECT_EQ(action, nullptr) << "a status pane is not a command";
            continue;
        }
        SCOPED_TRACE(info.id);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->statusTip(), Q(StatusPrompt(info.id)));
        // With no tooltip text in the table there is nothing to compare, since Qt then makes a
        // tooltip from the action's own text.
        if (!ToolTipText(info.id).empty()) {
            EXPECT_EQ(action->toolTip(), Q(ToolTipText(info.id)));
        }
    }
    // An ID that is not a command answers nullptr, so callers have to check before they use the
    // result.
    EXPECT_EQ(actions.Action(12345), nullptr);
}

TEST_F(CommandActionsTest, EveryAcceleratorReachesItsCommandOnce)
{
    ShowActive();
    QSignalSpy triggered(&actions, &CCommandActions::Triggered);
    for (const AcceleratorEntry& entry : MainAccelerators()) {
        SCOPED_TRACE(entry.keys);
        // The spy keeps collecting over the whole loop; clearing it makes a size of 1 speak for
        // this key alone.
        triggered.clear();
        QTest::keyClick(central, entry.key.key(), entry.key.keyboardModifiers());
        // Exactly one signal rules out two kinds of mistake. If two enabled actions share a key in
        // the same window, Qt calls it ambiguous and triggers neither, which gives 0; a command
        // connected twice would give 2.
        ASSERT_EQ(triggered.size(), 1) << "the key reached no command, or more than one";
        // The signal's first argument is the command ID, so a key wired to the wrong command fails
        // here.
        EXPECT_EQ(triggered.first().first().toInt(), entry.id);
    }
}

// QTextEdit claims its editing keys, such as Ctrl+C and Ctrl+Z, through ShortcutOverride before
// shortcuts are tried. The commands have to win all the same, or the menu's Copy and Undo would be
// bypassed whenever the editor has the focus.
TEST_F(CommandActionsTest, KeysReachTheirCommandsEvenFromATextEditor)
{
    auto* editor = new QTextEdit(&window);
    window.setCentralWidget(editor);
    // The window disposes of its former central widget when it gets the editor, so the fixture's
    // pointer has to move before ShowActive uses it.
    central = editor;
    ShowActive();
    editor->setPlainText(QStringLiteral("Magic Missile"));
    // From the start of the line, a key that deletes forward would have text to remove, so the
    // comparison after the loop would notice it.
    editor->moveCursor(QTextCursor::Start);
    editor->setFocus();
    QSignalSpy triggered(&actions, &CCommandActions::Triggered);
    for (const AcceleratorEntry& entry : MainAccelerators()) {
        SCOPED_TRACE(entry.keys);
        triggered.clear();
        QTest::keyClick(editor, entry.key.key(), entry.key.keyboardModifiers());
        ASSERT_EQ(triggered.size(), 1) << "the editor kept the key";
        EXPECT_EQ(triggered.first().first().toInt(), entry.id);
    }
    // Nothing answers the commands here, so the text is as it was (Ctrl+K and the
    // cut keys would have changed it in the editor's hands).
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("Magic Missile"));

    // A disabled command leaves its key to the editor; other keys are the editor's.
    actions.Action(ID_EDIT_SELECT_ALL)->setEnabled(false);
    triggered.clear();
    // The disabled action no longer takes Ctrl+A, so the key goes on to the editor, whose own
    // Select All marks the text.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(triggered.size(), 0);
    EXPECT_EQ(editor->textCursor().selectedText(), QStringLiteral("Magic Missile"));
    // The text is still selected from the step before, so the typed letter replaces it: "Magic
    // Missile" becomes "x".
    QTest::keyClick(editor, Qt::Key_X);
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("x"));
    EXPECT_EQ(triggered.size(), 0);
}

// These keys work beside the ones that the menu labels name. Setting them as an action's own
// shortcut would make Qt draw them in the menu, so the test asks for both things: the key fires
// the command, and shortcut() stays empty.
TEST_F(CommandActionsTest, StandardKeysReachTheirCommandsAndLeaveTheMenuTextsAlone)
{
    auto* editor = new QTextEdit(&window);
    window.setCentralWidget(editor);
    central = editor;
    ShowActive();
    QSignalSpy triggered(&actions, &CCommandActions::Triggered);
    const struct {
        QKeyCombination key;
        int id;
    } rows[] = {
        {QKeyCombination(Qt::Key_F1), ID_HELP_HOWTOUSE},
        {QKeyCombination(Qt::Key_F5), ID_GENERATOR_GENERATE},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_S, ID_FILE_SAVE_AS},
        {Qt::CTRL | Qt::Key_Q, ID_APP_EXIT},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(QKeySequence(row.key).toString().toStdString());
        triggered.clear();
        QTest::keyClick(editor, row.key.key(), row.key.keyboardModifiers());
        ASSERT_EQ(triggered.size(), 1);
        EXPECT_EQ(triggered.first().first().toInt(), row.id);
        // The menu item keeps the key text its label names, which is none here.
        EXPECT_TRUE(actions.Action(row.id)->shortcut().isEmpty());
    }
}

TEST_F(CommandActionsTest, EscIsACommandThatNothingAnswers)
{
    ShowActive();
    QAction* esc = actions.Action(ID_CANCEL_EDIT_CNTR);
    ASSERT_NE(esc, nullptr);
    EXPECT_EQ(esc->shortcut(), QKeySequence(Qt::Key_Escape));
    // The spy sits on the action itself, so the trigger is seen at its source, before anything
    // passes it on as a command ID.
    QSignalSpy triggered(esc, &QAction::triggered);
    QTest::keyClick(central, Qt::Key_Escape);
    EXPECT_EQ(triggered.size(), 1);
    // Esc must not close the window or put away the toolbar.
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(toolBar->isVisible());
}

TEST_F(CommandActionsTest, ToolbarHoldsTheFifteenButtonsInOrderWithGapsAndTooltips)
{
    // QMainWindow::saveState and restoreState know a toolbar by its object name, so a changed name
    // would lose the saved position.
    EXPECT_EQ(toolBar->objectName(), QStringLiteral("toolbar128"));
    EXPECT_EQ(toolBar->iconSize(), QSize(16, 15));
    EXPECT_EQ(toolBar->allowedAreas(), Qt::AllToolBarAreas);
    EXPECT_TRUE(toolBar->isMovable());
    const QList<QAction*> items = toolBar->actions();
    const std::span<const int> buttons = ToolbarButtons();
    // Separators are actions too, so the gaps count here and table position i matches toolbar
    // position i.
    ASSERT_EQ(items.size(), qsizetype(buttons.size()));
    int buttonCount = 0;
    for (size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE("position " + std::to_string(i));
        if (buttons[i] == TOOLBAR_GAP) {
            EXPECT_TRUE(items[i]->isSeparator());
            continue;
        }
        ++buttonCount;
        EXPECT_EQ(items[i], actions.Action(buttons[i]));
        auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(items[i]));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip(), Q(ToolTipText(buttons[i])));
        EXPECT_FALSE(button->icon().isNull());
    }
    // Counted without the gaps, unlike the size compared above.
    EXPECT_EQ(buttonCount, 15);
}

// addToolBar on a toolbar the window already holds moves it, so one toolbar passes through the
// areas in turn. Top comes last, which puts it back where SetUp had it.
TEST_F(CommandActionsTest, ToolbarDocksOnEveryEdge)
{
    for (Qt::ToolBarArea area :
         {Qt::LeftToolBarArea, Qt::RightToolBarArea, Qt::BottomToolBarArea, Qt::TopToolBarArea}) {
        window.addToolBar(area, toolBar);
        EXPECT_EQ(window.toolBarArea(toolBar), area);
    }
}

TEST_F(CommandActionsTest, StatusBarShowsTheHoveredPromptThenReadyAgain)
{
    ShowActive();
    QLabel* ready = indicators->MessagePane();
    EXPECT_EQ(ready->text(), QStringLiteral("Ready"));
    EXPECT_TRUE(ready->isVisible());

    // The pointer over a toolbar button.
    QWidget* generate = toolBar->widgetForAction(actions.Action(ID_GENERATOR_GENERATE));
    const QPointF centre = QRectF(generate->rect()).center();
    // Enter and Leave are built by hand and sent straight to the button, so the result does not
    // hang on where the real pointer is.
    QEnterEvent enter(centre, generate->mapToGlobal(centre), generate->mapToGlobal(centre));
    QCoreApplication::sendEvent(generate, &enter);
    EXPECT_EQ(window.statusBar()->currentMessage(), QStringLiteral("Generate!"));
    // While a temporary message is shown, QStatusBar hides its normal widgets. That is why the
    // Ready label disappears here and returns as soon as the message is cleared.
    EXPECT_FALSE(ready->isVisible());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(generate, &leave);
    EXPECT_EQ(window.statusBar()->currentMessage(), QString());
    EXPECT_TRUE(ready->isVisible());

    // The pointer over a menu item, the menu opened from the bar.
    QAction* fileTitle = window.menuBar()->actions().first();
    QMenu* file = fileTitle->menu();
    QTest::mouseClick(window.menuBar(), Qt::LeftButton, {}, window.menuBar()->actionGeometry(fileTitle).center());
    // The popup may open some time after the click, so the check polls instead of looking once.
    ASSERT_TRUE(Eventually([&] { return file->isVisible(); }));
    QAction* load = actions.Action(ID_FILE_LOADSOURCE);
    QTest::mouseMove(file, file->actionGeometry(load).center());
    EXPECT_TRUE(Eventually([&] { return file->activeAction() == load; }));
    EXPECT_EQ(window.statusBar()->currentMessage(), QStringLiteral("Loads a Quorvane Spell Source file"));
    // An open popup holds the mouse and keyboard, so it is closed before the window goes.
    file->close();
}

TEST_F(CommandActionsTest, RecentFileSlotShowsUpToFourDocuments)
{
    QAction* first = actions.Action(ID_FILE_MRU_FILE1);
    EXPECT_EQ(first->text(), QStringLiteral("Recent File"));
    EXPECT_FALSE(first->isEnabled());
    // With no recent documents the first slot stays as a grey placeholder while the later ones are
    // hidden, so the menu shows one line and not four.
    for (int slot = 1; slot < RECENT_FILE_COUNT; ++slot)
        EXPECT_FALSE(actions.Action(ID_FILE_MRU_FILE1 + slot)->isVisible());

    // Five names go in for four slots: the order given is kept and the fifth, /tmp/e.qvn, gets no
    // place.
    actions.SetRecentFiles({"/home/gm/week1.qvn", "/home/gm/R&D.qvn", "/tmp/c.qvn", "/tmp/d.qvn", "/tmp/e.qvn"});
    // The ampersand before the number makes the digit the menu key. One inside a path is doubled,
    // or Qt would underline the next letter: R&D.qvn is written R&&D.qvn and shows as R&D.qvn.
    const QStringList expected{"&1 /home/gm/week1.qvn", "&2 /home/gm/R&&D.qvn", "&3 /tmp/c.qvn", "&4 /tmp/d.qvn"};
    for (int slot = 0; slot < RECENT_FILE_COUNT; ++slot) {
        QAction* action = actions.Action(ID_FILE_MRU_FILE1 + slot);
        EXPECT_EQ(action->text(), expected[slot]);
        EXPECT_TRUE(action->isEnabled());
        EXPECT_TRUE(action->isVisible());
        EXPECT_EQ(action->statusTip(), QStringLiteral("Open this document"));
    }
    QSignalSpy chosen(&actions, &CCommandActions::RecentFileChosen);
    actions.Action(ID_FILE_MRU_FILE1 + 1)->trigger();
    ASSERT_EQ(chosen.size(), 1);
    // The signal carries the path as it was given, not the label with its number and doubled
    // ampersand, so a receiver can open it directly.
    EXPECT_EQ(chosen.first().first().toString(), QStringLiteral("/home/gm/R&D.qvn"));

    // A shorter list has to clear what the longer one left: slot 1 is relabelled and slot 2 hidden
    // again.
    actions.SetRecentFiles({"/tmp/only.qvn"});
    EXPECT_EQ(first->text(), QStringLiteral("&1 /tmp/only.qvn"));
    EXPECT_FALSE(actions.Action(ID_FILE_MRU_FILE1 + 1)->isVisible());
    actions.SetRecentFiles({});
    EXPECT_EQ(first->text(), QStringLiteral("Recent File"));
    EXPECT_FALSE(first->isEnabled());
}

TEST_F(CommandActionsTest, ViewCommandsHideAndRestoreBothBars)
{
    // A bar counts as visible only once its window is shown, so the checks below need the window
    // up first.
    ShowActive();
    struct Row {
        const char* name;
        int id;
        QWidget* bar;
    };
    const Row rows[] = {{"toolbar", ID_VIEW_TOOLBAR, toolBar}, {"status bar", ID_VIEW_STATUS_BAR, window.statusBar()}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QAction* toggle = actions.Action(row.id);
        EXPECT_TRUE(toggle->isCheckable());
        EXPECT_TRUE(toggle->isChecked());
        // Each row triggers twice, so the bars are back in place for the next row and for the
        // context menu check at the end.
        toggle->trigger();
        EXPECT_FALSE(row.bar->isVisible());
        EXPECT_FALSE(toggle->isChecked());
        toggle->trigger();
        EXPECT_TRUE(row.bar->isVisible());
        EXPECT_TRUE(toggle->isChecked());
    }
    // Hidden another way (the toolbar's own context menu): the check mark follows.
    toolBar->toggleViewAction()->trigger();
    EXPECT_FALSE(actions.Action(ID_VIEW_TOOLBAR)->isChecked());
    toolBar->toggleViewAction()->trigger();
    EXPECT_TRUE(actions.Action(ID_VIEW_TOOLBAR)->isChecked());
}

TEST_F(CommandActionsTest, InPlaceMenuAndKeysAreBuiltButNeverShownOrActive)
{
    ShowActive();
    QMenuBar* inPlace = actions.InPlaceMenuBar();
    ASSERT_NE(inPlace, nullptr);
    EXPECT_FALSE(inPlace->isVisible());
    const QList<QAction*> top = inPlace->actions();
    // One popup and two separators make up the whole bar.
    ASSERT_EQ(top.size(), 3);
    EXPECT_EQ(top[0]->menu()->title(), QStringLiteral("&File"));
    EXPECT_TRUE(top[1]->isSeparator());
    EXPECT_TRUE(top[2]->isSeparator());
    QStringList texts;
    for (QAction* item : top[0]->menu()->actions())
        texts << (item->isSeparator() ? QStringLiteral("-") : item->text());
    // The key text after the tab is part of the label. Qt draws it in the shortcut column, but it
    // creates no shortcut, so these items cannot compete with the main menu for Ctrl+N.
    EXPECT_EQ(texts,
              (QStringList{"&New\tCtrl+N", "&Open...\tCtrl+O", "&Save\tCtrl+S", "Save &As...", "-", "&Print...\tCtrl+P",
                           "Print Pre&view", "P&rint Setup...", "-", "Recent File", "-", "E&xit"}));

    // Its items stand for the same commands.
    QSignalSpy triggered(&actions, &CCommandActions::Triggered);
    top[0]->menu()->actions().first()->trigger();
    ASSERT_EQ(triggered.size(), 1);
    EXPECT_EQ(triggered.first().first().toInt(), ID_FILE_NEW);

    const QList<QAction*>& keys = actions.InPlaceAccelerators();
    // The leading :: picks the free function that returns the table, not the member of the same
    // name that returns the actions built from it.
    ASSERT_EQ(keys.size(), qsizetype(::InPlaceAccelerators().size()));
    for (qsizetype i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i]->shortcut(), QKeySequence(::InPlaceAccelerators()[size_t(i)].key));
        // A QAction answers its shortcut only through a widget or other object it was added to, so
        // an empty list proves that the key is idle.
        EXPECT_TRUE(keys[i]->associatedObjects().isEmpty()) << "accelerators 6 must stay detached";
    }
    // So Ctrl+N still reaches New Document once, not twice.
    triggered.clear();
    QTest::keyClick(central, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(triggered.size(), 1);
}

}  // namespace
