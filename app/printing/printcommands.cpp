// SPDX-License-Identifier: GPL-3.0-or-later
// The print commands: the dialogs around the page engine.
#include "app/printing/printcommands.h"

#include "app/printing/printpreviewdlg.h"
#include "app/printing/printprogress.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

// Puts dialogs and a progress report around the page engine. A job that paginates runs through
// WithProgress, which gives the engine a progress callback only for as long as that job lasts.
// Printing with a dialog takes two such jobs, one to count the pages and one to print, with the
// question to the user between them. The one QPrinter made here carries paper and settings from
// setup through preview to printing, and the default runner asks about that member whatever
// printer it is passed.
CPrintCommands::CPrintCommands() : printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    runPrintDialog = [this](QPrinter&, QWidget* parent) {
        std::unique_ptr<QPrintDialog> dialog(CreatePrintDialog(parent));
        return dialog->exec() == QDialog::Accepted;
    };
}

CPrintCommands::~CPrintCommands() = default;

// The callback refers to a progress object on this stack frame, so it is cleared after the job and
// before the return. A job must not start another through here, as the inner one would clear the
// outer one's callback.
template <typename Job> auto CPrintCommands::WithProgress(QWidget* parent, Job job)
{
    CPrintProgress progress(parent, progressDelay);
    pages.SetProgress([&progress](PrintStep step, int done, int total) { return progress.Report(step, done, total); });
    auto result = job();
    pages.SetProgress({});
    return result;
}

bool CPrintCommands::PrintWithDialog(const QTextDocument& text, QWidget* parent)
{
    // The pages there are now bound the dialog's range; the job paginates again
    // for the paper the dialog ends with.
    if (!WithProgress(parent, [&] { return pages.Paginate(text, *printer); }))
        return false;
    if (!runPrintDialog(*printer, parent))
        return false;
    return PrintDirect(text, *printer, parent);
}

bool CPrintCommands::PrintDirect(const QTextDocument& text, QPrinter& target, QWidget* parent)
{
    return WithProgress(parent, [&] { return pages.PrintDirect(text, target); });
}

bool CPrintCommands::PrintPreview(const QTextDocument& text, QWidget* parent)
{
    std::unique_ptr<CPrintPreviewDlg> dialog(CreatePreviewDialog(text, parent));
    if (!dialog->Paginated())
        return false;
    dialog->exec();
    return dialog->PrintChosen();
}

void CPrintCommands::PrintSetup(QWidget* parent)
{
    QPageSetupDialog dialog(printer.get(), parent);
    dialog.exec();
}

QPrinter& CPrintCommands::Printer() { return *printer; }

QPrintDialog* CPrintCommands::CreatePrintDialog(QWidget* parent)
{
    auto* dialog = new QPrintDialog(printer.get(), parent);
    dialog->setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                       QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
    // The maximum is kept at 1 or more: a page count of 0 would otherwise give a range from 1 to
    // 0.
    dialog->setMinMax(1, std::max(1, pages.MaxPage()));
    return dialog;
}

CPrintPreviewDlg* CPrintCommands::CreatePreviewDialog(const QTextDocument& text, QWidget* parent)
{
    // Progress covers the construction only; pages that the preview's timer adds later are laid
    // out with the callback already cleared.
    return WithProgress(parent, [&] { return new CPrintPreviewDlg(pages, *printer, text, parent); });
}

void CPrintCommands::SetPrintDialogRunner(std::function<bool(QPrinter&, QWidget*)> runner)
{
    runPrintDialog = std::move(runner);
}

void CPrintCommands::SetFailureReporter(std::function<void(const std::string&)> reporter)
{
    pages.SetFailureReporter(std::move(reporter));
}
