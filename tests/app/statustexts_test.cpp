// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window's status bar says after a draw and after a load: a draw
// that gives no line says why rather than that it generated, and every load
// names the list with its counts, or warns of a file without a spell line,
// which then stays out of the recent lists. The list pane names the list.
#include "app/commandactions.h"
#include "app/mainframe.h"
#include "app/view/zellomirview.h"
#include "app/zellomirapp.h"
#include "app/zellomirdoc.h"
#include "resources/commandids.h"
#include "support/scriptedservices.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <ostream>

// Makes gtest print a QString as text. It stands outside the unnamed namespace because gtest finds
// PrintTo by argument-dependent lookup, which searches the namespace QString itself is declared
// in.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// Two sources, three types; level 1 holds two spells, level 2 one.
const char* const testList = "Tome|Spark|Fire|1|12\nTome|Glow|Light|1\nCodex|Frost|Ice|2\n";
// A results document: lines, none of them a spell line.
const char* const resultsDocument =
    "{\\rtf1\\ansi\\deff0\n{\\fonttbl{\\f0 Arial;}}\n\\f0 Level 1:\\par\n  Spark\\par\n}\n";

// Starts the application with a known list before each test and ends by checking that the script
// was used up. The members are public because the table's lambdas, which are not members, work
// through them.
class StatusTextsTest : public testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The counts are written with group separators, and a fixed locale makes 1234 come out as
        // 1,234 on every machine. TearDown puts the system locale back.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        settings = std::make_unique<QSettings>(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        list = Write(QStringLiteral("campaign.qvl"), testList);
        // Queued before Start, which asks for the list at once. Tests therefore begin with
        // campaign.qvl loaded and its note on the bar.
        services.AnswerFileDialog(true, list.toStdString());
        ASSERT_EQ(app.Start(services, *settings, CommandLineRequest{}), -1);
        frame = app.Frame();
        ASSERT_NE(frame, nullptr);
        doc = app.Document();
    }
    void TearDown() override
    {
        // An answer left over means that a dialog or box a test counted on never came up.
        EXPECT_TRUE(services.ScriptUsedUp());
        QLocale::setDefault(QLocale::system());
    }

    QString Write(const QString& name, const std::string& bytes) const
    {
        const QString path = folder.filePath(name);
        std::ofstream(path.toStdString(), std::ios::binary) << bytes;
        return path;
    }
    void Trigger(int id) const { frame->Actions()->Action(id)->trigger(); }
    QString Status() const { return frame->statusBar()->currentMessage(); }
    QString Pane() const { return frame->statusBar()->findChild<QLabel*>(QStringLiteral("ListPane"))->text(); }
    QStringList Recent() const { return settings->value(QStringLiteral("RecentSpellLists")).toStringList(); }

    // The level counts from zero, so 0 is level 1. A count of 0 leaves the level switched on but
    // asking for nothing, which is a case with its own message.
    void Request(int level, int count) const
    {
        doc->SpellList().SetLevelEnabled(level, 1);
        doc->SpellList().SetRequestedCount(level, count);
    }
    // The answer has to be queued first, because the command asks for the file while Trigger is
    // still running.
    void Load(const QString& path)
    {
        services.AnswerFileDialog(true, path.toStdString());
        Trigger(ID_FILE_LOADSOURCE);
    }
    static void AnswerSeedDialog(const QString& typed)
    {
        // The seed dialog is modal and blocks the code that opens it, so its answer is scheduled
        // beforehand and runs in the dialog's own event loop. The text is captured by value
        // because this function has returned by then.
        QTimer::singleShot(0, [typed] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("SeedField"));
            ASSERT_NE(field, nullptr);
            // Selecting what is there makes the typed seed replace it instead of adding to it.
            field->selectAll();
            QTest::keyClicks(field, typed);
            QTest::keyClick(field, Qt::Key_Return);
        });
    }
    void GenerateWithSeed()
    {
        // The order cannot be turned round: Trigger does not return until the dialog has closed,
        // so an answer scheduled after it would come too late.
        AnswerSeedDialog(QStringLiteral("99"));
        Trigger(ID_GENERATOR_GENERATE_SEED);
    }

    // The application comes after the folder, settings and services it was started with, so it is
    // destroyed before them.
    QTemporaryDir folder;
    std::unique_ptr<QSettings> settings;
    QString list;
    CScriptedServices services;
    CZellomirApp app;
    CMainFrame* frame = nullptr;
    CZellomirDoc* doc = nullptr;
};

// One row of the table: what to do to the started application, and what the message and the list
// pane must read afterwards.
struct StatusCase {
    const char* name;
    std::function<void(StatusTextsTest&)> act;
    const char* status;
    const char* pane;
};

// Keeps gtest from printing a failing row as raw bytes.
void PrintTo(const StatusCase& c, std::ostream* out) { *out << c.name; }

class StatusTextsTable : public StatusTextsTest, public testing::WithParamInterface<StatusCase> { };

TEST_P(StatusTextsTable, TheStatusBarSaysWhatHappened)
{
    GetParam().act(*this);
    EXPECT_EQ(Status(), QString::fromUtf8(GetParam().status));
    EXPECT_EQ(Pane(), QString::fromUtf8(GetParam().pane));
}

// A load switches every level off, so a draw straight after one draws nothing.
INSTANTIATE_TEST_SUITE_P(
    , StatusTextsTable,
    testing::Values(
        StatusCase{"start_up_load", [](StatusTextsTest&) {}, "campaign.qvl: 3 spells, 2 sources, 3 types",
                   "campaign.qvl"},
        StatusCase{"generate_with_every_level_off", [](StatusTextsTest& t) { t.Trigger(ID_GENERATOR_GENERATE); },
                   "Nothing drawn: no level is switched on", "campaign.qvl"},
        StatusCase{"seed_with_every_level_off", [](StatusTextsTest& t) { t.GenerateWithSeed(); },
                   "Nothing drawn: no level is switched on", "campaign.qvl"},
        StatusCase{"generate_with_no_source_chosen",
                   [](StatusTextsTest& t) {
                       // Both level 1 spells come from Tome, so switching that source off leaves
                       // the level on, asking for two, with nothing to draw from.
                       t.Request(0, 2);
                       t.doc->SpellList().SetSourceSelected(CDynString("Tome"), 0);
                       t.Trigger(ID_GENERATOR_GENERATE);
                   },
                   "Nothing drawn: no spell of the chosen sources and types", "campaign.qvl"},
        StatusCase{"seed_with_no_type_chosen",
                   [](StatusTextsTest& t) {
                       // Index 1 is level 2, whose one spell, Frost, is of type Ice.
                       t.Request(1, 1);
                       t.doc->SpellList().SetTypeSelected(CDynString("Ice"), 0);
                       t.GenerateWithSeed();
                   },
                   "Nothing drawn: no spell of the chosen sources and types", "campaign.qvl"},
        StatusCase{"generate_asking_for_no_spell",
                   [](StatusTextsTest& t) {
                       t.Request(0, 0);
                       t.Trigger(ID_GENERATOR_GENERATE);
                   },
                   "Nothing drawn: the levels switched on ask for no spells", "campaign.qvl"},
        StatusCase{"generate_that_draws_clears_the_reason",
                   [](StatusTextsTest& t) {
                       // The first draw, with every level off, puts a reason on the bar. The
                       // second one draws a spell and must leave the bar empty, not showing the
                       // old reason.
                       t.Trigger(ID_GENERATOR_GENERATE);
                       t.Request(0, 1);
                       t.Trigger(ID_GENERATOR_GENERATE);
                   },
                   "", "campaign.qvl"},
        StatusCase{"seed_that_draws",
                   [](StatusTextsTest& t) {
                       t.Request(0, 1);
                       t.GenerateWithSeed();
                   },
                   "Generated with seed 99.", "campaign.qvl"},
        StatusCase{
            "load_one_of_each",
            [](StatusTextsTest& t) { t.Load(t.Write(QStringLiteral("tiny.qvl"), "* my own\nTome|Spark|Fire|1\n")); },
            "tiny.qvl: 1 spell, 1 source, 1 type", "tiny.qvl"},
        StatusCase{"load_a_large_list",
                   [](StatusTextsTest& t) {
                       std::string lines;
                       // The remainders set the counts: 12 sources, 5 types and levels 1 to 10,
                       // with a different name for each spell. The last line, for i = 1233, is
                       // "Book 9|Spell 1233|Type 3|4". More than a thousand spells are needed for
                       // the separator to show.
                       for (int i = 0; i < 1234; ++i)
                           lines += "Book " + std::to_string(i % 12) + "|Spell " + std::to_string(i) + "|Type " +
                               std::to_string(i % 5) + "|" + std::to_string(i % 10 + 1) + "\n";
                       t.Load(t.Write(QStringLiteral("big.qvl"), lines));
                   },
                   "big.qvl: 1,234 spells, 12 sources, 5 types", "big.qvl"},
        StatusCase{"load_comments_only",
                   [](StatusTextsTest& t) { t.Load(t.Write(QStringLiteral("blank.qvl"), "* nothing yet\n")); },
                   "blank.qvl: 0 spells, 0 sources, 0 types", "blank.qvl"},
        StatusCase{"new_source_file",
                   [](StatusTextsTest& t) {
                       t.services.AnswerMessage(MessageAnswer::Ok);
                       t.Trigger(ID_FILE_NEWSOURCE);
                   },
                   "New spell list: 0 spells, 0 sources, 0 types", "New spell list"}),
    [](const testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

// A file with lines but no spell line is loaded (the list is then empty) and said
// so in a box and on the bar; the recent lists keep only real lists.
TEST_F(StatusTextsTest, AFileWithoutASpellLineIsNamedInAWarningAndStaysOutOfTheRecentLists)
{
    struct Case {
        const char* file;
        const char* bytes;
        const char* warning;
    };
    // Comment lines are not counted as ignored. In mixed.qvl that leaves two of three lines: the
    // plain text and the spell whose level, 11, is out of range. The results document has five
    // lines, its last line end not starting a sixth.
    const Case cases[] = {
        {"draw.qvn", resultsDocument, "No spell lines in draw.qvn: 5 lines ignored"},
        {"one.txt", "just a note\n", "No spell lines in one.txt: 1 line ignored"},
        {"mixed.qvl", "* a comment\nnot a spell\nTome|Spark|Fire|11\n", "No spell lines in mixed.qvl: 2 lines ignored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Loading a real list first gives each case something to lose: the spells must be gone
        // afterwards, while this list must still be the one recent entry. The calls it recorded
        // are cleared before the load under test.
        Load(list);
        const QString path = Write(QString::fromUtf8(c.file), c.bytes);
        services.calls.clear();
        services.AnswerMessage(MessageAnswer::Ok);
        Load(path);
        ASSERT_EQ(services.Messages().size(), 1u);
        EXPECT_EQ(services.Messages()[0].text, c.warning);
        EXPECT_EQ(services.Messages()[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(Status(), QString::fromUtf8(c.warning));
        EXPECT_EQ(Pane(), QString::fromUtf8(c.file));
        EXPECT_EQ(doc->SpellList().GetSourceCount(), 0);
        EXPECT_EQ(Recent(), QStringList{list});
    }
}

// The load's note at start-up is given before the window shows; the idle pane under it
// still makes way for it, so the two are never drawn over each other, and comes back after.
TEST_F(StatusTextsTest, TheStartUpNoteIsNotDrawnOverTheIdlePane)
{
    ASSERT_TRUE(frame->isVisible());
    QLabel* idle = nullptr;
    // The idle pane is found by its text, and it keeps that text while hidden, so the search works
    // although the load's note is showing.
    for (QLabel* label : frame->statusBar()->findChildren<QLabel*>()) {
        if (label->text() == QStringLiteral("Ready"))
            idle = label;
    }
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(Status(), QStringLiteral("campaign.qvl: 3 spells, 2 sources, 3 types"));
    EXPECT_FALSE(idle->isVisible());
    frame->statusBar()->clearMessage();
    EXPECT_TRUE(idle->isVisible());
}

// A file without a spell line given at start-up is not offered again either.
TEST(StatusTextsAtStartUp, AStartUpFileWithoutASpellLineIsNotARecentList)
{
    // Does without the fixture, whose SetUp would already have loaded a good list and put it among
    // the recent ones.
    QTemporaryDir folder;
    QSettings settings(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    const QString path = folder.filePath(QStringLiteral("draw.qvn"));
    std::ofstream(path.toStdString(), std::ios::binary) << resultsDocument;
    CScriptedServices services;
    services.AnswerMessage(MessageAnswer::Ok);
    CommandLineRequest request;
    request.listFileName = path;
    CZellomirApp app;
    ASSERT_EQ(app.Start(services, settings, request), -1);
    // One box is expected, the warning. The list comes from the request, so no file dialog answer
    // is queued.
    ASSERT_EQ(services.Messages().size(), 1u);
    EXPECT_EQ(app.Frame()->statusBar()->currentMessage(),
              QStringLiteral("No spell lines in draw.qvn: 5 lines ignored"));
    EXPECT_TRUE(settings.value(QStringLiteral("RecentSpellLists")).toStringList().isEmpty());
    EXPECT_FALSE(app.Frame()->Actions()->Action(ID_FILE_MRU_SOURCES)->isEnabled());
}

}  // namespace
