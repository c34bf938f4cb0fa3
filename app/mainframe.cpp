// SPDX-License-Identifier: GPL-3.0-or-later
// CMainFrame: bars from the resource tables, command routing, recent files and
// the questions asked before the program closes.
#include "app/mainframe.h"

#include "app/aboutdlg.h"
#include "app/commandactions.h"
#include "app/generatoroptions.h"
#include "app/howtouse.h"
#include "app/recentspelllists.h"
#include "app/statusindicators.h"
#include "app/userguidewindow.h"
#include "app/view/findreplacedlg.h"
#include "app/view/zellomirview.h"
#include "app/zellomirdoc.h"
#include "core/services.h"
#include "resources/commandids.h"
#include "resources/commandtable.h"
#include "resources/images.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QShowEvent>
#include <QStatusBar>
#include <QToolBar>

namespace {

// Assembles the main window around the results view and ties commands, clipboard, document and
// saved settings together. Create has to succeed before commands are routed, because it makes the
// view and the actions that other methods use without null checks. Commands arrive as ids in
// OnCommand, which passes them to the document, the view or the frame. In the other direction,
// signals from the view, the clipboard and the document bring the enabled states, the title, the
// status bar and the recent lists up to date. This key names the setting that holds the recent
// result files.
const QString recentFilesKey = QStringLiteral("RecentFiles");

}  // namespace

CMainFrame::CMainFrame(CZellomirDoc& doc, IServices& services, QSettings& settings)
    : doc(doc), services(services), settings(settings)
{
    setObjectName(QStringLiteral("CMainFrame"));
    setWindowIcon(ApplicationIcon());
}

CMainFrame::~CMainFrame() = default;

bool CMainFrame::Create()
{
    view = new CZellomirView(doc.Services(), doc, this);
    setCentralWidget(view);
    doc.AttachView(view);

    actions = new CCommandActions(this);
    QMenuBar* menus = actions->BuildMenuBar(this);
    QToolBar* toolBar = actions->BuildToolBar(this);
    if (!menus || !toolBar)
        return false;
    setMenuBar(menus);
    toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    addToolBar(Qt::TopToolBarArea, toolBar);
    new CStatusIndicators(statusBar());  // the bar owns its panes
    // Which list the draws come from, whatever message the bar shows;
    // the first pane after the message pane.
    auto* listPane = new QLabel(doc.ListName(), statusBar());
    listPane->setObjectName(QStringLiteral("ListPane"));
    listPane->setToolTip(doc.SourceFileName());
    statusBar()->insertPermanentWidget(1, listPane);
    connect(&doc, &CZellomirDoc::listNameChanged, listPane, [this, listPane](const QString& name) {
        listPane->setText(name);
        listPane->setToolTip(doc.SourceFileName());
    });
    // What the view cannot show: pictures over its memory, a text too tall for it.
    auto* viewNote = new QLabel(statusBar());
    viewNote->setObjectName(QStringLiteral("ViewNote"));
    viewNote->hide();
    statusBar()->addWidget(viewNote);
    connect(view, &CZellomirView::noteChanged, viewNote, [viewNote](const QString& note) {
        viewNote->setText(note);
        viewNote->setVisible(!note.isEmpty());
    });
    actions->AttachAccelerators(this);
    actions->BindVisibility(ID_VIEW_TOOLBAR, toolBar);
    actions->BindVisibility(ID_VIEW_STATUS_BAR, statusBar());

    connect(actions, &CCommandActions::Triggered, this, &CMainFrame::OnCommand);
    connect(actions, &CCommandActions::RecentFileChosen, this, &CMainFrame::OpenRecentFile);
    connect(&doc, &CZellomirDoc::titleChanged, this, &QWidget::setWindowTitle);
    connect(&doc, &CZellomirDoc::modifiedChanged, this, &QWidget::setWindowModified);
    connect(&doc, &CZellomirDoc::documentFileUsed, this, &CMainFrame::AddRecentFile);
    connect(actions, &CCommandActions::RecentSpellListChosen, this, &CMainFrame::OpenRecentSpellList);
    connect(&doc, &CZellomirDoc::sourceFileUsed, this, &CMainFrame::AddRecentSpellList);
    connect(view, &QTextEdit::undoAvailable, this, &CMainFrame::UpdateEditCommands);
    connect(view, &QTextEdit::copyAvailable, this, &CMainFrame::UpdateEditCommands);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &CMainFrame::UpdateEditCommands);
    for (QAction* top : menus->actions()) {
        if (QMenu* popup = top->menu())
            connect(popup, &QMenu::aboutToShow, this, &CMainFrame::UpdateRerollCommands);
    }
    view->SetContextActions(actions->ResultsContextActions());
    connect(view, &CZellomirView::contextMenuAboutToShow, this, &CMainFrame::UpdateRerollCommands);
    // A dropped list or document goes through the same prompts as the Recent entries.
    connect(view, &CZellomirView::fileDropped, this, [this](const QString& path) {
        if (path.endsWith(QLatin1String(".qvl"), Qt::CaseInsensitive))
            OpenRecentSpellList(path);
        else
            OpenRecentFile(path);
    });
    connect(&doc, &CZellomirDoc::statusMessage, statusBar(),
            [this](const QString& text) { statusBar()->showMessage(text); });

    // Nothing here links to or activates an embedded object in place.
    for (const int id : {ID_OLE_EDIT_LINKS, ID_OLE_VERB_FIRST}) {
        if (QAction* action = actions->Action(id))
            action->setEnabled(false);
    }
    generatorOptions = new CGeneratorOptions(doc, services, settings, *actions, this);
    connect(generatorOptions, &CGeneratorOptions::statusMessage, statusBar(),
            [this](const QString& text) { statusBar()->showMessage(text); });
    connect(&doc, &CZellomirDoc::sourceFileLoaded, generatorOptions, &CGeneratorOptions::ListLoaded);
    actions->SetRecentFiles(settings.value(recentFilesKey).toStringList());
    // The list loaded at start-up, before there was a frame to hear of it.
    if (doc.RecentSourceFileName().isEmpty())
        actions->SetRecentSpellLists(CRecentSpellLists(settings).Files());
    else
        AddRecentSpellList(doc.RecentSourceFileName());
    statusBar()->showMessage(doc.LoadNote());
    setWindowTitle(doc.Title());
    // The list loaded at start-up, before there was a frame to hear of it.
    generatorOptions->ListLoaded(doc.SourceFileName());
    setWindowModified(doc.IsModified());
    UpdateEditCommands();
    UpdateRerollCommands();
    // The first size, within the screen's work area with room left for the frame
    // (a small screen, or a large scale factor, makes the area small).
    QSize first(720, 520);
    if (const QScreen* where = screen())
        first = first.boundedTo(where->availableGeometry().size() * 9 / 10);
    resize(first);
    return true;
}

void CMainFrame::UpdateEditCommands()
{
    const bool selection = view->textCursor().hasSelection();
    const auto enable = [this](int id, bool on) {
        if (QAction* action = actions->Action(id))
            action->setEnabled(on);
    };
    // Asked of the document rather than taken from the signal's flag, since this method also runs
    // for selection and clipboard changes and once at start-up.
    enable(ID_EDIT_UNDO, view->document()->isUndoAvailable());
    enable(ID_EDIT_CUT, selection);
    enable(ID_EDIT_COPY, selection);
    enable(ID_EDIT_PASTE, view->canPaste());
    enable(ID_EDIT_PASTE_SPECIAL, !CZellomirView::PasteFormats(QApplication::clipboard()->mimeData()).isEmpty());
}

void CMainFrame::UpdateRerollCommands()
{
    const CZellomirDoc::RerollPlace place = doc.RerollPlaceAtCursor();
    // The actions are used unchecked here, so both re-roll ids must have one.
    actions->Action(ID_EDIT_REROLL_SPELL)->setEnabled(place.spell);
    QAction* level = actions->Action(ID_EDIT_REROLL_LEVEL);
    level->setEnabled(place.level >= 0);
    // Levels count from 0 and a negative value means the caret is on none. Level 2 is therefore
    // shown as "Re-roll Level 3"; without a level the plain label from the command table comes
    // back, so no old number lingers.
    level->setText(place.level >= 0
                       ? QCoreApplication::translate("Commands", "Re-roll Le&vel %1").arg(place.level + 1)
                       : QCoreApplication::translate("Commands", FindCommand(ID_EDIT_REROLL_LEVEL)->label));
}

void CMainFrame::OnCommand(int id)
{
    if (generatorOptions->OnCommand(id))
        return;
    switch (id) {
    case ID_FILE_NEWSOURCE: doc.OnNewSourceFile(); break;
    case ID_FILE_LOADSOURCE: doc.OnLoadSourceFile(); break;
    case ID_FILE_SAVESOURCE: doc.OnSaveSourceFile(); break;
    case ID_FILE_IMPORTSOURCE: doc.OnImportSpellList(); break;
    case ID_FILE_EXPORTRESULTS: doc.OnExportResults(); break;
    case ID_GENERATOR_LEVELS: doc.OnSelectLevels(); break;
    case ID_GENERATOR_SOURCESTYPES: doc.OnSelectSourcesTypes(); break;
    case ID_GENERATOR_GENERATE: doc.OnGenerate(); break;
    case ID_GENERATOR_GENERATE_SEED: doc.OnGenerateWithSeed(); break;
    case ID_EDIT_REROLL_SPELL: doc.OnRerollSpell(); break;
    case ID_EDIT_REROLL_LEVEL: doc.OnRerollLevel(); break;
    case ID_SPELL_EDITOR: doc.OnSpellEditor(); break;
    case ID_FILE_NEW: doc.OnNewDocument(); break;
    case ID_FILE_OPEN: doc.OnOpenDocument(); break;
    case ID_FILE_SAVE: doc.OnSaveDocument(); break;
    case ID_FILE_SAVE_AS: doc.OnSaveDocumentAs(); break;
    case ID_FILE_PRINT: view->OnFilePrint(); break;
    case ID_FILE_PRINT_DIRECT: view->OnFilePrintDirect(); break;
    case ID_FILE_PRINT_PREVIEW: view->OnFilePrintPreview(); break;
    case ID_FILE_PRINT_SETUP: view->OnFilePrintSetup(); break;
    case ID_APP_EXIT: close(); break;
    case ID_EDIT_UNDO: view->undo(); break;
    case ID_EDIT_CUT: view->cut(); break;
    case ID_EDIT_COPY: view->copy(); break;
    case ID_EDIT_PASTE: view->paste(); break;
    case ID_EDIT_PASTE_SPECIAL: view->OnPasteSpecial(); break;
    case ID_EDIT_SELECT_ALL: view->selectAll(); break;
    case ID_EDIT_FIND:
    case ID_EDIT_REPLACE:
        if (!findDialog)
            findDialog = new CFindReplaceDlg(view, this);
        findDialog->Show(id == ID_EDIT_REPLACE);
        break;
    case ID_EDIT_REPEAT: FindNext(); break;
    case ID_NEXT_PANE:
    case ID_PREV_PANE: view->setFocus(); break;  // the view is the one pane
    case ID_HELP_HOWTOUSE: OnHowToUse(); break;
    case ID_HELP_USERGUIDE: OnUserGuide(); break;
    case ID_APP_ABOUT: OnAbout(); break;
    default: break;  // Esc and the embedded-object keys: nothing answers them
    }
}

void CMainFrame::FindNext()
{
    // Works while the dialog is hidden too, since only its search text counts. With no dialog yet,
    // or an empty field, the Find command opens it to ask for the text.
    if (findDialog && findDialog->HasSearch())
        findDialog->FindNext();
    else
        OnCommand(ID_EDIT_FIND);
}

void CMainFrame::OnHowToUse()
{
    services.ShowMessage(HowToUseText(), QCoreApplication::translate("HowToUse", HowToUseCaption()).toStdString(),
                         MessageButtons::Ok, MessageIcon::None, MessageOwner::ActiveWindow);
}

void CMainFrame::OnUserGuide()
{
    if (!userGuide)
        userGuide = new CUserGuideWindow(this);
    userGuide->show();
    userGuide->raise();
    userGuide->activateWindow();
}

void CMainFrame::OnAbout()
{
    CAboutDlg about(this);
    about.exec();
}

void CMainFrame::AddRecentFile(const QString& path)
{
    QStringList files = settings.value(recentFilesKey).toStringList();
    // Removing the path before putting it in front avoids duplicates and moves a reopened file to
    // the top. With a limit of 4, using C in A, B, C, D gives C, A, B, D, while a new E gives E,
    // A, B, C.
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > recentFileCount)
        files.removeLast();
    settings.setValue(recentFilesKey, files);
    actions->SetRecentFiles(files);
}

void CMainFrame::OpenRecentFile(const QString& path)
{
    // A false answer ends the command before the file is tried, so its entry stays in the menu.
    if (!doc.SaveModified())
        return;
    if (!doc.OpenDocumentFile(path)) {
        // A file that did not open is taken out of both the stored list and the menu. The list is
        // read again here because the settings, not a member, hold it.
        QStringList files = settings.value(recentFilesKey).toStringList();
        files.removeAll(path);
        settings.setValue(recentFilesKey, files);
        actions->SetRecentFiles(files);
    }
}

void CMainFrame::AddRecentSpellList(const QString& path)
{
    actions->SetRecentSpellLists(CRecentSpellLists(settings).Add(path));
}

// A list that can no longer be opened leaves the menu; one whose save prompt or load was
// cancelled stays, and so does one that did not fit into memory this time.
void CMainFrame::OpenRecentSpellList(const QString& path)
{
    const SourceLoadOutcome outcome = doc.OnLoadNamedSourceFile(path);
    if (!outcome.loaded && !outcome.cancelled && !outcome.outOfMemory)
        actions->SetRecentSpellLists(CRecentSpellLists(settings).Remove(path));
}

void CMainFrame::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The bar makes its idle pane give way to a message only while the pane is visible; the
    // load's note is given before the window first shows, so it is given again now.
    const QString note = statusBar()->currentMessage();
    if (!note.isEmpty()) {
        statusBar()->clearMessage();
        statusBar()->showMessage(note);
    }
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // The results first, as any document; then the spell list, so no edit is lost unasked.
    if (!doc.SaveModified() || !doc.SaveModifiedSourceFile()) {
        // Ignoring the event keeps the window open. The test above stops at the first false
        // answer, so when the results question holds the window back, the spell list is not asked
        // about.
        event->ignore();
        return;
    }
    event->accept();
}
