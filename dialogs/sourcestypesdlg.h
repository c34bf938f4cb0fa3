// SPDX-License-Identifier: GPL-3.0-or-later
// CSourcesTypesDlg: the dialog that chooses which spell types and which sources
// generation may draw from. It keeps no state of its own: each opening fills its
// two lists from the spell list, and OK writes each item's selection back by name.
// Lists of a dozen names or more get a filter box above and Select all and Select
// none below, and the dialog opens tall enough to show that many rows; shorter
// lists show the dialog as its template draws it. It may be made larger.
#pragma once

#include "core/services.h"
#include "qtbridge/textconversion.h"

#include <QPointer>

class CChoiceList;
class CDialogLayout;
class CGroupFrame;
class CSpellList;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class CSourcesTypesDlg {
public:
    // Built like the other dialogs; nothing here is ever reported, so the
    // services are not kept.
    explicit CSourcesTypesDlg(IServices&);
    ~CSourcesTypesDlg();
    CSourcesTypesDlg(const CSourcesTypesDlg&) = delete;
    CSourcesTypesDlg& operator=(const CSourcesTypesDlg&) = delete;

    // Builds a fresh window over list, whose names read as text in encoding, runs
    // the opening and shows it without waiting.
    QDialog* Open(CSpellList& list, TextEncoding encoding, QWidget* parent = nullptr);
    // Open, then wait for OK or Cancel; returns QDialog::Accepted or Rejected and
    // destroys the window.
    int DoModal(CSpellList& list, TextEncoding encoding, QWidget* parent = nullptr);
    QDialog* window() const { return dialogWindow; }

    // The lists of the current window; null while no window exists.
    CChoiceList* typeListBox = nullptr;
    CChoiceList* sourceListBox = nullptr;

    // From this many names in either list on, the lists get their tools.
    static constexpr int longListRows = 12;

private:
    // The tools of one list: its filter box and its two choosing buttons.
    struct ListTools {
        QLineEdit* filter = nullptr;
        QPushButton* selectAll = nullptr;
        QPushButton* selectNone = nullptr;
    };

    void BuildWindow(QWidget* parent);
    ListTools MakeTools(CChoiceList* list, const QString& what, const QString& name);
    void Opening();
    void LayOut(bool withTools);
    void OnOK();

    // The list of the current run and how its names read; the list is never owned here.
    CSpellList* spellList = nullptr;
    TextEncoding encoding = TextEncoding::Utf8;
    QPointer<QDialog> dialogWindow;
    CDialogLayout* layout = nullptr;
    ListTools typeTools;
    ListTools sourceTools;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    CGroupFrame* group = nullptr;
    QLabel* typesLabel = nullptr;
    QLabel* sourcesLabel = nullptr;
};
