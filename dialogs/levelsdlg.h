// SPDX-License-Identifier: GPL-3.0-or-later
// CLevelsDlg: the dialog that switches each spell level on or off for generation
// and sets how many spells to draw for it. The object outlives its window, so the
// buttons and counts it shows persist from one opening to the next.
#pragma once

#include "core/dice.h"
#include "core/services.h"

#include <QPointer>

class CSpellList;
class CUpDown;
class QDialog;
class QLineEdit;
class QPushButton;
class QWidget;

class CLevelsDlg {
public:
    static constexpr int levels = 10;

    explicit CLevelsDlg(IServices& services);
    ~CLevelsDlg();
    CLevelsDlg(const CLevelsDlg&) = delete;
    CLevelsDlg& operator=(const CLevelsDlg&) = delete;

    // Builds a fresh window over list, runs the opening and shows it without waiting.
    QDialog* Open(CSpellList& list, QWidget* parent = nullptr);
    // Open, then wait for OK or Cancel; returns QDialog::Accepted or Rejected and
    // destroys the window.
    int DoModal(CSpellList& list, QWidget* parent = nullptr);
    QDialog* window() const;

    // Level index 0..9 for spell level 1..10.
    int levelChecked[levels];
    int levelCount[levels];
    // A level's count as dice, shown in its field instead of levelCount and rolled
    // by each draw; none is set until dice are typed there.
    Dice levelDice[levels];
    // The up-downs of the current window; null while no window exists.
    CUpDown* countUpDown[levels];
    IServices* services;

private:
    class Window;
    friend class Window;

    void BuildWindow(QWidget* parent);
    void Opening();
    void Push();
    bool Pull();
    void CountFieldLeft(int level);
    void Arrow(int level);
    void OnOK();

    // The list of the current run; never owned here.
    CSpellList* spellList = nullptr;
    // Per level the most spells a draw can give it, as of the opening: the
    // upper limit of its count.
    int drawLimit[levels] = {};
    QPointer<Window> dialogWindow;
    QPushButton* levelButton[levels];
    QLineEdit* countField[levels];
    QPushButton* okButton = nullptr;
};
