// SPDX-License-Identifier: GPL-3.0-or-later
// CSeedDlg: asks for the seed of Generate with Seed, a whole number from 0 to
// 4294967295, the range of the tool's --seed. The object outlives its window, so
// the seed last used is offered again.
#pragma once

#include <QPointer>

class QDialog;
class QLineEdit;
class QPushButton;
class QWidget;

class CSeedDlg {
public:
    CSeedDlg() = default;
    ~CSeedDlg();
    CSeedDlg(const CSeedDlg&) = delete;
    CSeedDlg& operator=(const CSeedDlg&) = delete;

    // Builds a fresh window showing seed, waits for OK or Cancel and destroys the
    // window; returns QDialog::Accepted (seed then holds the number typed) or Rejected.
    int DoModal(QWidget* parent = nullptr);
    QDialog* window() const { return dialogWindow; }

    // The whole number that text holds, digits only; false for anything else or out of range.
    static bool ParseSeed(const QString& text, unsigned& seed);

    unsigned seed = 0;
    // Controls of the current window; null while no window exists.
    QLineEdit* seedField = nullptr;
    QPushButton* okButton = nullptr;

private:
    QPointer<QDialog> dialogWindow;
};
