// SPDX-License-Identifier: GPL-3.0-or-later
// CZellomirDoc: the one document. It owns the spell list, the three dialogs and
// the report buffer, answers the spell-list and generator commands, and keeps the
// results document (.qvn: the view's text as RTF) with its file name and
// modified state, which it signals like any document of a desktop program.
//
// How the pieces fit: the document is built first and asks for a spell source
// file before any window exists; the main frame then builds the view, attaches
// it, and routes the commands here by their ids.
#pragma once

#include "app/picklineindex.h"
#include "app/richtext/paragraphgroups.h"
#include "app/view/containeritems.h"
#include "app/view/linereplacement.h"
#include "app/view/zellomircntritem.h"
#include "dialogs/levelsdlg.h"
#include "dialogs/seeddlg.h"
#include "dialogs/sourcestypesdlg.h"
#include "dialogs/spelleditordlg.h"
#include "generator/dicerolls.h"
#include "generator/picklines.h"
#include "qtbridge/textconversion.h"
#include "spells/sourcefilecommands.h"
#include "spells/spelllist.h"

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CZellomirView;
class IServices;

// How construction gets its spell list: the named list without a dialog, or else
// the start-up dialog, opening in dialogFolder when there is one and suggesting
// dialogFile (or the usual name).
struct StartupSourceFile {
    QString listFile;
    QString dialogFolder;
    QString dialogFile;
};

class CZellomirDoc : public QObject, public IContainerItems {
    Q_OBJECT

public:
    explicit CZellomirDoc(IServices& services, QObject* parent = nullptr, const StartupSourceFile& startup = {});
    ~CZellomirDoc() override;

    void AttachView(CZellomirView* view);
    CZellomirView* View() const;
    IServices& Services() const { return services; }

    // Spell source files and the generator.
    void OnNewSourceFile();
    void OnLoadSourceFile();
    void OnSaveSourceFile();
    void OnImportSpellList();
    // Load Source File on a named file, as for a recently used list.
    SourceLoadOutcome OnLoadNamedSourceFile(const QString& path);
    void OnSelectLevels();
    void OnSelectSourcesTypes();
    void OnGenerate();
    void OnSpellEditor();

    // Re-rolls of the last draw in the view, and the seeded draw (app/rerolls.cpp).
    void OnRerollSpell();
    void OnRerollLevel();
    void OnGenerateWithSeed();
    struct RerollPlace {
        int level = -1;      // the level whose block holds the caret's line; -1 outside every block
        bool spell = false;  // the line is a drawn pick, which Re-roll This Spell replaces
    };
    RerollPlace RerollPlaceAtCursor();

    // Results documents. Each returns false when it did not happen (cancelled or failed).
    bool OnNewDocument();
    bool OnOpenDocument();
    bool OnSaveDocument();
    bool OnSaveDocumentAs();
    bool OpenDocumentFile(const QString& path);
    bool SaveDocumentTo(const QString& path);
    // Writes the view's text as OpenDocument, HTML, Markdown or plain text; false when it did not.
    bool OnExportResults();
    // Asks whether to save a modified results document; false means stay.
    bool SaveModified();
    // Asks whether to save a changed spell list before the program closes; false means stay.
    bool SaveModifiedSourceFile();

    // Empties the view, its undo history and the embedded objects.
    void ClearContents();
    CZellomirCntrItem* CreateContainerItem(const QImage& image) override;

    QString FileName() const { return fileName; }
    // The file the spell list was last loaded from or saved to; empty for a new or imported list.
    QString SourceFileName() const { return sourceFileName; }
    // That file for the recent lists: empty also when the file held no spell line.
    QString RecentSourceFileName() const { return sourceFileHoldsSpells ? sourceFileName : QString(); }
    // The list as the status bar's pane names it: its file's name, or that it has none.
    QString ListName() const;
    // What the last load of a list said for the status bar: the list's counts, or
    // why it holds no spell.
    QString LoadNote() const { return loadNote; }
    // The name shown in the title bar and in the save question.
    QString DisplayName() const;
    // The window's title, with the place where a window shows that its document changed.
    QString Title() const;
    bool IsModified() const;
    void SetModified(bool modified);

    CSpellList& SpellList() { return spellList; }
    const CSpellList& SpellList() const { return spellList; }
    // How the list's bytes read as text; decided by each load.
    TextEncoding Encoding() const { return encoding; }
    // The report of the last Generate!, in the list's encoding.
    const std::string& ReportText() const { return reportText; }
    // The dialogs keep what they show from one opening to the next; each opening
    // is handed the list and its encoding as they are then.
    CLevelsDlg& LevelsDialog() { return levelsDlg; }
    CSourcesTypesDlg& SourcesTypesDialog() { return sourcesTypesDlg; }
    CSpellEditorDlg& SpellEditorDialog() { return spellEditorDlg; }
    CSeedDlg& SeedDialog() { return seedDlg; }

signals:
    // Lines of the results text replaced as one undo step, as CZellomirView::ReplaceLines takes
    // them (the re-rolls); Generate! replaces the whole text through the view in parts.
    void linesReplaced(const CLineReplacement& replacement);
    // The text and its undo history emptied.
    void textCleared();
    void modifiedChanged(bool modified);
    void titleChanged(const QString& title);
    // A results document was opened or saved under this name (for the recent files).
    void documentFileUsed(const QString& path);
    // What a command did, for the status bar.
    void statusMessage(const QString& text);
    // A spell source file was loaded or saved under this name (for the recent lists).
    void sourceFileUsed(const QString& path);
    // A spell source file was loaded, its settings reset (for the setup last used with it).
    void sourceFileLoaded(const QString& path);
    // The list now has another name (see ListName).
    void listNameChanged(const QString& name);

private:
    // A level's block in the view, and which of its pick lines is the line at the position
    // asked about (-1: none).
    struct BlockPicks {
        CPickLineIndex::Block block;
        int pick = -1;
    };
    BlockPicks FindBlockPicks(int position);
    // The recorded spells of a level whose pick line the view's line reads as, in turn.
    std::vector<int> SpellsReadAs(int level, const QString& line);
    QString PickLineText(int level, int spell);
    // Keeps the blocks of a report just put into the view, as Generate! wrote them.
    void KeepReportBlocks(const std::vector<CPickLineIndex::Block>& blocks);
    // The view's lines are no longer the list's picks.
    void ForgetPicks();
    bool IsAlwaysListed(int level, int spell);
    void RecordPicks();
    // An opened text was drawn from some list: any spell of the loaded one may be its picks.
    void RecordEverySpell();

    void SetFileName(const QString& path);
    void SetSourceFileName(const QString& path);
    int SpellCount() const;
    // The list's name with its counts of spells, sources and types.
    QString CountsNote() const;
    // Why the last draw gave no pick line; empty when it gave one.
    QString NothingDrawnReason() const;
    // The report of Generate!, once all of it is in the view.
    void TakeGeneratedReport(std::string report, const std::vector<CPickLineIndex::Block>& blocks);
    // "Rolled: level 3 1d4+1 = 4, ..." for the status bar; empty without dice.
    static QString RollsText(const std::vector<DiceRoll>& rolls);
    void ShowDocumentError(const std::string& text);
    // Generate! puts its report into the view in parts, drawing from the list as it goes;
    // a list load first lets it finish.
    void FinishDraw();
    void TakeLoad(const SourceLoadOutcome& outcome);
    void NoteSourceSaved(const std::string& path);

    CSpellList spellList;
    CLevelsDlg levelsDlg;
    CSourcesTypesDlg sourcesTypesDlg;
    CSpellEditorDlg spellEditorDlg;
    std::string reportText;
    CSeedDlg seedDlg;
    // The pick lines of the last Generate! and of the re-rolls since; emptied when
    // the view's lines can no longer be the list's picks.
    CPickLines pickLines;
    // Where the pick lines of the view's levels stand; made with the view, gone with its text.
    QPointer<CPickLineIndex> pickIndex;
    TextEncoding encoding = TextEncoding::Utf8;

    IServices& services;
    QPointer<CZellomirView> view;
    QString fileName;
    QString sourceFileName;
    bool sourceFileHoldsSpells = true;
    QString loadNote;
    // The rolls of the last Generate!, for the status bar.
    QString rollsNote;
    std::vector<std::unique_ptr<CZellomirCntrItem>> items;
    int nextItem = 1;
};
