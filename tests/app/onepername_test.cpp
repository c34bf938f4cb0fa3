// SPDX-License-Identifier: GPL-3.0-or-later
// One Spell per Name in the main window: the checkable entry of Generator Options,
// kept in the settings for the next start, and its draw against the tool's.
#include "app/commandactions.h"
#include "app/mainframe.h"
#include "app/view/zellomirview.h"
#include "app/zellomirapp.h"
#include "app/zellomirdoc.h"
#include "core/textfile.h"
#include "guisupport/toolrun.h"
#include "resources/commandids.h"
#include "support/scriptedservices.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

// The same path answers the window's file dialog and goes to the tool, so both draw from one list.
const QString excerpt = QStringLiteral(ZELLOMIR_TEST_DATA "/open5e-level2-a-excerpt.qvl");

// Each test has its own settings file in a temporary folder. Start() builds the window on it and
// can be called again after app.reset() to act as a second start with the same settings.
class OnePerNameWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        settings = std::make_unique<QSettings>(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    }
    void Start()
    {
        app = std::make_unique<CZellomirApp>();
        // The answer is laid down before the application starts, so it is ready when the start
        // asks for a file.
        services.AnswerFileDialog(true, excerpt.toStdString());
        app->Start(services, *settings, CommandLineRequest{});
        ASSERT_NE(app->Frame(), nullptr);
    }
    QAction* Action(int id) const { return app->Frame()->Actions()->Action(id); }
    // The entry as the user reaches it: in the Generator Options menu.
    QAction* MenuEntry() const
    {
        for (QAction* top : app->Frame()->menuBar()->actions()) {
            // A bar action may have no menu, so that is checked before the title. Titles are
            // compared with their ampersands, so moving a mnemonic breaks the match.
            if (!top->menu() || top->menu()->title() != QStringLiteral("&Generator Options"))
                continue;
            for (QAction* item : top->menu()->actions()) {
                if (item->text() == QStringLiteral("One Spell per &Name"))
                    return item;
            }
        }
        // A fatal assertion cannot be used in a function that returns a value, so the miss is
        // recorded as a failure and null returned.
        ADD_FAILURE() << "no One Spell per Name in Generator Options";
        return nullptr;
    }
    void AnswerSeedDialog(unsigned seed)
    {
        // The dialog is modal and holds up the code that opens it, so this must be queued before
        // the command is triggered. The timer fires once the dialog's event loop runs, after this
        // function has returned, hence the seed captured by value.
        QTimer::singleShot(0, [seed] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("SeedField"));
            ASSERT_NE(field, nullptr);
            // Selecting first makes the typed digits replace whatever the field already holds.
            field->selectAll();
            QTest::keyClicks(field, QString::number(seed));
            QTest::keyClick(field, Qt::Key_Return);
        });
    }

    // Members are destroyed in reverse order: the application goes first, then the services and
    // settings it was started with, and the folder last.
    QTemporaryDir folder;
    std::unique_ptr<QSettings> settings;
    CScriptedServices services;
    std::unique_ptr<CZellomirApp> app;
};

TEST_F(OnePerNameWindowTest, TheEntryIsOffAtFirstAndRememberedForTheNextStart)
{
    Start();
    QAction* entry = MenuEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isCheckable());
    EXPECT_FALSE(entry->isChecked());
    EXPECT_FALSE(app->Document()->SpellList().GetOneSpellPerName());
    entry->trigger();
    EXPECT_TRUE(entry->isChecked());
    EXPECT_TRUE(app->Document()->SpellList().GetOneSpellPerName());

    // Start() constructs the new application before assigning it, so without this reset two would
    // exist at once.
    app.reset();
    Start();
    EXPECT_TRUE(MenuEntry()->isChecked());
    EXPECT_TRUE(app->Document()->SpellList().GetOneSpellPerName());
    MenuEntry()->trigger();
    EXPECT_FALSE(app->Document()->SpellList().GetOneSpellPerName());
    EXPECT_FALSE(settings->value(QStringLiteral("OneSpellPerName")).toBool());
}

// Off and on, the window's seeded draw is the tool's, byte for byte; on, no name
// comes twice, where off repeats one for some seed.
TEST_F(OnePerNameWindowTest, GenerateWithSeedGivesTheToolsReportEitherWay)
{
    Start();
    CZellomirDoc& doc = *app->Document();
    bool repeatedWithout = false;
    for (const bool onePerName : {false, true}) {
        // trigger() flips the entry, so it is used only when the state differs: not at all in the
        // first pass, once in the second.
        if (MenuEntry()->isChecked() != onePerName)
            MenuEntry()->trigger();
        for (const unsigned seed : {0u, 42u, 4294967295u, 7u, 99u}) {
            SCOPED_TRACE(std::to_string(seed) + (onePerName ? " one per name" : ""));
            // Levels are counted from 0 here and from 1 by the tool, so index 1 with 12 picks
            // matches "2=12" below.
            doc.SpellList().SetLevelEnabled(1, 1);
            doc.SpellList().SetRequestedCount(1, 12);
            AnswerSeedDialog(seed);
            Action(ID_GENERATOR_GENERATE_SEED)->trigger();
            QStringList arguments = {QStringLiteral("generate"), excerpt,
                                     QStringLiteral("--level"),  QStringLiteral("2=12"),
                                     QStringLiteral("--seed"),   QString::number(seed)};
            if (onePerName)
                arguments.append(QStringLiteral("--one-per-name"));
            EXPECT_EQ(doc.ReportText(), RunTool(arguments));

            std::multiset<std::string> names;
            for (int p = 0; p < doc.SpellList().GetPickCount(1); ++p)
                names.insert(doc.SpellList().GetName(1, doc.SpellList().GetPick(1, p)).CStr());
            // The set drops duplicates and the multiset keeps them: 12 picks with one name drawn
            // twice give sizes 11 and 12.
            const bool repeats = std::set<std::string>(names.begin(), names.end()).size() != names.size();
            if (onePerName) {
                EXPECT_FALSE(repeats);
            }
            repeatedWithout = repeatedWithout || (!onePerName && repeats);
        }
    }
    // Shows that the list can repeat a name at all; otherwise the check with the entry on would
    // prove nothing.
    EXPECT_TRUE(repeatedWithout);
}

}  // namespace
