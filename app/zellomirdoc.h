// CZellomirDoc: the one document. It owns the spell list, the three dialogs and
// the report buffer, answers the spell-list and generator commands, and keeps the
// results document (.qvn: the view's text as RTF) with its file name and
// modified state, which it signals like any document of a desktop program.
//
// How the pieces fit: the document is built first and asks for a spell source
// file before any window exists; the main frame then builds the view, attaches
// it, and routes the commands here by their ids.
#pragma once

#include "qtbridge/textconversion.h"
#include "app/zellomircntritem.h"
#include "dialogs/levelsdlg.h"
#include "dialogs/sourcestypesdlg.h"
#include "dialogs/spelleditordlg.h"
#include "spells/spelllist.h"

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <string>
#include <vector>

class CZellomirView;
class IServices;

class CZellomirDoc : public QObject {
    Q_OBJECT

public:
    explicit CZellomirDoc(IServices& services, QObject* parent = nullptr);
    ~CZellomirDoc() override;

    void AttachView(CZellomirView* view);
    CZellomirView* View() const { return view; }
    IServices& Services() const { return services; }

    // Spell source files and the generator.
    void OnNewSourceFile();
    void OnLoadSourceFile();
    void OnSaveSourceFile();
    void OnSelectLevels();
    void OnSelectSourcesTypes();
    void OnGenerate();
    void OnSpellEditor();

    // Results documents. Each returns false when it did not happen (cancelled or failed).
    bool OnNewDocument();
    bool OnOpenDocument();
    bool OnSaveDocument();
    bool OnSaveDocumentAs();
    bool OpenDocumentFile(const QString& path);
    bool SaveDocumentTo(const QString& path);
    // Asks whether to save a modified results document; false means stay.
    bool SaveModified();
    // Asks whether to save a changed spell list before the program closes; false means stay.
    bool SaveModifiedSourceFile();

    // Empties the view, its undo history and the embedded objects.
    void ClearContents();
    CZellomirCntrItem* CreateContainerItem(const QImage& image);

    QString FileName() const { return fileName; }
    // The name shown in the title bar and in the save question.
    QString DisplayName() const;
    QString Title() const;
    bool IsModified() const;
    void SetModified(bool modified);

    CSpellList spellList;
    CLevelsDlg levelsDlg;
    CSourcesTypesDlg sourcesTypesDlg;
    CSpellEditorDlg spellEditorDlg;
    std::string reportText;
    // How the list's bytes read as text; decided by each load.
    TextEncoding encoding = TextEncoding::Utf8;

signals:
    void modifiedChanged(bool modified);
    void titleChanged(const QString& title);
    // A results document was opened or saved under this name (for the recent files).
    void documentFileUsed(const QString& path);

private:
    void SetFileName(const QString& path);
    void ShareEncoding();
    void ShowDocumentError(const std::string& text);

    IServices& services;
    QPointer<CZellomirView> view;
    QString fileName;
    std::vector<std::unique_ptr<CZellomirCntrItem>> items;
    int nextItem = 1;
};
