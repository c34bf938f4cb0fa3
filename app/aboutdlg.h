// SPDX-License-Identifier: GPL-3.0-or-later
// CAboutDlg: the About box (dialog 100): the icon, the program's name and version,
// a few words of our own and OK.
#pragma once

#include <QDialog>

class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};
