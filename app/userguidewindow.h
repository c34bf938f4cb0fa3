// SPDX-License-Identifier: GPL-3.0-or-later
// CUserGuideWindow: Help > User Guide. The user guide, built into the program with
// its pictures, in a window of its own beside the main window, with a find field;
// no browser and no network are needed.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QTextBrowser;

class CUserGuideWindow : public QDialog {
    Q_OBJECT

public:
    explicit CUserGuideWindow(QWidget* parent = nullptr);

    QTextBrowser* Browser() const { return browser; }
    QLineEdit* FindField() const { return findField; }

private:
    // Finds the field's text from the caret on (backward: before it; fromTop: from
    // the start), going round the guide once; says so when the text is nowhere and
    // leaves the caret where it was.
    void FindNext(bool backward, bool fromTop = false);

    QTextBrowser* browser;
    QLineEdit* findField;
    QLabel* findNote;
};
