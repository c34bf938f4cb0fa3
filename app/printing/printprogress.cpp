// SPDX-License-Identifier: GPL-3.0-or-later
// The job asks many times a second; the dialog and the windows are brought up to
// date a few times a second, which costs the job next to nothing.
#include "app/printing/printprogress.h"

#include <QProgressDialog>

namespace {

constexpr int refreshMs = 25;

}  // namespace

CPrintProgress::CPrintProgress(QWidget* parent, int showAfterMs) : parent(parent), showAfter(showAfterMs)
{
    running.start();
    sinceEvents.start();
}

CPrintProgress::~CPrintProgress() = default;

bool CPrintProgress::Report(PrintStep step, int done, int total)
{
    const bool showNow = !dialog && running.elapsed() >= showAfter;
    if (!showNow && sinceEvents.elapsed() < refreshMs)
        return !dialog || !dialog->wasCanceled();
    if (showNow) {
        dialog = std::make_unique<QProgressDialog>(parent);
        dialog->setWindowTitle(tr("Printing"));
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->setAutoClose(false);
        dialog->setAutoReset(false);
        dialog->setMinimumDuration(0);
        dialog->show();
    }
    sinceEvents.restart();
    if (dialog) {
        dialog->setLabelText(step == PrintStep::LayingOut ? tr("Laying out the pages...")
                                                          : tr("Printing page %1 of %2...").arg(done + 1).arg(total));
        dialog->setMaximum(std::max(total, 1));
        dialog->setValue(std::clamp(done, 0, std::max(total, 1)));
        // The dialog is modal: nothing but Cancel takes input meanwhile.
        QCoreApplication::processEvents();
        return !dialog->wasCanceled();
    }
    // Before the dialog: the windows repaint, but take no input.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
}
