// SPDX-License-Identifier: GPL-3.0-or-later
// CSpellEditorDlg: the Spell List Editor, which changes the document's spell list one
// level at a time. The object lives as long as the document; its window, one run.
#pragma once

#include "dialogs/spellrows.h"
#include "qtbridge/textconversion.h"

#include <QPointer>
#include <QString>

class CSpellList;
class CUpDown;
class IServices;
class QDialog;
class QLabel;
class QLineEdit;
class QListView;
class CSpellRowsModel;
class QObject;
class QSettings;
class QSize;
class QWidget;

class CSpellEditorDlg {
public:
    explicit CSpellEditorDlg(IServices& services);
    ~CSpellEditorDlg();
    CSpellEditorDlg(const CSpellEditorDlg&) = delete;
    CSpellEditorDlg& operator=(const CSpellEditorDlg&) = delete;

    // Builds a fresh window over list, whose bytes read as text in encoding, runs
    // the opening and shows it without blocking; the window goes away when it is
    // closed (or with the next Open).
    QDialog* Open(CSpellList& list, TextEncoding encoding, QWidget* parent = nullptr);
    // Runs a fresh window modally: 1 after Done, 0 after Escape or the close box.
    int DoModal(CSpellList& list, TextEncoding encoding, QWidget* parent = nullptr);
    // The window of the current run, or null between runs.
    QDialog* window() const;

    // Controls of the current window (null between runs).
    CUpDown* levelUpDown = nullptr;
    QListView* spellNameList = nullptr;
    // The texts of the boxes as of the last pull or push. The five field texts
    // survive from one run to the next, so the boxes reopen with them.
    QString levelText;
    QString modeText;
    QString nameText;
    QString pageText;
    QString sourceText;
    QString specialText;
    QString typeText;
    // 1 when a field box was left with changed text since the fields were last
    // loaded, cleared or committed.
    int edited = 0;
    // The level's spell index loaded into the fields; -1 for none.
    int selectedIndex = -1;
    // The loaded spell's name as it was loaded.
    QString loadedName;
    IServices* services;
    // Where the window's size is kept from one run of the program to the next;
    // without it every run opens at the template's size.
    QSettings* settings = nullptr;

    // A level longer than this gets a filter box above the list; shorter lists,
    // such as one made by hand, see the template as it is.
    static constexpr int filterFromSpells = 20;

private:
    void Build(QWidget* parent);
    void Opening();
    bool WantsFilter() const;
    void RestoreSize(const QSize& smallest);
    void RememberSize();

    void Pull();
    void Push();
    int CurrentLevel() const;
    QString Text(const CDynString& bytes) const;
    CDynString Bytes(const QString& text) const;

    // The sorted list box: one row per spell, ordered as a person reads them.
    void FillList(int level);
    // Shows the rows anew, the given spell's row selected (-1: none); the list
    // keeps its scroll position unless the level or the filter changed.
    void ShowRows(int selectSpell, bool keepScroll);
    int SelectedRow() const;
    // The spell of the selected row, or -1.
    int SelectedSpell() const;
    void OnFilterChanged(const QString& text);

    void ClearSpellFields();
    void OnMode();
    void OnLevelStep(int position, int delta);
    void OnRowSelection();
    void OnFieldLeft(QObject* box);
    void OnCommit();
    void CommitChange();
    void CommitAdd();
    void OnRemoveSpell();
    void OnHelp();
    void OnDone();

    void LoadFields(int level);
    QString RefusalReason() const;
    // Why a Change-mode commit stored nothing, with the spell the boxes were loaded from.
    QString UnchangedReason(int level) const;
    // Only a leading "!" or "#" is a mark; any other special text marks nothing.
    QString StoredSpecial() const;
    // One line in the window, never a box: the empty text hides it.
    void SetRefusalNote(const QString& reason);

    // The list of the current run and how its bytes read; the list is never owned here.
    CSpellList* spellList = nullptr;
    TextEncoding encoding = TextEncoding::Utf8;
    QPointer<QDialog> dialogWindow;
    QLineEdit* levelBox = nullptr;
    QLineEdit* modeBox = nullptr;
    QLineEdit* nameBox = nullptr;
    QLineEdit* typeBox = nullptr;
    QLineEdit* sourceBox = nullptr;
    QLineEdit* specialBox = nullptr;
    QLineEdit* pageBox = nullptr;
    QLabel* refusalNote = nullptr;
    QLineEdit* filterBox = nullptr;
    QLabel* countLabel = nullptr;
    CSpellRows rows;
    CSpellRowsModel* rowsModel = nullptr;
};
