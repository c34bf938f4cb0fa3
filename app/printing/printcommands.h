// SPDX-License-Identifier: GPL-3.0-or-later
// CPrintCommands: the print commands of the results view, over the page engine
// (CPagePrinter) and Print Preview: Print (57607) asks with the print dialog,
// Print without the dialog (57608, and printing from the command line), Print
// Preview (57609) and Print Setup (57606), all on one printer that Print Setup
// sets up.
#pragma once

#include "app/printing/pageprinter.h"

#include <functional>
#include <memory>
#include <string>

class CPrintPreviewDlg;
class QPrintDialog;
class QPrinter;
class QTextDocument;
class QWidget;

class CPrintCommands {
public:
    CPrintCommands();
    ~CPrintCommands();
    CPrintCommands(const CPrintCommands&) = delete;
    CPrintCommands& operator=(const CPrintCommands&) = delete;

    // Asks with the print dialog, which offers the pages the text has on the
    // paper set up now, then prints; a cancelled dialog ends the job, and the
    // result is false.
    bool PrintWithDialog(const QTextDocument& text, QWidget* parent);
    // False when the printer could not be opened, no page was chosen or the job
    // was cancelled; a long job shows its progress over parent.
    bool PrintDirect(const QTextDocument& text, QPrinter& printer, QWidget* parent = nullptr);
    // True when the preview's Print... button closed it, to go on with Print.
    bool PrintPreview(const QTextDocument& text, QWidget* parent);
    void PrintSetup(QWidget* parent);

    QPrinter& Printer();
    CPagePrinter& Pages() { return pages; }

    // The dialogs, configured for this printer; the callers own them. The print
    // dialog's page bounds are those of the last pagination.
    QPrintDialog* CreatePrintDialog(QWidget* parent);
    // The preview paginates as it is made, like a print job.
    CPrintPreviewDlg* CreatePreviewDialog(const QTextDocument& text, QWidget* parent);
    // How Print asks: by default a modal QPrintDialog; true means go on. Tests
    // answer it without a window.
    void SetPrintDialogRunner(std::function<bool(QPrinter&, QWidget*)> runner);
    // Told once, with the text to show, when a job cannot start or fails part way.
    void SetFailureReporter(std::function<void(const std::string&)> reporter);
    // How long a job runs before its progress dialog comes up (a second unless told).
    void SetProgressDelay(int ms) { progressDelay = ms; }

private:
    // Runs a job with its progress shown over parent.
    template <typename Job> auto WithProgress(QWidget* parent, Job job);

    CPagePrinter pages;
    std::unique_ptr<QPrinter> printer;
    std::function<bool(QPrinter&, QWidget*)> runPrintDialog;
    int progressDelay = 1000;
};
