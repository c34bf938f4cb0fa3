// SPDX-License-Identifier: GPL-3.0-or-later
// CLevelsDlg driven like a user would: clicks, typing, Tab, Enter and Escape on a
// shown, active window, with the refusal box answered by the scripted services.
#include "dialogs/levelsdlg.h"
#include "generator/generation.h"

#include "dialogs/dialogunits.h"
#include "dialogs/updown.h"
#include "guisupport/accessibilitywalk.h"
#include "guisupport/overlapcheck.h"
#include "spells/spelllist.h"
#include "support/scriptedservices.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Level index -> control ids of its row.
constexpr int buttonIds[10] = {1024, 1025, 1026, 1027, 1028, 1030, 1031, 1032, 1033, 1043};
// The last level's ids do not continue the run of the others: 1024, which would follow 1023, is
// the first level button. An id therefore has to be looked up in these tables and cannot be
// computed from the level.
constexpr int fieldIds[10] = {1015, 1016, 1017, 1018, 1019, 1020, 1021, 1022, 1023, 1044};
constexpr int upDownIds[10] = {1029, 1034, 1035, 1036, 1037, 1038, 1039, 1040, 1041, 1045};

// Eligible per level: 1 -> 2, 3 -> 4 (two of them "Extra"), 10 -> 1, the others 0.
const char* const listLines[] = {
    "Core|Sleep|MU|1",  "Core|Light|MU|1", "Core|Fireball|MU|3", "Core|Fly|MU|3",
    "Extra|Haste|MU|3", "Extra|Slow|MU|3", "Core|Wish|MU|10",    "#Core|Forbidden|MU|5",
};

// LeaveName uses these values as indexes into its array of names, so a new way has to be added at
// the same place in both.
enum class Leave { Tab, Backtab, ClickOtherField, ClickLevelButton, ClickOtherUpDown };

// Each test gets a fresh spell list, scripted services and dialog. Values that tests put into
// dlg.levelChecked and dlg.levelCount before opening stand for what an earlier opening left
// behind. The parameterized fixtures below add WithParamInterface to this class to share its
// helpers.
class LevelsDlgTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* line : listLines)
            list.AddSpellLine(CDynString(line));
    }

    // Checked here once, so the tests of the derived fixtures are held to their scripts as well.
    void TearDown() override { EXPECT_TRUE(services.ScriptUsedUp()); }

    // Focus events and hasFocus() depend on the window being active, so the helper waits for that
    // before any input is sent. The list behind shown and the dialog's stored values have to be
    // set before this call. A test may call it again once the window has closed.
    QDialog* OpenActive()
    {
        QDialog* w = dlg.Open(*shown);
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }

    // The controls carry their decimal id as object name. findChild matches the type as well as
    // the name, so an id that belongs to another kind of control also gives null and a recorded
    // failure.
    template <class T> T* Control(int id) const
    {
        T* control = dlg.window()->findChild<T*>(QString::number(id));
        EXPECT_NE(control, nullptr) << "control " << id;
        return control;
    }
    QPushButton* Button(int level) const { return Control<QPushButton>(buttonIds[level]); }
    QLineEdit* Field(int level) const { return Control<QLineEdit>(fieldIds[level]); }
    CUpDown* UpDown(int level) const { return Control<CUpDown>(upDownIds[level]); }
    QPushButton* Ok() const { return Control<QPushButton>(1); }
    QPushButton* Cancel() const { return Control<QPushButton>(2); }

    // Replaces the field's text the way a user would. The click moves the focus, so a field that
    // had it before is left and runs its action first. An empty text leaves the field empty, which
    // one of the refusal rows relies on.
    void TypeInto(int level, const QString& text)
    {
        QTest::mouseClick(Field(level), Qt::LeftButton);
        ASSERT_TRUE(Field(level)->hasFocus());
        Field(level)->selectAll();
        QTest::keyClick(Field(level), Qt::Key_Delete);
        for (QChar c : text) {
            // ASCII characters go in as key presses. The digit of the arabic_indic_digit row is
            // above 0x7F and takes the other branch.
            if (c.unicode() < 0x80) {
                QTest::keyClick(Field(level), c.toLatin1());
            } else {
                // What an input method delivers for a character no key gives.
                QInputMethodEvent composed;
                composed.setCommitString(QString(c));
                QApplication::sendEvent(Field(level), &composed);
            }
        }
    }

    // The up arrow is the top half of the control and the down arrow the bottom half, so the click
    // lands one pixel inside the top or the bottom edge.
    void ClickArrow(int level, bool up)
    {
        CUpDown* upDown = UpDown(level);
        QTest::mouseClick(upDown, Qt::LeftButton, {}, QPoint(upDown->width() / 2, up ? 1 : upDown->height() - 2));
    }

    // Keys are sent to the field itself, while the clicks go to another control and take the focus
    // away. The caller has to have put the focus in the field already.
    void LeaveField(int level, Leave how)
    {
        switch (how) {
        case Leave::Tab: QTest::keyClick(Field(level), Qt::Key_Tab); break;
        case Leave::Backtab: QTest::keyClick(Field(level), Qt::Key_Backtab); break;
        // Another field is needed even when the field being left is the first one, so level 0
        // clicks field 1.
        case Leave::ClickOtherField: QTest::mouseClick(Field(level == 0 ? 1 : 0), Qt::LeftButton); break;
        case Leave::ClickLevelButton: QTest::mouseClick(Button(level), Qt::LeftButton); break;
        // This also steps the other level and presses its button, so a test that leaves this way
        // should not expect that level to stay untouched.
        case Leave::ClickOtherUpDown: ClickArrow(level == 9 ? 8 : 9, true); break;
        }
    }

    bool Pressed(int level) const { return Button(level)->isChecked(); }
    std::string Shown(int level) const { return Field(level)->text().toStdString(); }

    // Messages() holds all the boxes of the test so far, so count is a running total and not the
    // number since the last call. A wrong count returns from this helper but not from the test
    // that called it.
    void ExpectRefusals(size_t count)
    {
        const std::vector<ServiceCall> messages = services.Messages();
        ASSERT_EQ(messages.size(), count);
        // The text is matched by a fragment, so the rest of the wording may change without
        // breaking the tests.
        for (const ServiceCall& box : messages) {
            EXPECT_EQ(box.caption, "Zellomir");
            EXPECT_NE(box.text.find("whole number"), std::string::npos) << box.text;
            EXPECT_EQ(box.buttons, MessageButtons::Ok);
            EXPECT_EQ(box.icon, MessageIcon::Exclamation);
            EXPECT_EQ(box.owner, MessageOwner::ActiveWindow);
        }
    }

    CSpellList list;
    // The list the next opening is handed.
    CSpellList* shown = &list;
    // Has to stay above dlg, which is constructed with it: members are built in this order and
    // destroyed in reverse.
    CScriptedServices services;
    CLevelsDlg dlg{services};
};

// Covers the state a user sees before anything was stored: no level pressed, zeros in the fields,
// and arrow limits that come from the spell list.
TEST_F(LevelsDlgTest, FirstOpeningShowsEveryLevelOffAtZeroWithTheFocusOnOk)
{
    QDialog* w = OpenActive();
    EXPECT_EQ(w->windowTitle(), "Spell Levels and Number of Spells to Generate");
    for (int level = 0; level < 10; ++level) {
        EXPECT_FALSE(Pressed(level)) << level;
        EXPECT_EQ(Shown(level), "0") << level;
        // The dialog's own pointer and the control found by id have to be the same object. DoModal
        // sets these pointers back to null, as the last test checks.
        EXPECT_EQ(dlg.countUpDown[level], UpDown(level));
        EXPECT_EQ(UpDown(level)->Buddy(), Field(level));
        EXPECT_EQ(UpDown(level)->Lower(), 0);
        EXPECT_EQ(UpDown(level)->Upper(), list.GetEligibleCount(level)) << level;
    }
    // A fixed number beside the comparison above, which would also hold if both sides were wrong
    // in the same way. Index 2 is level 3, with Fireball, Fly, Haste and Slow.
    EXPECT_EQ(UpDown(2)->Upper(), 4);
    EXPECT_EQ(Button(9)->text(), "1&0");
    EXPECT_EQ(Cancel()->text(), "Cancel");
    // Being the default button is what lets Enter in a count field run OK in the tests below.
    EXPECT_TRUE(Ok()->isDefault());
    EXPECT_TRUE(Ok()->hasFocus());
    QGroupBox* group = w->findChild<QGroupBox*>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), "Select the Spell Levels and the Number of Spells to Generate");
}

// The positions are written in dialog units and converted with the window's own font metrics, so
// the expected pixels follow whatever font the test runs with.
TEST_F(LevelsDlgTest, ControlsSitWhereTheTemplatePutsThem)
{
    QDialog* w = OpenActive();
    const QFontMetrics metrics(w->font());
    EXPECT_EQ(w->size(), DialogUnitsToPixels(metrics, 337, 77));
    EXPECT_EQ(Ok()->geometry(), DialogUnitsToPixels(metrics, 225, 60, 50, 14));
    EXPECT_EQ(Cancel()->geometry(), DialogUnitsToPixels(metrics, 280, 60, 50, 14));
    EXPECT_EQ(Button(4)->geometry(), DialogUnitsToPixels(metrics, 95, 31, 15, 10));
    // The up-down takes the right end of its field's rectangle.
    const QRect field = DialogUnitsToPixels(metrics, 281, 15, 35, 12);
    // The union equals the full rectangle only if the field gave up exactly the width that the
    // up-down takes. A field that kept its full width would pass here, so the up-down's width is
    // checked separately below.
    EXPECT_EQ(Field(9)->geometry().united(UpDown(9)->geometry()), field);
    EXPECT_EQ(UpDown(9)->width(), DialogUnitsToPixels(metrics, 11, 10).width());
    // Each control is drawn above the group box that frames it.
    EXPECT_EQ(w->childAt(Button(0)->geometry().center()), Button(0));
    // Centred before the window had a frame, so off by at most the frame's size.
    const QPoint screenCentre = w->screen()->availableGeometry().center();
    const QSize frame = w->frameGeometry().size() - w->size();
    EXPECT_LE((w->frameGeometry().center() - screenCentre).manhattanLength(), frame.width() + frame.height() + 2);
}

// The dialog's own font, then small to large ones, as a user's font settings give.
TEST_F(LevelsDlgTest, NothingOverlapsAnotherControlOrAFrameAtAnyFontSize)
{
    QDialog* w = OpenActive();
    EXPECT_EQ(OverlapFaults(w).join(u'\n').toStdString(), "");
    // The font is changed on the open window, so the dialog has to lay itself out again at once.
    // Its size has to stay 337 by 77 units in the new metrics at each step.
    for (int pixels : {9, 11, 13, 16, 20, 26, 32}) {
        QFont font = w->font();
        font.setPixelSize(pixels);
        w->setFont(font);
        EXPECT_EQ(w->size(), DialogUnitsToPixels(QFontMetrics(font), 337, 77)) << pixels;
        EXPECT_EQ(OverlapFaults(w).join(u'\n').toStdString(), "") << pixels;
    }
}

// The focus starts on OK, so Cancel is the first stop and OK the last, after the wrap: 1 + 10 * 2
// + 1 = 22 presses of Tab. The up-downs are not stops of their own.
TEST_F(LevelsDlgTest, TabVisitsOkCancelThenEachLevelsButtonAndField)
{
    OpenActive();
    std::vector<std::string> expected = {"2"};
    for (int level = 0; level < 10; ++level) {
        expected.push_back(std::to_string(buttonIds[level]));
        expected.push_back(std::to_string(fieldIds[level]));
    }
    expected.push_back("1");
    std::vector<std::string> visited;
    for (size_t i = 0; i < expected.size(); ++i) {
        // Each key goes to the control that has the focus at that moment, so the walk follows the
        // real tab order and not a list of controls.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget()->objectName().toStdString());
    }
    EXPECT_EQ(visited, expected);
}

// Spoken level numbers start at 1 while the indexes start at 0, so the button at index 4 is heard
// as "Level 5".
TEST_F(LevelsDlgTest, AScreenReaderHearsEveryControlByNameAndEachLevelOnOrOff)
{
    QDialog* w = OpenActive();
    // The faults are joined into one string and compared with an empty one, so a failure prints
    // which controls have no name.
    EXPECT_EQ(UnnamedInteractiveControls(w).join(u'\n').toStdString(), "");
    auto spoken = [](QWidget* control) { return QAccessible::queryAccessibleInterface(control); };
    for (int level = 0; level < 10; ++level) {
        const QString number = QString::number(level + 1);
        EXPECT_EQ(spoken(Button(level))->text(QAccessible::Name), "Level " + number);
        EXPECT_EQ(spoken(Button(level))->text(QAccessible::Description), "off");
        EXPECT_FALSE(spoken(Button(level))->state().checked);
        EXPECT_EQ(spoken(Field(level))->text(QAccessible::Name), "Number of level " + number + " spells");
        EXPECT_EQ(spoken(UpDown(level))->role(), QAccessible::SpinBox);
        EXPECT_EQ(spoken(UpDown(level))->text(QAccessible::Name), "Step the number of level " + number + " spells");
    }
    QTest::mouseClick(Button(4), Qt::LeftButton);
    EXPECT_EQ(spoken(Button(4))->text(QAccessible::Description), "on");
    EXPECT_TRUE(spoken(Button(4))->state().checked);

    // The up-down's actions are its arrows: a step, and the level pressed.
    QAccessibleActionInterface* arrows = spoken(UpDown(2))->actionInterface();
    ASSERT_NE(arrows, nullptr);
    // An action from a screen reader has to do the same as a mouse click on the arrow: step the
    // number from 0 to 1 and press the level's button.
    arrows->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(Shown(2), "1");
    EXPECT_TRUE(Pressed(2));
    EXPECT_EQ(spoken(Button(2))->text(QAccessible::Description), "on");
    arrows->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(Shown(2), "0");
}

// checkedBefore and countBefore are written into the dialog before it opens. The level is the
// index, one less than the number the user sees.
struct LeftRow {
    const char* name;
    int level;
    int checkedBefore;
    int countBefore;
    const char* typed;  // nullptr: the field is entered and left untouched
    bool pressedAfter;
    const char* shownAfter;
};

// WithParamInterface adds GetParam() without bringing in a second testing::Test, which
// LevelsDlgTest already derives from.
class LevelsDlgCountFieldLeft : public LevelsDlgTest, public testing::WithParamInterface<LeftRow> { };

// Leaving a field compares its number with the stored one. A different number presses the button,
// a number above the eligible count is lowered to it, and a final zero releases the button. An
// unchanged number other than zero leaves the button as it was.
TEST_P(LevelsDlgCountFieldLeft, PressesOnAChangeCapsAtTheEligibleCountAndReleasesAtZero)
{
    const LeftRow& row = GetParam();
    // Set before opening, because the opening copies the stored values into the controls.
    dlg.levelChecked[row.level] = row.checkedBefore;
    dlg.levelCount[row.level] = row.countBefore;
    OpenActive();
    if (row.typed)
        TypeInto(row.level, QString::fromUtf8(row.typed));
    else
        QTest::mouseClick(Field(row.level), Qt::LeftButton);
    LeaveField(row.level, Leave::Tab);
    EXPECT_EQ(Pressed(row.level), row.pressedAfter);
    EXPECT_EQ(Shown(row.level), row.shownAfter);
    // Leaving a field already updates the dialog's own values, without waiting for OK.
    EXPECT_EQ(dlg.levelChecked[row.level], row.pressedAfter ? 1 : 0);
    EXPECT_EQ(dlg.levelCount[row.level], QString::fromUtf8(row.shownAfter).toInt());
}

// At index 2 four spells are eligible, so 7 presses the button and becomes 4. At index 4 none are,
// so 3 is lowered to 0 and the button ends released. The limit works upwards only: -2 stays -2 and
// counts as a change, so it presses the button.
INSTANTIATE_TEST_SUITE_P(Rows, LevelsDlgCountFieldLeft,
                         testing::Values(LeftRow{"seven_over_four_eligible", 2, 0, 0, "7", true, "4"},
                                         LeftRow{"untouched_zero_releases", 2, 1, 0, nullptr, false, "0"},
                                         LeftRow{"untouched_number_stays_pressed", 2, 1, 3, nullptr, true, "3"},
                                         LeftRow{"untouched_number_stays_released", 2, 0, 3, nullptr, false, "3"},
                                         LeftRow{"same_number_retyped_changes_nothing", 2, 0, 3, "3", false, "3"},
                                         LeftRow{"another_number_presses", 2, 0, 3, "2", true, "2"},
                                         LeftRow{"typed_zero_releases", 2, 1, 3, "0", false, "0"},
                                         LeftRow{"no_eligible_spells_ends_released_at_zero", 4, 0, 0, "3", false, "0"},
                                         LeftRow{"negative_passes_unchanged", 2, 0, 0, "-2", true, "-2"},
                                         LeftRow{"blanks_around_a_number", 2, 0, 0, " 3\t", true, "3"},
                                         LeftRow{"number_beyond_int_is_capped", 2, 0, 0, "99999999999", true, "4"},
                                         LeftRow{"level_ten", 9, 0, 0, "5", true, "1"}),
                         [](const testing::TestParamInfo<LeftRow>& info) { return std::string(info.param.name); });

// The array has to keep the order of the Leave enumerators, since the value itself is the index.
std::string LeaveName(const testing::TestParamInfo<Leave>& info)
{
    const char* const names[] = {"tab", "backtab", "click_other_field", "click_level_button", "click_other_updown"};
    return names[static_cast<int>(info.param)];
}

class LevelsDlgLeaving : public LevelsDlgTest, public testing::WithParamInterface<Leave> { };

// 7 becoming 4 shows that the action ran. The same result has to come from the keyboard, from
// another field, from a button and from an arrow of another level.
TEST_P(LevelsDlgLeaving, EveryWayOfLeavingAFieldRunsTheAction)
{
    OpenActive();
    TypeInto(2, "7");
    LeaveField(2, GetParam());
    EXPECT_FALSE(Field(2)->hasFocus());
    EXPECT_EQ(Shown(2), "4");
    EXPECT_EQ(dlg.levelCount[2], 4);
    // The clicked level button toggles after the field was left; otherwise pressed.
    EXPECT_EQ(Pressed(2), GetParam() != Leave::ClickLevelButton);
}

INSTANTIATE_TEST_SUITE_P(Ways, LevelsDlgLeaving,
                         testing::Values(Leave::Tab, Leave::Backtab, Leave::ClickOtherField, Leave::ClickLevelButton,
                                         Leave::ClickOtherUpDown),
                         LeaveName);

// A focus-out event with the popup reason must not run the action: the text stays uncapped, the
// button stays released and the stored count stays 0. The Tab afterwards is a real leaving and
// lowers 7 to 4.
TEST_F(LevelsDlgTest, TypingAloneOrAPopupBorrowingTheFocusDoesNotLeaveTheField)
{
    OpenActive();
    TypeInto(2, "7");
    // What a context menu does to the field while it is open.
    QFocusEvent borrowed(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(Field(2), &borrowed);
    EXPECT_EQ(Shown(2), "7");
    EXPECT_FALSE(Pressed(2));
    EXPECT_EQ(dlg.levelCount[2], 0);
    LeaveField(2, Leave::Tab);
    EXPECT_EQ(Shown(2), "4");
}

// The arrows and the typed number have separate limits. With 40000 eligible spells the up-down
// stops at 32767, yet 39999 can be typed and stays, and 40001 is lowered to 40000.
TEST_F(LevelsDlgTest, EligibleCountsBeyondTheArrowsRangeAreStillTypedAndCapped)
{
    CSpellList big;
    for (int i = 0; i < 40000; ++i)
        big.AddSpellLine(CDynString(("Core|Spell " + std::to_string(i) + "|MU|2").c_str()));
    shown = &big;
    OpenActive();
    EXPECT_EQ(UpDown(1)->Upper(), 32767);
    TypeInto(1, "39999");
    LeaveField(1, Leave::Tab);
    EXPECT_EQ(Shown(1), "39999");
    TypeInto(1, "40001");
    LeaveField(1, Leave::Tab);
    EXPECT_EQ(Shown(1), "40000");
}

struct PerNameRow {
    const char* name;
    bool onePerName;
    int limit;
};

class LevelsDlgOnePerName : public LevelsDlgTest, public testing::WithParamInterface<PerNameRow> { };

// Level 2 of a list with a line per class: six spells of three names. With One
// Spell per Name a draw gives at most three, and so the count goes no higher.
TEST_P(LevelsDlgOnePerName, TheUpperLimitIsWhatTheDrawCanGive)
{
    const PerNameRow& row = GetParam();
    CSpellList perClass;
    // Six lines but three names: Aid twice, Blur once and Calm three times.
    for (const char* line :
         {"B|Aid|Cleric|2", "B|Aid|Paladin|2", "B|Blur|Wizard|2", "B|Calm|Bard|2", "B|Calm|Druid|2", "B|Calm|Cleric|2"})
        perClass.AddSpellLine(CDynString(line));
    perClass.SetOneSpellPerName(row.onePerName);
    shown = &perClass;
    // Above both limits, so the opening itself has to lower it, to 6 or to 3, before anything is
    // typed.
    dlg.levelCount[1] = 9;
    OpenActive();
    const std::string limit = std::to_string(row.limit);
    EXPECT_EQ(UpDown(1)->Upper(), row.limit);
    EXPECT_EQ(Shown(1), limit);
    TypeInto(1, "8");
    LeaveField(1, Leave::Tab);
    EXPECT_EQ(Shown(1), limit);
    EXPECT_EQ(dlg.levelCount[1], row.limit);
    // The arrow steps past the limit to 0, as at any upper limit.
    ClickArrow(1, true);
    EXPECT_EQ(Shown(1), "0");
}

INSTANTIATE_TEST_SUITE_P(Settings, LevelsDlgOnePerName,
                         testing::Values(PerNameRow{"every_spell", false, 6},
                                         PerNameRow{"one_spell_per_name", true, 3}),
                         [](const testing::TestParamInfo<PerNameRow>& info) { return std::string(info.param.name); });

// byKey chooses between the Up and Down keys in the field and a click on the up-down itself.
struct ArrowRow {
    const char* name;
    int level;
    int countBefore;
    bool up;
    bool byKey;
    const char* shownAfter;
};

class LevelsDlgArrow : public LevelsDlgTest, public testing::WithParamInterface<ArrowRow> { };

// A step presses the level's button even when the number ends at 0 or cannot move, unlike leaving
// a field, which releases at 0. A click on the arrow also puts the focus in the field beside it.
TEST_P(LevelsDlgArrow, PressesTheLevelsButtonAndStepsWithinTheEligibleCount)
{
    const ArrowRow& row = GetParam();
    dlg.levelCount[row.level] = row.countBefore;
    OpenActive();
    if (row.byKey) {
        // The focus starts on OK, so the field is clicked before it gets the key.
        QTest::mouseClick(Field(row.level), Qt::LeftButton);
        QTest::keyClick(Field(row.level), row.up ? Qt::Key_Up : Qt::Key_Down);
    } else {
        ClickArrow(row.level, row.up);
    }
    EXPECT_TRUE(Pressed(row.level));
    EXPECT_EQ(Shown(row.level), row.shownAfter);
    EXPECT_TRUE(Field(row.level)->hasFocus());
}

// Steps run in a ring from 0 to the eligible count. At index 2 that is 0 to 4, so up from 4 gives
// 0 and down from 0 gives 4. At index 0 it is 0 to 2, so down from 0 gives 2. With nothing
// eligible the ring is just 0.
INSTANTIATE_TEST_SUITE_P(Rows, LevelsDlgArrow,
                         testing::Values(ArrowRow{"up", 2, 1, true, false, "2"},
                                         ArrowRow{"down", 2, 1, false, false, "0"},
                                         ArrowRow{"up_wraps_to_zero", 2, 4, true, false, "0"},
                                         ArrowRow{"down_wraps_to_eligible", 2, 0, false, false, "4"},
                                         ArrowRow{"no_eligible_spells", 4, 0, true, false, "0"},
                                         ArrowRow{"up_key", 2, 3, true, true, "4"},
                                         ArrowRow{"down_key_wraps", 0, 0, false, true, "2"}),
                         [](const testing::TestParamInfo<ArrowRow>& info) { return std::string(info.param.name); });

// A click on a level button may not be in the dialog's stored values yet when an arrow is used. If
// the arrow refreshed the buttons from those values without reading the controls first, level 1
// would be released again.
TEST_F(LevelsDlgTest, ArrowKeepsLevelButtonClicksMadeSinceTheLastRead)
{
    OpenActive();
    QTest::mouseClick(Button(0), Qt::LeftButton);
    ASSERT_TRUE(Pressed(0));
    ClickArrow(2, true);
    EXPECT_TRUE(Pressed(0));
    EXPECT_TRUE(Pressed(2));
    EXPECT_EQ(Shown(2), "1");
}

// Two arrow clicks step 0 to 2 and put the focus in the field. The click on OK then leaves that
// field, so the number is taken in before OK stores it.
TEST_F(LevelsDlgTest, ArrowedNumberIsTakenInWhenTheFieldIsLeftAndStoredByOk)
{
    OpenActive();
    ClickArrow(2, true);
    ClickArrow(2, true);
    ASSERT_EQ(Shown(2), "2");
    QTest::mouseClick(Ok(), Qt::LeftButton);
    EXPECT_EQ(dlg.window()->result(), QDialog::Accepted);
    EXPECT_FALSE(dlg.window()->isVisible());
    EXPECT_EQ(list.GetLevelEnabled(2), 1);
    EXPECT_EQ(list.GetRequestedCount(2), 2);
}

// Level 10 comes from the stored values and level 1 from input, and OK has to write both along
// with the zeros of the others.
TEST_F(LevelsDlgTest, OkStoresEverySwitchAndCount)
{
    dlg.levelChecked[9] = 1;
    dlg.levelCount[9] = 1;
    OpenActive();
    QTest::mouseClick(Button(0), Qt::LeftButton);
    TypeInto(0, "2");
    LeaveField(0, Leave::Tab);
    // After the Tab the focus is on the second level's button. Return there has to run OK and not
    // toggle that button, which the loop confirms by expecting the level off.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(dlg.window()->result(), QDialog::Accepted);
    for (int level = 0; level < 10; ++level) {
        EXPECT_EQ(list.GetLevelEnabled(level), level == 0 || level == 9 ? 1 : 0) << level;
        EXPECT_EQ(list.GetRequestedCount(level), level == 0 ? 2 : level == 9 ? 1 : 0) << level;
    }
}

// Enter keeps the focus in the field, so the leaving action does not run and 9 is stored although
// four spells are eligible. GenerateSpells then picks the four there are and lowers the request to
// 4. The level is on because its button was clicked by hand.
TEST_F(LevelsDlgTest, EnterInAFieldRunsOkWithoutLeavingItFirst)
{
    OpenActive();
    QTest::mouseClick(Button(2), Qt::LeftButton);
    TypeInto(2, "9");
    QTest::keyClick(Field(2), Qt::Key_Return);
    ASSERT_EQ(dlg.window()->result(), QDialog::Accepted);
    EXPECT_EQ(list.GetLevelEnabled(2), 1);
    EXPECT_EQ(list.GetRequestedCount(2), 9);
    GenerateSpells(list);
    EXPECT_EQ(list.GetPickCount(2), 4);
    EXPECT_EQ(list.GetRequestedCount(2), 4);
}

// Leaving the field would have pressed the button for the change from 0 to 3. Enter skips that, so
// the count is stored with the level still off. The key here is the keypad's Enter, where the test
// above uses Return.
TEST_F(LevelsDlgTest, EnterStoresTheButtonAsItWasNotAsLeavingWouldSetIt)
{
    OpenActive();
    TypeInto(2, "3");
    QTest::keyClick(Field(2), Qt::Key_Enter);
    ASSERT_EQ(dlg.window()->result(), QDialog::Accepted);
    EXPECT_EQ(list.GetLevelEnabled(2), 0);
    EXPECT_EQ(list.GetRequestedCount(2), 3);
}

// The counterpart of Enter: a mouse click on OK moves the focus first, so 9 is lowered to 4 and
// the button pressed before the values are stored.
TEST_F(LevelsDlgTest, ClickingOkLeavesTheFieldFirstWhichLowersTheCount)
{
    OpenActive();
    TypeInto(2, "9");
    QTest::mouseClick(Ok(), Qt::LeftButton);
    ASSERT_EQ(dlg.window()->result(), QDialog::Accepted);
    EXPECT_EQ(list.GetLevelEnabled(2), 1);
    EXPECT_EQ(list.GetRequestedCount(2), 4);
}

// The dialog object keeps its values after its window closes. Cancel holds them back from the
// spell list but does not undo them, so the second opening starts with 3 and the button pressed,
// and OK can store them then.
TEST_F(LevelsDlgTest, CancelStoresNothingAndTheNextOpeningShowsTheTypedCount)
{
    OpenActive();
    TypeInto(2, "3");
    LeaveField(2, Leave::Tab);
    QTest::mouseClick(Cancel(), Qt::LeftButton);
    EXPECT_EQ(dlg.window()->result(), QDialog::Rejected);
    EXPECT_FALSE(dlg.window()->isVisible());
    EXPECT_EQ(list.GetLevelEnabled(2), 0);
    EXPECT_EQ(list.GetRequestedCount(2), 0);

    OpenActive();
    EXPECT_TRUE(Pressed(2));
    EXPECT_EQ(Shown(2), "3");
    QTest::keyClick(Ok(), Qt::Key_Return);
    EXPECT_EQ(list.GetLevelEnabled(2), 1);
    EXPECT_EQ(list.GetRequestedCount(2), 3);
}

// Both ways of closing have to give Rejected and leave the spell list alone. The second opening
// repeats the check with close() and no key.
TEST_F(LevelsDlgTest, EscapeAndTheCloseBoxCancel)
{
    OpenActive();
    QTest::mouseClick(Button(1), Qt::LeftButton);
    QTest::keyClick(Button(1), Qt::Key_Escape);
    EXPECT_EQ(dlg.window()->result(), QDialog::Rejected);
    EXPECT_FALSE(dlg.window()->isVisible());
    EXPECT_EQ(list.GetLevelEnabled(1), 0);

    OpenActive();
    dlg.window()->close();
    EXPECT_EQ(dlg.window()->result(), QDialog::Rejected);
    EXPECT_EQ(list.GetLevelEnabled(1), 0);
}

// Escape is sent while the field has the focus, so closing leaves the field and its action runs:
// the dialog now holds 3 and a pressed button, while the list still has 0.
TEST_F(LevelsDlgTest, ClosingTheWindowLeavesTheFieldThatHasTheFocus)
{
    OpenActive();
    TypeInto(2, "3");
    QTest::keyClick(Field(2), Qt::Key_Escape);
    EXPECT_EQ(dlg.window()->result(), QDialog::Rejected);
    EXPECT_EQ(list.GetRequestedCount(2), 0);
    EXPECT_EQ(dlg.levelCount[2], 3);
    EXPECT_EQ(dlg.levelChecked[2], 1);
}

// Sets up two cases for the second opening: level 3 pressed with a count that will be too high,
// and level 1 released by hand with a count of 2 that still fits.
TEST_F(LevelsDlgTest, NarrowedSelectionsLowerCountsAtTheNextOpeningAndKeepTheButtons)
{
    OpenActive();
    TypeInto(2, "4");
    LeaveField(2, Leave::Tab);
    TypeInto(0, "2");
    LeaveField(0, Leave::Tab);
    QTest::mouseClick(Button(0), Qt::LeftButton);
    ASSERT_FALSE(Pressed(0));
    QTest::mouseClick(Ok(), Qt::LeftButton);
    ASSERT_EQ(list.GetRequestedCount(2), 4);

    // Deselecting this source takes Haste and Slow away, so level 3 drops from four eligible
    // spells to two.
    list.SetSourceSelected(CDynString("Extra"), 0);
    OpenActive();
    EXPECT_EQ(Shown(2), "2");
    EXPECT_TRUE(Pressed(2));
    EXPECT_EQ(UpDown(2)->Upper(), 2);
    EXPECT_EQ(Shown(0), "2");
    EXPECT_FALSE(Pressed(0));
    // Only OK writes the spell list.
    EXPECT_EQ(list.GetRequestedCount(2), 4);
}

// The spell list and the dialog store the levels separately. Resetting the list must not reach the
// dialog, which offers its own values again.
TEST_F(LevelsDlgTest, ASpellListResetLeavesTheDialogsValues)
{
    dlg.levelChecked[0] = 1;
    dlg.levelCount[0] = 2;
    OpenActive();
    QTest::mouseClick(Ok(), Qt::LeftButton);
    ASSERT_EQ(list.GetRequestedCount(0), 2);
    list.Reset();
    for (const char* line : listLines)
        list.AddSpellLine(CDynString(line));
    // Shows that the list really lost its values, so what the next opening shows can only come
    // from the dialog.
    EXPECT_EQ(list.GetLevelEnabled(0), 0);
    EXPECT_EQ(list.GetRequestedCount(0), 0);
    OpenActive();
    EXPECT_TRUE(Pressed(0));
    EXPECT_EQ(Shown(0), "2");
}

struct RefusedText {
    const char* name;
    const char* text;
};

class LevelsDlgRefusal : public LevelsDlgTest, public testing::WithParamInterface<RefusedText> { };

// A refusal undoes the attempt: one message, the focus back in the field, the last accepted number
// shown again, and the button and stored count unchanged.
TEST_P(LevelsDlgRefusal, LeavingAFieldThatHoldsNoIntegerShowsOneMessageAndKeepsTheFocus)
{
    // Starts at 2 and not 0, so that putting the old number back can be told apart from clearing
    // the field to zero.
    dlg.levelCount[2] = 2;
    services.AnswerMessage(MessageAnswer::Ok);
    OpenActive();
    TypeInto(2, QString::fromUtf8(GetParam().text));
    LeaveField(2, Leave::Tab);
    ExpectRefusals(1);
    EXPECT_TRUE(Field(2)->hasFocus());
    EXPECT_EQ(Shown(2), "2");
    EXPECT_EQ(dlg.levelCount[2], 2);
    EXPECT_FALSE(Pressed(2));
}

// The whole text has to be one integer: "3x", "1 2" and "2.5" begin with a valid number and are
// still refused. A digit outside ASCII is refused too, even though Unicode classes it as a decimal
// digit.
INSTANTIATE_TEST_SUITE_P(Texts, LevelsDlgRefusal,
                         testing::Values(RefusedText{"empty", ""}, RefusedText{"word", "abc"},
                                         RefusedText{"trailing_letter", "3x"}, RefusedText{"two_numbers", "1 2"},
                                         RefusedText{"double_sign", "--1"}, RefusedText{"sign_alone", "+"},
                                         RefusedText{"thousands_separator", "1,000"},
                                         RefusedText{"decimal_point", "2.5"},
                                         RefusedText{"arabic_indic_digit", "\xD9\xA3"}),
                         [](const testing::TestParamInfo<RefusedText>& info) { return std::string(info.param.name); });

// The focus has to return to the refused field without the clicked field running its own action or
// a second message appearing.
TEST_F(LevelsDlgTest, ClickingAnotherFieldWithARefusedFieldShowsOneMessage)
{
    services.AnswerMessage(MessageAnswer::Ok);
    OpenActive();
    TypeInto(2, "abc");
    LeaveField(2, Leave::ClickOtherField);
    ExpectRefusals(1);
    EXPECT_TRUE(Field(2)->hasFocus());
    EXPECT_EQ(Shown(2), "0");
    // The field that was clicked never had the focus, so it was not left either.
    EXPECT_FALSE(Pressed(0));
}

// Enter reads the fields without leaving them, so the refusal box appears while the field still
// has the focus. The field then loses and regains it because of the box, and counting that as a
// leaving would show a second message and replace the text.
TEST_F(LevelsDlgTest, ABoxThatTakesTheFocusWhileItShowsIsNotALeavingOfTheField)
{
    services.AnswerMessage(MessageAnswer::Ok);
    QWidget box;
    // Runs while the scripted box is showing. It gives the focus to a real window and back again,
    // which the scripted answer alone would not do.
    services.whileShowing = [&](const ServiceCall&) {
        QWidget* dialog = dlg.window();
        box.show();
        box.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
        box.hide();
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    };
    OpenActive();
    TypeInto(2, "abc");
    QTest::keyClick(Field(2), Qt::Key_Return);
    ExpectRefusals(1);
    EXPECT_TRUE(dlg.window()->isVisible());
    EXPECT_TRUE(Field(2)->hasFocus());
    // Switching to another window and back does leave the field.
    services.whileShowing = nullptr;
    // The first answer has been used by the refusal at Enter. The leaving below meets the same
    // text "abc" and needs one of its own.
    services.AnswerMessage(MessageAnswer::Ok);
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    // Two in total: the one from Enter and the one from switching windows. Only the second was a
    // leaving, so only now does the field go back to 0.
    ExpectRefusals(2);
    EXPECT_EQ(Shown(2), "0");
}

// The click on OK leaves the field first. The refusal there stops the click from going on to
// accept the dialog.
TEST_F(LevelsDlgTest, ClickingOkWithARefusedFieldShowsOneMessageAndStaysOpen)
{
    services.AnswerMessage(MessageAnswer::Ok);
    OpenActive();
    TypeInto(2, "abc");
    QTest::mouseClick(Ok(), Qt::LeftButton);
    ExpectRefusals(1);
    EXPECT_TRUE(dlg.window()->isVisible());
    EXPECT_TRUE(Field(2)->hasFocus());
    EXPECT_EQ(list.GetLevelEnabled(2), 0);
}

// The refusal comes between pressing the mouse on the button and the toggle, so that click has to
// be dropped. Dropping must end with it, or the user's next click would be lost as well.
TEST_F(LevelsDlgTest, ClickingALevelButtonWithARefusedFieldDoesNotToggleIt)
{
    services.AnswerMessage(MessageAnswer::Ok);
    OpenActive();
    TypeInto(2, "abc");
    QTest::mouseClick(Button(5), Qt::LeftButton);
    ExpectRefusals(1);
    EXPECT_FALSE(Pressed(5));
    EXPECT_TRUE(Field(2)->hasFocus());
    // The next click is the user's own again.
    QTest::mouseClick(Button(5), Qt::LeftButton);
    EXPECT_TRUE(Pressed(5));
}

// A refusal at Enter differs from one on leaving: the typed text stays and is selected for
// correction, where leaving puts the old number back. Nothing reaches the spell list, not even the
// levels that were in order.
TEST_F(LevelsDlgTest, EnterWithARefusedFieldStoresNothingAndLeavesTheTextSelected)
{
    dlg.levelCount[0] = 1;
    services.AnswerMessage(MessageAnswer::Ok);
    OpenActive();
    QTest::mouseClick(Button(0), Qt::LeftButton);
    TypeInto(2, "many");
    QTest::keyClick(Field(2), Qt::Key_Return);
    ExpectRefusals(1);
    EXPECT_TRUE(dlg.window()->isVisible());
    EXPECT_TRUE(Field(2)->hasFocus());
    EXPECT_EQ(Shown(2), "many");
    EXPECT_EQ(Field(2)->selectedText(), "many");
    EXPECT_EQ(list.GetLevelEnabled(0), 0);
    EXPECT_EQ(list.GetRequestedCount(0), 0);
    // The buttons come before the fields, so the click was read before the stop.
    EXPECT_EQ(dlg.levelChecked[0], 1);

    // The correction shows that the refused attempt left no harm behind: level 1 is stored with
    // its count of 1, and level 3 with the corrected 2.
    Field(2)->selectAll();
    QTest::keyClicks(Field(2), "2");
    QTest::keyClick(Field(2), Qt::Key_Return);
    EXPECT_EQ(dlg.window()->result(), QDialog::Accepted);
    EXPECT_EQ(list.GetLevelEnabled(0), 1);
    EXPECT_EQ(list.GetRequestedCount(0), 1);
    EXPECT_EQ(list.GetRequestedCount(2), 2);
}

// Closing leaves the field, so the message still appears, but the refusal cannot keep the window
// open. The stored count stays at 0.
TEST_F(LevelsDlgTest, ARefusalAtCloseIsShownAndTheWindowStillCloses)
{
    services.AnswerMessage(MessageAnswer::Ok);
    OpenActive();
    TypeInto(2, "x");
    QTest::keyClick(Field(2), Qt::Key_Escape);
    ExpectRefusals(1);
    EXPECT_EQ(dlg.window()->result(), QDialog::Rejected);
    EXPECT_FALSE(dlg.window()->isVisible());
    EXPECT_EQ(dlg.levelCount[2], 0);
}

// Return stores the number as read, without the lowering that leaving a field does, so this shows
// the parsing alone. A sign and leading zeros are accepted, and -7 arrives as it is.
TEST_F(LevelsDlgTest, AcceptedSignedForms)
{
    struct Row {
        const char* typed;
        int count;
    };
    const Row rows[] = {{"-0", 0}, {"+3", 3}, {"003", 3}, {"-7", -7}};
    // The same dialog is opened anew each round and starts from the count accepted in the round
    // before.
    for (const Row& row : rows) {
        OpenActive();
        TypeInto(2, row.typed);
        QTest::keyClick(Field(2), Qt::Key_Return);
        EXPECT_EQ(list.GetRequestedCount(2), row.count) << row.typed;
    }
}

// DoModal does not return until the dialog closes, so the click is queued beforehand and runs
// inside its event loop, when the window exists.
TEST_F(LevelsDlgTest, DoModalReturnsTheResultAndDestroysTheWindow)
{
    QMetaObject::invokeMethod(
        qApp,
        [this] {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dlg.window()));
            Ok()->click();
        },
        Qt::QueuedConnection);
    EXPECT_EQ(dlg.DoModal(*shown), QDialog::Accepted);
    // After Open, a closed window can still be asked for its result. After DoModal it is gone, and
    // the pointers to its controls have to be cleared with it.
    EXPECT_EQ(dlg.window(), nullptr);
    EXPECT_EQ(dlg.countUpDown[0], nullptr);
}

}  // namespace
