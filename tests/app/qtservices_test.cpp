// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt services pass every argument through to the real box and dialog; they
// are configured and inspected here, never run. Work with progress is run, its
// dialog answered by a timer.
#include "app/qtservices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <stdexcept>
#include <thread>

namespace {

// The boxes are built and read back without being run, so no test waits for a user. Answers are
// checked apart from them, by passing AnswerOf the button that would have been clicked.
TEST(QtServices, MessageBoxesCarryTextCaptionButtonsAndIcon)
{
    const auto prompt =
        CQtServices::BuildMessageBox("Your Source file has changed.  Save the changes?", "Warning",
                                     MessageButtons::YesNoCancel, MessageIcon::None, MessageOwner::None);
    EXPECT_EQ(prompt->text(), QStringLiteral("Your Source file has changed.  Save the changes?"));
    EXPECT_EQ(prompt->windowTitle(), QStringLiteral("Warning"));
    EXPECT_EQ(prompt->standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(prompt->icon(), QMessageBox::NoIcon);
    EXPECT_EQ(prompt->parentWidget(), nullptr);

    // The two escaped bytes are one letter in UTF-8. The text must be decoded as UTF-8, or a file
    // name with accents would show as two wrong characters.
    const auto error = CQtServices::BuildMessageBox("There was an error opening file: /tmp/\xC3\xA9.qvl", "Error",
                                                    MessageButtons::Ok, MessageIcon::Exclamation, MessageOwner::None);
    EXPECT_EQ(error->text(), QString::fromUtf8("There was an error opening file: /tmp/\xC3\xA9.qvl"));
    EXPECT_EQ(error->standardButtons(), QMessageBox::Ok);
    // Qt has no exclamation icon of that name, and its Warning icon is the counterpart.
    EXPECT_EQ(error->icon(), QMessageBox::Warning);

    EXPECT_EQ(CQtServices::AnswerOf(QMessageBox::Yes), MessageAnswer::Yes);
    EXPECT_EQ(CQtServices::AnswerOf(QMessageBox::No), MessageAnswer::No);
    EXPECT_EQ(CQtServices::AnswerOf(QMessageBox::Cancel), MessageAnswer::Cancel);
    EXPECT_EQ(CQtServices::AnswerOf(QMessageBox::Ok), MessageAnswer::Ok);
}

// One request for both directions: saving differs in title, proposed name and the question before
// overwriting. The filter is in the form "label | patterns; ||", which the dialog must turn into
// Qt's.
FileDialogRequest SourceRequest(bool save)
{
    FileDialogRequest request;
    request.title = save ? "Choose a Quorvane Data Source File to Save to" : "Choose a Quorvane Data Source File";
    request.initialName = save ? "custom.qvl" : "spellist.qvl";
    request.defaultExtension = "*.qvl";
    request.filter = "Spell Source Files (*.qvl) | *.qvl; ||";
    request.hideReadOnly = true;
    request.longNames = true;
    request.overwritePrompt = save;
    return request;
}

TEST(QtServices, FileDialogsCarryTitleNameFilterAndSuffix)
{
    for (const bool save : {false, true}) {
        const FileDialogRequest request = SourceRequest(save);
        const auto dialog = CQtServices::BuildFileDialog(request, save);
        EXPECT_EQ(dialog->windowTitle(), QString::fromStdString(request.title));
        EXPECT_EQ(dialog->acceptMode(), save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("Spell Source Files (*.qvl)")});
        EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("qvl"));
        // The option is a negative one, so it is the reverse of overwritePrompt: set for opening,
        // clear for saving.
        EXPECT_EQ(dialog->testOption(QFileDialog::DontConfirmOverwrite), !save);
        ASSERT_FALSE(dialog->selectedFiles().isEmpty());
        // Qt answers a full path, while the request holds a bare name, so only the end is
        // compared.
        EXPECT_TRUE(dialog->selectedFiles().constFirst().endsWith(QString::fromStdString(request.initialName)));
        EXPECT_EQ(dialog->parentWidget(), nullptr);

        // The outcome is passed in as an argument, which lets both Cancel and OK be tested without
        // running the dialog. Cancel answers the name the request came with, not an empty one.
        const FileDialogResult cancelled = CQtServices::ResultOf(*dialog, QDialog::Rejected, request);
        EXPECT_FALSE(cancelled.accepted);
        EXPECT_EQ(cancelled.fileName, request.initialName);
    }
}

TEST(QtServices, AcceptedDialogAnswersTheFullNameWithTheDefaultExtension)
{
    const FileDialogRequest request = SourceRequest(true);
    const auto dialog = CQtServices::BuildFileDialog(request, true);
    // With Qt's own dialog the folder and selection are held by widgets in this process and do not
    // depend on the desktop's file dialog.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // The folder comes first because the bare name selected next is taken relative to it. "mylist"
    // has no suffix, so the result is /tmp, the name and the default "qvl" together.
    dialog->setDirectory(QStringLiteral("/tmp"));
    dialog->selectFile(QStringLiteral("mylist"));
    const FileDialogResult chosen = CQtServices::ResultOf(*dialog, QDialog::Accepted, request);
    EXPECT_TRUE(chosen.accepted);
    EXPECT_EQ(chosen.fileName, "/tmp/mylist.qvl");
}

// The folder decides where the dialog opens; Cancel still answers the bare initial name.
TEST(QtServices, AnOpenDialogOpensInTheFolderItIsGiven)
{
    FileDialogRequest request = SourceRequest(false);
    request.initialFolder = "/tmp";
    const auto dialog = CQtServices::BuildFileDialog(request, false);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    EXPECT_EQ(dialog->directory().absolutePath(), QStringLiteral("/tmp"));
    ASSERT_FALSE(dialog->selectedFiles().isEmpty());
    EXPECT_EQ(dialog->selectedFiles().constFirst(), QStringLiteral("/tmp/spellist.qvl"));
    EXPECT_EQ(CQtServices::ResultOf(*dialog, QDialog::Rejected, request).fileName, "spellist.qvl");
}

TEST(QtServices, TheDefaultExtensionFollowsTheChosenFileType)
{
    FileDialogRequest request;
    request.title = "Export Results";
    request.defaultExtension = "*.odt";
    // Three types as pairs of label and patterns. The first matches the default extension, the
    // second has two patterns, and the third has none that names an extension.
    request.filter = "OpenDocument Text (*.odt) | *.odt; | Web Page (*.html) | *.html; *.htm; | All Files (*) | *; ||";
    const auto dialog = CQtServices::BuildFileDialog(request, true);
    EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("odt"));
    // Emitting the signal by hand stands for the user picking a type. The text is in Qt's form,
    // with both patterns in the parentheses, and the first one gives the suffix: html, not htm.
    emit dialog->filterSelected(QStringLiteral("Web Page (*.html *.htm)"));
    EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("html"));
    // A type without an extension of its own leaves the last one.
    emit dialog->filterSelected(QStringLiteral("All Files (*)"));
    EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("html"));
}

TEST(QtServices, FilterTextsBecomeNameFilters)
{
    // The label already ends in its patterns, and they must not be added a second time.
    EXPECT_EQ(CQtServices::NameFilters("Spell Source Files (*.qvl) | *.qvl; ||"),
              QStringList{QStringLiteral("Spell Source Files (*.qvl)")});
    // Here the labels lack patterns, so these are added, with the semicolons between them turned
    // into the spaces Qt expects. The last type also shows that a missing semicolon before the
    // closing bars does no harm.
    EXPECT_EQ(CQtServices::NameFilters("Text | *.txt;*.text|All | *||"),
              (QStringList{QStringLiteral("Text (*.txt *.text)"), QStringLiteral("All (*)")}));
    // The star is optional, and the answer has no dot, as Qt's default suffix is written.
    EXPECT_EQ(CQtServices::DefaultSuffix("*.qvl"), QStringLiteral("qvl"));
    EXPECT_EQ(CQtServices::DefaultSuffix(".qvn"), QStringLiteral("qvn"));
}

// Long work runs beside the window: its event loop turns while the work waits
// on it, the progress dialog comes up with the label, and its Cancel reaches the
// work through the next report. Short work shows no dialog at all.
TEST(QtServices, WorkWithProgressRunsBesideTheWindowAndCanBeCancelled)
{
    CQtServices services;
    // Set by a timer on the window's thread and read by the work on its own thread, so it has to
    // be atomic.
    std::atomic<bool> windowTurned{false};
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] { windowTurned.store(true); });
    probe.start(5);

    QString shownLabel;
    int shownValue = -1;
    QTimer canceller;
    // Looks for the dialog every 10 ms, since the moment it appears is not known. Waiting for a
    // value above 0 makes sure that a report has come through before Cancel is clicked.
    QObject::connect(&canceller, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QProgressDialog*>(widget);
            if (dialog && dialog->isVisible() && dialog->value() > 0) {
                shownLabel = dialog->labelText();
                shownValue = dialog->value();
                for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                    if (button->text() == QStringLiteral("Cancel"))
                        button->click();
                }
            }
        }
    });
    canceller.start(10);

    // These two need no atomics: the work alone touches them while it runs, and the test reads
    // them after RunWithProgress has returned.
    bool sawWindowTurn = false;
    bool cancelled = false;
    services.RunWithProgress("Importing spell data...", [&](const IServices::ProgressReport& report) {
        // The bound ends the test even if Cancel never arrives: 20000 rounds of at least 1 ms each
        // are 20 seconds or more. The check of cancelled after the loop then fails.
        for (int i = 0; i < 20000 && !cancelled; ++i) {
            sawWindowTurn = sawWindowTurn || windowTurned.load();
            // A report answers whether to go on. Cancel does not interrupt the work, which has to
            // stop by itself once it gets false.
            cancelled = !report(0.25);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    EXPECT_TRUE(sawWindowTurn);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(shownLabel, QStringLiteral("Importing spell data..."));
    // The share is shown in thousandths: 0.25 becomes 250.
    EXPECT_EQ(shownValue, 250);
    // A dialog object may still exist, but none may be visible once the call has returned.
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QProgressDialog*>(widget) && widget->isVisible()) << "the dialog is gone";

    // The canceller is still running and would fill in the label if a dialog with progress came
    // up, so an empty label means that it saw none.
    shownLabel.clear();
    bool ran = false;
    // On the same services object the report answers true again, so the earlier Cancel must not
    // carry over into the next job.
    services.RunWithProgress("Quick", [&](const IServices::ProgressReport& report) { ran = report(1.0); });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(shownLabel.isEmpty()) << "no dialog for work done at once";
}

// What the work throws on the worker is thrown again to the caller, and the
// window goes on.
TEST(QtServices, WhatTheWorkThrowsReachesTheCaller)
{
    CQtServices services;
    // Thrown before any report. The exact type has to survive the way from one thread to the
    // other, because a caller may treat lack of memory differently from other errors.
    EXPECT_THROW(services.RunWithProgress("Loading", [](const IServices::ProgressReport&) { throw std::bad_alloc(); }),
                 std::bad_alloc);
    EXPECT_THROW(services.RunWithProgress("Loading",
                                          [](const IServices::ProgressReport& report) {
                                              // This time the work has reported and run for a
                                              // while before it throws, so the exception arrives
                                              // with progress already under way.
                                              report(0.5);
                                              std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                              throw std::runtime_error("unreadable");
                                          }),
                 std::runtime_error);
    // After two failed jobs the same object must still run a third, with nothing left over from
    // the exceptions.
    bool ran = false;
    services.RunWithProgress("Quick", [&](const IServices::ProgressReport& report) { ran = report(1.0); });
    EXPECT_TRUE(ran);
}

}  // namespace
