// SPDX-License-Identifier: GPL-3.0-or-later
// The Spell List Editor's window beyond its template: it grows and remembers its
// size, a screen reader can name every control, and F1 asks for help.
#include "dialogs/spelleditordlg.h"

#include "dialogs/dialogunits.h"
#include "dialogs/spelleditortest.h"
#include "guisupport/accessibilitywalk.h"
#include "guisupport/overlapcheck.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The small list and the long excerpt: without and with the filter row.
enum class Fixture { SmallList, LongLevel };

// Runs each window test on two lists, one with the filter row and one without. A test opens the
// window, records where every direct child stands, resizes it and compares the whole picture with
// the one expected. The later fixtures close and reopen the dialog over shared settings, or press
// F1 with the focus on different controls.
class SpellEditorWindow : public SpellEditorExcerptTest, public testing::WithParamInterface<Fixture> {
protected:
    void SetUp() override
    {
        if (GetParam() == Fixture::LongLevel) {
            SpellEditorExcerptTest::SetUp();
        } else {
            // Naming the base fixture here skips the excerpt fixture's own SetUp, so the small
            // list is used.
            SpellEditorTest::SetUp();
        }
    }

    // Keys each direct child by its object name, or by its text when it is a label without one.
    // Two children with the same key would share one entry, the later replacing the earlier.
    // Positions are relative to the window.
    std::map<std::string, QRect> Geometries() const
    {
        std::map<std::string, QRect> places;
        for (QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const auto* label = qobject_cast<QLabel*>(control);
            const std::string name =
                label && control->objectName().isEmpty() ? S(label->text()) : S(control->objectName());
            places[name] = control->geometry();
        }
        return places;
    }

    // Comparing the joined faults with an empty string makes a failure print each of them.
    void ExpectNothingOverlaps() const { EXPECT_EQ(OverlapFaults(window).join(u'\n').toStdString(), ""); }

    // Extra height of the filter row in dialog units, not pixels: the long level opens at 165 + 16
    // = 181 units, the small list at 165.
    int FilterRow() const { return GetParam() == Fixture::LongLevel ? 16 : 0; }
};

// GoogleTest accepts just letters, digits and underscores in these names, and they must differ
// within a suite.
std::string FixtureName(const testing::TestParamInfo<Fixture>& info)
{
    return info.param == Fixture::LongLevel ? "long_level" : "small_list";
}

TEST_P(SpellEditorWindow, TheListAndTheBoxesGrowWithTheWindow)
{
    OpenActive();
    const QFontMetrics metrics(window->font());
    const QSize first = DialogUnitsToPixels(metrics, 262, 165 + FilterRow());
    EXPECT_EQ(window->size(), first);
    EXPECT_EQ(window->minimumSize(), first);
    ExpectNothingOverlaps();
    const std::map<std::string, QRect> before = Geometries();

    const int wider = 240;
    const int taller = 180;
    window->resize(first + QSize(wider, taller));
    QApplication::processEvents();
    // Stops here if the platform did not grant the size, since every expected place below is
    // worked out from it.
    ASSERT_EQ(window->size(), first + QSize(wider, taller));
    std::map<std::string, QRect> expected = before;
    // Starts from the place before the resize, so a second call for a name replaces the first
    // instead of adding to it. A box at (10, 100) sized 50 x 12, moved with 0, 180, 240, 0, is
    // expected at (10, 280) sized 290 x 12. The assertion leaves just the lambda, so an unknown
    // name fails the test but the rest still runs.
    auto moves = [&](const std::string& name, int dx, int dy, int dw, int dh) {
        ASSERT_EQ(expected.count(name), 1u) << name;
        expected[name] = before.at(name).translated(dx, dy).adjusted(0, 0, dw, dh);
    };
    auto id = [](SpellEditorControl control) { return S(ControlName(control)); };
    // The list takes all the added width and height, which is why the controls under it move down
    // by the full 180.
    moves(id(SpellRows), 0, 0, wider, taller);
    for (SpellEditorControl box : {NameBox, TypeBox, SourceBox})
        moves(id(box), 0, taller, wider, 0);
    for (const std::string& name :
         {id(SpecialBox), id(PageBox), id(HelpButton), std::string("Spell Name"), std::string("Spell Type"),
          std::string("Spell Source"), std::string("Special Char"), std::string("Page")})
        moves(name, 0, taller, 0, 0);
    // Moving by the whole added width keeps this button's distance from the right edge, while the
    // Done button stretches instead.
    moves(id(CommitButton), wider, taller, 0, 0);
    moves(id(DoneButton), 0, taller, wider, 0);
    moves("refusalNote", 0, taller, wider, 0);
    // The filter row lies above the list, so nothing in it moves down: the box takes the width and
    // the count follows the right edge.
    if (FilterRow()) {
        moves("filter", 0, 0, wider, 0);
        moves("count", wider, 0, 0, 0);
    }
    // The level box, its up-down, the left buttons and the labels beside them stay.
    EXPECT_EQ(Geometries(), expected);
    ExpectNothingOverlaps();

    // It never gets smaller than the template.
    window->resize(first - QSize(50, 50));
    QApplication::processEvents();
    EXPECT_EQ(window->size(), first);
}

INSTANTIATE_TEST_SUITE_P(, SpellEditorWindow, testing::Values(Fixture::SmallList, Fixture::LongLevel), FixtureName);

// The two ways to close the window; both must store the size.
struct SizeCase {
    const char* name;
    bool byDone;
};

class SpellEditorRememberedSize : public SpellEditorTest, public testing::WithParamInterface<SizeCase> { };

TEST_P(SpellEditorRememberedSize, TheNextRunOpensAtTheSizeTheLastOneClosedWith)
{
    // Declared before the settings, so it is destroyed after them and the folder still exists when
    // they write their last values.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QSettings settings(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    dialog.settings = &settings;
    OpenActive();
    const QSize first = window->size();
    // Larger than the template both ways, so the minimum size cannot pass for a remembered one.
    const QSize chosen = first + QSize(130, 70);
    window->resize(chosen);
    if (GetParam().byDone)
        Click(DoneButton);
    else
        PressKey(Qt::Key_Escape);
    // Carries out any deletion the close has queued with deleteLater, before the next dialog
    // opens.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A later run of the program: a new dialog object over the same settings.
    settings.sync();
    QSettings reread(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    CSpellEditorDlg later(services);
    later.settings = &reread;
    QDialog* reopened = later.Open(list, encoding);
    EXPECT_EQ(reopened->size(), chosen);

    // A size too large for the screen is cut to it; one too small gives the template's.
    const QSize screen = reopened->screen()->availableGeometry().size();
    reread.setValue(QStringLiteral("SpellListEditor/size"), QSize(20000, 20000));
    // expandedTo takes the larger value of each dimension, so on a screen smaller than the
    // template the template's size wins. With an 800 x 600 screen and a 400 x 300 template the
    // result is 800 x 600.
    EXPECT_EQ(later.Open(list, encoding)->size(), screen.expandedTo(first));
    reread.setValue(QStringLiteral("SpellListEditor/size"), QSize(10, 10));
    EXPECT_EQ(later.Open(list, encoding)->size(), first);
}

INSTANTIATE_TEST_SUITE_P(, SpellEditorRememberedSize,
                         testing::Values(SizeCase{"done", true}, SizeCase{"escape", false}),
                         [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

// ---- Screen readers and keys

TEST_P(SpellEditorWindow, AScreenReaderCanNameEveryControl)
{
    OpenActive();
    if (FilterRow())
        TypeFilter("acid");
    EXPECT_EQ(UnnamedInteractiveControls(window).join(u'\n').toStdString(), "");
    std::vector<std::string> named;
    for (const AccessibleNode& node : AccessibleNodes(window))
        named.push_back(S(node.name));
    // The check above finds controls with no name at all; this one also catches a control that has
    // lost its expected name.
    for (const char* name : {"Level", "Step the level", "Remove Spell", "Mode", "Current mode", "Clear Spell Fields",
                             "Spells", "Spell Name", "Spell Type", "Spell Source", "Special Char", "Page",
                             "Commit Changes", "Help", "Done Editing Spell List For Now"})
        EXPECT_NE(std::find(named.begin(), named.end(), name), named.end()) << name;
    if (FilterRow()) {
        EXPECT_NE(std::find(named.begin(), named.end(), "Filter"), named.end());
    }

    // Every label names a box, and its mnemonic, where it has one, goes there.
    for (QLabel* label : window->findChildren<QLabel*>()) {
        // These two labels show messages of their own and introduce no box, so they need no buddy.
        if (label->objectName() == QLatin1String("refusalNote") || label->objectName() == QLatin1String("count"))
            continue;
        // A missing buddy and a buddy that is not a line edit both come out as null here.
        EXPECT_NE(qobject_cast<QLineEdit*>(label->buddy()), nullptr) << S(label->text());
    }
    if (FilterRow()) {
        // The key goes to the level box, so the filter gets the focus through the label's mnemonic
        // and not by typing in it.
        QTest::keyClick(Box(LevelBox), Qt::Key_F, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String("filter"));
    }
}

class SpellEditorHelpKey : public SpellEditorTest, public testing::WithParamInterface<SpellEditorControl> { };

TEST_P(SpellEditorHelpKey, F1AsksForHelpWhereverTheFocusIs)
{
    // The answer is readied before F1 brings up the message.
    services.AnswerMessage(MessageAnswer::Ok);
    OpenActive();
    QWidget* focused = Control<QWidget>(GetParam());
    focused->setFocus(Qt::TabFocusReason);
    PressKey(Qt::Key_F1);
    const std::vector<ServiceCall> messages = services.Messages();
    // Exactly one message: a key handled by both the control and the window would give two. The
    // assertion also guards the index below.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Vellicor Help");
    EXPECT_TRUE(window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(, SpellEditorHelpKey, testing::Values(LevelBox, SpellRows, NameBox, CommitButton, DoneButton),
                         [](const testing::TestParamInfo<SpellEditorControl>& info) {
                             return "control_" + std::to_string(static_cast<int>(info.param));
                         });

}  // namespace
