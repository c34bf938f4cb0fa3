// SPDX-License-Identifier: GPL-3.0-or-later
// CUpDown: range, wrapping, the buddy's text, keys, clicks and the step announcement.
#include "dialogs/updown.h"

#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Checks the up-down against a real line edit: a step reads the number shown, announces it through
// deltaPos, and then writes the new number unless a slot refuses. The fixture builds a window with
// a buddy and an unrelated field, which shows that focus and arrow keys affect just the right one.
// Tests that send keys or clicks must call ShowActive first, because focus needs an active window.
class UpDownTest : public testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(200, 100);
        other = new QLineEdit(window.get());
        other->setGeometry(10, 10, 60, 20);
        buddy = new QLineEdit(window.get());
        buddy->setGeometry(10, 40, 60, 20);
        upDown = new CUpDown(window.get());
        upDown->resize(16, 20);
        // The size and the buddy are set before attaching, which takes the up-down's width off the
        // buddy's right end.
        upDown->SetBuddy(buddy);
        upDown->AttachToBuddy();
    }

    void ShowActive()
    {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Owns the three widgets below as their parent, so the plain pointers are valid as long as the
    // window is.
    std::unique_ptr<QWidget> window;
    QLineEdit* other = nullptr;
    QLineEdit* buddy = nullptr;
    CUpDown* upDown = nullptr;
};

// One step: the range and last position set beforehand, the text then put in the buddy, the
// position deltaPos must report, and the text left afterwards.
struct StepRow {
    const char* name;
    int lower;
    int upper;
    int lastPosition;
    const char* shown;
    int delta;
    int announced;
    const char* after;
};

class UpDownSteps : public UpDownTest, public testing::WithParamInterface<StepRow> { };

TEST_P(UpDownSteps, StepsFromTheShownNumberAndWraps)
{
    const StepRow& row = GetParam();
    // The order matters: SetPosition keeps to the range, so the range comes first, and it writes
    // the buddy's text, so the shown text comes last.
    upDown->SetRange(row.lower, row.upper);
    upDown->SetPosition(row.lastPosition);
    buddy->setText(QString::fromLatin1(row.shown));
    // Outside every range in the table, so a step that announces nothing fails the comparison.
    int announced = -12345;
    QObject::connect(upDown, &CUpDown::deltaPos, [&](int position, int, bool*) { announced = position; });
    upDown->Step(row.delta);
    EXPECT_EQ(announced, row.announced);
    EXPECT_EQ(buddy->text().toStdString(), row.after);
    EXPECT_EQ(upDown->Position(), QString::fromLatin1(row.after).toInt());
}

// A shown number within the range is the start; otherwise the last position is. With 0 to 4, last
// position 1 and "7" shown, the step up announces 1 and gives "2". Stepping past a limit goes to
// the other one, and an empty range still announces its step though the number stays.
INSTANTIATE_TEST_SUITE_P(Rows, UpDownSteps,
                         testing::Values(StepRow{"up", 0, 4, 0, "2", +1, 2, "3"},
                                         StepRow{"down", 0, 4, 0, "2", -1, 2, "1"},
                                         StepRow{"up_wraps_to_lower", 0, 4, 0, "4", +1, 4, "0"},
                                         StepRow{"down_wraps_to_upper", 0, 4, 0, "0", -1, 0, "4"},
                                         StepRow{"empty_range_stays", 0, 0, 0, "0", +1, 0, "0"},
                                         StepRow{"empty_range_down_stays", 0, 0, 0, "0", -1, 0, "0"},
                                         StepRow{"above_range_steps_from_last", 0, 4, 1, "7", +1, 1, "2"},
                                         StepRow{"not_a_number_steps_from_last", 0, 4, 3, "abc", -1, 3, "2"},
                                         StepRow{"empty_text_steps_from_last", 0, 4, 3, "", +1, 3, "4"},
                                         StepRow{"spaces_around_a_number", 0, 9, 0, " 5 ", +1, 5, "6"},
                                         StepRow{"plain_digits_past_a_thousand", 0, 5000, 0, "999", +1, 999, "1000"},
                                         StepRow{"negative_limits", -3, 3, 0, "-3", -1, -3, "3"},
                                         StepRow{"limits_given_upper_first", 4, 0, 0, "4", +1, 4, "0"}),
                         [](const testing::TestParamInfo<StepRow>& info) { return std::string(info.param.name); });

TEST_F(UpDownTest, AnnouncesTheStepBeforeItHappensAndMayBeVetoed)
{
    upDown->SetRange(0, 4);
    buddy->setText("2");
    std::vector<std::string> log;
    bool veto = false;
    // Logging the buddy's text inside the slot proves that the announcement comes while the old
    // number still shows.
    QObject::connect(upDown, &CUpDown::deltaPos, [&](int position, int delta, bool* allow) {
        log.push_back("delta " + std::to_string(position) + " " + std::to_string(delta) + " shows " +
                      buddy->text().toStdString());
        if (veto)
            *allow = false;
    });
    QObject::connect(upDown, &CUpDown::positionChanged,
                     [&](int position) { log.push_back("moved " + std::to_string(position)); });

    upDown->Step(+1);
    EXPECT_EQ(log, (std::vector<std::string>{"delta 2 1 shows 2", "moved 3"}));

    log.clear();
    veto = true;
    upDown->Step(-1);
    // A refused step leaves no "moved" entry: neither the text nor the position changes, and
    // positionChanged is not sent.
    EXPECT_EQ(log, (std::vector<std::string>{"delta 3 -1 shows 3"}));
    EXPECT_EQ(buddy->text(), "3");
    EXPECT_EQ(upDown->Position(), 3);
}

TEST_F(UpDownTest, SlotMayRewriteTheBuddyButTheStepStartsFromTheAnnouncedPosition)
{
    upDown->SetRange(0, 9);
    buddy->setText("5");
    QObject::connect(upDown, &CUpDown::deltaPos, [&](int, int, bool*) { buddy->setText("1"); });
    upDown->Step(+1);
    // The announced 5 plus 1 gives 6; reading the buddy again after the slot would have given 2.
    EXPECT_EQ(buddy->text(), "6");
}

TEST_F(UpDownTest, SetRangeAndSetPositionKeepThePositionWithinTheLimits)
{
    upDown->SetRange(0, 10);
    upDown->SetPosition(8);
    // Narrowing the range pulls the position along: 8 lies above 2 to 5, so it becomes 5.
    upDown->SetRange(2, 5);
    EXPECT_EQ(upDown->Position(), 5);
    EXPECT_EQ(upDown->Lower(), 2);
    EXPECT_EQ(upDown->Upper(), 5);
    upDown->SetPosition(-4);
    EXPECT_EQ(upDown->Position(), 2);
    EXPECT_EQ(buddy->text(), "2");
    upDown->SetRange(0, 20000);
    upDown->SetPosition(12345);
    // Written without a thousands separator, whatever the size of the number.
    EXPECT_EQ(buddy->text(), "12345");
}

TEST_F(UpDownTest, AttachToBuddyFillsTheBuddysRightEnd)
{
    // The buddy was 60 wide at x 10 and gives up 16, leaving 44; the up-down starts at 10 + 44 =
    // 54 and takes the buddy's top and height.
    EXPECT_EQ(buddy->geometry(), QRect(10, 40, 44, 20));
    EXPECT_EQ(upDown->geometry(), QRect(54, 40, 16, 20));
}

TEST_F(UpDownTest, ControlIdIsTheObjectName)
{
    upDown->SetControlId(1029);
    EXPECT_EQ(upDown->ControlId(), 1029);
    EXPECT_EQ(upDown->objectName(), "1029");
    // Code that knows a control by its number can therefore find it with findChild.
    EXPECT_EQ(window->findChild<CUpDown*>("1029"), upDown);
}

TEST_F(UpDownTest, ArrowKeysInTheBuddyStepAndOtherKeysType)
{
    ShowActive();
    upDown->SetRange(0, 3);
    buddy->setFocus();
    buddy->setText("3");
    // 3 is the upper limit, so Up wraps to 0, and the Down that follows wraps back to 3.
    QTest::keyClick(buddy, Qt::Key_Up);
    EXPECT_EQ(buddy->text(), "0");
    QTest::keyClick(buddy, Qt::Key_Down);
    EXPECT_EQ(buddy->text(), "3");
    QTest::keyClick(buddy, Qt::Key_Down);
    EXPECT_EQ(buddy->text(), "2");
    // End puts the cursor behind the 2, so the typed 1 gives "21". That is above the upper limit
    // of 3: typing is not held to the range.
    QTest::keyClick(buddy, Qt::Key_End);
    QTest::keyClick(buddy, Qt::Key_1);
    EXPECT_EQ(buddy->text(), "21");
    // The other field's arrows are its own.
    other->setFocus();
    other->setText("7");
    QTest::keyClick(other, Qt::Key_Up);
    EXPECT_EQ(other->text(), "7");
    EXPECT_EQ(buddy->text(), "21");
}

TEST_F(UpDownTest, ClickingAnArrowMovesTheFocusToTheBuddyBeforeTheStep)
{
    ShowActive();
    upDown->SetRange(0, 4);
    buddy->setText("1");
    other->setFocus();
    ASSERT_TRUE(other->hasFocus());

    std::vector<std::string> log;
    // Records when the other field loses the focus. Returning false lets the event go on to the
    // field, so watching does not alter the behaviour.
    struct FocusSpy : QObject {
        std::vector<std::string>* log;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::FocusOut)
                log->push_back("left " + watched->objectName().toStdString());
            return false;
        }
    } spy;
    spy.log = &log;
    other->setObjectName("other");
    other->installEventFilter(&spy);
    QObject::connect(upDown, &CUpDown::deltaPos, [&](int position, int delta, bool*) {
        log.push_back("delta " + std::to_string(position) + " " + std::to_string(delta) +
                      (buddy->hasFocus() ? " buddy focused" : " buddy not focused"));
    });

    // Two pixels from the top hits the up arrow; the later click, two pixels from the bottom, hits
    // the down arrow.
    QTest::mouseClick(upDown, Qt::LeftButton, {}, QPoint(upDown->width() / 2, 2));
    // The field left behind gets its focus-out before the step is announced, so whatever it does
    // on losing the focus is done by then.
    EXPECT_EQ(log, (std::vector<std::string>{"left other", "delta 1 1 buddy focused"}));
    EXPECT_EQ(buddy->text(), "2");
    EXPECT_TRUE(buddy->hasFocus());

    QTest::mouseClick(upDown, Qt::LeftButton, {}, QPoint(upDown->width() / 2, upDown->height() - 2));
    EXPECT_EQ(buddy->text(), "1");
    // The fields belong to the fixture and outlive this test's local spy and log, so the filter is
    // taken off here.
    other->removeEventFilter(&spy);
}

}  // namespace
