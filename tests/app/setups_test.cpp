// SPDX-License-Identifier: GPL-3.0-or-later
// Setups and dice in the main window: applying a setup from the Setups submenu to
// a list that lacks some of its names, a file that cannot be used, Save Setup As,
// the last setup with a list, dice in the levels dialog, and the seeded draw of
// the window against the tool's for the same list, setup and seed.
#include "app/commandactions.h"
#include "app/generatoroptions.h"
#include "app/mainframe.h"
#include "app/setupstore.h"
#include "app/view/zellomirview.h"
#include "app/zellomirapp.h"
#include "app/zellomirdoc.h"
#include "dialogs/levelsdlg.h"
#include "generator/spellsetupfile.h"
#include "guisupport/toolrun.h"
#include "resources/commandids.h"
#include "support/scriptedservices.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

// GoogleTest finds PrintTo through the namespace of the argument's type. QString lives in the
// global namespace, so this has to stand outside the unnamed one below; otherwise a failed
// comparison would not print readable text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// Sources and types are numbered in the order they first appear here: Tome, Grimoire and Light,
// Fire, Ice, Earth. The bit masks in ApplyCase depend on that, so reordering these lines changes
// the expected numbers. Level 1 has six spells and level 2 has three.
const char* const testList =
    "!Tome|Beacon|Light|1|4\n"
    "Tome|Spark|Fire|1|12\n"
    "Tome|Glow|Light|1\n"
    "Grimoire|Frost|Ice|1|7\n"
    "Tome|Ember|Fire|1\n"
    "Grimoire|Hail|Ice|1\n"
    "Tome|Quake|Earth|2|30\n"
    "Grimoire|Blizzard|Ice|2\n"
    "Tome|Tremor|Earth|2\n";

// A modal dialog of Qt's own, answered as the user would once it shows.
void AnswerInput(const QString& text, bool accept = true)
{
    // Call this before the action that opens the dialog. That action blocks in the dialog's own
    // event loop, and the zero timer fires inside it. The text is captured by value because this
    // function has returned by then. A failed ASSERT leaves only the lambda, not the test.
    QTimer::singleShot(0, [text, accept] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->setTextValue(text);
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
}

// Each test gets a running application on a temporary folder that holds the list, the settings and
// the setups. Message boxes and file dialogs are answered through the scripted services, while
// Qt's own modal dialogs are answered by timers.
class SetupWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The user's data folder, where the setups live, is this test's own.
        oldDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", folder.filePath(QStringLiteral("data")).toLocal8Bit());
        // The settings object belongs to the fixture and not to the application, so options
        // survive a second Start within one test, as they would between two runs of the program.
        settings = std::make_unique<QSettings>(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        list = folder.filePath(QStringLiteral("spellist.qvl"));
        // The stream is a temporary, closed at the end of the statement, so the list is complete
        // on disk before Start loads it.
        std::ofstream(list.toStdString(), std::ios::binary) << testList;
        Start();
    }
    void TearDown() override
    {
        // The application goes first, while the settings and the data folder it was started with
        // are still in place.
        app.reset();
        qputenv("XDG_DATA_HOME", oldDataHome);
    }
    void Start()
    {
        // Without this reset, make_unique would build the new application while the old one still
        // existed, since the assignment destroys the old one only afterwards.
        app.reset();
        app = std::make_unique<CZellomirApp>();
        // The answer has to be queued before app->Start, because the start-up dialog asks for the
        // list during that call.
        services.AnswerFileDialog(true, list.toStdString());
        app->Start(services, *settings, CommandLineRequest{});
        ASSERT_NE(app->Frame(), nullptr);
    }
    // The reference is good only until the next Start, which replaces the application and its
    // document.
    CZellomirDoc& Doc() const { return *app->Document(); }
    QAction* Action(int id) const { return app->Frame()->Actions()->Action(id); }
    QString Status() const { return app->Frame()->statusBar()->currentMessage(); }

    void WriteSetup(const QString& name, const std::string& text) const
    {
        // The folder may not exist before the first setup is written, and an ofstream does not
        // create folders. The text goes out unchecked, so a test can also store a setup that must
        // be refused.
        QDir().mkpath(CSetupStore::Folder());
        std::ofstream(CSetupStore::PathOf(name).toStdString(), std::ios::binary) << text;
    }
    // The Setups submenu as the user opens it, and its item for a name.
    QStringList SetupsMenuNames() const
    {
        QMenu* menu = Action(ID_GENERATOR_SETUPS)->menu();
        // Emitting the signal stands in for opening the menu, so the items read below are the ones
        // a user would see at this moment.
        emit menu->aboutToShow();
        QStringList names;
        for (QAction* item : menu->actions())
            names.append(item->text());
        return names;
    }
    void ChooseSetup(const QString& name) const
    {
        QMenu* menu = Action(ID_GENERATOR_SETUPS)->menu();
        emit menu->aboutToShow();
        for (QAction* item : menu->actions()) {
            if (item->text() == name) {
                // trigger runs the handler before it returns, so callers can check the status bar
                // and the list at once. The loop ends here because applying a setup may change the
                // menu it walks over.
                item->trigger();
                return;
            }
        }
        // This failure does not stop the test; the checks after the call still run, against an
        // unchanged list.
        ADD_FAILURE() << "no setup " << name.toStdString() << " in the Setups menu";
    }

    QTemporaryDir folder;
    QByteArray oldDataHome;
    std::unique_ptr<QSettings> settings;
    QString list;
    CScriptedServices services;
    std::unique_ptr<CZellomirApp> app;
};

// The selections are masks in which bit i stands for the list's source or type number i. Ice and
// Earth, numbers 2 and 3, give 4 | 8 = 12.
struct ApplyCase {
    const char* name;
    const char* setup;
    const char* status;
    int sourcesSelected;  // Tome 1, Grimoire 2, as bits
    int typesSelected;    // Light 1, Fire 2, Ice 4, Earth 8
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SetupApplyTest : public SetupWindowTest, public testing::WithParamInterface<ApplyCase> { };

TEST_P(SetupApplyTest, SetsTheDialogsAndNamesWhatTheListLacksOnce)
{
    WriteSetup(QStringLiteral("Wizard 7"), GetParam().setup);
    ChooseSetup(QStringLiteral("Wizard 7"));
    EXPECT_EQ(Status(), QString::fromUtf8(GetParam().status));
    CSpellList& spells = Doc().SpellList();
    int sources = 0;
    // Each selection is 0 or 1 and is shifted to its own bit. With only Grimoire selected this
    // gives 0 << 0 | 1 << 1 = 2.
    for (int i = 0; i < spells.GetSourceCount(); ++i)
        sources |= spells.GetSourceSelected(i) << i;
    int types = 0;
    for (int i = 0; i < spells.GetTypeCount(); ++i)
        types |= spells.GetTypeSelected(i) << i;
    EXPECT_EQ(sources, GetParam().sourcesSelected);
    EXPECT_EQ(types, GetParam().typesSelected);
    // The levels apply whatever the names: level 1 three spells, level 2 dice.
    const CLevelsDlg& levels = Doc().LevelsDialog();
    // Level arrays count from 0, so index 0 is level 1. The setup must reach both the dialog's
    // fields and the spell list: the dialog shows the former, the draw uses the latter.
    EXPECT_EQ(levels.levelChecked[0], 1);
    EXPECT_EQ(levels.levelCount[0], 3);
    EXPECT_EQ(levels.levelChecked[1], 1);
    EXPECT_EQ(levels.levelDice[1], (Dice{1, 2, 1}));
    EXPECT_EQ(levels.levelChecked[2], 0);
    EXPECT_EQ(spells.GetLevelEnabled(0), 1);
    EXPECT_EQ(spells.GetRequestedCount(0), 3);
    EXPECT_EQ(spells.GetRequestedDice(1), (Dice{1, 2, 1}));
    EXPECT_TRUE(Action(ID_GENERATOR_ONE_PER_NAME)->isChecked());
}

// Codex is listed twice in the second case but is counted and named once. That case has no "types"
// key, which selects all four types. In the third case the only source named is missing, which
// leaves no source selected rather than falling back to all of them.
INSTANTIATE_TEST_SUITE_P(
    Lists, SetupApplyTest,
    testing::Values(ApplyCase{"every_name_there",
                              R"({"levels": [{"level": 1, "count": 3}, {"level": 2, "count": "1d2+1"}],
                      "sources": ["Grimoire"], "types": ["Ice", "Earth"], "one_spell_per_name": true})",
                              "Setup 'Wizard 7' applied.", 2, 4 | 8},
                    ApplyCase{"two_sources_missing",
                              R"({"levels": [{"level": 1, "count": 3}, {"level": 2, "count": "1d2+1"}],
                      "sources": ["Tome", "Codex", "Scroll", "Codex"], "one_spell_per_name": true})",
                              "Setup 'Wizard 7': 2 sources not in this list: Codex, Scroll", 1, 1 | 2 | 4 | 8},
                    ApplyCase{"a_source_and_a_type_missing",
                              R"({"levels": [{"level": 1, "count": 3}, {"level": 2, "count": "1d2+1"}],
                      "sources": ["Codex"], "types": ["Fire", "Wind"], "one_spell_per_name": true})",
                              "Setup 'Wizard 7': 1 source not in this list: Codex; 1 type not in this list: Wind", 0,
                              2}),
    [](const testing::TestParamInfo<ApplyCase>& info) { return info.param.name; });

TEST_F(SetupWindowTest, AFileThatCannotBeUsedIsRefusedInABoxAndChangesNothing)
{
    // A count of 2 is set first so that there is something to lose: a setup applied in part would
    // show as a changed count.
    Doc().SpellList().SetLevelEnabled(0, 1);
    Doc().SpellList().SetRequestedCount(0, 2);
    WriteSetup(QStringLiteral("Broken"), R"({"levels": [{"level": 12, "count": 1}]})");
    services.AnswerMessage(MessageAnswer::Ok);
    ChooseSetup(QStringLiteral("Broken"));
    // This has to be an ASSERT, since back() on an empty vector is undefined.
    ASSERT_EQ(services.Messages().size(), 1u);
    const std::string text = services.Messages().back().text;
    EXPECT_NE(text.find("Broken.json"), std::string::npos) << text;
    // The message must lead to the place in the JSON, here the "level" of the first entry, whose
    // 12 is refused.
    EXPECT_NE(text.find("\"levels\"[0].\"level\""), std::string::npos) << text;
    EXPECT_EQ(Doc().SpellList().GetRequestedCount(0), 2);
    EXPECT_EQ(Doc().LevelsDialog().levelChecked[0], 0);
    for (int i = 0; i < Doc().SpellList().GetSourceCount(); ++i)
        EXPECT_EQ(Doc().SpellList().GetSourceSelected(i), 1);
}

TEST_F(SetupWindowTest, SaveSetupAsWritesWhatTheDialogsShowAndAsksBeforeReplacing)
{
    // The fields are set directly, without opening the dialog; saving reads the levels from here
    // and the sources and types from the spell list.
    CLevelsDlg& levels = Doc().LevelsDialog();
    levels.levelChecked[2] = 1;
    levels.levelDice[2] = Dice{1, 4, 1};
    levels.levelChecked[0] = 1;
    levels.levelCount[0] = 2;
    Doc().SpellList().SetSourceSelected(CDynString("Grimoire"), 0);
    AnswerInput(QStringLiteral("Wizard 7"));
    Action(ID_GENERATOR_SAVE_SETUP)->trigger();
    EXPECT_EQ(Status(), QStringLiteral("Saved the setup 'Wizard 7'."));
    SpellSetup saved;
    LocalText error;
    // The file is read back with the reader that applying relies on, so the test does not depend
    // on how the JSON is laid out.
    ASSERT_TRUE(ReadSetupFile(CSetupStore::PathOf(QStringLiteral("Wizard 7")).toStdString(), saved, error))
        << error.English();
    EXPECT_TRUE(saved.levels[0].on);
    EXPECT_EQ(saved.levels[0].count, 2);
    EXPECT_EQ(saved.levels[2].dice, (Dice{1, 4, 1}));
    EXPECT_FALSE(saved.levels[1].on);
    // Grimoire was deselected above and is left out. No type was touched, so all four are written
    // by name.
    EXPECT_EQ(saved.sources, std::vector<std::string>{"Tome"});
    EXPECT_EQ(saved.types.size(), 4u);
    EXPECT_EQ(SetupsMenuNames(), QStringList{QStringLiteral("Wizard 7")});

    // The same name again: No keeps the file as it was.
    QFile file(CSetupStore::PathOf(QStringLiteral("Wizard 7")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // The changed count makes a wrong overwrite visible: with the old value the bytes could be
    // equal even if the file had been replaced.
    levels.levelCount[0] = 5;
    // Two dialogs follow and are answered in different ways: the name prompt is Qt's own and is
    // answered by the timer, the question about replacing goes through the services.
    services.AnswerMessage(MessageAnswer::No);
    AnswerInput(QStringLiteral("Wizard 7"));
    Action(ID_GENERATOR_SAVE_SETUP)->trigger();
    ASSERT_EQ(services.Messages().size(), 1u);
    EXPECT_NE(services.Messages().back().text.find("Replace it?"), std::string::npos);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    file.close();

    // A name that cannot be a file's is refused.
    services.AnswerMessage(MessageAnswer::Ok);
    // Joined to the folder's path, this name would end up beside the setups folder instead of
    // inside it.
    AnswerInput(QStringLiteral("../elsewhere"));
    Action(ID_GENERATOR_SAVE_SETUP)->trigger();
    // Messages accumulate over the test, so 2 means the earlier question plus one refusal.
    EXPECT_EQ(services.Messages().size(), 2u);
    EXPECT_FALSE(QFile::exists(CSetupStore::Folder() + QStringLiteral("/../elsewhere.json")));
}

TEST_F(SetupWindowTest, TheSetupsMenuListsTheNewestUsedFirst)
{
    for (const char* name : {"Alpha", "Beta", "Gamma"})
        WriteSetup(QString::fromLatin1(name), R"({"levels": []})");
    // Before any is used the order is by name, which here is also the order of writing. Choosing
    // Gamma and then Beta puts Beta first, and Alpha, never used, comes last.
    EXPECT_EQ(SetupsMenuNames(), (QStringList{"Alpha", "Beta", "Gamma"}));
    ChooseSetup(QStringLiteral("Gamma"));
    ChooseSetup(QStringLiteral("Beta"));
    EXPECT_EQ(SetupsMenuNames(), (QStringList{"Beta", "Gamma", "Alpha"}));
}

TEST_F(SetupWindowTest, WithTheOptionOnLoadingAListAppliesItsLastSetup)
{
    WriteSetup(QStringLiteral("Tome only"), R"({"levels": [{"level": 2, "count": 1}], "sources": ["Tome"]})");
    // Choosing the setup also records it as the last one used with this list; the loads below
    // depend on that record.
    ChooseSetup(QStringLiteral("Tome only"));
    // Off (the default): loading switches every level off, as always.
    ASSERT_TRUE(Doc().OnLoadNamedSourceFile(list).loaded);
    // The setup had switched level 2 on, so the 0 shows that loading cleared it and that nothing
    // applied it again.
    EXPECT_EQ(Doc().SpellList().GetLevelEnabled(1), 0);
    Action(ID_GENERATOR_LAST_SETUP)->trigger();
    ASSERT_TRUE(Action(ID_GENERATOR_LAST_SETUP)->isChecked());
    ASSERT_TRUE(Doc().OnLoadNamedSourceFile(list).loaded);
    EXPECT_EQ(Doc().SpellList().GetLevelEnabled(1), 1);
    EXPECT_EQ(Doc().SpellList().GetRequestedCount(1), 1);
    EXPECT_EQ(Status(), QStringLiteral("Setup 'Tome only' applied."));
    // And at the next start, for the list the start-up dialog opens.
    Start();
    EXPECT_TRUE(Action(ID_GENERATOR_LAST_SETUP)->isChecked());
    EXPECT_EQ(Doc().SpellList().GetLevelEnabled(1), 1);
}

TEST_F(SetupWindowTest, ManageSetupsRenamesAndDeletes)
{
    WriteSetup(QStringLiteral("Old"), R"({"levels": []})");
    WriteSetup(QStringLiteral("Spare"), R"({"levels": []})");
    QString opened;
    // The hook takes the place of opening a file manager and records the folder asked for.
    app->Frame()->GeneratorOptions()->openFolder = [&opened](const QString& where) { opened = where; };
    // The only scripted answer is for the question before deleting. ScriptUsedUp at the end proves
    // that it was asked.
    services.AnswerMessage(MessageAnswer::Yes);
    QTimer::singleShot(0, [this] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* names = dialog->findChild<QListWidget*>(QStringLiteral("SetupNames"));
        ASSERT_NE(names, nullptr);
        names->setCurrentRow(0);  // Old
        // This timer is set inside another timer's callback. It fires in the event loop of the
        // name prompt that the Rename click opens, and by then the prompt is the active modal
        // widget.
        AnswerInput(QStringLiteral("New"));
        dialog->findChild<QPushButton*>(QStringLiteral("RenameSetup"))->click();
        // Spare is looked up by its text, because the rename may have moved the rows.
        names->setCurrentRow(names->row(names->findItems(QStringLiteral("Spare"), Qt::MatchExactly).first()));
        dialog->findChild<QPushButton*>(QStringLiteral("DeleteSetup"))->click();
        dialog->findChild<QPushButton*>(QStringLiteral("OpenSetupsFolder"))->click();
        // Closing the dialog lets the trigger below return; until then the test is blocked there.
        dialog->reject();
    });
    Action(ID_GENERATOR_MANAGE_SETUPS)->trigger();
    EXPECT_EQ(SetupsMenuNames(), QStringList{QStringLiteral("New")});
    EXPECT_EQ(opened, CSetupStore::Folder());
    EXPECT_TRUE(services.ScriptUsedUp());
}

// The levels dialog shows dice where the count stands; a number typed there
// replaces them, and dice typed there are kept for the draw to roll.
TEST_F(SetupWindowTest, TheLevelsDialogShowsDiceAndANumberReplacesThem)
{
    CLevelsDlg& levels = Doc().LevelsDialog();
    levels.levelChecked[1] = 1;
    levels.levelDice[1] = Dice{1, 4, 1};
    QDialog* dialog = levels.Open(Doc().SpellList(), app->Frame());
    // The fields react to gaining and losing focus, which needs an active window; hence the wait
    // before anything is typed.
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    // The widgets are found by their numeric object names: 1016 is the field of level 2 and 1017
    // that of level 3.
    auto* two = dialog->findChild<QLineEdit*>(QStringLiteral("1016"));
    auto* three = dialog->findChild<QLineEdit*>(QStringLiteral("1017"));
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->text(), QStringLiteral("1d4+1"));
    two->setFocus();
    two->selectAll();
    QTest::keyClicks(two, QStringLiteral("2"));
    three->setFocus();
    three->selectAll();
    QTest::keyClicks(three, QStringLiteral("2 D 6"));
    // Moving the focus away finishes the edit. Only then is "2 D 6" rewritten as "2d6", so the
    // text must not be checked earlier.
    dialog->findChild<QPushButton*>(QStringLiteral("1"))->setFocus();
    EXPECT_EQ(three->text(), QStringLiteral("2d6"));
    // The test never ticks level 3 itself; entering dice for it is what switches it on.
    EXPECT_TRUE(dialog->findChild<QPushButton*>(QStringLiteral("1026"))->isChecked());
    dialog->findChild<QPushButton*>(QStringLiteral("1"))->click();
    // This click has committed the dialog to the spell list. A plain number and dice exclude each
    // other: level 2 had 1d4+1, and the typed 2 leaves a count and no dice.
    EXPECT_FALSE(Doc().SpellList().GetRequestedDice(1).IsSet());
    EXPECT_EQ(Doc().SpellList().GetRequestedCount(1), 2);
    EXPECT_EQ(Doc().SpellList().GetRequestedDice(2), (Dice{2, 6, 0}));
    EXPECT_EQ(Doc().SpellList().GetLevelEnabled(2), 1);
}

// For the same list, setup and seed the window's report is the tool's, byte for
// byte, with dice and One Spell per Name; the status bar names the rolls.
TEST_F(SetupWindowTest, GenerateWithSeedGivesTheToolsReport)
{
    const QString excerpt = QStringLiteral(ZELLOMIR_TEST_DATA "/open5e-level2-a-excerpt.qvl");
    // The list is loaded before the setup is chosen, since loading switches every level off and
    // would undo the setup.
    ASSERT_TRUE(Doc().OnLoadNamedSourceFile(excerpt).loaded);
    WriteSetup(QStringLiteral("Per class"),
               R"({"levels": [{"level": 2, "count": "2d4+4"}],
                   "sources": ["SRD 5.1", "Deep Magic 5e"], "one_spell_per_name": true})");
    ChooseSetup(QStringLiteral("Per class"));
    // The seeds include both ends of the 32-bit range, 0 and 4294967295, where a signed or
    // narrowed conversion in either program would show.
    for (const unsigned seed : {0u, 42u, 4294967295u}) {
        SCOPED_TRACE(seed);
        QTimer::singleShot(0, [seed] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("SeedField"));
            ASSERT_NE(field, nullptr);
            // Selecting first makes the typed seed replace whatever the field already holds
            // instead of being added to it.
            field->selectAll();
            QTest::keyClicks(field, QString::number(seed));
            QTest::keyClick(field, Qt::Key_Return);
        });
        Action(ID_GENERATOR_GENERATE_SEED)->trigger();
        // Only the start is compared, as the total depends on the seed; 2d4+4 can give 6 to 12.
        // The dice stay in the setup and are rolled again for each seed.
        EXPECT_TRUE(Status().startsWith(QStringLiteral("Generated with seed %1. Rolled: level 2 2d4+4 = ").arg(seed)))
            << Status().toStdString();
        // The tool reads the same list and setup files itself, while the window uses the setup
        // applied once before the loop. Equal bytes therefore also show that one draw leaves
        // nothing behind that changes the next.
        EXPECT_EQ(Doc().ReportText(),
                  RunTool({QStringLiteral("generate"), excerpt, QStringLiteral("--setup"),
                           CSetupStore::PathOf(QStringLiteral("Per class")), QStringLiteral("--seed"),
                           QString::number(seed)}));
    }
}

}  // namespace
