// SPDX-License-Identifier: GPL-3.0-or-later
// CPrintProgress: how a long print job goes, shown to the user. Once the job has
// run for a while, a progress dialog with Cancel comes up, modal so that the text
// being printed cannot change under it; all along, the windows repaint.
#pragma once

#include "app/printing/pageprinter.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <memory>

class QProgressDialog;
class QWidget;

class CPrintProgress {
    Q_DECLARE_TR_FUNCTIONS(CPrintProgress)

public:
    CPrintProgress(QWidget* parent, int showAfterMs);
    ~CPrintProgress();
    CPrintProgress(const CPrintProgress&) = delete;
    CPrintProgress& operator=(const CPrintProgress&) = delete;

    // For CPagePrinter::SetProgress: false once Cancel was pressed.
    bool Report(PrintStep step, int done, int total);
    // Whether the dialog came up.
    bool Shown() const { return dialog != nullptr; }

private:
    QWidget* parent;
    int showAfter;
    QElapsedTimer running;
    QElapsedTimer sinceEvents;
    std::unique_ptr<QProgressDialog> dialog;
};
