// SPDX-License-Identifier: GPL-3.0-or-later
// Re-roll This Spell, Re-roll Level and Generate with Seed in the main window:
// which lines offer them, what they change in the view, the status bar, undo,
// and the seeded draw against the command-line tool.
#include "app/commandactions.h"
#include "app/mainframe.h"
#include "app/richtext/rtfwriter.h"
#include "app/view/zellomirview.h"
#include "app/zellomirapp.h"
#include "app/zellomirdoc.h"
#include "core/textfile.h"
#include "dialogs/seeddlg.h"
#include "generator/generation.h"
#include "guisupport/toolrun.h"
#include "resources/commandids.h"
#include "support/scriptedservices.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <ostream>
#include <utility>

// Failures show texts as text, not as bytes.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// Level 1: one "!" spell, six eligible ones and a "#" one; level 2: three.
const char* const testList =
    "!Tome|Beacon|Light|1|4\n"
    "Tome|Spark|Fire|1|12\n"
    "Tome|Glow|Light|1\n"
    "Grimoire|Frost|Ice|1|7\n"
    "Tome|Ember|Fire|1\n"
    "Grimoire|Hail|Ice|1\n"
    "Tome|Nova|Fire|1\n"
    "#Tome|Forbidden|Fire|1\n"
    "Tome|Quake|Earth|2|30\n"
    "Grimoire|Blizzard|Ice|2\n"
    "Tome|Tremor|Earth|2\n";

// The six spells that a draw for level 1 may bring, as the report prints them: two spaces in
// front, and a page only where the list line has one. Beacon and Forbidden are left out on
// purpose, so a contains() check fails if either turns up among the drawn lines.
const QStringList levelOneSpells = {QStringLiteral("  Spark (Type: Fire; Source: Tome, pg. 12)"),
                                    QStringLiteral("  Glow (Type: Light; Source: Tome)"),
                                    QStringLiteral("  Frost (Type: Ice; Source: Grimoire, pg. 7)"),
                                    QStringLiteral("  Ember (Type: Fire; Source: Tome)"),
                                    QStringLiteral("  Hail (Type: Ice; Source: Grimoire)"),
                                    QStringLiteral("  Nova (Type: Fire; Source: Tome)")};
// The "!" spell stands right under its level's header whatever the seed, and comes on top of the
// requested count: 3 requested spells make a block of 4 spell lines.
const QString beaconLine = QStringLiteral("  Beacon (Type: Light; Source: Tome, pg. 4)");

// After Generate! with 3 of level 1 and 2 of level 2, the view's lines are:
// 0 "Level 1:", 1 Beacon, 2-4 drawn, 5 "", 6 "Level 2:", 7-8 drawn, 9 "", 10 "".
constexpr int firstDrawn = 2;
// One header, one "!" line, three drawn lines and the empty line put this header at 1 + 1 + 3 + 1
// = 6. The number holds only while 3 spells of level 1 are requested and nothing has been typed
// above it.
constexpr int levelTwoHeader = 6;

// Public, so that the cases of the tables below can act on it.
class RerollTest : public testing::Test {
public:
    // Brings up the whole application on a list file of its own. The order matters: the list must
    // be on disk and the answer to the file dialog queued before Start(), which takes the list
    // from that dialog, and the requests can be set only once the document exists.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        settings = std::make_unique<QSettings>(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        list = folder.filePath(QStringLiteral("spellist.qvl")).toStdString();
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before the application reads it.
        std::ofstream(list, std::ios::binary) << testList;
        services.AnswerFileDialog(true, list);
        app.Start(services, *settings, CommandLineRequest{});
        frame = app.Frame();
        ASSERT_NE(frame, nullptr);
        doc = app.Document();
        view = frame->View();
        Request(0, 3);
        Request(1, 2);
    }
    // A scripted answer that nobody asked for fails the test, so a dialog that should have come up
    // and did not is noticed as well.
    void TearDown() override { EXPECT_TRUE(services.ScriptUsedUp()); }

    // The level counts from zero, one below the number in the report: Request(0, 3) asks for three
    // spells under "Level 1:". The count leaves out the "!" spells.
    void Request(int level, int count)
    {
        doc->SpellList().SetLevelEnabled(level, 1);
        doc->SpellList().SetRequestedCount(level, count);
    }
    // Seeding directly before the command makes the draw repeatable, so a test that names a seed
    // sees the same lines on each run.
    void Generate(unsigned seed)
    {
        SeedRandom(seed);
        Trigger(ID_GENERATOR_GENERATE);
    }
    QAction* Action(int id) const { return frame->Actions()->Action(id); }
    void Trigger(int id) const { Action(id)->trigger(); }
    QStringList Lines() const { return view->toPlainText().split(QLatin1Char('\n')); }
    QString Status() const { return frame->statusBar()->currentMessage(); }

    // Takes a block number, which is a line number only while each line is a paragraph of its own.
    // That is so for the short reports here; the test with the long text finds its lines by
    // character position instead.
    void CaretOn(int line, bool atEnd = false) const
    {
        QTextCursor cursor(view->document()->findBlockByNumber(line));
        if (atEnd)
            cursor.movePosition(QTextCursor::EndOfBlock);
        view->setTextCursor(cursor);
    }
    // Opens the Edit menu as the user does, which brings its items up to date.
    QMenu* OpenEditMenu() const
    {
        for (QAction* top : frame->menuBar()->actions()) {
            if (top->menu() && top->menu()->title() == QStringLiteral("&Edit")) {
                // popup() returns at once, unlike exec(), so the menu can be closed again in the
                // next statement. Showing it is what makes the actions follow the caret's line;
                // without it the tests would read their state from an earlier caret position.
                top->menu()->popup(frame->mapToGlobal(QPoint(10, 10)));
                top->menu()->close();
                return top->menu();
            }
        }
        ADD_FAILURE() << "no Edit menu";
        return nullptr;
    }
    // The state of the two re-roll actions for one line. The text is kept with its "&", since the
    // level's number in it tells which block the line was taken to belong to.
    struct Offered {
        bool spell;
        bool level;
        QString levelText;
    };
    // A re-roll as the user reaches it: from the Edit menu, for the caret's line.
    void Reroll(int id) const
    {
        // The actions are brought up to date for the present caret before one is triggered, as
        // they would be for a user who opens the menu.
        OpenEditMenu();
        Trigger(id);
    }
    // Leaves the caret on the line it looked at. Several tests count on that and call Reroll()
    // straight afterwards without placing the caret again.
    Offered OfferedOn(int line) const
    {
        CaretOn(line);
        OpenEditMenu();
        return {Action(ID_EDIT_REROLL_SPELL)->isEnabled(), Action(ID_EDIT_REROLL_LEVEL)->isEnabled(),
                Action(ID_EDIT_REROLL_LEVEL)->text()};
    }

    // Members are destroyed in reverse order: the application goes first, then the services and
    // settings it was started with, and the folder last, so that the files in it outlive their
    // users. Keep this order when adding members.
    QTemporaryDir folder;
    std::unique_ptr<QSettings> settings;
    std::string list;
    CScriptedServices services;
    CZellomirApp app;
    // These three point into the application and are owned there. They are set once in SetUp().
    CMainFrame* frame = nullptr;
    CZellomirDoc* doc = nullptr;
    CZellomirView* view = nullptr;
};

TEST_F(RerollTest, ARerollReplacesExactlyItsLineAndNeverBringsASpellOfItsBlock)
{
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        Generate(seed);
        for (int round = 0; round < 6; ++round) {
            // Goes through the drawn lines as 2, 3, 4, 2, 3, 4, so in the second half lines are
            // re-rolled that a re-roll has already replaced.
            const int line = firstDrawn + round % 3;
            const QStringList before = Lines();
            ASSERT_TRUE(OfferedOn(line).spell);
            Reroll(ID_EDIT_REROLL_SPELL);
            const QStringList after = Lines();
            ASSERT_EQ(after.size(), before.size());
            for (qsizetype i = 0; i < after.size(); ++i) {
                if (i != line) {
                    EXPECT_EQ(after[i], before[i]) << i;
                }
            }
            EXPECT_TRUE(levelOneSpells.contains(after[line])) << after[line].toStdString();
            // The first five lines of the old text are the header, Beacon and the three drawn
            // spells, the replaced one among them. So the new spell must differ from its
            // predecessor too, which leaves three of the six eligible spells to choose from.
            EXPECT_EQ(before.mid(0, 5).count(after[line]), 0) << "a spell already in the block came again";
            EXPECT_EQ(Status(), QStringLiteral("Drew another spell of level 1."));
            EXPECT_EQ(view->textCursor().blockNumber(), line);
        }
    }
}

TEST_F(RerollTest, AlwaysListedLinesAreNeverOfferedButTheirLevelIs)
{
    Generate(5);
    ASSERT_EQ(Lines()[1], beaconLine);
    const Offered offered = OfferedOn(1);
    EXPECT_FALSE(offered.spell);
    EXPECT_TRUE(offered.level);
    EXPECT_EQ(offered.levelText, QStringLiteral("Re-roll Le&vel 1"));
    // Nor does the command itself touch such a line, however it is reached.
    const QString before = view->toPlainText();
    // Calls the handler directly, past the disabled action. The caret is still on Beacon's line
    // from OfferedOn(1).
    doc->OnRerollSpell();
    EXPECT_EQ(view->toPlainText(), before);

    EXPECT_EQ(OfferedOn(0).levelText, QStringLiteral("Re-roll Le&vel 1")) << "the header line is the block's";
    EXPECT_EQ(OfferedOn(levelTwoHeader + 1).levelText, QStringLiteral("Re-roll Le&vel 2"));
    const Offered outside = OfferedOn(5);
    EXPECT_FALSE(outside.spell);
    EXPECT_FALSE(outside.level);
    EXPECT_EQ(outside.levelText, QStringLiteral("Re-roll Le&vel"));
}

TEST_F(RerollTest, WhenNoOtherSpellIsLeftNothingChangesAndTheStatusBarSaysSo)
{
    // All six eligible spells are now in the block, so a re-roll has no candidate. The action is
    // offered all the same, because the line is a pick; only the attempt finds out that nothing is
    // left.
    Request(0, 6);
    Generate(3);
    const QString before = view->toPlainText();
    ASSERT_TRUE(OfferedOn(firstDrawn + 2).spell);
    Reroll(ID_EDIT_REROLL_SPELL);
    EXPECT_EQ(view->toPlainText(), before);
    EXPECT_EQ(Status(), QStringLiteral("No other spell of level 1 is left to draw."));
    // A re-roll that changed nothing must not leave an empty undo step behind. If it did, this
    // undo would take back that step and the report would still be there.
    Trigger(ID_EDIT_UNDO);
    EXPECT_TRUE(view->toPlainText().isEmpty()) << "the one step is Generate! itself";
}

// One edit made to a fresh draw, and what the menu must then offer on the given line. The line is
// counted after the edit, so a case that inserts a line above its target has to add one.
struct EditCase {
    const char* name;
    std::function<void(RerollTest&)> edit;
    int line;  // the line then looked at
    bool spell;
    bool level;
};

void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }

class RerollEditTest : public RerollTest, public testing::WithParamInterface<EditCase> { };

// Only a line that still reads exactly as a pick, in its own level's block, is one.
TEST_P(RerollEditTest, OnlyUnchangedPickLinesInTheirBlockOfferAReroll)
{
    // The seed is of no account for the cases, as they speak of line positions and not of
    // particular spells. OfferedOn() moves the caret away from the edited place, so the answer
    // depends on the text and not on where the typing ended.
    Generate(11);
    GetParam().edit(*this);
    const Offered offered = OfferedOn(GetParam().line);
    EXPECT_EQ(offered.spell, GetParam().spell);
    EXPECT_EQ(offered.level, GetParam().level);
}

// With an empty text it only puts the caret at the end of the line, ready for the Enter key that
// the callers send next.
void TypeAtEndOf(RerollTest& test, int line, const char* text)
{
    test.CaretOn(line, true);
    QTest::keyClicks(test.view, text);
}

INSTANTIATE_TEST_SUITE_P(Edits, RerollEditTest,
                         testing::Values(EditCase{"unchanged", [](RerollTest&) {}, firstDrawn, true, true},
                                         EditCase{"edited_line", [](RerollTest& t) { TypeAtEndOf(t, firstDrawn, "!"); },
                                                  firstDrawn, false, true},
                                         EditCase{"edited_and_typed_back",
                                                  [](RerollTest& t) {
                                                      // The line ends up with its old characters again. It
                                                      // must count as a pick once more, so having been
                                                      // edited is not in itself a reason to refuse it.
                                                      TypeAtEndOf(t, firstDrawn, "x");
                                                      QTest::keyClick(t.view, Qt::Key_Backspace);
                                                  },
                                                  firstDrawn, true, true},
                                         EditCase{"note_after_the_block",
                                                  [](RerollTest& t) {
                                                      TypeAtEndOf(t, 5, "");
                                                      QTest::keyClick(t.view, Qt::Key_Return);
                                                      QTest::keyClicks(t.view, "my note");
                                                  },
                                                  6, false, false},
                                         EditCase{"pick_line_copied_into_another_level",
                                                  [](RerollTest& t) {
                                                      t.CaretOn(firstDrawn);
                                                      // Selects from the start of the line to its end
                                                      // without the line break, so the pasted text fills
                                                      // the new line under the header exactly and adds no
                                                      // further one.
                                                      QTest::keyClick(t.view, Qt::Key_End, Qt::ShiftModifier);
                                                      t.view->copy();
                                                      TypeAtEndOf(t, levelTwoHeader, "");
                                                      QTest::keyClick(t.view, Qt::Key_Return);
                                                      t.view->paste();
                                                  },
                                                  levelTwoHeader + 1, false, true},
                                         EditCase{"header_edited",
                                                  [](RerollTest& t) { TypeAtEndOf(t, 0, " and more"); }, firstDrawn,
                                                  false, false},
                                         EditCase{"empty_line_typed_into_the_block",
                                                  [](RerollTest& t) {
                                                      TypeAtEndOf(t, firstDrawn, "");
                                                      QTest::keyClick(t.view, Qt::Key_Return);
                                                  },
                                                  firstDrawn + 2, false, false}),
                         [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// An action after which the picks of the last draw must be forgotten, even if the same text stands
// in the view again.
struct ForgetCase {
    const char* name;
    std::function<void(RerollTest&)> action;
};

void PrintTo(const ForgetCase& c, std::ostream* out) { *out << c.name; }

class RerollForgetTest : public RerollTest, public testing::WithParamInterface<ForgetCase> { };

// The view's lines may read as before, yet they are no longer the list's picks
// until the next Generate!.
TEST_P(RerollForgetTest, AfterTheListOrTheResultsChangeTheActionsWaitForTheNextGenerate)
{
    Generate(2);
    const QString report = view->toPlainText();
    GetParam().action(*this);
    // Some actions clear or replace the text. Putting the old report back makes the check below
    // meaningful: the lines read as picks again, and only the forgotten draw can keep the re-rolls
    // from being offered.
    if (view->toPlainText() != report) {
        view->clear();
        view->insertPlainText(report);
    }
    EXPECT_FALSE(OfferedOn(firstDrawn).spell);
    EXPECT_FALSE(OfferedOn(firstDrawn).level);

    // After the new source file the list is empty and there is nothing to draw, so the second half
    // applies only to the cases that still have spells of level 1.
    if (doc->SpellList().GetSpellCount(0) > 0) {
        Generate(2);
        EXPECT_TRUE(OfferedOn(firstDrawn).spell);
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, RerollForgetTest,
                         testing::Values(ForgetCase{"load_source_file",
                                                    [](RerollTest& t) {
                                                        t.services.AnswerFileDialog(true, t.list);
                                                        t.Trigger(ID_FILE_LOADSOURCE);
                                                        t.Request(0, 3);
                                                        t.Request(1, 2);
                                                    }},
                                         ForgetCase{"new_source_file",
                                                    [](RerollTest& t) {
                                                        t.services.AnswerMessage(
                                                            MessageAnswer::Ok);  // "You now have a clear spell list"
                                                        t.Trigger(ID_FILE_NEWSOURCE);
                                                    }},
                                         ForgetCase{"new_document",
                                                    [](RerollTest& t) {
                                                        // No answer to a message is scripted in this case,
                                                        // so the document is marked as unmodified before it
                                                        // is replaced.
                                                        t.doc->SetModified(false);
                                                        t.Trigger(ID_FILE_NEW);
                                                    }},
                                         ForgetCase{"spell_list_editor_change",
                                                    [](RerollTest& t) {
                                                        // The timer is set before the command, since
                                                        // triggering the editor does not return until the
                                                        // dialog closes. The lambda runs from the dialog's
                                                        // own event loop and ends it with reject(); the
                                                        // change is made directly in the list, so closing
                                                        // that way does not take it back.
                                                        QTimer::singleShot(0, [&t] {
                                                            // A spell added while the editor is open, then the editor closed.
                                                            t.doc->SpellList().AddSpell(
                                                                0, CDynString("Wisp"), CDynString("Tome"),
                                                                CDynString("Light"), CDynString(""), CDynString(""));
                                                            t.doc->SpellEditorDialog().window()->reject();
                                                        });
                                                        t.Trigger(ID_SPELL_EDITOR);
                                                    }}),
                         [](const testing::TestParamInfo<ForgetCase>& info) { return std::string(info.param.name); });

// Last week's draw, saved, opened again: its lines that read as spells of the loaded list are
// picks, wherever they came from.
TEST_F(RerollTest, AnOpenedDrawOffersTheRerollsOfTheLinesThatReadAsSpellsOfTheList)
{
    Generate(2);
    // The added words make the second drawn line read as no spell of the list. The file is saved
    // with them, so the reading on opening has to skip a line in the middle of a block.
    TypeAtEndOf(*this, firstDrawn + 1, " (mine)");
    const QString path = folder.filePath(QStringLiteral("week1.qvn"));
    ASSERT_TRUE(doc->SaveDocumentTo(path));
    Trigger(ID_FILE_NEW);
    ASSERT_TRUE(view->toPlainText().isEmpty());
    EXPECT_FALSE(OfferedOn(0).level);
    // No Generate! comes between the new document and the checks: opening the file must itself
    // find the picks in the text. Merely inserting the same text into the view does not do so, as
    // the cases above show.
    ASSERT_TRUE(doc->OpenDocumentFile(path));

    struct Row {
        int line;
        bool spell;
        bool level;
    };
    const Row rows[] = {
        {0, false, true},                  // "Level 1:"
        {1, false, true},                  // the "!" spell
        {firstDrawn, true, true},          // a drawn spell
        {firstDrawn + 1, false, true},     // a drawn spell the user changed
        {firstDrawn + 2, true, true},      // a drawn spell
        {5, false, false},                 // the empty line after the block
        {levelTwoHeader + 1, true, true},  // a spell of level 2
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        const Offered offered = OfferedOn(row.line);
        EXPECT_EQ(offered.spell, row.spell);
        EXPECT_EQ(offered.level, row.level);
    }

    const QStringList before = Lines();
    CaretOn(firstDrawn);
    Reroll(ID_EDIT_REROLL_SPELL);
    EXPECT_EQ(Status(), QStringLiteral("Drew another spell of level 1."));
    const QStringList after = Lines();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_NE(after[firstDrawn], before[firstDrawn]);
    EXPECT_TRUE(levelOneSpells.contains(after[firstDrawn])) << after[firstDrawn].toStdString();
    EXPECT_EQ(before.mid(0, 5).count(after[firstDrawn]), 0) << "a spell already in the block came again";
    EXPECT_EQ(after.mid(firstDrawn + 1), before.mid(firstDrawn + 1));

    CaretOn(levelTwoHeader);
    Reroll(ID_EDIT_REROLL_LEVEL);
    EXPECT_EQ(Status(), QStringLiteral("Drew level 2 again."));
    EXPECT_EQ(Lines().mid(0, levelTwoHeader + 1), after.mid(0, levelTwoHeader + 1));
}

TEST_F(RerollTest, TheSpellListEditorWithoutAChangeKeepsThePicksAndTheModifiedFlag)
{
    Generate(4);
    // Both values are tried, so that an editor which sets the flag on closing is caught as well as
    // one which clears it.
    for (const int modified : {0, 1}) {
        doc->SpellList().modified = modified;
        QTimer::singleShot(0, [this] { doc->SpellEditorDialog().window()->reject(); });
        Trigger(ID_SPELL_EDITOR);
        EXPECT_EQ(doc->SpellList().modified, modified);
        EXPECT_TRUE(OfferedOn(firstDrawn).spell);
    }
}

TEST_F(RerollTest, RerollLevelDrawsOnlyThatBlockAgainAndLeavesTheNotesAroundIt)
{
    Generate(21);
    // A note above everything, one inside level 1's block and one between the blocks.
    CaretOn(0);
    QTest::keyClicks(view, "Notes above");
    QTest::keyClick(view, Qt::Key_Return);
    TypeAtEndOf(*this, firstDrawn + 3, "");
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClicks(view, "inline note");
    TypeAtEndOf(*this, firstDrawn + 5, "");
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClicks(view, "between the blocks");
    const QStringList before = Lines();
    ASSERT_EQ(before[6], QStringLiteral("inline note"));
    ASSERT_EQ(before[8], QStringLiteral("between the blocks"));
    ASSERT_EQ(before[9], QStringLiteral("Level 2:"));

    const Offered offered = OfferedOn(6);
    EXPECT_FALSE(offered.spell) << "a note is not a pick";
    EXPECT_EQ(offered.levelText, QStringLiteral("Re-roll Le&vel 1"));
    Reroll(ID_EDIT_REROLL_LEVEL);
    const QStringList after = Lines();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.mid(0, 3), before.mid(0, 3)) << "the note, the header and the \"!\" spell";
    EXPECT_EQ(after.mid(6), before.mid(6)) << "the notes and level 2";
    QStringList drawn = after.mid(3, 3);
    // A level is drawn without repetition, so three lines must remain once duplicates are dropped.
    drawn.removeDuplicates();
    EXPECT_EQ(drawn.size(), 3);
    for (const QString& line : drawn)
        EXPECT_TRUE(levelOneSpells.contains(line)) << line.toStdString();
    EXPECT_EQ(Status(), QStringLiteral("Drew level 1 again."));

    view->undo();
    EXPECT_EQ(Lines(), before) << "one undo step";
}

// A note typed inside a block stays after the line it followed, whether the level then has as
// many picks as before, more or fewer; the new picks take the old ones' places in order.
TEST_F(RerollTest, RerollLevelKeepsANoteAfterTheLineItFollowed)
{
    struct Row {
        const char* name;
        int count;  // level 1's picks at the re-roll, its "!" spell included
    };
    const Row rows[] = {{"as_many", 4}, {"more", 6}, {"fewer", 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Request(0, 3);
        Generate(7);
        // Enter at the end of the second spell line, then the note.
        TypeAtEndOf(*this, firstDrawn, "");
        QTest::keyClick(view, Qt::Key_Return);
        QTest::keyClicks(view, "note on the first drawn spell");
        const QStringList before = Lines();
        ASSERT_EQ(before[firstDrawn + 1], QStringLiteral("note on the first drawn spell"));

        // The row's count includes Beacon, which the request does not: 4, 6 and 2 lines in the
        // block mean requests for 3, 5 and 1 spells.
        Request(0, row.count - 1);
        CaretOn(firstDrawn + 2);
        Reroll(ID_EDIT_REROLL_LEVEL);
        const QStringList after = Lines();
        EXPECT_EQ(after[1], beaconLine);
        EXPECT_TRUE(levelOneSpells.contains(after[firstDrawn])) << after[firstDrawn].toStdString();
        EXPECT_EQ(after[firstDrawn + 1], QStringLiteral("note on the first drawn spell"));
        // The rest of the block: the other new picks, then the empty line and level 2 as they were.
        const int rest = row.count - 2;
        QStringList drawn = after.mid(firstDrawn + 2, rest);
        drawn.append(after[firstDrawn]);
        drawn.removeDuplicates();
        EXPECT_EQ(drawn.size(), rest + 1);
        for (const QString& line : drawn)
            EXPECT_TRUE(levelOneSpells.contains(line)) << line.toStdString();
        EXPECT_EQ(after.mid(firstDrawn + 2 + rest), before.mid(firstDrawn + 4));

        // Undo brings the block back with the caret on the line re-rolled from, and the picks with it.
        Trigger(ID_EDIT_UNDO);
        EXPECT_EQ(Lines(), before);
        EXPECT_EQ(view->textCursor().blockNumber(), firstDrawn + 2);
        EXPECT_TRUE(OfferedOn(firstDrawn).spell);
        EXPECT_FALSE(OfferedOn(firstDrawn + 1).spell);
        EXPECT_TRUE(OfferedOn(firstDrawn + 3).spell);
    }
}

// The paragraph ends and line breaks that an RTF text holds.
std::pair<int, int> BreaksOf(const QByteArray& rtf)
{
    // The lookahead keeps longer control words apart: "\par" counts, "\pard" does not.
    const QRegularExpression paragraph(QStringLiteral("\\\\par(?![a-z])"));
    const QRegularExpression line(QStringLiteral("\\\\line(?![a-z])"));
    const QString text = QString::fromLatin1(rtf);
    return {int(text.count(paragraph)), int(text.count(line))};
}

// A text long enough to keep its lines in groups: re-rolls, their undo and redo and the user's
// edits between them leave every line its own paragraph, as a plain editor holding the same
// lines saves them, and the lines that count as picks are those that a fresh reading of the
// saved text finds.
TEST_F(RerollTest, InALongTextEveryReRolledLineStaysItsOwnParagraph)
{
    const QString longList = folder.filePath(QStringLiteral("long.qvl"));
    {
        std::ofstream out(longList.toStdString(), std::ios::binary);
        for (int i = 0; i < 9000; ++i)
            out << "Tome|Spell " << i << "|Fire|1|" << i % 300 << "\n";
        out << "Tome|Other|Ice|2\n";
    }
    ASSERT_TRUE(doc->OnLoadNamedSourceFile(longList).loaded);
    Request(0, 5000);
    Generate(9);
    ASSERT_GE(view->document()->lineCount(), 5000);
    ASSERT_LT(view->document()->blockCount(), 1000) << "the lines are in groups";
    // The caret on a line given by its number among the text's paragraphs.
    const auto caretOnLine = [this](int line) {
        // toPlainText() gives one newline character for a paragraph end and for a line break
        // inside a paragraph alike, so offsets in this text are also cursor positions in the
        // document.
        const QString text = view->toPlainText();
        qsizetype at = 0;
        for (int i = 0; i < line; ++i)
            at = text.indexOf(QLatin1Char('\n'), at) + 1;
        QTextCursor cursor(view->document());
        cursor.setPosition(int(at));
        view->setTextCursor(cursor);
    };
    const auto offeredOnLine = [&](int line) {
        caretOnLine(line);
        OpenEditMenu();
        return Action(ID_EDIT_REROLL_SPELL)->isEnabled();
    };
    // The steps run in this order on one and the same text, and later ones build on what earlier
    // ones left. Since the checks after a step move the caret, a step that types or re-rolls has
    // to place it first.
    const std::vector<std::function<void()>> steps = {
        [&] {
            caretOnLine(2000);
            Reroll(ID_EDIT_REROLL_SPELL);
        },
        [&] {
            caretOnLine(130);
            QTest::keyClick(view, Qt::Key_End);
            QTest::keyClick(view, Qt::Key_Return);
            QTest::keyClicks(view, "a note in a group");
        },
        [&] {
            caretOnLine(3000);
            Reroll(ID_EDIT_REROLL_LEVEL);
        },
        [&] { Trigger(ID_EDIT_UNDO); },
        [&] { view->redo(); },
        [&] {
            caretOnLine(64);
            Reroll(ID_EDIT_REROLL_SPELL);
        },
        [&] {
            caretOnLine(65);
            QTest::keyClick(view, Qt::Key_End);
            QTest::keyClicks(view, " mine");
        },
        [&] {
            caretOnLine(66);
            Reroll(ID_EDIT_REROLL_SPELL);
        },
        [&] {
            Request(0, 4990);
            caretOnLine(10);
            Reroll(ID_EDIT_REROLL_LEVEL);
        },
        [&] { Trigger(ID_EDIT_UNDO); },
        // Edits across the groups' ends and their undo, each followed by a re-roll.
        [&] {
            caretOnLine(128);
            QTest::keyClick(view, Qt::Key_Backspace);
        },
        [&] {
            caretOnLine(128);
            Reroll(ID_EDIT_REROLL_SPELL);
        },
        [&] { Trigger(ID_EDIT_UNDO); },
        [&] { Trigger(ID_EDIT_UNDO); },
        [&] { view->redo(); },
        [&] {
            QApplication::clipboard()->setText(QStringLiteral("one\ntwo"));
            caretOnLine(130);
            QTest::keyClick(view, Qt::Key_Right);
            QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
        },
        [&] {
            caretOnLine(133);
            Reroll(ID_EDIT_REROLL_SPELL);
        },
        [&] {
            caretOnLine(3000);
            Reroll(ID_EDIT_REROLL_LEVEL);
        },
        [&] {
            caretOnLine(3001);
            QTest::keyClick(view, Qt::Key_End);
            QTest::keyClicks(view, " mine");
        },
        [&] { Trigger(ID_EDIT_UNDO); },
        [&] { Trigger(ID_EDIT_UNDO); },
        [&] {
            caretOnLine(3002);
            Reroll(ID_EDIT_REROLL_SPELL);
        },
    };
    // The same text saved and opened in another window is read afresh.
    CZellomirApp reopened;
    CScriptedServices script;
    // The second window loads the same list, because a line of the saved text counts as a pick
    // only if it reads as a spell of the list that is loaded.
    script.AnswerFileDialog(true, longList.toStdString());
    ASSERT_EQ(reopened.Start(script, *settings, CommandLineRequest{}), -1);
    // The places where a mistake would show: the lines around 64 and 128, those the steps touch
    // further down, and the end of the block, where 5001 is the empty line after the first 5000
    // picks.
    const int probes[] = {1,   2,   63,  64,   65,   66,   67,   127,  128,  129,  130,
                          131, 132, 133, 2000, 3000, 3001, 3002, 4990, 4995, 5001, 5002};
    for (size_t step = 0; step < steps.size(); ++step) {
        SCOPED_TRACE(step);
        steps[step]();
        // setPlainText() makes a paragraph of each line, so this document's RTF has a paragraph
        // end for every line and no line breaks. Equal counts mean that the grouping in the view
        // does not reach the saved text.
        QTextDocument plain;
        plain.setPlainText(view->toPlainText());
        EXPECT_EQ(BreaksOf(WriteRtf(*view->document())), BreaksOf(WriteRtf(plain)));

        std::vector<bool> offered;
        // The answers are taken from the menu of the window that was edited, and before saving, so
        // that they describe the very text the other window then opens.
        for (const int line : probes)
            offered.push_back(offeredOnLine(line));
        const QString saved = folder.filePath(QStringLiteral("long.qvn"));
        const QStringList lines = Lines();
        ASSERT_TRUE(doc->SaveDocumentTo(saved));
        ASSERT_TRUE(reopened.Document()->OpenDocumentFile(saved));
        CZellomirView* other = reopened.Frame()->View();
        EXPECT_EQ(other->toPlainText().split(QLatin1Char('\n')), lines);
        for (size_t i = 0; i < std::size(probes); ++i) {
            SCOPED_TRACE(probes[i]);
            const QString text = other->toPlainText();
            qsizetype at = 0;
            for (int n = 0; n < probes[i]; ++n)
                at = text.indexOf(QLatin1Char('\n'), at) + 1;
            QTextCursor cursor(other->document());
            cursor.setPosition(int(at));
            other->setTextCursor(cursor);
            // Asks the document directly instead of opening the menu. The edited window has
            // followed the picks through edits, undo and redo, while this one knows only the file,
            // so any difference is a pick lost or wrongly kept on the way.
            EXPECT_EQ(reopened.Document()->RerollPlaceAtCursor().spell, offered[i]);
        }
    }
}

TEST_F(RerollTest, RerollLevelDrawsTheLevelsCurrentCountWhereverItsPicksWent)
{
    Generate(8);
    // The user deleted every drawn line of level 1; the count is now 4.
    CaretOn(firstDrawn);
    QTextCursor lines = view->textCursor();
    lines.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, 3);
    lines.removeSelectedText();
    Request(0, 4);
    ASSERT_EQ(Lines()[firstDrawn], QString());

    CaretOn(0);
    Reroll(ID_EDIT_REROLL_LEVEL);
    const QStringList after = Lines();
    EXPECT_EQ(after[1], beaconLine);
    QStringList drawn = after.mid(firstDrawn, 4);
    drawn.removeDuplicates();
    EXPECT_EQ(drawn.size(), 4);
    for (const QString& line : drawn)
        EXPECT_TRUE(levelOneSpells.contains(line)) << line.toStdString();
    EXPECT_EQ(after[firstDrawn + 4], QString());
    EXPECT_EQ(after[firstDrawn + 5], QStringLiteral("Level 2:"));

    // With the level switched off there is nothing to draw, and nothing changes.
    doc->SpellList().SetLevelEnabled(0, 0);
    const QString before = view->toPlainText();
    // The count of 4 is still requested, but a level that is switched off draws nothing. The old
    // block must then stay as it is instead of being emptied, and the status bar gives the reason.
    Reroll(ID_EDIT_REROLL_LEVEL);
    EXPECT_EQ(view->toPlainText(), before);
    EXPECT_EQ(Status(), QStringLiteral("Level 1 has nothing to draw with the current settings."));
}

TEST_F(RerollTest, EachRerollIsOneUndoStepAndAnUndoneLineIsAPickAgain)
{
    Generate(6);
    const QStringList original = Lines();
    CaretOn(firstDrawn);
    Reroll(ID_EDIT_REROLL_SPELL);
    const QStringList once = Lines();
    CaretOn(firstDrawn + 1);
    Reroll(ID_EDIT_REROLL_SPELL);
    ASSERT_NE(Lines(), once);

    Trigger(ID_EDIT_UNDO);
    EXPECT_EQ(Lines(), once);
    EXPECT_EQ(view->textCursor().blockNumber(), firstDrawn + 1) << "the caret on the re-rolled line";
    Trigger(ID_EDIT_UNDO);
    EXPECT_EQ(Lines(), original);
    EXPECT_EQ(view->textCursor().blockNumber(), firstDrawn);
    EXPECT_TRUE(OfferedOn(firstDrawn).spell) << "the line of the last Generate! is a pick again";
    Reroll(ID_EDIT_REROLL_SPELL);
    // removeDuplicates() returns how many entries it took out. Zero means that the header, Beacon
    // and the three drawn lines all differ, so the new spell was checked against the restored
    // block and not against the undone one.
    EXPECT_EQ(Lines().mid(0, 5).removeDuplicates(), 0);

    // Generate! is one step, after which the history before it is gone.
    const QStringList beforeDraw = Lines();
    Generate(6);
    Trigger(ID_EDIT_UNDO);
    EXPECT_EQ(Lines(), beforeDraw);
    // The undone draw was the oldest step left. The re-roll made before it can no longer be taken
    // back.
    EXPECT_FALSE(view->document()->isUndoAvailable());
}

// The seed dialog as the user answers it: the field's text replaced, then OK.
void AnswerSeedDialog(const QString& typed, bool accept = true)
{
    // Called before the command that opens the dialog, which blocks until it is closed. The text
    // and the flag are captured by value, because this function has returned by the time the timer
    // fires.
    QTimer::singleShot(0, [typed, accept] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("SeedField"));
        ASSERT_NE(field, nullptr);
        // The field may already hold a seed. Selecting it all lets the typed digits replace that
        // text instead of being added to it.
        field->selectAll();
        QTest::keyClicks(field, typed);
        if (accept)
            QTest::keyClick(field, Qt::Key_Return);
        else
            QTest::keyClick(field, Qt::Key_Escape);
    });
}

TEST_F(RerollTest, GenerateWithSeedGivesTheToolsBytes)
{
    // Besides an ordinary seed, the smallest and the greatest value of a 32-bit unsigned number,
    // where a signed conversion or a narrower field on either side would show.
    for (const unsigned seed : {0u, 42u, 4294967295u}) {
        SCOPED_TRACE(seed);
        AnswerSeedDialog(QString::number(seed));
        Trigger(ID_GENERATOR_GENERATE_SEED);
        EXPECT_EQ(Status(), QStringLiteral("Generated with seed %1.").arg(seed));
        EXPECT_EQ(doc->SeedDialog().seed, seed);

        const QString saved = folder.filePath(QStringLiteral("window.qvn"));
        ASSERT_TRUE(doc->SaveDocumentTo(saved));
        std::string window;
        ASSERT_EQ(ReadFileBytes(saved.toStdString(), window), FileResult::Ok);
        const QString out = folder.filePath(QStringLiteral("tool.qvn"));
        // The tool counts levels from one: "1=3" and "2=2" are the same requests that SetUp()
        // makes with Request(0, 3) and Request(1, 2).
        const QStringList arguments = {
            QStringLiteral("generate"), QString::fromStdString(list), QStringLiteral("--level"), QStringLiteral("1=3"),
            QStringLiteral("--level"),  QStringLiteral("2=2"),        QStringLiteral("--seed"),  QString::number(seed)};
        RunTool(arguments + QStringList{QStringLiteral("-o"), out});
        std::string tool;
        ASSERT_EQ(ReadFileBytes(out.toStdString(), tool), FileResult::Ok);
        EXPECT_EQ(window, tool);
        // This second run has no "-o", so the report comes back as output and is compared as text.
        // The run before compared the saved files byte for byte.
        EXPECT_EQ(doc->ReportText(), RunTool(arguments));
    }
}

TEST_F(RerollTest, ACancelledSeedLeavesTheViewAsItWas)
{
    Generate(1);
    const QString before = view->toPlainText();
    AnswerSeedDialog(QStringLiteral("99"), false);
    Trigger(ID_GENERATOR_GENERATE_SEED);
    EXPECT_EQ(view->toPlainText(), before);
    // The typed number must not be kept when the dialog is left with Escape.
    EXPECT_NE(doc->SeedDialog().seed, 99u);
}

// A line to click on and what the top of its context menu must say and allow there.
struct ContextCase {
    const char* name;
    int line;
    bool spell;
    const char* levelText;
};

void PrintTo(const ContextCase& c, std::ostream* out) { *out << c.name; }

class RerollContextMenuTest : public RerollTest, public testing::WithParamInterface<ContextCase> { };

// A right click on a line: the re-rolls for that line above the editing commands.
TEST_P(RerollContextMenuTest, OffersTheRerollsOfTheLineUnderThePointer)
{
    Generate(13);
    // The caret starts in level 2, away from the lines under test in level 1, so a menu made for
    // the old caret would show the wrong level's number.
    CaretOn(levelTwoHeader + 1);
    QTextCursor at(view->document()->findBlockByNumber(GetParam().line));
    const QPoint point = view->cursorRect(at).center();
    QStringList texts;
    QList<bool> enabled;
    // Set before the event is sent, since the menu runs its own event loop until it is closed. The
    // lambda fills the two lists by reference, and they are read only after sendEvent() has
    // returned.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions()) {
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
            enabled << action->isEnabled();
        }
        menu->close();
    });
    // The point is in the viewport's coordinates, as cursorRect() gives it, and the event is sent
    // to the viewport, which is the widget under the pointer in a text edit.
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, view->viewport()->mapToGlobal(point));
    QApplication::sendEvent(view->viewport(), &event);

    // Two re-rolls, a separator and at least one editing command. The check comes first because
    // the lines below index into the lists.
    ASSERT_GE(texts.size(), 4);
    EXPECT_EQ(texts.mid(0, 3),
              (QStringList{QStringLiteral("Re-roll T&his Spell"), QString::fromUtf8(GetParam().levelText),
                           QStringLiteral("-")}));
    EXPECT_EQ(enabled[0], GetParam().spell);
    EXPECT_TRUE(texts.contains(QStringLiteral("&Copy\tCtrl+C")) || texts.contains(QStringLiteral("&Copy")))
        << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(view->textCursor().blockNumber(), GetParam().line) << "the caret follows the click";
}

INSTANTIATE_TEST_SUITE_P(Lines, RerollContextMenuTest,
                         testing::Values(ContextCase{"drawn_pick", firstDrawn + 1, true, "Re-roll Le&vel 1"},
                                         ContextCase{"always_listed", 1, false, "Re-roll Le&vel 1"},
                                         ContextCase{"level_two_header", levelTwoHeader, false, "Re-roll Le&vel 2"},
                                         ContextCase{"between_blocks", 5, false, "Re-roll Le&vel"}),
                         [](const testing::TestParamInfo<ContextCase>& info) { return std::string(info.param.name); });

TEST_F(RerollTest, ChoosingTheContextItemRerollsTheLineUnderThePointer)
{
    Generate(13);
    CaretOn(levelTwoHeader + 1);
    const QStringList before = Lines();
    QTextCursor at(view->document()->findBlockByNumber(firstDrawn));
    const QPoint point = view->cursorRect(at).center();
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        // A real click on the first item, so the choice goes the way of the user's mouse instead
        // of through trigger().
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().first()).center());
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, view->viewport()->mapToGlobal(point));
    QApplication::sendEvent(view->viewport(), &event);

    const QStringList after = Lines();
    EXPECT_NE(after[firstDrawn], before[firstDrawn]);
    ASSERT_EQ(after.size(), before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (i != firstDrawn) {
            EXPECT_EQ(after[i], before[i]);
        }
    }
}

}  // namespace
