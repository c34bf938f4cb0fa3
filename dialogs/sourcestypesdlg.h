// CSourcesTypesDlg: the dialog that chooses which spell types and which sources
// generation may draw from. It keeps no state of its own: each opening fills its
// two lists from the spell list, and OK writes each item's selection back by name.
#pragma once

#include "qtbridge/textconversion.h"
#include "core/services.h"

#include <QPointer>

class CSpellList;
class QDialog;
class QListWidget;
class QWidget;

class CSourcesTypesDlg {
public:
    // Built like the other dialogs; nothing here is ever reported, so the
    // services are not kept.
    explicit CSourcesTypesDlg(IServices&);
    ~CSourcesTypesDlg();
    CSourcesTypesDlg(const CSourcesTypesDlg&) = delete;
    CSourcesTypesDlg& operator=(const CSourcesTypesDlg&) = delete;

    // Builds a fresh window, runs the opening and shows it without waiting.
    QDialog* Open(QWidget* parent = nullptr);
    // Open, then wait for OK or Cancel; returns QDialog::Accepted or Rejected and
    // destroys the window.
    int DoModal(QWidget* parent = nullptr);
    QDialog* window() const { return dialogWindow; }

    // The lists of the current window; null while no window exists.
    QListWidget* typeListBox = nullptr;
    QListWidget* sourceListBox = nullptr;
    CSpellList* spellList = nullptr;
    // How the list's names read as text; the document sets it before each run.
    TextEncoding encoding = TextEncoding::Utf8;

private:
    void BuildWindow(QWidget* parent);
    void Opening();
    void OnOK();

    QPointer<QDialog> dialogWindow;
};
