// SPDX-License-Identifier: GPL-3.0-or-later
// CFindReplaceDlg: Find and Replace over the results view, a window that stays
// open beside it; Find Next (F3) repeats the last search.
#pragma once

#include <QDialog>

class CTextFinder;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

class CFindReplaceDlg : public QDialog {
    Q_OBJECT

public:
    CFindReplaceDlg(QTextEdit* view, QWidget* parent = nullptr);

    // Shows the dialog for finding, or for replacing too.
    void Show(bool replace);
    bool HasSearch() const;
    // Finds the next match after the caret or selection, wrapping once to the start; false when
    // there is none.
    bool FindNext();
    // Replaces the selected match, then finds the next one.
    bool ReplaceCurrent();
    // Replaces every match; returns how many.
    int ReplaceAll();

    QLineEdit* FindField() const { return findField; }
    QLineEdit* ReplaceField() const { return replaceField; }
    QCheckBox* MatchCase() const { return matchCase; }
    QCheckBox* WholeWord() const { return wholeWord; }
    QLabel* Note() const { return note; }

private:
    CTextFinder Finder() const;
    bool SelectionMatches() const;

    QTextEdit* view;
    QLineEdit* findField;
    QLineEdit* replaceField;
    QLabel* replaceLabel;
    QCheckBox* matchCase;
    QCheckBox* wholeWord;
    QPushButton* replaceButton;
    QPushButton* replaceAllButton;
    QLabel* note;
};
