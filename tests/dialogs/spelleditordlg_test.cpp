// SPDX-License-Identifier: GPL-3.0-or-later
// The Spell List Editor: its window, every action on the spell list and the refusals
// it adds, driven by simulated clicks, keys and focus changes on a small list.
#include "dialogs/spelleditordlg.h"

#include "core/textfile.h"
#include "dialogs/dialogunits.h"
#include "dialogs/spelleditortest.h"
#include "dialogs/updown.h"
#include "spells/spelllist.h"
#include "spells/spellsourcefile.h"
#include "support/scriptedservices.h"

#include <QApplication>
#include <QCollator>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The level 1 spells in the order the list box shows them. The accented name is split into two
// literals because a hex escape takes every hex digit that follows: written in one piece, the "c"
// of "clair" would be read as part of the second escape.
const Texts levelOneRows = {"apple", "Banish",
                            "\xC3\x89"
                            "clair",
                            "Magic Missile", "zephyr"};
// The same five spells in the order the list stores them, which gives their indexes: "zephyr" is
// 0, "Magic Missile" 1, "apple" 2, the accented name 3 and "Banish" 4. Tests that check
// selectedIndex or SpellAt rely on these positions, not on the row positions.
const Texts levelOneNames = {"zephyr", "Magic Missile", "apple",
                             "\xC3\x89"
                             "clair",
                             "Banish"};
// The texts of five empty boxes, to compare with what FieldBoxes() returns after the fields have
// been cleared.
const Texts noFields(5, "");

// ---- The window

TEST_F(SpellEditorTest, WindowFollowsTheTemplate)
{
    OpenActive();
    EXPECT_EQ(S(window->windowTitle()), "Spell List Editor");
    const QFontMetrics metrics(window->font());
    // Dialog units scale with the font, so expected rectangles are converted with the metrics of
    // the window's own font. Fixed pixel numbers would hold for one font and screen only.
    auto units = [&](int x, int y, int w, int h) { return DialogUnitsToPixels(metrics, x, y, w, h); };
    // The template's 262 x 156 units, and one line below for the refusal note.
    EXPECT_EQ(window->size(), DialogUnitsToPixels(metrics, 262, 165));

    struct ButtonRow {
        SpellEditorControl id;
        const char* text;
        int x, y, w, h;
    };
    // Each row gives a button's text and its place in dialog units. The ampersand marks the access
    // key and is part of the text that QPushButton returns, so it must appear here too.
    for (const ButtonRow& row :
         std::vector<ButtonRow>{{RemoveButton, "&Remove Spell", 5, 20, 60, 15},
                                {ModeButton, "&Mode", 7, 37, 25, 15},
                                {ClearButton, "&Clear Spell Fields", 5, 55, 60, 14},
                                {CommitButton, "Commit C&hanges", 195, 120, 60, 15},
                                {HelpButton, "&Help", 2, 137, 35, 13},
                                {DoneButton, "&Done Editing Spell List For Now", 40, 137, 220, 13}}) {
        SCOPED_TRACE(S(ControlName(row.id)));
        auto* button = Control<QPushButton>(row.id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(S(button->text()), row.text);
        EXPECT_EQ(button->geometry(), units(row.x, row.y, row.w, row.h));
        // Commit alone answers Enter.
        EXPECT_EQ(button->isDefault(), row.id == CommitButton);
        // Qt turns autoDefault on for push buttons inside a QDialog, and such a button becomes the
        // default while it has the focus. It has to be off everywhere but on Commit, or Enter
        // could go to a different button depending on where the focus is.
        EXPECT_EQ(button->autoDefault(), row.id == CommitButton);
    }

    struct BoxRow {
        SpellEditorControl id;
        int x, y, w, h;
        bool readOnly;
        Qt::Alignment alignment;
        Qt::FocusPolicy focus;
    };
    // The mode box is the odd one: it is read-only, centred, and takes the focus by click only.
    // That keeps it out of the Tab order, so the Tab test below does not list it. The other boxes
    // accept typing and both kinds of focus.
    for (const BoxRow& row : std::vector<BoxRow>{{ModeBox, 33, 39, 30, 12, true, Qt::AlignHCenter, Qt::ClickFocus},
                                                 {NameBox, 70, 75, 185, 15, false, Qt::AlignLeft, Qt::StrongFocus},
                                                 {TypeBox, 70, 90, 185, 14, false, Qt::AlignLeft, Qt::StrongFocus},
                                                 {SourceBox, 70, 104, 185, 14, false, Qt::AlignLeft, Qt::StrongFocus},
                                                 {SpecialBox, 70, 118, 35, 15, false, Qt::AlignLeft, Qt::StrongFocus},
                                                 {PageBox, 130, 118, 35, 15, false, Qt::AlignLeft, Qt::StrongFocus}}) {
        SCOPED_TRACE(S(ControlName(row.id)));
        QLineEdit* box = Box(row.id);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->geometry(), units(row.x, row.y, row.w, row.h));
        EXPECT_EQ(box->isReadOnly(), row.readOnly);
        // alignment() also carries vertical flags. The mask leaves just the horizontal part, so
        // the comparison does not depend on how the text is centred vertically.
        EXPECT_EQ(box->alignment() & Qt::AlignHorizontal_Mask, row.alignment);
        EXPECT_EQ(box->focusPolicy(), row.focus);
        EXPECT_TRUE(box->hasFrame());
    }

    // The level box gives up the up-down's width at its right, as an attached buddy does.
    QLineEdit* levelBox = Box(LevelBox);
    auto* upDown = Control<CUpDown>(LevelUpDown);
    ASSERT_NE(upDown, nullptr);
    EXPECT_TRUE(levelBox->isReadOnly());
    EXPECT_EQ(upDown->Buddy(), levelBox);
    EXPECT_EQ(upDown->width(), units(66, 5, 6, 10).width());
    // Neither control is checked against the 26-unit width by itself. Joined, the two rectangles
    // must cover exactly the area the template gives the level box, which shows that the up-down
    // takes its width from inside the box and not from the space beside it.
    EXPECT_EQ(levelBox->geometry().united(upDown->geometry()), units(40, 5, 26, 12));
    // QRect::right() is the last pixel column inside the rectangle, so the next free column is
    // right() + 1. The up-down starting there means no gap and no overlap.
    EXPECT_EQ(upDown->x(), levelBox->geometry().right() + 1);
    EXPECT_EQ(dialog.levelUpDown, upDown);
    // The position is the level number as the user sees it, 1 to 10. Calls made directly on the
    // list take a level index that starts at 0 instead, so level 1 is index 0 there.
    EXPECT_EQ(upDown->Lower(), 1);
    EXPECT_EQ(upDown->Upper(), 10);

    EXPECT_EQ(List()->geometry(), units(70, 5, 185, 65));
    EXPECT_EQ(List()->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(dialog.spellNameList, List());

    struct LabelRow {
        const char* text;
        int x, y, w, h;
        Qt::Alignment alignment;
    };
    const std::vector<LabelRow> labels = {{"Level", 20, 6, 18, 8, Qt::AlignLeft},
                                          {"Spell Name", 25, 77, 40, 10, Qt::AlignRight},
                                          {"Spell Source", 25, 106, 40, 10, Qt::AlignRight},
                                          {"Spell Type", 30, 92, 35, 10, Qt::AlignRight},
                                          {"Special Char", 25, 120, 40, 10, Qt::AlignRight},
                                          {"Page", 110, 120, 18, 8, Qt::AlignLeft}};
    for (const LabelRow& row : labels) {
        SCOPED_TRACE(row.text);
        const QList<QLabel*> found = window->findChildren<QLabel*>();
        // The labels are looked up by their text. The list is held in a local first, so the
        // iterator returned by the search and the end() it is compared with belong to the same
        // container.
        auto label = std::find_if(found.begin(), found.end(), [&](QLabel* l) { return S(l->text()) == row.text; });
        ASSERT_NE(label, found.end());
        EXPECT_EQ((*label)->geometry(), units(row.x, row.y, row.w, row.h));
        EXPECT_EQ((*label)->alignment() & Qt::AlignHorizontal_Mask, row.alignment);
    }

    // The note overlaps no control of the template.
    auto* note = window->findChild<QLabel*>(QStringLiteral("refusalNote"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(window->rect().contains(note->geometry()));
    // Only direct children are compared, because geometry() is relative to the parent. A nested
    // widget, such as the list's viewport, has coordinates in another system and could seem to
    // overlap the note when it does not.
    for (QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control != note) {
            EXPECT_FALSE(note->geometry().intersects(control->geometry())) << S(control->objectName());
        }
    }
}

TEST_F(SpellEditorTest, TabVisitsTheControlsInTemplateOrder)
{
    OpenActive();
    ASSERT_EQ(QApplication::focusWidget(), Box(LevelBox));
    // The expected stops start with the control after the level box, which has the focus on
    // opening, and end with the level box again. The thirteenth step therefore also proves that
    // the order wraps. The mode box and the up-down are not stops.
    const SpellEditorControl order[] = {RemoveButton, ModeButton, ClearButton, SpellRows, NameBox,
                                        TypeBox,      SourceBox,  SpecialBox,  PageBox,   CommitButton,
                                        HelpButton,   DoneButton, LevelBox};
    // Both sequences are collected and compared once at the end, so a failure prints the whole
    // order and not just the first control that differs.
    Texts visited, expected;
    for (SpellEditorControl control : order) {
        Leave();
        visited.push_back(S(QApplication::focusWidget()->objectName()));
        expected.push_back(S(ControlName(control)));
    }
    EXPECT_EQ(visited, expected);
    // Tabbing across the list selects no row, so it loads nothing.
    EXPECT_TRUE(SelectedRows().empty());
    // An index of -1 stands for "no spell loaded"; 0 would be the first spell of the level.
    EXPECT_EQ(dialog.selectedIndex, -1);
}

// ---- Opening and closing

TEST_F(SpellEditorTest, OpensAtLevelOneInChangeModeWithSortedRowsAndNothingLoaded)
{
    OpenActive();
    EXPECT_EQ(Shown(LevelBox), "1");
    EXPECT_EQ(dialog.levelUpDown->Position(), 1);
    EXPECT_EQ(Shown(ModeBox), "Change");
    EXPECT_EQ(Rows(), levelOneRows);
    EXPECT_TRUE(SelectedRows().empty());
    EXPECT_EQ(FieldBoxes(), noFields);
    EXPECT_EQ(dialog.selectedIndex, -1);
    EXPECT_EQ(Note(), "");

    // With no spell loaded, a changed box and a commit store nothing.
    TypeAndLeave(NameBox, "Renamed");
    // The edit is recorded even though no spell is loaded. The commit that follows therefore meets
    // edited == 1 with selectedIndex == -1, and it is the missing spell that must keep it from
    // writing anything.
    EXPECT_EQ(dialog.edited, 1);
    Click(CommitButton);
    EXPECT_EQ(list.modified, 0);
    EXPECT_EQ(Names(1), levelOneNames);
    EXPECT_EQ(Rows(), levelOneRows);
}

// One sorting case. The two lists hold the same names, first as they are added to the list and
// then as the rows are expected to appear.
struct OrderRow {
    const char* name;
    Texts names;  // in spell order
    Texts rows;
};

class SpellEditorRowOrder : public SpellEditorTest, public testing::WithParamInterface<OrderRow> { };

TEST_P(SpellEditorRowOrder, RowsSortAsAPersonReadsThem)
{
    const OrderRow& row = GetParam();
    // A spell line has the fields source, name, type and level, parted by bars. Level 3 holds
    // nothing in the fixture's list, so the rows shown later come from this case alone. The lines
    // go in before the window opens, and the level steps then fill the rows from them.
    for (const std::string& name : row.names)
        list.AddSpellLine(("Tome|" + name + "|Arcane|3").c_str());
    OpenActive();
    StepLevel(+1);
    StepLevel(+1);
    EXPECT_EQ(Rows(), row.rows);
}

// In plain byte order the first case would come out as "Cure", "Dart", "apple", "banish", with
// capitals first, and the accented name of the second would follow "zeta", because its first byte
// is above all ASCII letters. The expected rows rule out both. The two twin cases add the same
// names in opposite order, so a fixed rule such as "capitals first" would fail one of them.
INSTANTIATE_TEST_SUITE_P(
    , SpellEditorRowOrder,
    testing::Values(OrderRow{"case_ignored", {"banish", "Cure", "apple", "Dart"}, {"apple", "banish", "Cure", "Dart"}},
                    OrderRow{"accented_letter_among_its_base",
                             {"zeta", "\xC3\x89tude", "delta", "fire"},
                             {"delta", "\xC3\x89tude", "fire", "zeta"}},
                    // Names equal but for case keep the order of their spells.
                    OrderRow{"case_twins_upper_first", {"Fire", "fire"}, {"Fire", "fire"}},
                    OrderRow{"case_twins_lower_first", {"fire", "Fire"}, {"fire", "Fire"}}),
    [](const testing::TestParamInfo<OrderRow>& info) { return std::string(info.param.name); });

// The three ways a user can end the dialog. The button accepts it; the other two reject it.
enum class Closing { DoneButton, EscapeKey, CloseBox };

// One way of closing with the result code it must give. takesBoxes tells whether text still being
// typed, in a box that has not been left, is taken over on the way out.
struct CloseRow {
    const char* name;
    Closing how;
    int result;
    bool takesBoxes;
};

class SpellEditorClosing : public SpellEditorTest, public testing::WithParamInterface<CloseRow> { };

TEST_P(SpellEditorClosing, FieldTextsLastIntoTheNextRun)
{
    const CloseRow& row = GetParam();
    OpenActive();
    // The start value differs from both QDialog::Accepted (1) and QDialog::Rejected (0), so a
    // finished signal that never comes cannot pass for either result.
    int result = -1;
    QObject::connect(window, &QDialog::finished, [&](int r) { result = r; });
    StepLevel(+1);
    SwitchToAdd();
    TypeAndLeave(NameBox, "Gale");  // leaving a box takes every box's text
    // The source box keeps the focus here, which separates the ways of closing. Clicking Done is
    // expected to store "Storm", while Escape and the close box leave the empty text that was
    // taken when the name box was left.
    TypeInto(SourceBox, "Storm");   // typed, the box not left
    switch (row.how) {
    case Closing::DoneButton: Click(DoneButton); break;
    case Closing::EscapeKey: PressKey(Qt::Key_Escape); break;
    case Closing::CloseBox: window->close(); break;
    }
    EXPECT_EQ(result, row.result);
    // A QPointer turns null when its object is destroyed, so the test can ask about the window
    // afterwards without touching freed memory.
    const QPointer<QDialog> closed = window;
    // A deleteLater() request is carried out by the event loop, and no loop runs in the test body.
    // Sending the deferred deletions by hand makes the window go now, so the checks below see the
    // state after its destruction.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    EXPECT_EQ(dialog.window(), nullptr);
    // The dialog object outlives its window, so its pointers to controls must be reset with it.
    // Otherwise they would dangle until the next run.
    EXPECT_EQ(dialog.spellNameList, nullptr);
    EXPECT_EQ(S(dialog.nameText), "Gale");
    EXPECT_EQ(S(dialog.sourceText), row.takesBoxes ? "Storm" : "");

    // The second run of the same dialog object shows which state lasts. The field texts come back,
    // while level, mode, rows and loaded spell start afresh. The boxes can thus show a name
    // although selectedIndex is -1.
    OpenActive();
    EXPECT_EQ(Shown(NameBox), "Gale");
    EXPECT_EQ(Shown(SourceBox), row.takesBoxes ? "Storm" : "");
    EXPECT_EQ(Shown(LevelBox), "1");
    EXPECT_EQ(Shown(ModeBox), "Change");
    EXPECT_EQ(Rows(), levelOneRows);
    EXPECT_EQ(dialog.selectedIndex, -1);
    EXPECT_EQ(list.modified, 0);
}

INSTANTIATE_TEST_SUITE_P(, SpellEditorClosing,
                         testing::Values(CloseRow{"done", Closing::DoneButton, QDialog::Accepted, true},
                                         CloseRow{"escape", Closing::EscapeKey, QDialog::Rejected, false},
                                         CloseRow{"close-box", Closing::CloseBox, QDialog::Rejected, false}),
                         [](const testing::TestParamInfo<CloseRow>& info) {
                             // GoogleTest accepts only letters, digits and underscores in the name
                             // of a parameterized test. "close-box" therefore becomes "close_box"
                             // before it is returned.
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

struct ModalRow {
    const char* name;
    bool done;
    int result;
};

class SpellEditorModal : public SpellEditorTest, public testing::WithParamInterface<ModalRow> { };

TEST_P(SpellEditorModal, RunsModallyAndDestroysItsWindow)
{
    const ModalRow& row = GetParam();
    bool ran = false;
    // DoModal blocks until the dialog ends, so the input that ends it must be queued beforehand. A
    // zero timer fires once the modal event loop runs, when the window already exists. The
    // captured locals stay valid because this function is still waiting in DoModal.
    QTimer::singleShot(0, [&] {
        QDialog* running = dialog.window();
        ASSERT_NE(running, nullptr);
        ran = running->isModal() && running->isVisible();
        if (row.done)
            QTest::mouseClick(running->findChild<QPushButton*>(ControlName(DoneButton)), Qt::LeftButton);
        else
            QTest::keyClick(running, Qt::Key_Escape);
    });
    // The call returns only after the timer's lambda has closed the window. ran then tells whether
    // the window was really modal and visible at that time, and not merely that a result came
    // back.
    EXPECT_EQ(dialog.DoModal(list, encoding), row.result);
    EXPECT_TRUE(ran);
    EXPECT_EQ(dialog.window(), nullptr);
    EXPECT_EQ(dialog.levelUpDown, nullptr);
}

INSTANTIATE_TEST_SUITE_P(, SpellEditorModal, testing::Values(ModalRow{"done", true, 1}, ModalRow{"escape", false, 0}),
                         [](const testing::TestParamInfo<ModalRow>& info) { return std::string(info.param.name); });

// ---- Level steps and the mode

struct StepRow {
    // steps are applied one after the other from level 1, with +1 for up and -1 for down. byMouse
    // chooses between clicks on the control's arrows and the fixture's StepLevel.
    const char* name;
    std::vector<int> steps;
    bool byMouse;
    int level;
};

class SpellEditorSteps : public SpellEditorTest, public testing::WithParamInterface<StepRow> { };

TEST_P(SpellEditorSteps, StepsWrapAndRefillTheList)
{
    const StepRow& row = GetParam();
    OpenActive();
    auto* upDown = Control<CUpDown>(LevelUpDown);
    for (int delta : row.steps) {
        // The upper part of the control steps up and the lower part down. The click lands one
        // pixel inside the top edge or one inside the bottom edge (height - 2, since the last row
        // is height - 1), so each arrow is hit whatever the font size.
        if (row.byMouse)
            QTest::mouseClick(upDown, Qt::LeftButton, {},
                              QPoint(upDown->width() / 2, delta > 0 ? 1 : upDown->height() - 2));
        else
            StepLevel(delta);
    }
    EXPECT_EQ(Shown(LevelBox), std::to_string(row.level));
    EXPECT_EQ(upDown->Position(), row.level);
    ExpectRowsShowLevel(row.level);
    EXPECT_TRUE(SelectedRows().empty());
}

// The wrap cases go through level 10: from 1, a step of -1 gives 10, and a further +1 gives 1
// again. The step to level 3 shows that an empty level leaves no rows of the level before it.
INSTANTIATE_TEST_SUITE_P(, SpellEditorSteps,
                         testing::Values(StepRow{"up_from_1", {+1}, false, 2},
                                         StepRow{"down_from_1_wraps_to_10", {-1}, false, 10},
                                         StepRow{"up_from_10_wraps_to_1", {-1, +1}, false, 1},
                                         StepRow{"to_an_empty_level", {+1, +1}, false, 3},
                                         StepRow{"arrow_down_wraps_to_10", {-1}, true, 10},
                                         StepRow{"arrow_up_from_10_wraps_to_1", {-1, +1}, true, 1}),
                         [](const testing::TestParamInfo<StepRow>& info) { return std::string(info.param.name); });

// One case of keeping or clearing the boxes. addMode is the mode before the action; byLevelStep
// picks a level step as the action, otherwise it is a click on the mode button.
struct KeepRow {
    const char* name;
    bool addMode;
    bool byLevelStep;
    bool kept;
};

class SpellEditorKeeping : public SpellEditorTest, public testing::WithParamInterface<KeepRow> { };

TEST_P(SpellEditorKeeping, FieldsStayInAddModeAndGoInChangeMode)
{
    const KeepRow& row = GetParam();
    OpenActive();
    ClickRow("Magic Missile");
    // FieldBoxes() lists name, type, source, special and page. A Spell value holds name, source,
    // type, special and page, and a spell line starts with the source. Type and source change
    // places between the first two, which is easy to get wrong when adding a case.
    const Texts loaded = {"Magic Missile", "Arcane", "Tome", "", "12"};
    ASSERT_EQ(FieldBoxes(), loaded);
    if (row.addMode)
        SwitchToAdd();
    if (row.byLevelStep)
        StepLevel(+1);
    else
        Click(ModeButton);
    EXPECT_EQ(FieldBoxes(), row.kept ? loaded : noFields);
    // Cleared boxes must also mean that no spell is loaded. If the index stayed behind, a later
    // commit could write to a spell the user no longer sees.
    if (!row.kept) {
        EXPECT_EQ(dialog.selectedIndex, -1);
        EXPECT_EQ(S(dialog.loadedName), "");
    }
    EXPECT_EQ(list.modified, 0);
}

// The mode that counts for a mode click is the one being entered. From Change to Add the texts
// stay, ready as a start for a new spell; from Add to Change they go, because no loaded spell
// stands behind them.
INSTANTIATE_TEST_SUITE_P(, SpellEditorKeeping,
                         testing::Values(KeepRow{"change_mode_level_step_clears", false, true, false},
                                         KeepRow{"add_mode_level_step_keeps", true, true, true},
                                         KeepRow{"mode_change_to_add_keeps", false, false, true},
                                         KeepRow{"mode_add_to_change_clears", true, false, false}),
                         [](const testing::TestParamInfo<KeepRow>& info) { return std::string(info.param.name); });

// Copies a spell to another level without retyping it: load it, switch to Add, step from 1 to 3
// and commit. The original at level 1 must stay as it was, which shows that the loaded spell is a
// pattern here and not the target.
TEST_F(SpellEditorTest, FieldsKeptInAddModeAreAddedAtTheNewLevel)
{
    OpenActive();
    ClickRow("Magic Missile");
    SwitchToAdd();
    StepLevel(+1);
    StepLevel(+1);
    Click(CommitButton);
    EXPECT_EQ(Names(3), Texts{"Magic Missile"});
    EXPECT_EQ(SpellAt(3, 0), (Spell{"Magic Missile", "Tome", "Arcane", "", "12"}));
    EXPECT_EQ(Rows(), Texts{"Magic Missile"});
    EXPECT_EQ(Names(1), levelOneNames);
    EXPECT_EQ(FieldBoxes(), noFields);
    EXPECT_EQ(list.modified, 1);
}

// ---- Rows and duplicate names

struct SharedRowCase {
    // spell is the index of the spell behind the row, and remaining is the namesake that must be
    // left at index 0 after the removal.
    const char* name;
    const char* row;
    int spell;
    Texts fields;
    Spell remaining;
};

class SpellEditorSharedNames : public SpellEditorTest, public testing::WithParamInterface<SharedRowCase> { };

// Two spells share the name "Sleep", so their rows add type and source after a dash, given here as
// its three UTF-8 bytes. Finding the spell by its name alone would give the first one for both
// rows; the lower row must load and remove index 1.
TEST_P(SpellEditorSharedNames, EachRowLoadsAndRemovesItsOwnSpell)
{
    const SharedRowCase& row = GetParam();
    OpenActive();
    StepLevel(+1);
    ASSERT_EQ(Rows(), (Texts{"Cure", "Sleep \xE2\x80\x94 Arcane, Tome", "Sleep \xE2\x80\x94 Divine, Codex"}));
    ClickRow(row.row);
    EXPECT_EQ(dialog.selectedIndex, row.spell);
    EXPECT_EQ(FieldBoxes(), row.fields);
    Click(RemoveButton);
    ASSERT_EQ(Names(2), (Texts{"Sleep", "Cure"}));
    // Both cases look at index 0. Removing spell 0 moves the Codex one down into that place;
    // removing spell 1 leaves the Tome one where it was.
    EXPECT_EQ(SpellAt(2, 0), row.remaining);
    // The name is no longer shared, so its row is the bare name again.
    EXPECT_EQ(Rows(), (Texts{"Cure", "Sleep"}));
    EXPECT_TRUE(SelectedRows().empty());
    EXPECT_EQ(list.modified, 1);
}

INSTANTIATE_TEST_SUITE_P(
    , SpellEditorSharedNames,
    testing::Values(SharedRowCase{"upper_row", "Sleep \xE2\x80\x94 Arcane, Tome", 0,
                                  Texts{"Sleep", "Arcane", "Tome", "", ""}, Spell{"Sleep", "Codex", "Divine", "", "7"}},
                    SharedRowCase{"lower_row", "Sleep \xE2\x80\x94 Divine, Codex", 1,
                                  Texts{"Sleep", "Divine", "Codex", "", "7"},
                                  Spell{"Sleep", "Tome", "Arcane", "", ""}}),
    [](const testing::TestParamInfo<SharedRowCase>& info) { return std::string(info.param.name); });

TEST_F(SpellEditorTest, RowSelectionLoadsTheSpellAndForgetsEdits)
{
    OpenActive();
    ClickRow("apple");
    EXPECT_EQ(FieldBoxes(), (Texts{"apple", "Divine", "Codex", "!", ""}));
    // "apple" is the first row but the third spell stored, so the index shows that a row leads to
    // its spell's place in the list and not to its own row number.
    EXPECT_EQ(dialog.selectedIndex, 2);
    EXPECT_EQ(S(dialog.loadedName), "apple");
    TypeAndLeave(SourceBox, "Scroll");
    EXPECT_EQ(dialog.edited, 1);
    // The arrow keys select rows too.
    QTest::keyClick(List(), Qt::Key_Down);
    // Down moves one row in display order, from "apple" to "Banish", which is from spell 2 to
    // spell 4. The source typed for "apple" was never committed, so it is dropped along with the
    // edit mark, and nothing is stored.
    EXPECT_EQ(SelectedRows(), Texts{"Banish"});
    EXPECT_EQ(dialog.edited, 0);
    EXPECT_EQ(FieldBoxes(), (Texts{"Banish", "Divine", "Codex", "", ""}));
    EXPECT_EQ(list.modified, 0);
}

TEST_F(SpellEditorTest, DeselectingARowLoadsNothing)
{
    OpenActive();
    ClickRow("Banish");
    TypeAndLeave(SourceBox, "Scroll");
    // The search starts at the first row, compares the displayed text exactly and stops after one
    // hit. first() needs a hit, so the row must be there. Its visual rectangle then gives the
    // point to click.
    const QModelIndex item =
        List()->model()->match(RowIndex(0), Qt::DisplayRole, QStringLiteral("Banish"), 1, Qt::MatchExactly).first();
    // In a single-selection list, a click with Control held on the selected row takes the
    // selection away. No new row is selected, so nothing may be loaded or cleared.
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, Qt::ControlModifier, List()->visualRect(item).center());
    ASSERT_TRUE(SelectedRows().empty());
    EXPECT_EQ(dialog.edited, 1);
    // The spell stays loaded although its row is no longer marked: index 4 is still "Banish", and
    // the typed source and its edit mark are still there. The loaded spell and the selected row
    // are separate pieces of state.
    EXPECT_EQ(dialog.selectedIndex, 4);
    EXPECT_EQ(FieldBoxes(), (Texts{"Banish", "Divine", "Scroll", "", ""}));
}

// ---- Commit in Add mode

struct RefusedAddRow {
    const char* name;
    const char* spellName;
    const char* source;
    const char* type;
    const char* note;
};

class SpellEditorRefusedAdds : public SpellEditorTest, public testing::WithParamInterface<RefusedAddRow> { };

TEST_P(SpellEditorRefusedAdds, AddNothingAndSayWhyInTheWindow)
{
    const RefusedAddRow& row = GetParam();
    OpenActive();
    SwitchToAdd();
    TypeAndLeave(NameBox, row.spellName);
    TypeAndLeave(TypeBox, row.type);
    TypeAndLeave(SourceBox, row.source);
    TypeAndLeave(PageBox, "5");
    // Adding a spell with an unknown source also adds that source to the list. The count is taken
    // before the commit to show that a refused spell leaves no such trace.
    const int sources = list.GetSourceCount();
    Click(CommitButton);
    EXPECT_EQ(Names(1), levelOneNames);
    EXPECT_EQ(Rows(), levelOneRows);
    // The boxes keep what was typed, so the user can correct one text and need not enter them all
    // again.
    EXPECT_EQ(FieldBoxes(), (Texts{row.spellName, row.type, row.source, "", "5"}));
    EXPECT_EQ(list.GetSourceCount(), sources);
    EXPECT_EQ(list.modified, 0);
    // A refusal appears in the window's own note. No scripted service is called, so no message box
    // interrupts the typing.
    EXPECT_TRUE(services.calls.empty());
    EXPECT_EQ(Note(), row.note);
    // Whatever the user does next with the boxes, the note has said its piece.
    Click(ClearButton);
    EXPECT_EQ(Note(), "");
}

// The first two cases sit at both ends of the stored order, index 0 and index 4, so the search for
// an equal spell must cover the whole level. The stored "Banish" has no page while the test types
// "5", and it is still refused: a different page does not make another spell.
INSTANTIATE_TEST_SUITE_P(
    , SpellEditorRefusedAdds,
    testing::Values(RefusedAddRow{"the_levels_first_spell", "zephyr", "Tome", "Arcane",
                                  "Not added: level 1 already has this spell: zephyr"},
                    RefusedAddRow{"a_later_spell", "Banish", "Codex", "Divine",
                                  "Not added: level 1 already has this spell: Banish"},
                    RefusedAddRow{"empty_source", "Gust", "", "Arcane", "Not added: the Spell Source box is empty."},
                    RefusedAddRow{"empty_name", "", "Tome", "Arcane", "Not added: the Spell Name box is empty."},
                    RefusedAddRow{"empty_type", "Gust", "Tome", "", "Not added: the Spell Type box is empty."}),
    [](const testing::TestParamInfo<RefusedAddRow>& info) { return std::string(info.param.name); });

// Level 2 holds Sleep twice (Arcane, Tome and Divine, Codex) and Cure (Divine, Tome).
struct SameNameAddRow {
    const char* name;
    const char *spellName, *type, *source;
    const char* note;  // empty: added
};

class SpellEditorSameNameAdds : public SpellEditorTest, public testing::WithParamInterface<SameNameAddRow> { };

// A spell counts as already present when name, type and source all match. A difference in one of
// them is enough for it to be added, even next to spells of the same name.
TEST_P(SpellEditorSameNameAdds, OnlyTheVerySameSpellIsRefused)
{
    const SameNameAddRow& row = GetParam();
    OpenActive();
    SwitchToAdd();
    StepLevel(1);
    TypeAndLeave(NameBox, row.spellName);
    TypeAndLeave(TypeBox, row.type);
    TypeAndLeave(SourceBox, row.source);
    Click(CommitButton);
    EXPECT_EQ(Note(), row.note);
    // An empty note in the row means that the spell is expected to go in. The test looks at the
    // first character because note is a plain C string; comparing the pointers would not compare
    // the texts.
    const bool added = *row.note == '\0';
    // The list takes a level index from 0, so 1 means level 2 here, while SpellAt below takes the
    // level number 2. Three spells are there at the start; an added one becomes the fourth and has
    // index 3.
    ASSERT_EQ(list.GetSpellCount(1), added ? 4 : 3);
    EXPECT_EQ(list.modified, added ? 1 : 0);
    if (added) {
        EXPECT_EQ(SpellAt(2, 3), (Spell{row.spellName, row.source, row.type, "", ""}));
    }
    ExpectRowsShowLevel(2);
}

// The note names the spell as its row does: "Sleep" with type and source because two spells share
// that name, "Cure" bare because it is the only one. The last case shows that the comparison minds
// upper and lower case although the sorting does not.
INSTANTIATE_TEST_SUITE_P(
    , SpellEditorSameNameAdds,
    testing::Values(SameNameAddRow{"same_name_type_and_source", "Sleep", "Arcane", "Tome",
                                   "Not added: level 2 already has this spell: Sleep \xE2\x80\x94 Arcane, Tome"},
                    SameNameAddRow{"same_as_a_bare_row", "Cure", "Divine", "Tome",
                                   "Not added: level 2 already has this spell: Cure"},
                    SameNameAddRow{"another_source", "Sleep", "Arcane", "Homebrew", ""},
                    SameNameAddRow{"another_type", "Sleep", "Divine", "Tome", ""},
                    SameNameAddRow{"a_bare_name_with_another_source", "Cure", "Divine", "Homebrew", ""},
                    SameNameAddRow{"the_name_in_another_case", "sleep", "Arcane", "Tome", ""}),
    [](const testing::TestParamInfo<SameNameAddRow>& info) { return std::string(info.param.name); });

// Three reasons why a commit in Change mode has nothing to store. They are kept apart because each
// has its own note.
enum class Unchanged { NothingLoaded, SpecialWithoutMeaning, NothingTyped };

struct UnchangedRow {
    const char* name;
    Unchanged how;
    const char* note;
};

class SpellEditorUnchanged : public SpellEditorTest, public testing::WithParamInterface<UnchangedRow> { };

TEST_P(SpellEditorUnchanged, AChangeThatStoresNothingSaysWhy)
{
    const UnchangedRow& row = GetParam();
    OpenActive();
    switch (row.how) {
    case Unchanged::NothingLoaded: TypeAndLeave(NameBox, "Arc Bolt"); break;
    case Unchanged::SpecialWithoutMeaning:
        ClickRow("Magic Missile");
        TypeAndLeave(SpecialBox, "x");
        break;
    case Unchanged::NothingTyped: ClickRow("Magic Missile"); break;
    }
    // Enter is pressed here and no button clicked, so these cases also cover the way from the
    // keyboard to the commit.
    PressKey(Qt::Key_Return);
    EXPECT_EQ(list.modified, 0);
    EXPECT_EQ(SpellAt(1, 1), (Spell{"Magic Missile", "Tome", "Arcane", "", "12"}));
    EXPECT_EQ(Note(), row.note);
    const QLabel* note = window->findChild<QLabel*>(QStringLiteral("refusalNote"));
    // The note is a single line, so its text must fit the label's width in the font in use, or its
    // end would be cut off. Longer wording has to pass this check as well.
    EXPECT_LE(note->fontMetrics().horizontalAdvance(note->text()), note->width());
    EXPECT_TRUE(services.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(, SpellEditorUnchanged,
                         testing::Values(UnchangedRow{"nothing_loaded", Unchanged::NothingLoaded,
                                                      "Not changed: no spell is loaded; select its row first."},
                                         UnchangedRow{
                                             "special_without_meaning", Unchanged::SpecialWithoutMeaning,
                                             "Not changed: only \"!\" or \"#\" in the Special Char marks a spell."},
                                         UnchangedRow{"nothing_typed", Unchanged::NothingTyped,
                                                      "Nothing to change: the boxes show the spell as it is stored."}),
                         [](const testing::TestParamInfo<UnchangedRow>& info) { return std::string(info.param.name); });

// special is the text typed and stored is what the list must hold afterwards. The two differ where
// the typed text is more than a mark or no mark at all.
struct AddRowCase {
    const char* name;
    const char* special;
    const char* stored;
};

class SpellEditorAdds : public SpellEditorTest, public testing::WithParamInterface<AddRowCase> { };

TEST_P(SpellEditorAdds, AddShowsTheRowInPlaceAndEmptiesTheFields)
{
    const AddRowCase& row = GetParam();
    OpenActive();
    SwitchToAdd();
    TypeAndLeave(NameBox, "Gust");
    TypeAndLeave(TypeBox, "Wind");
    TypeAndLeave(SourceBox, "Grimoire");
    TypeAndLeave(SpecialBox, row.special);
    TypeAndLeave(PageBox, "99");
    Click(CommitButton);
    ASSERT_EQ(list.GetSpellCount(0), 6);
    // A new spell goes to the end of the stored order, index 5 after the five present, while its
    // row is sorted in between the accented name and "Magic Missile". Stored and shown order part
    // here.
    EXPECT_EQ(SpellAt(1, 5), (Spell{"Gust", "Grimoire", "Wind", row.stored, "99"}));
    EXPECT_EQ(Rows(),
              (Texts{"apple", "Banish",
                     "\xC3\x89"
                     "clair",
                     "Gust", "Magic Missile", "zephyr"}));
    EXPECT_EQ(FieldBoxes(), noFields);
    EXPECT_EQ(dialog.selectedIndex, -1);
    // The editor stays in Add mode with empty boxes, ready for the next spell.
    EXPECT_EQ(Shown(ModeBox), "Add");
    EXPECT_EQ(list.modified, 1);
    // The new source and type are listed and selected.
    const int source = list.GetSourceCount() - 1;
    // Neither "Grimoire" nor "Wind" is known to the list before, so each is appended and found at
    // the last position, count - 1.
    EXPECT_STREQ(list.GetSourceName(source).CStr(), "Grimoire");
    EXPECT_EQ(list.GetSourceSelected(source), 1);
    const int type = list.GetTypeCount() - 1;
    EXPECT_STREQ(list.GetTypeName(type).CStr(), "Wind");
    EXPECT_EQ(list.GetTypeSelected(type), 1);
}

// Just the first character counts, and only if it is "!" or "#": "!x" is stored as "!", while "x"
// is stored as no mark and does not stop the spell from being added.
INSTANTIATE_TEST_SUITE_P(, SpellEditorAdds,
                         testing::Values(AddRowCase{"no_special", "", ""}, AddRowCase{"hash", "#", "#"},
                                         AddRowCase{"bang_and_more", "!x", "!"}, AddRowCase{"other_text", "x", ""}),
                         [](const testing::TestParamInfo<AddRowCase>& info) { return std::string(info.param.name); });

// ---- Commit in Change mode

TEST_F(SpellEditorTest, ANewNameMovesTheRowAndKeepsTheTypedTexts)
{
    OpenActive();
    ClickRow("Magic Missile");
    TypeInto(NameBox, "Arc Bolt");
    Click(CommitButton);  // the click leaves the box first
    EXPECT_EQ(SpellAt(1, 1), (Spell{"Arc Bolt", "Tome", "Arcane", "", "12"}));
    EXPECT_EQ(Rows(),
              (Texts{"apple", "Arc Bolt", "Banish",
                     "\xC3\x89"
                     "clair",
                     "zephyr"}));
    EXPECT_TRUE(SelectedRows().empty());
    EXPECT_EQ(FieldBoxes(), (Texts{"Arc Bolt", "Arcane", "Tome", "", "12"}));
    // After a rename the boxes still show the spell's texts, but it is no longer loaded and no row
    // is selected. To change it again, its row has to be selected first.
    EXPECT_EQ(dialog.selectedIndex, -1);
    EXPECT_EQ(dialog.edited, 0);
    EXPECT_EQ(list.modified, 1);
}

// One text typed into one box, with the complete spell expected afterwards. leaveFirst moves the
// focus away before Enter, so both ways of taking the text are covered.
struct EnterRow {
    const char* name;
    SpellEditorControl box;
    const char* typed;
    bool leaveFirst;
    Spell stored;
    // A renamed spell leaves its row, so its boxes keep the texts typed and load nothing.
    bool reloaded;
};

class SpellEditorEnter : public SpellEditorTest, public testing::WithParamInterface<EnterRow> { };

TEST_P(SpellEditorEnter, EnterStoresTheBoxTypedInThenCommits)
{
    const EnterRow& row = GetParam();
    OpenActive();
    ClickRow("Magic Missile");
    TypeInto(row.box, row.typed);
    if (row.leaveFirst)
        Leave();
    // Enter does not move the focus, so without further care the text just typed would not have
    // been taken when the commit runs. The cases that do not leave the box first check that it is.
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Note(), "");
    EXPECT_EQ(SpellAt(1, 1), row.stored);
    EXPECT_EQ(list.modified, 1);
    // The stored spell is put into box order here, type before source, so that the boxes can be
    // compared with what the list now holds.
    EXPECT_EQ(FieldBoxes(),
              (Texts{row.stored.name, row.stored.type, row.stored.source, row.stored.special, row.stored.page}));
    EXPECT_EQ(dialog.selectedIndex, row.reloaded ? 1 : -1);
    EXPECT_EQ(dialog.edited, 0);
    // Leaving the box afterwards records no second edit.
    Leave();
    EXPECT_EQ(dialog.edited, 0);
}

INSTANTIATE_TEST_SUITE_P(
    , SpellEditorEnter,
    testing::Values(
        EnterRow{"page", PageBox, "999", false, {"Magic Missile", "Tome", "Arcane", "", "999"}, true},
        EnterRow{"source", SourceBox, "Scroll", false, {"Magic Missile", "Scroll", "Arcane", "", "12"}, true},
        EnterRow{"type", TypeBox, "Divine", false, {"Magic Missile", "Tome", "Divine", "", "12"}, true},
        EnterRow{"special", SpecialBox, "!", false, {"Magic Missile", "Tome", "Arcane", "!", "12"}, true},
        EnterRow{"name", NameBox, "Arc Bolt", false, {"Arc Bolt", "Tome", "Arcane", "", "12"}, false},
        EnterRow{"page_left_first", PageBox, "999", true, {"Magic Missile", "Tome", "Arcane", "", "999"}, true}),
    [](const testing::TestParamInfo<EnterRow>& info) { return std::string(info.param.name); });

class SpellEditorEnterFocus : public SpellEditorTest, public testing::WithParamInterface<SpellEditorControl> { };

TEST_P(SpellEditorEnterFocus, EnterInABoxOrTheListCommitsAndNeverCloses)
{
    OpenActive();
    SwitchToAdd();
    TypeAndLeave(NameBox, "Gust");
    TypeAndLeave(TypeBox, "Wind");
    TypeAndLeave(SourceBox, "Tome");
    // The parameters name a line edit, the list and a button, so the control is fetched by the
    // base class they share.
    QWidget* focused = Control<QWidget>(GetParam());
    focused->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), focused);
    PressKey(Qt::Key_Return);
    // The level starts with five spells, and exactly one may be added. A second commit from the
    // same key press would show up here as a wrong count or a refusal.
    EXPECT_EQ(Names(1).size(), 6u);
    EXPECT_EQ(Names(1).back(), "Gust");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Shown(ModeBox), "Add");
    EXPECT_TRUE(services.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(, SpellEditorEnterFocus, testing::Values(LevelBox, SpellRows, SpecialBox, CommitButton),
                         [](const testing::TestParamInfo<SpellEditorControl>& info) {
                             // The test name is built from the control's number because the enum
                             // has no text form at this point. Underscore and digits are allowed
                             // in such names.
                             return "control_" + std::to_string(static_cast<int>(info.param));
                         });

struct ButtonEnterRow {
    const char* name;
    SpellEditorControl button;
    const char* mode;
    bool fieldsKept;
    size_t helpBoxes;
    bool closed;
};

class SpellEditorButtonEnter : public SpellEditorTest, public testing::WithParamInterface<ButtonEnterRow> { };

TEST_P(SpellEditorButtonEnter, EnterOnAButtonPressesThatButton)
{
    const ButtonEnterRow& row = GetParam();
    // The scripted answer is for the help box and has to be in place before it opens. In the other
    // cases no box appears and the answer stays unused.
    services.AnswerMessage(MessageAnswer::Ok);
    OpenActive();
    SwitchToAdd();
    TypeAndLeave(NameBox, "Gust");
    TypeAndLeave(TypeBox, "Wind");
    TypeAndLeave(SourceBox, "Tome");
    const Texts typed = FieldBoxes();
    // Done may destroy the window within the key press, so the test holds it through a pointer
    // that notices. A plain pointer could not be asked afterwards.
    const QPointer<QDialog> open = window;
    Control<QWidget>(row.button)->setFocus(Qt::TabFocusReason);
    PressKey(Qt::Key_Return);
    // Nothing was added; the button did what a click does.
    EXPECT_EQ(Names(1), levelOneNames);
    EXPECT_EQ(list.modified, 0);
    EXPECT_EQ(services.Messages().size(), row.helpBoxes);
    // A closed window may be hidden or already gone, depending on whether its deferred deletion
    // has run, and both are accepted. The test returns here because the checks below read the
    // window's boxes; the mode given in the "done" row is therefore not looked at.
    if (row.closed) {
        EXPECT_TRUE(open.isNull() || !open->isVisible());
        return;
    }
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(Shown(ModeBox), row.mode);
    EXPECT_EQ(FieldBoxes(), row.fieldsKept ? typed : noFields);
}

// The boxes hold a complete new spell when Enter is pressed, so a key press that reached Commit
// would add "Gust". The unchanged names show that it went to the focused button instead.
INSTANTIATE_TEST_SUITE_P(
    , SpellEditorButtonEnter,
    testing::Values(ButtonEnterRow{"remove_with_no_row_removes_nothing", RemoveButton, "Add", true, 0, false},
                    ButtonEnterRow{"mode_switches_to_change", ModeButton, "Change", false, 0, false},
                    ButtonEnterRow{"clear_empties_the_fields", ClearButton, "Add", false, 0, false},
                    ButtonEnterRow{"help_shows_its_box", HelpButton, "Add", true, 1, false},
                    ButtonEnterRow{"done_closes", DoneButton, "", true, 0, true}),
    [](const testing::TestParamInfo<ButtonEnterRow>& info) { return std::string(info.param.name); });

// editedAfterSpecial is the edit mark right after the special box is left, before alsoName adds a
// change of the name. In stored, a null pointer and an empty string differ: null means that the
// commit stores nothing, "" that it stores the spell without a mark.
struct SpecialRow {
    const char* name;
    const char* special;
    bool alsoName;
    int editedAfterSpecial;
    const char* stored;  // null: nothing stored
};

class SpellEditorSpecial : public SpellEditorTest, public testing::WithParamInterface<SpecialRow> { };

TEST_P(SpellEditorSpecial, OnlyAMeaningfulSpecialTextCountsAsAnEdit)
{
    const SpecialRow& row = GetParam();
    OpenActive();
    ClickRow("Magic Missile");
    TypeAndLeave(SpecialBox, row.special);
    EXPECT_EQ(dialog.edited, row.editedAfterSpecial);
    EXPECT_EQ(Shown(SpecialBox), row.special);
    if (row.alsoName)
        TypeAndLeave(NameBox, "Arc Bolt");
    PressKey(Qt::Key_Return);
    if (row.stored) {
        EXPECT_EQ(list.modified, 1);
        // Both arguments are indexes from 0: level 1 and its second spell, "Magic Missile", now
        // perhaps renamed.
        EXPECT_STREQ(list.GetSpecial(0, 1).CStr(), row.stored);
    } else {
        EXPECT_EQ(list.modified, 0);
        EXPECT_EQ(SpellAt(1, 1), (Spell{"Magic Missile", "Tome", "Arcane", "", "12"}));
        // The commit stored nothing, and the box went from "x" back to the stored text, which is
        // empty. The user then sees the spell as it is and not a text that was ignored.
        EXPECT_EQ(Shown(SpecialBox), "");
    }
}

INSTANTIATE_TEST_SUITE_P(, SpellEditorSpecial,
                         testing::Values(SpecialRow{"x_alone_records_no_edit", "x", false, 0, nullptr},
                                         // Only a mark is stored, as Add stores it.
                                         SpecialRow{"x_with_a_changed_name_stores_no_mark", "x", true, 0, ""},
                                         SpecialRow{"bang_is_an_edit", "!", false, 1, "!"},
                                         SpecialRow{"hash_is_an_edit", "#", false, 1, "#"}),
                         [](const testing::TestParamInfo<SpecialRow>& info) { return std::string(info.param.name); });

struct SavedSpecialRow {
    const char* name;
    const char* typed;
    const char* stored;
};

class SpellEditorSavedSpecial : public SpellEditorTest, public testing::WithParamInterface<SavedSpecialRow> { };

TEST_P(SpellEditorSavedSpecial, AChangedSpellSavesALineThatLoadsBackAsTheSameSpell)
{
    const SavedSpecialRow& row = GetParam();
    OpenActive();
    ClickRow("Magic Missile");
    TypeAndLeave(SpecialBox, row.typed);
    // The name is changed as well because a special text without meaning records no edit of its
    // own. Without this step the "star", "bar" and "letter" cases would commit nothing and there
    // would be no changed spell to save.
    TypeAndLeave(NameBox, "Arc Bolt");
    Click(CommitButton);
    ASSERT_EQ(list.modified, 1);
    EXPECT_EQ(SpellAt(1, 1), (Spell{"Arc Bolt", "Tome", "Arcane", row.stored, "12"}));

    CSpellList reloaded;
    // The list is written as a file would be, split into lines and read into a second list. This
    // tests the stored texts against the file format itself and not just against an expected
    // value.
    LoadSpellLines(reloaded, SplitTextLines(FormatSpellSourceFile(list)));
    // No spell line may come back as a comment. That would be a quiet loss: the saved text would
    // still be there, but the spell would be gone.
    EXPECT_EQ(reloaded.GetCommentCount(), 0);
    for (int level = 0; level < CSpellList::levelCount; ++level) {
        // The count is asserted, not just expected, because the inner loop uses the same index for
        // both lists. With fewer spells in the reloaded one it would ask for entries that do not
        // exist.
        ASSERT_EQ(reloaded.GetSpellCount(level), list.GetSpellCount(level)) << "level index " << level;
        for (int i = 0; i < list.GetSpellCount(level); ++i) {
            EXPECT_STREQ(reloaded.GetName(level, i).CStr(), list.GetName(level, i).CStr());
            EXPECT_STREQ(reloaded.GetSource(level, i).CStr(), list.GetSource(level, i).CStr());
            EXPECT_STREQ(reloaded.GetType(level, i).CStr(), list.GetType(level, i).CStr());
            EXPECT_STREQ(reloaded.GetSpecial(level, i).CStr(), list.GetSpecial(level, i).CStr());
            EXPECT_STREQ(reloaded.GetPage(level, i).CStr(), list.GetPage(level, i).CStr());
        }
    }
}

// The star and the bar have a meaning of their own in the file, so storing them as typed could
// break the line. They are dropped, and a longer text is cut to its first character if that is a
// mark: "##" becomes "#".
INSTANTIATE_TEST_SUITE_P(, SpellEditorSavedSpecial,
                         testing::Values(SavedSpecialRow{"star", "*", ""}, SavedSpecialRow{"bar", "|", ""},
                                         SavedSpecialRow{"letter", "x", ""},
                                         SavedSpecialRow{"bang_and_more", "!x", "!"},
                                         SavedSpecialRow{"two_hashes", "##", "#"}),
                         [](const testing::TestParamInfo<SavedSpecialRow>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SpellEditorTest, OpeningAContextMenuDoesNotLeaveTheBox)
{
    OpenActive();
    ClickRow("Magic Missile");
    TypeInto(SourceBox, "Scroll");
    QLineEdit* box = Box(SourceBox);
    // The event is built by hand and sent straight to the box. It needs the position both within
    // the box and on the screen, the second being where the menu opens.
    QContextMenuEvent event(QContextMenuEvent::Mouse, box->rect().center(), box->mapToGlobal(box->rect().center()));
    QApplication::sendEvent(box, &event);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    // The menu holds the focus for a moment; nothing was taken from the boxes.
    EXPECT_EQ(dialog.edited, 0);
    // The stored text is still the one loaded with the spell, while the box shows "Scroll". Taking
    // the text now would record an edit although the user is still at work in the box.
    EXPECT_EQ(S(dialog.sourceText), "Tome");
    // An open popup takes mouse and keyboard input for the application. It is closed here so that
    // it does not get in the way of whatever runs next.
    menu->close();
}

// Change mode lets a name be emptied, while Add mode refuses an empty one. The row stays in the
// list as an empty text, which sorts before all others, so the spell can still be selected and
// given a name.
TEST_F(SpellEditorTest, AnEmptiedNameIsStoredAndListedAsAnEmptyRow)
{
    OpenActive();
    ClickRow("Banish");
    TypeAndLeave(NameBox, "");
    Click(CommitButton);
    EXPECT_EQ(SpellAt(1, 4), (Spell{"", "Codex", "Divine", "", ""}));
    EXPECT_EQ(Rows(),
              (Texts{"", "apple",
                     "\xC3\x89"
                     "clair",
                     "Magic Missile", "zephyr"}));
    EXPECT_EQ(list.modified, 1);
}

// lines are the spells put on level 3, and row with occurrence says which row to click, occurrence
// telling rows of equal text apart.
struct OwnRowCase {
    const char* name;
    std::vector<const char*> lines;
    const char* row;
    int occurrence;
    const char* newName;
};

class SpellEditorOwnRow : public SpellEditorTest, public testing::WithParamInterface<OwnRowCase> { };

TEST_P(SpellEditorOwnRow, AChangeReplacesTheChangedSpellsOwnRow)
{
    const OwnRowCase& row = GetParam();
    for (const char* line : row.lines)
        list.AddSpellLine(line);
    OpenActive();
    StepLevel(+1);
    StepLevel(+1);
    ClickRow(row.row, row.occurrence);
    TypeAndLeave(NameBox, row.newName);
    Click(CommitButton);
    ASSERT_EQ(list.modified, 1);
    // The rows are checked against what the list now holds, so a wrong row replaced, a row left
    // over or one missing would all be noticed.
    ExpectRowsShowLevel(3);
    EXPECT_TRUE(SelectedRows().empty());
}

// Each case has a second row that a loose search would hit instead. Ignoring case, "fire" matches
// "Fire"; an empty name is the beginning of any text; and the Codex "Sleep" sorts above the Tome
// one, although it is stored after it.
INSTANTIATE_TEST_SUITE_P(
    , SpellEditorOwnRow,
    testing::Values(
        // "fire" sorts first and begins with "Fire" when case is ignored.
        OwnRowCase{"case_twin_above", {"Tome|fire|Arcane|3", "Tome|Fire|Arcane|3"}, "Fire", 0, "Blaze"},
        OwnRowCase{"case_twin_below", {"Tome|Fire|Arcane|3", "Tome|fire|Arcane|3"}, "fire", 0, "Blaze"},
        OwnRowCase{"empty_name", {"Tome|Alpha|Arcane|3", "Tome||Arcane|3"}, "", 0, "Omega"},
        // The first spell's row sorts second, by its source.
        OwnRowCase{"shared_name",
                   {"Tome|Sleep|Arcane|3", "Codex|Sleep|Arcane|3"},
                   "Sleep \xE2\x80\x94 Arcane, Tome",
                   0,
                   "Doze"}),
    [](const testing::TestParamInfo<OwnRowCase>& info) { return std::string(info.param.name); });

TEST_F(SpellEditorTest, RenamingOneOfTwoSharedNamesLeavesTheOtherItsBareRow)
{
    for (const char* line : {"Tome|sleep|Arcane|3", "Tome|Sleep|Arcane|3", "Codex|Sleep|Divine|3"})
        list.AddSpellLine(line);
    OpenActive();
    StepLevel(+1);
    StepLevel(+1);
    // "sleep" differs from "Sleep" in case, so it does not count as sharing the name and its row
    // is bare. The two spelled alike carry type and source.
    ASSERT_EQ(Rows(), (Texts{"sleep", "Sleep \xE2\x80\x94 Arcane, Tome", "Sleep \xE2\x80\x94 Divine, Codex"}));
    ClickRow("Sleep \xE2\x80\x94 Arcane, Tome");
    TypeAndLeave(NameBox, "Doze");
    Click(CommitButton);
    // Only the changed spell was loaded; its new name leaves the typed texts.
    EXPECT_EQ(dialog.selectedIndex, -1);
    EXPECT_EQ(FieldBoxes(), (Texts{"Doze", "Arcane", "Tome", "", ""}));
    EXPECT_TRUE(SelectedRows().empty());
    // With one "Sleep" renamed to "Doze", the other has its name to itself and its row loses the
    // addition. The change thus reaches a row other than the one edited.
    EXPECT_EQ(Rows(), (Texts{"Doze", "sleep", "Sleep"}));
    ClickRow("Sleep");
    // The bare row must still lead to the third spell. Index 1 is "Doze" by now, and "sleep" at
    // index 0 would be wrong as well, so the rename to "Nap" below shows that the right one was
    // loaded.
    ASSERT_EQ(dialog.selectedIndex, 2);
    TypeAndLeave(NameBox, "Nap");
    Click(CommitButton);
    EXPECT_EQ(Names(3), (Texts{"sleep", "Doze", "Nap"}));
    ExpectRowsShowLevel(3);
}

// ---- Remove

class SpellEditorRemove : public SpellEditorTest, public testing::WithParamInterface<bool> { };

TEST_P(SpellEditorRemove, RemoveTakesTheSelectedSpellAndClearsOnlyInChangeMode)
{
    const bool addMode = GetParam();
    OpenActive();
    ClickRow("apple");
    const Texts loaded = FieldBoxes();
    // The row is selected before the mode changes, and the removal still finds it. Switching to
    // Add therefore keeps the selection as well as the texts.
    if (addMode)
        SwitchToAdd();
    Click(RemoveButton);
    // The spells after the removed one move up by one: the accented name goes from 3 to 2 and
    // "Banish" from 4 to 3. An index remembered from before the removal would point to the wrong
    // spell.
    EXPECT_EQ(Names(1),
              (Texts{"zephyr", "Magic Missile",
                     "\xC3\x89"
                     "clair",
                     "Banish"}));
    EXPECT_EQ(Rows(),
              (Texts{"Banish",
                     "\xC3\x89"
                     "clair",
                     "Magic Missile", "zephyr"}));
    EXPECT_TRUE(SelectedRows().empty());
    // In Add mode the texts may be meant for a new spell, so they stay. In Change mode they
    // described the spell that has just gone.
    EXPECT_EQ(FieldBoxes(), addMode ? loaded : noFields);
    EXPECT_EQ(list.modified, 1);
    EXPECT_TRUE(services.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(, SpellEditorRemove, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return info.param ? std::string("add_mode") : std::string("change_mode");
});

TEST_F(SpellEditorTest, RemoveWithNoRowSelectedRemovesNothing)
{
    OpenActive();
    Click(RemoveButton);
    EXPECT_EQ(Names(1), levelOneNames);
    EXPECT_EQ(Rows(), levelOneRows);
    EXPECT_EQ(list.modified, 0);
}

// ---- Texts that would not come back from the file

struct RefusedTextRow {
    // text goes into box and has to be refused; fixed is the replacement that must be accepted.
    // special is typed first, since whether a source may start with a certain character depends on
    // the mark in front of it.
    const char* name;
    bool addMode;
    SpellEditorControl box;
    const char* text;
    const char* special;
    const char* fixed;
};

class SpellEditorRefusedTexts : public SpellEditorTest, public testing::WithParamInterface<RefusedTextRow> { };

TEST_P(SpellEditorRefusedTexts, AreRefusedWithALineInTheWindow)
{
    const RefusedTextRow& row = GetParam();
    OpenActive();
    if (row.addMode) {
        SwitchToAdd();
        TypeAndLeave(NameBox, "Gust");
        TypeAndLeave(TypeBox, "Wind");
        TypeAndLeave(SourceBox, "Tome");
    } else {
        ClickRow("Magic Missile");
    }
    TypeAndLeave(SpecialBox, row.special);
    TypeAndLeave(row.box, row.text);
    const Texts typed = FieldBoxes();
    // A copy of the spell at index 1, taken before the commit. In the Change cases it is the
    // loaded spell, so comparing it afterwards shows that not even one of its fields was written.
    const Spell before = SpellAt(1, 1);
    Click(CommitButton);
    EXPECT_EQ(list.modified, 0);
    EXPECT_EQ(Names(1), levelOneNames);
    EXPECT_EQ(SpellAt(1, 1), before);
    EXPECT_EQ(list.GetCommentCount(), 0);
    EXPECT_EQ(Rows(), levelOneRows);
    EXPECT_EQ(FieldBoxes(), typed);
    EXPECT_NE(Note(), "");
    // One line that the note's width shows whole.
    const QLabel* note = window->findChild<QLabel*>(QStringLiteral("refusalNote"));
    // The texts of these refusals are not compared word for word. What counts is that there is
    // one, that it fits the label in full and that it has no line break.
    EXPECT_LE(note->fontMetrics().horizontalAdvance(note->text()), note->width()) << Note();
    EXPECT_FALSE(note->text().contains(QLatin1Char('\n')));
    EXPECT_TRUE(services.calls.empty());
    EXPECT_TRUE(window->isVisible());

    // Mended, the same commit goes through and the note goes.
    TypeAndLeave(row.box, row.fixed);
    Click(CommitButton);
    EXPECT_EQ(list.modified, 1);
    EXPECT_EQ(Note(), "");
}

// A bar parts the fields of a line, so within a text it would shift the fields after it. A source
// is refused if its first character would be read as something else at the start of a line. With
// "x" as special text no mark is stored, so "#Tome" is refused just as if that box were empty.
INSTANTIATE_TEST_SUITE_P(
    , SpellEditorRefusedTexts,
    testing::Values(RefusedTextRow{"add_name_with_bar", true, NameBox, "Fire|Ice", "", "Fire Ice"},
                    RefusedTextRow{"add_source_with_bar", true, SourceBox, "To|me", "", "Tome"},
                    RefusedTextRow{"add_type_with_bar", true, TypeBox, "Wi|nd", "", "Wind"},
                    RefusedTextRow{"add_page_with_bar", true, PageBox, "1|2", "", "12"},
                    RefusedTextRow{"add_source_star", true, SourceBox, "*Tome", "", "Tome"},
                    RefusedTextRow{"add_source_bang", true, SourceBox, "!Tome", "", "Tome"},
                    RefusedTextRow{"add_source_hash_behind_no_mark", true, SourceBox, "#Tome", "x", "Tome"},
                    RefusedTextRow{"change_name_with_bar", false, NameBox, "Fire|Ice", "", "Fire Ice"},
                    RefusedTextRow{"change_type_with_bar", false, TypeBox, "Arc|ane", "", "Arcane"},
                    RefusedTextRow{"change_page_with_bar", false, PageBox, "1|2", "", "12"},
                    RefusedTextRow{"change_source_star", false, SourceBox, "*Tome", "", "Tome"},
                    RefusedTextRow{"change_source_hash", false, SourceBox, "#Tome", "", "Tome"}),
    [](const testing::TestParamInfo<RefusedTextRow>& info) { return std::string(info.param.name); });

// The counterpart to the refused sources above. With the mark "#" stored, the leading "!" of the
// source is no longer the first character, so it cannot be taken for a mark itself.
TEST_F(SpellEditorTest, ASourceStartingWithAMarkCharacterIsStoredBehindAMark)
{
    OpenActive();
    SwitchToAdd();
    TypeAndLeave(NameBox, "Gust");
    TypeAndLeave(TypeBox, "Wind");
    TypeAndLeave(SourceBox, "!Tome");
    TypeAndLeave(SpecialBox, "#");
    Click(CommitButton);
    EXPECT_EQ(Note(), "");
    ASSERT_EQ(list.GetSpellCount(0), 6);
    EXPECT_EQ(SpellAt(1, 5), (Spell{"Gust", "!Tome", "Wind", "#", ""}));
    // Its saved line reads back as the same spell.
    std::string line = list.FormatSpellLine(0, 5);
    // AddSpellLine is given lines without their line end, so the last character of the formatted
    // line is taken off first. The line must not be empty for that.
    line.pop_back();
    CSpellList reloaded;
    reloaded.AddSpellLine(line.c_str());
    ASSERT_EQ(reloaded.GetSpellCount(0), 1);
    EXPECT_STREQ(reloaded.GetSource(0, 0).CStr(), "!Tome");
    EXPECT_STREQ(reloaded.GetSpecial(0, 0).CStr(), "#");
}

TEST_F(SpellEditorTest, SelectingARowClearsTheRefusalNote)
{
    OpenActive();
    ClickRow("zephyr");
    TypeAndLeave(NameBox, "ze|phyr");
    Click(CommitButton);
    // This makes sure that there is a note to clear. Without it, the check below would also pass
    // if the commit had never been refused.
    ASSERT_NE(Note(), "");
    ClickRow("apple");
    EXPECT_EQ(Note(), "");
    EXPECT_EQ(list.modified, 0);
}

// ---- Help and the list's text encoding

TEST_F(SpellEditorTest, HelpShowsItsTextInABoxOwnedByTheDialog)
{
    // The answer is scripted before the click because the help box is asked for, and answered,
    // while the click is being handled.
    services.AnswerMessage(MessageAnswer::Ok);
    OpenActive();
    Click(HelpButton);
    const std::vector<ServiceCall> messages = services.Messages();
    ASSERT_EQ(messages.size(), 1u);
    // The help text is compared in full, including blank lines and indents, so any change of its
    // wording has to be made here too.
    EXPECT_EQ(messages[0].text,
              "How to use the Spell List Editor:\n\n"
              "Level Selector:  Choose which level of spells you wish to change/add to.\n\n"
              "Remove Spell: Removes the spell which is currently selected in the box to the right.\n\n"
              "Mode Button: Choose between \"Add\" or \"Change\" spells.\n\n"
              "Commit Changes: Keep your changes that you have made, or add another spell to the list.\n\n"
              "  To edit, select the spell you wish to edit, change the information that you want to change, "
              "then hit the \"Commit Changes\" button.  To add, enter at least the name, source and type of "
              "the spell.  Special character and page number are optional.  Current values for the special "
              "character are '#' (which means that the spell will not be used to determine random spells) "
              "and '!' (which means that the spell will ALWAYS appear on the random spells.)");
    EXPECT_EQ(messages[0].caption, "Vellicor Help");
    EXPECT_EQ(messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(messages[0].icon, MessageIcon::None);
    EXPECT_EQ(messages[0].owner, MessageOwner::ActiveWindow);
    // The one scripted answer has been used, so the button asked for its box through the services
    // and did not show one by some other way.
    EXPECT_TRUE(services.ScriptUsedUp());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(SpellEditorTest, AWindows1252ListKeepsItsBytes)
{
    // The fixture's list is replaced by a single spell whose name holds the byte E9, the
    // Windows-1252 code of an accented "e". List and encoding are both set before the window
    // opens, since the rows are converted on opening.
    list.Reset();
    list.AddSpellLine("Tome|Caf\xE9|Arcane|1");
    encoding = TextEncoding::Windows1252;
    OpenActive();
    EXPECT_EQ(Rows(), Texts{"Caf\xC3\xA9"});
    ClickRow("Caf\xC3\xA9");
    TypeAndLeave(TypeBox, "Divine");
    Click(CommitButton);
    // Only the type was edited, yet the name is checked by its bytes. It went to the box as the
    // two UTF-8 bytes C3 A9 and must be stored again as the single byte E9, or an unrelated change
    // would damage the name.
    EXPECT_EQ(SpellAt(1, 0), (Spell{"Caf\xE9", "Tome", "Divine", "", ""}));
    SwitchToAdd();
    TypeAndLeave(NameBox, "D\xC3\xA9j\xC3\xA0");
    TypeAndLeave(TypeBox, "Divine");
    TypeAndLeave(SourceBox, "Tome");
    Click(CommitButton);
    ASSERT_EQ(list.GetSpellCount(0), 2);
    // A newly typed name is converted in the same way: the six UTF-8 bytes in the box become four
    // in the list, one for each letter.
    EXPECT_STREQ(list.GetName(0, 1).CStr(), "D\xE9j\xE0");
    EXPECT_EQ(Rows(), (Texts{"Caf\xC3\xA9", "D\xC3\xA9j\xC3\xA0"}));
}

// One case of a text that cannot be stored. box is the field that gets it, while the other fields
// hold texts that would be accepted, so the refusal can only come from this one.
struct UnencodableRow {
    const char* name;
    bool addMode;
    SpellEditorControl box;
};

class SpellEditorUnencodable : public SpellEditorTest, public testing::WithParamInterface<UnencodableRow> { };

TEST_P(SpellEditorUnencodable, ACharacterTheListCannotHoldIsRefusedByName)
{
    const UnencodableRow& row = GetParam();
    list.Reset();
    list.AddSpellLine("Tome|Caf\xE9|Arcane|1");
    encoding = TextEncoding::Windows1252;
    OpenActive();
    if (row.addMode) {
        SwitchToAdd();
        TypeAndLeave(NameBox, "Gust");
        TypeAndLeave(TypeBox, "Wind");
        TypeAndLeave(SourceBox, "Tome");
    } else {
        ClickRow("Caf\xC3\xA9");
    }
    TypeAndLeave(row.box, "\xD0\x96\xD0\xB0\xD1\x80");  // Cyrillic, outside Windows-1252
    const Texts typed = FieldBoxes();
    Click(CommitButton);
    EXPECT_EQ(list.modified, 0);
    // This is asserted because the next check reads spell 0. It also shows that the Add cases did
    // not append a spell with replacement characters in it.
    ASSERT_EQ(list.GetSpellCount(0), 1);
    EXPECT_EQ(SpellAt(1, 0), (Spell{"Caf\xE9", "Tome", "Arcane", "", ""}));
    EXPECT_EQ(Rows(), Texts{"Caf\xC3\xA9"});
    EXPECT_EQ(FieldBoxes(), typed);
    // The note names the first character that does not fit, not the whole word. Its bytes D0 96
    // give the code point in the note: 10 hex from the first byte, shifted by six bits, is 400,
    // and 16 from the second makes 416.
    EXPECT_EQ(Note(), "Not stored: this Windows-1252 list cannot hold \"\xD0\x96\" (U+0416).");
}

// Name and source are tried in Add mode, type and page in Change mode, so between them the cases
// cover both kinds of commit and four different boxes.
INSTANTIATE_TEST_SUITE_P(
    , SpellEditorUnencodable,
    testing::Values(UnencodableRow{"add_name", true, NameBox}, UnencodableRow{"add_source", true, SourceBox},
                    UnencodableRow{"change_type", false, TypeBox}, UnencodableRow{"change_page", false, PageBox}),
    [](const testing::TestParamInfo<UnencodableRow>& info) { return std::string(info.param.name); });

}  // namespace
