// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program's spell list comes from besides Load Source File: a list on
// the command line, the Recent Spell Lists submenu, the start-up dialog's folder,
// and Import Spell List; all answered through the scripted services.
#include "app/commandactions.h"
#include "app/mainframe.h"
#include "app/view/zellomirview.h"
#include "app/zellomirapp.h"
#include "app/zellomirdoc.h"
#include "resources/commandids.h"
#include "spells/spellsourcefile.h"
#include "support/scriptedservices.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Each test gets a temporary folder of its own, a settings file in that folder and a set of
// scripted services. A test writes its lists, queues the answers it expects to be asked for, then
// calls Start and reads the results back from the document, the menus, the settings and the
// recorded calls.
class SpellListSourcesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to use a
        // settings pointer that was never set.
        ASSERT_TRUE(folder.isValid());
        // An ini file inside the temporary folder keeps the recent lists of the user's own
        // settings out of the tests, and the tests' lists out of the user's settings.
        settings = std::make_unique<QSettings>(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    }

    // The unnamed stream closes at the end of its statement, so the bytes are on disk before the
    // path is returned. Binary mode keeps line ends and bytes such as 0xE9 exactly as given. A
    // folder named in the path must exist already, because ofstream does not create one.
    QString Write(const QString& name, const std::string& bytes) const
    {
        const QString path = folder.filePath(name);
        std::ofstream(path.toStdString(), std::ios::binary) << bytes;
        return path;
    }

    // Reads through the same QSettings object the application was given, so changes show here
    // without a sync. A missing key gives an empty list.
    QStringList Recent() const { return settings->value(QStringLiteral("RecentSpellLists")).toStringList(); }

    // The texts of the Recent Spell Lists submenu's items that show.
    static QStringList RecentMenu(CMainFrame& frame)
    {
        QAction* holder = frame.Actions()->Action(ID_FILE_MRU_SOURCES);
        QStringList texts;
        for (QAction* item : holder->menu<QMenu*>()->actions()) {
            if (item->isVisible())
                texts << item->text();
        }
        return texts;
    }

    // Queue the answers to whatever start-up will ask before calling this, since the dialogs are
    // answered while Start runs. The result is checked with EXPECT because gtest's ASSERT macros
    // need a function that returns void. Tests hold the returned pointer in a local, so the
    // application is gone before the services and settings it was started with.
    std::unique_ptr<CZellomirApp> Start(const CommandLineRequest& request = {})
    {
        auto app = std::make_unique<CZellomirApp>();
        EXPECT_EQ(app->Start(services, *settings, request), -1);
        return app;
    }

    // The order matters: members are destroyed last to first, so the settings object writes its
    // file while the folder still exists.
    QTemporaryDir folder;
    std::unique_ptr<QSettings> settings;
    CScriptedServices services;
};

TEST_F(SpellListSourcesTest, AListOnTheCommandLineIsLoadedWithoutTheDialog)
{
    // One spell of level 1 and one of level 2, in a file whose extension is in capitals. Levels
    // are counted from zero in the calls below, so GetSpellCount(0) is level 1 and
    // GetSpellCount(1) is level 2.
    const QString list = Write(QStringLiteral("Campaign.QVL"), "Tome|Spark|Fire|1|12\nCodex|Frost|Ice|2\n");
    const QString results = Write(QStringLiteral("week1.qvn"), "{\\rtf1\\ansi Level 1:\\par   Spark\\par}");
    CommandLineRequest request;
    request.mode = CommandLineRequest::Mode::OpenDocument;
    request.fileName = results;
    request.listFileName = list;
    const auto app = Start(request);
    // No file dialog answer was queued: a list named in the request must be loaded without asking.
    EXPECT_TRUE(services.CallsOf(ServiceCall::Kind::OpenDialog).empty());
    EXPECT_TRUE(services.Messages().empty());
    EXPECT_EQ(app->Document()->SpellList().GetSpellCount(0), 1);
    EXPECT_EQ(app->Document()->SpellList().GetSpellCount(1), 1);
    EXPECT_EQ(app->Document()->SpellList().modified, 0);
    // The [*] is Qt's placeholder for the modified mark; windowTitle() gives it back as set,
    // whatever the window manager shows.
    EXPECT_EQ(app->Frame()->windowTitle(), QStringLiteral("week1.qvn[*] - Quorvane"));
    // The results document opened in the same start does not enter this list; the spell list alone
    // does.
    EXPECT_EQ(Recent(), QStringList{list});
    EXPECT_EQ(RecentMenu(*app->Frame()), QStringList{QStringLiteral("&1 ") + list});
}

TEST_F(SpellListSourcesTest, ACommandLineListThatCannotBeReadSaysSoAndTheListIsEmpty)
{
    const QString missing = folder.filePath(QStringLiteral("missing.qvl"));
    services.AnswerMessage(MessageAnswer::Ok);
    CommandLineRequest request;
    request.listFileName = missing;
    const auto app = Start(request);
    // Fatal, because the next lines index the first message.
    ASSERT_EQ(services.Messages().size(), 1u);
    EXPECT_EQ(services.Messages()[0].text, "There was an error opening file: " + missing.toStdString());
    EXPECT_EQ(services.Messages()[0].caption, "Error");
    // The failure does not fall back to asking for another file: the window opens with an empty
    // list, and the unreadable path is not remembered, which leaves the submenu with nothing to
    // offer and so disabled.
    EXPECT_TRUE(services.CallsOf(ServiceCall::Kind::OpenDialog).empty());
    EXPECT_EQ(app->Document()->SpellList().GetSourceCount(), 0);
    EXPECT_TRUE(app->Frame()->isVisible());
    EXPECT_TRUE(Recent().isEmpty());
    EXPECT_FALSE(app->Frame()->Actions()->Action(ID_FILE_MRU_SOURCES)->isEnabled());
}

TEST_F(SpellListSourcesTest, TheStartUpDialogSuggestsTheNewestListThatIsStillThere)
{
    QDir(folder.path()).mkdir(QStringLiteral("lists"));
    const QString older = Write(QStringLiteral("lists/older.qvl"), "Tome|Glow|Light|1\n");
    const QString gone = folder.filePath(QStringLiteral("lists/gone.qvl"));
    // The usual list name is relative, so the test has to move the current folder to where it
    // writes that file. The current folder belongs to the whole process, hence the copy kept for
    // putting it back.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    // The level 2 spell tells the two lists apart: older.qvl has none, so a level 2 count of 0
    // means older.qvl was loaded and 1 means this file was.
    Write(QStringLiteral("spellist.qvl"), "Tome|Spark|Fire|1\nTome|Quake|Earth|2\n");
    struct Case {
        const char* name;
        QStringList recent;
        std::string folder;     // where the dialog opens
        std::string suggested;  // the name it suggests, which Cancel then loads
        int levelTwoSpells;     // what Cancel loaded
    };
    const std::string lists = folder.filePath(QStringLiteral("lists")).toStdString();
    // The folder and the name are chosen separately. With gone.qvl as the one recent entry, the
    // dialog still opens in its folder, but the name falls back to the usual one; with no entry at
    // all the folder is left empty too. A recent list that exists is suggested by its full path.
    const Case cases[] = {
        {"newest_list", {older, QStringLiteral("/elsewhere/x.qvl")}, lists, older.toStdString(), 0},
        {"newest_gone_next_there", {gone, older}, lists, older.toStdString(), 0},
        // Without a list that is still there: the usual name, from the current folder.
        {"none_there", {gone}, lists, "spellist.qvl", 1},
        {"no_recent_list", {}, "", "spellist.qvl", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set afresh for each case, and the recorded calls are cleared below, so that nothing from
        // the previous start counts in this one.
        settings->setValue(QStringLiteral("RecentSpellLists"), c.recent);
        services.calls.clear();
        // False stands for Cancel, after which the suggested list is loaded all the same, as the
        // spell counts below show.
        services.AnswerFileDialog(false, "");
        const auto app = Start();
        const std::vector<ServiceCall> dialogs = services.CallsOf(ServiceCall::Kind::OpenDialog);
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].request.initialFolder, c.folder);
        EXPECT_EQ(dialogs[0].request.initialName, c.suggested);
        EXPECT_EQ(dialogs[0].request.title, "Choose a Quorvane Data Source File");
        EXPECT_TRUE(services.Messages().empty());
        EXPECT_EQ(app->Document()->SpellList().GetSpellCount(0), 1);
        EXPECT_EQ(app->Document()->SpellList().GetSpellCount(1), c.levelTwoSpells);
    }
    QDir::setCurrent(previous);
}

TEST_F(SpellListSourcesTest, RecentSpellListsKeepTheFourNewestLoadedOrSavedAndLoadOnChoice)
{
    QStringList lists;
    // List i holds a single spell of level i + 1, so the level that has a spell tells which file
    // is loaded: l2.qvl fills level 3, which is index 2.
    for (int i = 0; i < 5; ++i)
        lists << Write(QStringLiteral("l%1.qvl").arg(i),
                       "Tome|Spell " + std::to_string(i) + "|Fire|" + std::to_string(i + 1) + "\n");
    services.AnswerFileDialog(true, lists[0].toStdString());
    const auto app = Start();
    CZellomirDoc& doc = *app->Document();
    for (int i = 1; i < 4; ++i) {
        services.AnswerFileDialog(true, lists[i].toStdString());
        app->Frame()->OnCommand(ID_FILE_LOADSOURCE);
    }
    // A save counts as much as a load.
    services.AnswerFileDialog(true, lists[4].toStdString());
    // Five files have now been used and four are kept, so lists[0], loaded at start-up, has
    // dropped off the end.
    app->Frame()->OnCommand(ID_FILE_SAVESOURCE);
    EXPECT_EQ(Recent(), (QStringList{lists[4], lists[3], lists[2], lists[1]}));
    EXPECT_EQ(RecentMenu(*app->Frame()),
              (QStringList{"&1 " + lists[4], "&2 " + lists[3], "&3 " + lists[2], "&4 " + lists[1]}));
    EXPECT_TRUE(app->Frame()->Actions()->Action(ID_FILE_MRU_SOURCES)->isEnabled());

    // Choosing one is Load Source File on it, with its save prompt.
    doc.SpellList().modified = 1;
    services.AnswerMessage(MessageAnswer::No);
    // The offset counts from zero: with the order 4, 3, 2, 1, offset 2 is the third item,
    // lists[2]. Answering No drops the change and goes on to load. The chosen list then moves to
    // the front instead of appearing twice, which gives 2, 4, 3, 1.
    app->Frame()->Actions()->Action(ID_FILE_MRU_SOURCE1 + 2)->trigger();
    EXPECT_EQ(services.Messages().back().text, "Your Source file has changed.  Save the changes?");
    EXPECT_EQ(doc.SpellList().GetSpellCount(2), 1) << "l2.qvl holds a level 3 spell";
    EXPECT_EQ(doc.SpellList().modified, 0);
    EXPECT_EQ(doc.SourceFileName(), lists[2]);
    EXPECT_EQ(Recent(), (QStringList{lists[2], lists[4], lists[3], lists[1]}));

    // Cancel at the prompt keeps everything; a list that is gone leaves the menu.
    doc.SpellList().modified = 1;
    services.AnswerMessage(MessageAnswer::Cancel);
    // Offset 3 is now lists[1], which is still on disk here. Cancel stops before the load, so the
    // order, the spells and the modified mark stay as they were.
    app->Frame()->Actions()->Action(ID_FILE_MRU_SOURCE1 + 3)->trigger();
    EXPECT_EQ(Recent().size(), 4);
    EXPECT_EQ(doc.SpellList().GetSpellCount(2), 1);
    ASSERT_TRUE(QFile::remove(lists[1]));
    // Two boxes follow in this order: the save prompt, because the list still counts as modified
    // after the Cancel, and then the error for the file just removed.
    services.AnswerMessage(MessageAnswer::No);
    services.AnswerMessage(MessageAnswer::Ok);
    app->Frame()->Actions()->Action(ID_FILE_MRU_SOURCE1 + 3)->trigger();
    EXPECT_EQ(services.Messages().back().text, "There was an error opening file: " + lists[1].toStdString());
    EXPECT_EQ(Recent(), (QStringList{lists[2], lists[4], lists[3]}));
    EXPECT_EQ(RecentMenu(*app->Frame()).size(), 3);
    // Fails if a queued answer was never asked for, which catches a prompt that did not appear.
    EXPECT_TRUE(services.ScriptUsedUp());
}

TEST_F(SpellListSourcesTest, TheSubmenuSitsInTheFileMenuBesideTheSourceFileCommands)
{
    services.AnswerFileDialog(true, Write(QStringLiteral("a.qvl"), "Tome|Glow|Light|1\n").toStdString());
    const auto app = Start();
    QMenu* file = app->Frame()->menuBar()->actions().first()->menu();
    QStringList texts;
    // Separators have no useful text, so a dash stands for them and the comparison covers their
    // position as well.
    for (QAction* item : file->actions().mid(0, 6))
        texts << (item->isSeparator() ? QStringLiteral("-") : item->text());
    EXPECT_EQ(texts,
              (QStringList{"New So&urce File", "&Load Source File", "Save Source &File", "&Import Spell List...",
                           "Recen&t Spell Lists", "-"}));
    QAction* holder = file->actions()[4];
    ASSERT_NE(holder->menu<QMenu*>(), nullptr);
    // The menu must hold the same action object the command table gives out, or enabling and
    // disabling it there would not reach the menu.
    EXPECT_EQ(holder, app->Frame()->Actions()->Action(ID_FILE_MRU_SOURCES));
}

TEST_F(SpellListSourcesTest, ImportLoadsTheListMarkedChangedWithoutAFileSoSaveAsksWhere)
{
    const QString old = Write(QStringLiteral("old.qvl"), "Tome|Glow|Light|1\n");
    services.AnswerFileDialog(true, old.toStdString());
    const auto app = Start();
    CZellomirDoc& doc = *app->Document();

    // The macro is a string literal, so it is made a std::string before the file name is added to
    // it.
    services.AnswerFileDialog(true, std::string(ZELLOMIR_TEST_DATA) + "/import/results-object.json");
    services.AnswerMessage(MessageAnswer::Ok);
    app->Frame()->OnCommand(ID_FILE_IMPORTSOURCE);
    EXPECT_EQ(doc.SpellList().modified, 1);
    EXPECT_EQ(doc.SourceFileName(), QString());
    // A spell of two types becomes two lines, as Moth Lantern does for Bard and Wizard. Veil of
    // Ash has no fifth field, and its line ends after the level. The entries named in the warning
    // below are absent here.
    EXPECT_EQ(FormatSpellSourceFile(doc.SpellList()),
              "Lantern Lore|Moth Lantern|Bard|1|211\r\nLantern Lore|Moth Lantern|Wizard|1|211\r\n"
              "Lantern Lore|Veil of Ash|Cleric|5\r\n");
    // Copied by value, so it stays usable whatever Messages() returns and whatever is recorded
    // later.
    const ServiceCall box = services.Messages().back();
    EXPECT_EQ(box.caption, "Warning");
    EXPECT_NE(box.text.find("results-object.json: index 1: \"Thread of Dusk\": level 0 (a cantrip)"), std::string::npos)
        << box.text;
    EXPECT_NE(box.text.find("results-object.json: index 3: \"Glimmer\""), std::string::npos) << box.text;

    // The imported spells are generated from like any list.
    doc.SpellList().SetLevelEnabled(4, 1);
    // Index 4 is level 5, where Veil of Ash is the one spell. Asking for one therefore has a
    // single possible outcome, and the text can be compared in full.
    doc.SpellList().SetRequestedCount(4, 1);
    app->Frame()->OnCommand(ID_GENERATOR_GENERATE);
    EXPECT_EQ(app->Frame()->View()->toPlainText().toStdString(),
              "Level 5:\n  Veil of Ash (Type: Cleric; Source: Lantern Lore)\n\n");

    // Save Source File asks where, with its own initial name.
    const QString kept = folder.filePath(QStringLiteral("lantern.qvl"));
    services.AnswerFileDialog(true, kept.toStdString());
    app->Frame()->OnCommand(ID_FILE_SAVESOURCE);
    // The import left no source file name, so the dialog suggests a general name rather than
    // old.qvl, the list loaded before it.
    EXPECT_EQ(services.CallsOf(ServiceCall::Kind::SaveDialog).back().request.initialName, "custom.qvl");
    EXPECT_EQ(doc.SpellList().modified, 0);
    EXPECT_EQ(Recent().first(), kept);

    // A changed list is offered for saving before the next import replaces it.
    doc.SpellList().modified = 1;
    // No file dialog answer is queued with it: Cancel has to end the command before a file is
    // asked for.
    services.AnswerMessage(MessageAnswer::Cancel);
    app->Frame()->OnCommand(ID_FILE_IMPORTSOURCE);
    EXPECT_EQ(services.Messages().back().text, "Your Source file has changed.  Save the changes?");
    EXPECT_EQ(doc.SpellList().GetSpellCount(4), 1);
    EXPECT_TRUE(services.ScriptUsedUp());
}

TEST_F(SpellListSourcesTest, ImportOfAWindows1252ListShowsItsCharacters)
{
    services.AnswerFileDialog(true, Write(QStringLiteral("a.qvl"), "Tome|Glow|Light|1\n").toStdString());
    const auto app = Start();
    // 0xE9 is é in Windows-1252, but followed by a space it is not valid UTF-8, so the encoding
    // can be told from the bytes. The view is compared with the UTF-8 form of the same letter, C3
    // A9, which shows that the text was converted and not just copied.
    services.AnswerFileDialog(
        true, Write(QStringLiteral("ansi.csv"), "name,level,source\nCaf\xE9 Ward,1,Tome\n").toStdString());
    app->Frame()->OnCommand(ID_FILE_IMPORTSOURCE);
    EXPECT_EQ(app->Document()->Encoding(), TextEncoding::Windows1252);
    app->Document()->SpellList().SetLevelEnabled(0, 1);
    app->Document()->SpellList().SetRequestedCount(0, 1);
    app->Frame()->OnCommand(ID_GENERATOR_GENERATE);
    EXPECT_TRUE(app->Frame()->View()->toPlainText().contains(QString::fromUtf8("Caf\xC3\xA9 Ward")))
        << app->Frame()->View()->toPlainText().toStdString();
}

}  // namespace
