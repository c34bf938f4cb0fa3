// SPDX-License-Identifier: GPL-3.0-or-later
// CPasteSpecialDlg: Paste Special, which lets the user pick one of the formats in
// which the clipboard offers its content.
#pragma once

#include <QDialog>

class QListWidget;

class CPasteSpecialDlg : public QDialog {
    Q_OBJECT

public:
    CPasteSpecialDlg(const QStringList& formats, QWidget* parent = nullptr);
    QString ChosenFormat() const;

private:
    QListWidget* formatList;
};
