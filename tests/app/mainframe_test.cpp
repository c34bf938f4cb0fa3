// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up order, the main frame's bars and title, command routing, recent files,
// and the questions asked before the program closes.
#include "app/commandactions.h"
#include "app/mainframe.h"
#include "app/view/zellomirview.h"
#include "app/zellomirapp.h"
#include "app/zellomirdoc.h"
#include "guisupport/accessibilitywalk.h"
#include "resources/commandids.h"
#include "support/scriptedservices.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace {

// Gives each test its own temporary folder, an INI settings file inside it, a small spell list and
// services that answer from a script. Members are destroyed in reverse order, so the settings are
// written back while the folder still exists; keep folder declared first.
class MainFrameTest : public testing::Test {
protected:
    // A fatal assertion in here makes googletest skip the test body, so no test runs without a
    // folder to write to.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        settings = std::make_unique<QSettings>(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        list = folder.filePath(QStringLiteral("spellist.qvl")).toStdString();
        // The unnamed stream is flushed and closed at the end of this statement, so the file is
        // complete before a program reads it. It holds two level 1 rows, the second without a page
        // number, and one level 2 row, which is why tests expect GetSpellCount(0) to be 2: level
        // indexes start at 0.
        std::ofstream(list) << "Tome|Spark|Fire|1|12\nTome|Glow|Light|1\nCodex|Frost|Ice|2\n";
    }
    std::vector<QWidget*> VisibleWindows() const
    {
        std::vector<QWidget*> windows;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible())
                windows.push_back(widget);
        }
        return windows;
    }
    QTemporaryDir folder;
    std::unique_ptr<QSettings> settings;
    std::string list;
    CScriptedServices services;
};

TEST_F(MainFrameTest, TheSpellSourceDialogComesBeforeTheMainWindow)
{
    // Starts as true so that the test also fails when the open dialog is not shown at all; only
    // the callback can turn it to false.
    bool frameExistedAtTheDialog = true;
    // Runs during the service call itself, which is the one moment when the order can be seen.
    // Once Start has returned, the frame exists either way.
    services.whileShowing = [&](const ServiceCall& call) {
        if (call.kind != ServiceCall::Kind::OpenDialog)
            return;
        frameExistedAtTheDialog = false;
        // The frame is searched for among all top-level widgets, visible or not, so one built
        // early but still hidden is found too.
        for (QWidget* widget : QApplication::topLevelWidgets())
            frameExistedAtTheDialog |= qobject_cast<CMainFrame*>(widget) != nullptr;
    };
    services.AnswerFileDialog(true, list);
    CZellomirApp app;
    // In these tests -1 means that start-up succeeded and the window is up. 1 and 2 are expected
    // where start-up ends instead, the first for a document that fails, the second for a refused
    // command line.
    EXPECT_EQ(app.Start(services, *settings, CommandLineRequest{}), -1);
    EXPECT_FALSE(frameExistedAtTheDialog);
    ASSERT_NE(app.Frame(), nullptr);
    EXPECT_TRUE(app.Frame()->isVisible());
    // windowTitle() returns the raw string with Qt's [*] placeholder, which Qt replaces on screen
    // with the modified marker or with nothing. The expected title is therefore the same whether
    // or not the results are changed.
    EXPECT_EQ(app.Frame()->windowTitle(), QStringLiteral("Untitled[*] - Quorvane"));
    EXPECT_EQ(app.Document()->SpellList().GetSpellCount(0), 2);
    EXPECT_NE(app.Frame()->findChild<QToolBar*>(QStringLiteral("toolbar128")), nullptr);
    EXPECT_EQ(app.Frame()->centralWidget(), app.Frame()->View());
    app.Frame()->close();
}

TEST_F(MainFrameTest, ACommandLineDocumentOpensAfterTheSpellSourceDialog)
{
    const QString results = folder.filePath(QStringLiteral("old.qvn"));
    // RTF takes one space after a control word as its delimiter, so the three spaces after \par
    // leave two in front of Spark. The closing \par adds no empty line to the expected text.
    std::ofstream(results.toStdString()) << "{\\rtf1\\ansi Level 1:\\par   Spark\\par}";
    // The spell list is still asked for when a document is named, so its dialog needs an answer
    // before the document is reached.
    services.AnswerFileDialog(true, list);
    CommandLineRequest request;
    request.mode = CommandLineRequest::Mode::OpenDocument;
    request.fileName = results;
    CZellomirApp app;
    EXPECT_EQ(app.Start(services, *settings, request), -1);
    EXPECT_EQ(app.Frame()->View()->toPlainText(), QStringLiteral("Level 1:\n  Spark"));
    EXPECT_EQ(app.Frame()->windowTitle(), QStringLiteral("old.qvn[*] - Quorvane"));
    // Exactly one entry is expected: the spell list loaded just before must not show up here, as
    // lists are remembered under RecentSpellLists.
    EXPECT_EQ(settings->value(QStringLiteral("RecentFiles")).toStringList(), QStringList{results});
}

TEST_F(MainFrameTest, ACommandLineDocumentThatCannotBeOpenedEndsStartUp)
{
    const QString garbage = folder.filePath(QStringLiteral("garbage.qvn"));
    std::ofstream(garbage.toStdString()) << "not a results document";
    // Two different failures must end alike: a path where no file exists, and a file that can be
    // read but holds no results document.
    for (const QString& path : {folder.filePath(QStringLiteral("missing.qvn")), garbage}) {
        SCOPED_TRACE(path.toStdString());
        // A fresh script for each path keeps the message count and the used-up check to this pass
        // alone.
        CScriptedServices script;
        script.AnswerFileDialog(true, list);
        script.AnswerMessage(MessageAnswer::Ok);
        CommandLineRequest request;
        request.mode = CommandLineRequest::Mode::OpenDocument;
        request.fileName = path;
        CZellomirApp app;
        EXPECT_EQ(app.Start(script, *settings, request), 1);
        EXPECT_TRUE(script.ScriptUsedUp());
        ASSERT_EQ(script.Messages().size(), 1u);
        EXPECT_NE(script.Messages()[0].text.find(path.toStdString()), std::string::npos);
        // Start may give up before or after it builds the frame, and both are accepted; what must
        // not happen is that a window is left showing.
        EXPECT_TRUE(app.Frame() == nullptr || !app.Frame()->isVisible());
    }
}

// A spell list or results document dropped on the window opens as its menu command opens it,
// save prompt first; the view does not insert the file's name.
TEST_F(MainFrameTest, ADroppedListOrDocumentOpensThroughTheSamePrompts)
{
    const QString other = folder.filePath(QStringLiteral("other.qvl"));
    std::ofstream(other.toStdString()) << "Codex|Frost|Ice|2\nCodex|Hail|Ice|2\n";
    const QString results = folder.filePath(QStringLiteral("week.qvn"));
    std::ofstream(results.toStdString()) << "{\\rtf1\\ansi Level 1:\\par   Spark\\par}";
    services.AnswerFileDialog(true, list);
    CZellomirApp app;
    ASSERT_EQ(app.Start(services, *settings, CommandLineRequest{}), -1);
    CZellomirView* view = app.Frame()->View();
    // Plays a file manager's drag. The data carries the path both as a URL and as plain text, and
    // a text edit would by default insert the text, so the view has to prefer the URL. The events
    // go to the viewport, where a scroll area receives its drags and drops, and sendEvent returns
    // only when they are handled, so the local data outlives them.
    auto drop = [&](const QString& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        data.setText(path);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
        EXPECT_TRUE(event.isAccepted());
    };

    drop(other);
    // The dropped list has two level 2 rows and none of level 1. A count of 0 at level 1 shows
    // that the two Tome spells loaded at start-up were replaced and not added to. Nothing was
    // changed yet, so no answer is scripted for this drop.
    EXPECT_EQ(app.Document()->SpellList().GetSpellCount(0), 0);
    EXPECT_EQ(app.Document()->SpellList().GetSpellCount(1), 2);

    // Typed text makes the results changed: the drop asks first, as Open Document does.
    view->setPlainText(QStringLiteral("my notes"));
    // setPlainText puts in new content and does not count as typing, so the changed state that
    // brings up the save prompt is set explicitly.
    app.Document()->SetModified(true);
    // The prompt is counted from here, so the later check shows that this one drop asked exactly
    // once.
    const size_t before = services.Messages().size();
    services.AnswerMessage(MessageAnswer::No);
    drop(results);
    EXPECT_TRUE(services.ScriptUsedUp());
    EXPECT_EQ(services.Messages().size(), before + 1);
    EXPECT_EQ(view->toPlainText(), QStringLiteral("Level 1:\n  Spark"));
    EXPECT_FALSE(view->toPlainText().contains(results));
    app.Frame()->close();
}

// A file manager's Open on two documents starts the program once with both; nothing opens, and
// the user, who sees no terminal, is told why in a box before any dialog or window.
TEST_F(MainFrameTest, ASecondDocumentOrListOnTheCommandLineIsRefusedInABox)
{
    struct Case {
        const char* name;
        QStringList arguments;
        const char* says;
    };
    // The second row also names one results document, which is allowed, so the box must complain
    // about the lists and not about the document.
    const Case cases[] = {
        {"two-documents", {QStringLiteral("a.qvn"), QStringLiteral("b.qvn")}, "one results document"},
        {"two-lists",
         {QStringLiteral("a.qvl"), QStringLiteral("b.qvl"), QStringLiteral("c.qvn")},
         "one spell source file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Uses the real parser, so the test covers the whole way from the arguments to the box and
        // not just how Start treats a prepared request.
        const CommandLineRequest request = CCommandLineParser().Parse(c.arguments);
        CScriptedServices script;
        script.AnswerMessage(MessageAnswer::Ok);
        CZellomirApp app;
        EXPECT_EQ(app.Start(script, *settings, request), 2);
        EXPECT_TRUE(script.ScriptUsedUp());
        // The box must be the only service call of all, which also rules out that the spell source
        // dialog was shown before or after it.
        ASSERT_EQ(script.calls.size(), 1u);
        const ServiceCall& box = script.calls[0];
        EXPECT_EQ(box.kind, ServiceCall::Kind::Message);
        EXPECT_EQ(box.caption, "Zellomir");
        EXPECT_NE(box.text.find(c.says), std::string::npos) << box.text;
        // The opening quote and the start of the name match both "b.qvn and "b.qvl: in either row
        // the box has to name the second file, the one too many.
        EXPECT_NE(box.text.find("\"b.q"), std::string::npos) << box.text;
        EXPECT_EQ(app.Frame(), nullptr);
    }
}

TEST_F(MainFrameTest, PrintingThatCannotBeDoneSaysSoAndTheCommandLinePrintEndsWithOne)
{
    const QString results = folder.filePath(QStringLiteral("week.qvn"));
    std::ofstream(results.toStdString()) << "{\\rtf1\\ansi Level 1:\\par   Spark\\par}";
    // File > Print onto a PDF file that cannot be made.
    services.AnswerFileDialog(true, list);
    CZellomirApp app;
    ASSERT_EQ(app.Start(services, *settings, CommandLineRequest{}), -1);
    CMainFrame& frame = *app.Frame();
    frame.View()->setPlainText(QStringLiteral("Level 1:\n  Spark"));
    // The folder "missing" is not created, so the PDF file cannot be opened for writing, whatever
    // rights the user has.
    const QString unwritable = folder.filePath(QStringLiteral("missing/out.pdf"));
    // Stands in for the print dialog: it sets up the printer as a user would and returns true for
    // accepted. PDF output needs no printer, so this half of the test runs on any machine.
    frame.View()->Printing().SetPrintDialogRunner([&](QPrinter& target, QWidget*) {
        target.setOutputFormat(QPrinter::PdfFormat);
        target.setOutputFileName(unwritable);
        return true;
    });
    services.AnswerMessage(MessageAnswer::Ok);
    frame.Actions()->Action(ID_FILE_PRINT)->trigger();
    ASSERT_EQ(services.Messages().size(), 1u);
    EXPECT_NE(services.Messages()[0].text.find(unwritable.toStdString()), std::string::npos);
    EXPECT_EQ(services.Messages()[0].caption, "Zellomir");
    // The view's text was set and not typed, so closing has no question to ask and none is
    // scripted.
    frame.close();

    // -p with no printer set up: the same box, then the status 1.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is set up here, and this test prints nothing on a real one";
    // Reached only where no printer exists. The PDF half above has run by then, though googletest
    // reports the whole test as skipped when a printer is found.
    CScriptedServices script;
    // Printing from the command line also loads a spell list first, so the dialog is answered
    // before the printing error can come.
    script.AnswerFileDialog(true, list);
    script.AnswerMessage(MessageAnswer::Ok);
    CommandLineRequest request;
    request.mode = CommandLineRequest::Mode::PrintDocument;
    request.fileName = results;
    CZellomirApp printing;
    EXPECT_EQ(printing.Start(script, *settings, request), 1);
    EXPECT_TRUE(script.ScriptUsedUp());
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_NE(script.Messages()[0].text.find("no printer"), std::string::npos) << script.Messages()[0].text;
}

// A FIFO or a device where the list or the document should be is refused at
// once with its opening error, instead of being read without end.
TEST_F(MainFrameTest, AFifoOrADeviceAtStartUpIsRefusedAtOnce)
{
    const std::filesystem::path previous = std::filesystem::current_path();
    // The start-up fallback opens spellist.qvl by its bare name, so the working directory decides
    // which file that is. It belongs to the whole process and has to be put back at the end for
    // the tests that follow.
    std::filesystem::current_path(folder.path().toStdString());
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "fifo" : "link_to_dev_zero");
        // Clears what the previous pass made, since mkfifo and create_symlink both fail on a name
        // that exists. A missing file is no error here, and for a symbolic link the link goes, not
        // the device behind it.
        std::filesystem::remove("spellist.qvl");
        std::filesystem::remove("results.qvn");
        if (fifo) {
            // Opening a FIFO for reading normally blocks until somebody opens it for writing, and
            // nobody does here. A load that simply opened the file would hang the test.
            ASSERT_EQ(mkfifo("spellist.qvl", 0600), 0);
            ASSERT_EQ(mkfifo("results.qvn", 0600), 0);
        } else {
            // Reading /dev/zero never reaches an end, so here the open succeeds and it is the
            // reading that would not finish. The link also shows that the check must look at the
            // target and not at the name.
            std::filesystem::create_symlink("/dev/zero", "spellist.qvl");
            std::filesystem::create_symlink("/dev/zero", "results.qvn");
        }

        // Cancel at the start-up dialog loads spellist.qvl from here, while no
        // recent list is there to be suggested instead.
        settings->remove(QStringLiteral("RecentSpellLists"));
        CScriptedServices startup;
        startup.AnswerFileDialog(false, "");
        startup.AnswerMessage(MessageAnswer::Ok);
        CZellomirApp app;
        // A list that cannot be read does not end start-up: the box is shown, then the window
        // comes up with an empty list. The document further down is treated more strictly and
        // gives 1.
        EXPECT_EQ(app.Start(startup, *settings, CommandLineRequest{}), -1);
        ASSERT_EQ(startup.Messages().size(), 1u);
        EXPECT_EQ(startup.Messages()[0].text, "There was an error opening file: spellist.qvl");
        EXPECT_EQ(startup.Messages()[0].caption, "Error");
        ASSERT_NE(app.Frame(), nullptr);
        EXPECT_TRUE(app.Frame()->isVisible());
        EXPECT_EQ(app.Document()->SpellList().GetSpellCount(0), 0);
        EXPECT_TRUE(startup.ScriptUsedUp());
        app.Frame()->close();

        // As from "zellomir results.qvn", after a list that loads.
        std::ofstream("good.qvl") << "Tome|Spark|Fire|1|12\n";
        CScriptedServices opening;
        // This list loads without trouble, so the single message expected below can come only from
        // the document.
        opening.AnswerFileDialog(true, "good.qvl");
        opening.AnswerMessage(MessageAnswer::Ok);
        CommandLineRequest request;
        request.mode = CommandLineRequest::Mode::OpenDocument;
        request.fileName = QStringLiteral("results.qvn");
        CZellomirApp withDocument;
        EXPECT_EQ(withDocument.Start(opening, *settings, request), 1);
        ASSERT_EQ(opening.Messages().size(), 1u);
        EXPECT_EQ(opening.Messages()[0].text, "Could not open results.qvn: the file cannot be read.");
        EXPECT_TRUE(opening.ScriptUsedUp());
    }
    std::filesystem::current_path(previous);
}

TEST_F(MainFrameTest, CommandsReachTheDocumentAndTheTitleFollowsTheModifiedState)
{
    services.AnswerFileDialog(true, list);
    CZellomirApp app;
    app.Start(services, *settings, CommandLineRequest{});
    CMainFrame& frame = *app.Frame();
    // Asks for two level 1 spells, index 0 being level 1. The list holds exactly two, so the
    // report has a Level 1 section to check.
    app.Document()->SpellList().SetLevelEnabled(0, 1);
    app.Document()->SpellList().SetRequestedCount(0, 2);
    frame.Actions()->Action(ID_GENERATOR_GENERATE)->trigger();
    EXPECT_TRUE(frame.View()->toPlainText().startsWith(QStringLiteral("Level 1:\n")));
    EXPECT_TRUE(app.Document()->IsModified());

    // Closing asks about the results, then lets the user stay.
    services.AnswerMessage(MessageAnswer::Cancel);
    // close() returns false when the window refuses the close event, which is how Cancel keeps the
    // program open.
    EXPECT_FALSE(frame.close());
    EXPECT_TRUE(frame.isVisible());
    ASSERT_EQ(services.Messages().size(), 1u);
    EXPECT_EQ(services.Messages()[0].text, "Save changes to Untitled?");

    // No to the results, then the changed spell list is asked about too.
    app.Document()->SpellList().modified = 1;
    // The answers are used in the order of the questions: No for the results, then Cancel for the
    // spell list. With the one box from the first attempt this makes the three messages counted
    // below.
    services.AnswerMessage(MessageAnswer::No);
    services.AnswerMessage(MessageAnswer::Cancel);
    EXPECT_FALSE(frame.close());
    ASSERT_EQ(services.Messages().size(), 3u);
    EXPECT_EQ(services.Messages()[2].text, "Your Source file has changed.  Save the changes?");
    EXPECT_EQ(services.Messages()[2].caption, "Warning");

    // Both questions come again, because the earlier No was for an attempt that did not finish and
    // did not mark the results as unchanged.
    services.AnswerMessage(MessageAnswer::No);
    services.AnswerMessage(MessageAnswer::No);
    EXPECT_TRUE(frame.close());
    EXPECT_TRUE(services.ScriptUsedUp());
}

// Yes to saving the list is a promise that closing must not break: if the save dialog is cancelled
// or the file cannot be written, the window stays open with the added spell still in memory.
TEST_F(MainFrameTest, ClosingAfterYesToTheSpellListStaysUnlessTheListWasSaved)
{
    struct Row {
        const char* name;
        bool acceptSaveDialog;
        const char* saveTo;  // in the test folder
        bool closes;
    };
    const Row rows[] = {
        {"save-dialog-cancelled", false, "", false},
        {"save-into-a-missing-folder", true, "no-such-folder/mine.qvl", false},
        {"saved", true, "mine.qvl", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CScriptedServices script;
        script.AnswerFileDialog(true, list);
        CZellomirApp app;
        app.Start(script, *settings, CommandLineRequest{});
        CMainFrame& frame = *app.Frame();
        CSpellList& spells = app.Document()->SpellList();
        // Adds a level 3 spell, which the file on disk does not have. GetSpellCount(2) must still
        // be 1 after the attempt, whatever came of the saving.
        spells.AddSpellLine(CDynString("Codex|Mist|Air|3"));
        spells.modified = 1;
        // Inserted as an edit, unlike setPlainText, so the results count as changed and their
        // question comes before the one about the list.
        frame.View()->insertPlainText(QStringLiteral("edited results"));

        const std::string target = folder.filePath(QString::fromUtf8(row.saveTo)).toStdString();
        script.AnswerMessage(MessageAnswer::No);   // the results
        script.AnswerMessage(MessageAnswer::Yes);  // the spell list
        script.AnswerFileDialog(row.acceptSaveDialog, target);
        // Only the missing folder gets as far as writing and fails, so only that row shows an
        // error box. An answer scripted for the others would be left over and fail the used-up
        // check.
        if (row.acceptSaveDialog && !row.closes)
            script.AnswerMessage(MessageAnswer::Ok);  // the saving error
        EXPECT_EQ(frame.close(), row.closes);
        EXPECT_TRUE(script.ScriptUsedUp());
        EXPECT_EQ(frame.isVisible(), !row.closes);
        EXPECT_EQ(spells.GetSpellCount(2), 1);
        // The modified flag is cleared only by a save that worked. After a failed or cancelled one
        // it stays 1, so the next close asks again.
        EXPECT_EQ(spells.modified, row.closes ? 0 : 1);
    }
}

TEST_F(MainFrameTest, CtrlQAsksWhatClosingAsksAndRedoKeysRedoInTheView)
{
    services.AnswerFileDialog(true, list);
    CZellomirApp app;
    app.Start(services, *settings, CommandLineRequest{});
    CMainFrame& frame = *app.Frame();
    frame.show();
    frame.activateWindow();
    // Shortcuts and key focus work only in the active window, and activation is up to the window
    // system, so the test has to wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    CZellomirView* view = frame.View();
    view->setFocus();
    QTest::keyClicks(view, QStringLiteral("Fireball"));

    // Undo through the Part's key, then both redo keys bring the text back.
    for (const QKeyCombination redo : {Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z}) {
        SCOPED_TRACE(QKeySequence(redo).toString().toStdString());
        // The letters typed in one run form a single undo step, so one Ctrl+Z empties the view.
        // Each pass ends with the text redone, which gives the second key the same starting point
        // and leaves changed results for Ctrl+Q to ask about.
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(view->toPlainText(), QString());
        QTest::keyClick(view, redo.key(), redo.keyboardModifiers());
        EXPECT_EQ(view->toPlainText(), QStringLiteral("Fireball"));
    }

    services.AnswerMessage(MessageAnswer::Cancel);
    QTest::keyClick(view, Qt::Key_Q, Qt::ControlModifier);
    ASSERT_EQ(services.Messages().size(), 1u);
    EXPECT_EQ(services.Messages()[0].text, "Save changes to Untitled?");
    EXPECT_TRUE(frame.isVisible());

    // After Cancel the same key must ask again, and No then closes the window without saving.
    services.AnswerMessage(MessageAnswer::No);
    QTest::keyClick(view, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(frame.isVisible());
    EXPECT_TRUE(services.ScriptUsedUp());
}

// Checks that Generate! replaces the text as one undoable edit and that the changed state follows
// the undo history. Going back to the text of the file makes the results unchanged again; going
// back to a text with a typed note does not.
TEST_F(MainFrameTest, GenerateOverASavedDrawIsUndoneByCtrlZAndTheTitleShowsTheChange)
{
    struct Row {
        const char* name;
        int levelOneCount;  // 0: every level off, so Generate! empties the view
        const char* typed;  // typed after opening, before Generate!
        bool askedAtClose;  // after Ctrl+Z the text still differs from the file
    };
    const Row rows[] = {
        {"every-level-off", 0, "", false},
        {"a-new-draw", 2, "", false},
        {"typed-before-the-draw", 0, " my note", true},
    };
    // The plain text of the RTF written next; the two have to be edited together.
    const QString saved = QStringLiteral("Level 1:\n  Spark (Type: Fire; Source: Tome, pg. 12)");
    const QString results = folder.filePath(QStringLiteral("draw.qvn"));
    std::ofstream(results.toStdString())
        << "{\\rtf1\\ansi Level 1:\\par   Spark (Type: Fire; Source: Tome, pg. 12)\\par}";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CScriptedServices script;
        script.AnswerFileDialog(true, list);
        CommandLineRequest request;
        request.mode = CommandLineRequest::Mode::OpenDocument;
        request.fileName = results;
        CZellomirApp app;
        ASSERT_EQ(app.Start(script, *settings, request), -1);
        CMainFrame& frame = *app.Frame();
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        CZellomirView* view = frame.View();
        view->setFocus();
        ASSERT_EQ(view->toPlainText(), saved);
        EXPECT_FALSE(frame.isWindowModified());
        // Moves the cursor to the end, so a typed note is appended to the report. The rows with
        // nothing typed stay equal to the file.
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(view, QString::fromUtf8(row.typed));
        const QString before = view->toPlainText();
        EXPECT_EQ(frame.isWindowModified(), row.askedAtClose);

        // The comparison turns into 1 or 0, so a count of 0 also switches level 1 off and
        // Generate! has nothing to draw.
        app.Document()->SpellList().SetLevelEnabled(0, row.levelOneCount > 0);
        app.Document()->SpellList().SetRequestedCount(0, row.levelOneCount);
        QTest::keyClick(view, Qt::Key_F5);
        // For the row a-new-draw two spells are asked for where the file shows one, so the new
        // text cannot happen to equal the saved one, whatever the draw gives.
        EXPECT_NE(view->toPlainText(), before);
        EXPECT_EQ(view->toPlainText().isEmpty(), row.levelOneCount == 0);
        EXPECT_TRUE(frame.isWindowModified());
        EXPECT_EQ(frame.windowTitle(), QStringLiteral("draw.qvn[*] - Quorvane"));

        // A single Ctrl+Z must take back the whole draw and stop there. In the last row the note
        // was typed before the draw and is a step of its own, so it stays and the results are
        // still changed.
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(view->toPlainText(), before);
        EXPECT_EQ(frame.isWindowModified(), row.askedAtClose);

        // Only a text that differs from its file is asked about; No keeps the file as it was.
        if (row.askedAtClose)
            script.AnswerMessage(MessageAnswer::No);
        QTest::keyClick(view, Qt::Key_Q, Qt::ControlModifier);
        EXPECT_FALSE(frame.isVisible());
        EXPECT_EQ(script.Messages().size(), row.askedAtClose ? 1u : 0u);
        EXPECT_TRUE(script.ScriptUsedUp());
    }
    // Read once after all rows, so a write by any of them would show. The stream buffer iterators
    // take the bytes as they are, spaces included.
    std::ifstream file(results.toStdString());
    const std::string after((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(after, "{\\rtf1\\ansi Level 1:\\par   Spark (Type: Fire; Source: Tome, pg. 12)\\par}");
}

TEST_F(MainFrameTest, HowToUseIsAnOwnedBoxWithItsCaption)
{
    services.AnswerFileDialog(true, list);
    CZellomirApp app;
    app.Start(services, *settings, CommandLineRequest{});
    services.AnswerMessage(MessageAnswer::Ok);
    app.Frame()->Actions()->Action(ID_HELP_HOWTOUSE)->trigger();
    ASSERT_EQ(services.Messages().size(), 1u);
    EXPECT_EQ(services.Messages()[0].caption, "Quorvane Help");
    EXPECT_EQ(services.Messages()[0].owner, MessageOwner::ActiveWindow);
    // rfind with position 0 can match only at the very start, so this tests for a prefix. Only the
    // opening is checked here, not the whole text.
    EXPECT_EQ(services.Messages()[0].text.rfind("Description of the various options on the Quorvane:\n\n", 0), 0u);
}

TEST_F(MainFrameTest, RecentFilesKeepFourNewestFirst)
{
    services.AnswerFileDialog(true, list);
    CZellomirApp app;
    app.Start(services, *settings, CommandLineRequest{});
    QStringList saved;
    for (int i = 0; i < 6; ++i) {
        const QString name = folder.filePath(QStringLiteral("r%1.qvn").arg(i));
        ASSERT_TRUE(app.Document()->SaveDocumentTo(name));
        // Newest first, the same order as the setting: after the loop saved holds r5, r4, r3, r2,
        // r1, r0 and the first four of these must be kept.
        saved.prepend(name);
    }
    EXPECT_EQ(settings->value(QStringLiteral("RecentFiles")).toStringList(), saved.mid(0, 4));
    // Saving an already listed one moves it to the top without a duplicate.
    ASSERT_TRUE(app.Document()->SaveDocumentTo(saved[2]));
    // saved[2] is r3, so the kept r5, r4, r3, r2 becomes r3, r5, r4, r2. The length stays at four
    // and no entry drops out, because r3 was already among them.
    EXPECT_EQ(settings->value(QStringLiteral("RecentFiles")).toStringList(),
              (QStringList{saved[2], saved[0], saved[1], saved[3]}));
}

TEST_F(MainFrameTest, TheViewCommandsShowAndHideTheBars)
{
    services.AnswerFileDialog(true, list);
    CZellomirApp app;
    app.Start(services, *settings, CommandLineRequest{});
    CMainFrame& frame = *app.Frame();
    QToolBar* toolBar = frame.findChild<QToolBar*>(QStringLiteral("toolbar128"));
    ASSERT_NE(toolBar, nullptr);
    // One command does both: the first trigger hides the bar, the second shows it again.
    frame.Actions()->Action(ID_VIEW_TOOLBAR)->trigger();
    EXPECT_FALSE(toolBar->isVisible());
    frame.Actions()->Action(ID_VIEW_TOOLBAR)->trigger();
    EXPECT_TRUE(toolBar->isVisible());
    frame.Actions()->Action(ID_VIEW_STATUS_BAR)->trigger();
    EXPECT_FALSE(frame.statusBar()->isVisible());
    EXPECT_FALSE(frame.Actions()->Action(ID_OLE_EDIT_LINKS)->isEnabled());
    EXPECT_FALSE(frame.Actions()->Action(ID_OLE_VERB_FIRST)->isEnabled());
}

TEST_F(MainFrameTest, AScreenReaderHearsEveryControlOfTheWindowByName)
{
    services.AnswerFileDialog(true, list);
    CZellomirApp app;
    app.Start(services, *settings, CommandLineRequest{});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app.Frame()));
    // The names are joined and compared with an empty string, so that a failure prints which
    // controls lack a name instead of just a count.
    EXPECT_EQ(UnnamedInteractiveControls(app.Frame()).join(u'\n').toStdString(), "");
    // The walk reaches the toolbar's buttons.
    const QStringList spoken = SpokenControls(app.Frame());
    // Guards the check above, which would also pass if the walk found no controls at all.
    EXPECT_TRUE(spoken.contains("Button: Generate! (Generate!)")) << spoken.join('\n').toStdString();
}

// Also run at a large scale factor, where the screen's work area is small.
TEST_F(MainFrameTest, TheFirstSizeFitsTheScreensWorkArea)
{
    services.AnswerFileDialog(true, list);
    CZellomirApp app;
    app.Start(services, *settings, CommandLineRequest{});
    CMainFrame& frame = *app.Frame();
    // The window system adds its borders only once the window is really shown, so frameGeometry()
    // means little before this wait.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    const QRect area = frame.screen()->availableGeometry();
    EXPECT_LE(frame.width(), area.width());
    EXPECT_LE(frame.height(), area.height());
    // width() and height() leave out the title bar and borders while frameGeometry() includes
    // them, so this is the stricter check: a window that just fits could still have its frame
    // beyond the work area.
    EXPECT_LE(frame.frameGeometry().width(), area.width());
    EXPECT_LE(frame.frameGeometry().height(), area.height());
    // The exact size is expected only where 720 by 520 leaves at least 80 by 60 pixels for the
    // frame. On a smaller work area the window may shrink, and only the limits above apply.
    if (area.width() >= 800 && area.height() >= 580) {
        EXPECT_EQ(frame.size(), QSize(720, 520));
    }
}

}  // namespace

// Whatever box came before the window, keys then go to the results view.
TEST_F(MainFrameTest, AfterAStartUpErrorTheResultsViewHasTheKeyboard)
{
    struct Case {
        const char* name;
        const char* listFile;  // on the command line; null: the start-up dialog, cancelled
        const char* bytes;     // written to it first; null: no such file
    };
    // Three ways to reach the error box: a named list that does not exist, a results document
    // given as a list, which has no line with the | separator, and a cancelled dialog with no
    // spellist.qvl to fall back on.
    const Case cases[] = {
        {"missing_list_on_the_command_line", "missing.qvl", nullptr},
        {"list_without_a_spell_line", "draw.qvn", "{\\rtf1 Level 1:\\par}\n"},
        {"dialog_cancelled_without_spellist", nullptr, nullptr},
    };
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path().toStdString());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CScriptedServices startup;
        CommandLineRequest request;
        if (c.listFile) {
            // A list named on the command line takes the place of the start-up dialog, so only the
            // other branch scripts a dialog answer.
            request.listFileName = folder.filePath(QString::fromUtf8(c.listFile));
            if (c.bytes)
                std::ofstream(request.listFileName.toStdString()) << c.bytes;
        } else {
            std::filesystem::remove("spellist.qvl");
            startup.AnswerFileDialog(false, "");
        }
        startup.AnswerMessage(MessageAnswer::Ok);
        CZellomirApp app;
        // The list fails in every row, yet start-up goes on and the window appears. That is why
        // the focus after the box matters.
        ASSERT_EQ(app.Start(startup, *settings, request), -1);
        EXPECT_EQ(startup.Messages().size(), 1u);
        // The window's own focus, which it keeps whatever the window manager activates first.
        EXPECT_EQ(app.Frame()->focusWidget(), app.Frame()->View());
        EXPECT_TRUE(QTest::qWaitForWindowActive(app.Frame()));
        // QApplication::focusWidget() is null while no window of the program is active, so it can
        // be checked only after the wait. The frame's own focusWidget() above does not depend on
        // that.
        EXPECT_EQ(QApplication::focusWidget(), app.Frame()->View());
        app.Frame()->close();
    }
    std::filesystem::current_path(previous);
}
