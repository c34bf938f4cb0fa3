// SPDX-License-Identifier: GPL-3.0-or-later
// Help > User Guide in the main window: the built-in guide with every picture it
// shows, one window however often it is asked for, and its find field.
#include "app/commandactions.h"
#include "app/mainframe.h"
#include "app/userguidewindow.h"
#include "app/zellomirapp.h"
#include "resources/commandids.h"
#include "support/scriptedservices.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Starts the whole application on scripted services and settings in a temporary folder, then
// drives the User Guide window as a user would. SetUp writes a one-line spell list, scripts the
// file dialog's answer and starts the program, so each test begins with a main frame ready. The
// tests reach the guide through OpenGuide, which triggers the Help action, and then read its
// browser, find field and note. TearDown checks that the scripted answers were used up.
class UserGuideTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        settings = std::make_unique<QSettings>(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        const std::string list = folder.filePath(QStringLiteral("spellist.qvl")).toStdString();
        std::ofstream(list) << "Tome|Spark|Fire|1|12\n";
        services.AnswerFileDialog(true, list);
        // Start has to give -1 for a test to go on; a fatal failure in SetUp makes GoogleTest skip
        // the test body, while TearDown still runs.
        ASSERT_EQ(app.Start(services, *settings, CommandLineRequest{}), -1);
    }
    void TearDown() override { EXPECT_TRUE(services.ScriptUsedUp()); }

    // Finds the window by type below the main frame, so the guide has to be a descendant of the
    // frame. When there is none the failure is recorded and null comes back, which is why callers
    // assert on the result before using it.
    CUserGuideWindow* OpenGuide()
    {
        app.Frame()->Actions()->Action(ID_HELP_USERGUIDE)->trigger();
        auto* guide = app.Frame()->findChild<CUserGuideWindow*>();
        EXPECT_NE(guide, nullptr);
        if (guide) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(guide));
        }
        return guide;
    }

    // The order of these members matters: they are destroyed from last to first, so the
    // application goes before the services and settings it was started with, and the settings
    // before the folder their file is in.
    QTemporaryDir folder;
    std::unique_ptr<QSettings> settings;
    CScriptedServices services;
    CZellomirApp app;
};

TEST_F(UserGuideTest, ShowsTheBuiltInGuideWithEveryPictureInOneWindow)
{
    CUserGuideWindow* guide = OpenGuide();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->windowTitle(), QStringLiteral("User Guide"));
    QTextDocument* text = guide->Browser()->document();
    EXPECT_EQ(text->firstBlock().text(), QStringLiteral("Quorvane user guide"));

    // Every picture the guide's Markdown names is shown from the program itself.
    std::ifstream source(ZELLOMIR_SOURCE_DIR "/docs/user-guide.md");
    std::stringstream markdown;
    markdown << source.rdbuf();
    // Counts the middle of a Markdown picture link. If the file could not be opened the count is
    // 0, which the check for more than none catches below.
    const qsizetype named = QString::fromStdString(markdown.str()).count(QStringLiteral("](images/"));
    int pictures = 0;
    for (QTextBlock block = text->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            ++pictures;
            const QString name = format.toImageFormat().name();
            SCOPED_TRACE(name.toStdString());
            // Asks the browser itself, by the name the document holds; a null variant means that
            // the name leads to no picture.
            const QVariant image = guide->Browser()->loadResource(QTextDocument::ImageResource, QUrl(name));
            EXPECT_FALSE(image.isNull());
        }
    }
    EXPECT_GT(named, 0);
    EXPECT_EQ(pictures, named);

    // Asked for again, the same window comes forward.
    EXPECT_EQ(OpenGuide(), guide);
    EXPECT_EQ(app.Frame()->findChildren<CUserGuideWindow*>().size(), 1);
}

TEST_F(UserGuideTest, TheFindFieldFindsFromTheTopThenOnAndRoundOnce)
{
    CUserGuideWindow* guide = OpenGuide();
    ASSERT_NE(guide, nullptr);
    QTextBrowser* browser = guide->Browser();
    const QString plain = browser->document()->toPlainText();
    const QString word = QStringLiteral("re-roll");
    QList<int> places;
    for (qsizetype at = plain.indexOf(word, 0, Qt::CaseInsensitive); at >= 0;
         at = plain.indexOf(word, at + 1, Qt::CaseInsensitive))
        places << int(at);
    // The steps below read places[1] and need the first and last match to differ, or going round
    // could not be told from standing still.
    ASSERT_GE(places.size(), 2);

    guide->FindField()->setFocus();
    QTest::keyClicks(guide->FindField(), word);
    // Typing alone, before Return is pressed, has to select the first match in the document.
    EXPECT_EQ(browser->textCursor().selectionStart(), places.first());
    EXPECT_EQ(browser->textCursor().selectedText().toLower(), word);
    QTest::keyClick(guide->FindField(), Qt::Key_Return);
    EXPECT_EQ(browser->textCursor().selectionStart(), places[1]);
    QTest::keyClick(guide->FindField(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(browser->textCursor().selectionStart(), places.first());
    // Before the first match, the search goes round to the last.
    QTest::keyClick(guide->FindField(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(browser->textCursor().selectionStart(), places.last());
    QTest::keyClick(guide->FindField(), Qt::Key_Return);
    EXPECT_EQ(browser->textCursor().selectionStart(), places.first());
    // Return belongs to the search here and must not close the window.
    EXPECT_TRUE(guide->isVisible());

    auto* note = guide->findChild<QLabel*>(QStringLiteral("GuideFindNote"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->text().isEmpty());
    QTest::keyClicks(guide->FindField(), QStringLiteral("zzqx"));
    EXPECT_EQ(note->text(), QStringLiteral("Not found"));
    // A failed search leaves the selection starting where the last successful one put it.
    EXPECT_EQ(browser->textCursor().selectionStart(), places.first());
}

}  // namespace
