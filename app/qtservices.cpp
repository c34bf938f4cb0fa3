// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt side of the services: message boxes, file dialogs and files.
#include "app/qtservices.h"

#include "core/smallblocks.h"
#include "core/textfile.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>

namespace {

// Message texts carry file names as the file system spells them.
QString FromBytes(const std::string& bytes) { return QFile::decodeName(QByteArray::fromStdString(bytes)); }

// Any owner but ActiveWindow gives null, and so does ActiveWindow when no window of the
// application is active; the dialog then has no parent.
QWidget* OwnerWidget(MessageOwner owner)
{
    return owner == MessageOwner::ActiveWindow ? QApplication::activeWindow() : nullptr;
}

}  // namespace

// Builds the box without running it, so ShowMessage is left to execute it and read the answer. The
// texts go through FromBytes because they can hold file names in the file system's encoding.
std::unique_ptr<QMessageBox> CQtServices::BuildMessageBox(const std::string& text, const std::string& caption,
                                                          MessageButtons buttons, MessageIcon icon, MessageOwner owner)
{
    auto box = std::make_unique<QMessageBox>(OwnerWidget(owner));
    box->setText(FromBytes(text));
    box->setWindowTitle(FromBytes(caption));
    // The default format guesses whether a text is rich text, so a file name holding something
    // like <b> could be taken for markup.
    box->setTextFormat(Qt::PlainText);
    box->setIcon(icon == MessageIcon::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon);
    if (buttons == MessageButtons::Ok) {
        box->setStandardButtons(QMessageBox::Ok);
        box->setDefaultButton(QMessageBox::Ok);
    } else {
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box->setDefaultButton(QMessageBox::Yes);
        // Makes the Esc key answer Cancel; without it Qt would have to work out an escape button
        // from the roles of the three.
        box->setEscapeButton(QMessageBox::Cancel);
    }
    return box;
}

// Ok is also the answer for any value not listed, so a box with just an Ok button gives Ok however
// it was closed.
MessageAnswer CQtServices::AnswerOf(int standardButton)
{
    switch (standardButton) {
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    default: return MessageAnswer::Ok;
    }
}

std::string CQtServices::Translate(const char* context, const char* text)
{
    return QCoreApplication::translate(context, text).toStdString();
}

// The number n picks the plural form and takes the place of %n in the text.
std::string CQtServices::Translate(const char* context, const char* text, const char* disambiguation, int n)
{
    return QCoreApplication::translate(context, text, disambiguation, n).toStdString();
}

MessageAnswer CQtServices::ShowMessage(const std::string& text, const std::string& caption, MessageButtons buttons,
                                       MessageIcon icon, MessageOwner owner)
{
    const std::unique_ptr<QMessageBox> box = BuildMessageBox(text, caption, buttons, icon, owner);
    const int answer = box->exec();
    // Closing a Yes/No/Cancel box with its close button means Cancel.
    if (buttons == MessageButtons::YesNoCancel && box->clickedButton() == nullptr)
        return MessageAnswer::Cancel;
    return AnswerOf(answer);
}

// Turns description and pattern pairs parted by bars into Qt's filters. "Text|*.txt;*.log|All
// (*.*)|*.*|" splits into five parts and gives "Text (*.txt *.log)" and "All (*.*)"; the empty
// fifth part has no partner and ends the loop. An empty description ends the list too.
QStringList CQtServices::NameFilters(const std::string& filter)
{
    QStringList filters;
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        if (description.isEmpty())
            break;
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            if (!pattern.trimmed().isEmpty())
                patterns << pattern.trimmed();
        }
        // The description already names its patterns; Qt matches what is in parentheses.
        filters << (description.contains(QLatin1Char('('))
                        ? description
                        : description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    return filters;
}

// Strips at most one star and then one dot, in that order: "*.txt", ".txt" and "txt" all give
// "txt", and "*.tar.gz" gives "tar.gz".
QString CQtServices::DefaultSuffix(const std::string& defaultExtension)
{
    QString suffix = QString::fromStdString(defaultExtension).trimmed();
    if (suffix.startsWith(QLatin1Char('*')))
        suffix.remove(0, 1);
    if (suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    return suffix;
}

std::unique_ptr<QFileDialog> CQtServices::BuildFileDialog(const FileDialogRequest& request, bool save)
{
    auto dialog = std::make_unique<QFileDialog>(nullptr, FromBytes(request.title));
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A typed name need not exist when opening: a missing file gets the opening error.
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters(NameFilters(request.filter));
    dialog->setDefaultSuffix(DefaultSuffix(request.defaultExtension));
    // A name typed without an extension gets the one of the type chosen below it.
    QFileDialog* shown = dialog.get();
    // The dialog is its own context object, so the connection ends with it and the captured
    // pointer cannot outlive it.
    QObject::connect(shown, &QFileDialog::filterSelected, shown, [shown](const QString& filter) {
        const qsizetype star = filter.indexOf(QLatin1String("*."));
        if (star < 0)
            return;
        // Takes the first pattern's extension: in "Text (*.txt *.log)" the star is at 6 and the
        // next space at 11, so the three characters from 8, "txt", become the suffix. With no
        // closing character the rest of the string is taken.
        const qsizetype end = filter.indexOf(QRegularExpression(QStringLiteral("[ ;)]")), star);
        shown->setDefaultSuffix(filter.mid(star + 2, end < 0 ? -1 : end - star - 2));
    });
    // Qt's option is the negative of the request's flag, hence the inversion.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    if (!request.initialFolder.empty())
        dialog->setDirectory(FromBytes(request.initialFolder));
    dialog->selectFile(FromBytes(request.initialName));
    return dialog;
}

// A dialog that was not accepted gives back the initial name, so the caller must look at accepted,
// not at whether the name is empty.
FileDialogResult CQtServices::ResultOf(const QFileDialog& dialog, int dialogCode, const FileDialogRequest& request)
{
    FileDialogResult result;
    result.accepted = dialogCode == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    result.fileName =
        result.accepted ? QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString() : request.initialName;
    return result;
}

FileDialogResult CQtServices::ShowOpenDialog(const FileDialogRequest& request)
{
    const std::unique_ptr<QFileDialog> dialog = BuildFileDialog(request, false);
    const int code = dialog->exec();
    return ResultOf(*dialog, code, request);
}

FileDialogResult CQtServices::ShowSaveDialog(const FileDialogRequest& request)
{
    const std::unique_ptr<QFileDialog> dialog = BuildFileDialog(request, true);
    const int code = dialog->exec();
    return ResultOf(*dialog, code, request);
}

// Runs the work on a worker thread while this thread handles events, and returns only when the
// work has ended. Cancelling merely makes the next progress report return false; the work itself
// has to stop on that.
void CQtServices::RunWithProgress(const std::string& label, const std::function<void(const ProgressReport&)>& work)
{
    constexpr int steps = 1000;
    std::atomic<int> reached{0};
    std::atomic<bool> cancelled{false};
    std::atomic<bool> finished{false};
    QEventLoop loop;
    // What the work throws is thrown again here, once the worker is done.
    std::exception_ptr failure;
    // The worker allocates from this thread's small blocks, and gives back what it leaves.
    SmallBlockStock blocks = TakeSmallBlocks();
    std::thread worker;
    // Only a failure to start the thread lands in the handler below; what the work throws on the
    // worker is caught there.
    try {
        worker = std::thread([&] {
            AddSmallBlocks(blocks);
            try {
                work([&](double done) {
                    // Progress is kept as a whole number of thousandths: 0.25 is stored as 250,
                    // and values outside 0 to 1 are clamped.
                    reached.store(static_cast<int>(std::clamp(done, 0.0, 1.0) * steps));
                    return !cancelled.load();
                });
            } catch (...) {
                // An exception leaving a thread's function would end the program, so it is carried
                // over to the calling thread.
                failure = std::current_exception();
            }
            blocks = TakeSmallBlocks();
            // Set before the quit is posted, so that a loop ended by that quit finds the flag
            // already true. The quit is queued because the loop belongs to the other thread.
            finished.store(true);
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        // No thread to be had, as when memory runs short: the work runs here, the window waiting.
        AddSmallBlocks(blocks);
        // Progress goes nowhere here and the work cannot be cancelled; its exceptions reach the
        // caller directly.
        work([](double) { return true; });
        return;
    }

    // A short work shows no dialog; until the dialog is up the window paints
    // but keeps its input for later, so that no other command runs meanwhile.
    QTimer patience;
    patience.setSingleShot(true);
    QObject::connect(&patience, &QTimer::timeout, &loop, &QEventLoop::quit);
    patience.start(500);
    // Ends at whichever comes first, the half second running out or the worker's quit; the flag
    // tells which.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    patience.stop();
    if (!finished.load()) {
        QProgressDialog dialog(QString::fromStdString(label), QCoreApplication::translate("QtServices", "Cancel"), 0,
                               steps, OwnerWidget(MessageOwner::ActiveWindow));
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.setMinimumDuration(0);
        // Reaching the maximum must not close or reset the dialog, as the work may still be
        // running after it reports 1.0.
        dialog.setAutoClose(false);
        dialog.setAutoReset(false);
        QObject::connect(&dialog, &QProgressDialog::canceled, [&cancelled] { cancelled.store(true); });
        QTimer ticks;
        // The worker only stores a number; the dialog is updated from this thread, since widgets
        // may not be touched from another.
        QObject::connect(&ticks, &QTimer::timeout, &dialog, [&] {
            if (dialog.wasCanceled())
                cancelled.store(true);
            else
                dialog.setValue(reached.load());
        });
        ticks.start(50);
        dialog.show();
        // Work that ended while the dialog was being set up needs no second loop; if it ends after
        // this check, its queued quit ends the loop.
        if (!finished.load())
            loop.exec();
    }
    // After the join the worker's writes to the failure and the blocks can be read without a lock.
    // The blocks are taken back before rethrowing, so they return on failure too.
    worker.join();
    AddSmallBlocks(blocks);
    if (failure)
        std::rethrow_exception(failure);
}

// User input stays queued, so painting cannot start another command in the middle of the caller's.
void CQtServices::LetWindowPaint() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

FileResult CQtServices::ReadTextFile(const std::string& path, std::vector<std::string>& pieces)
{
    return ReadTextPieces(path, pieces);
}

FileResult CQtServices::ReplaceFile(const std::string& path, const std::string& contents)
{
    return ReplaceFileAtomically(path, contents);
}
