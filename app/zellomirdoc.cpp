// SPDX-License-Identifier: GPL-3.0-or-later
// CZellomirDoc: construction in a fixed order (the spell source dialog comes
// before any window), the command bodies, and results documents in RTF.
#include "app/zellomirdoc.h"

#include "app/generationfill.h"
#include "app/resultsexport.h"
#include "app/richtext/rtfreader.h"
#include "app/richtext/rtfwriter.h"
#include "app/view/zellomirview.h"
#include "core/services.h"
#include "core/textfile.h"
#include "generator/dicerolls.h"
#include "generator/generation.h"
#include "generator/report.h"
#include "importing/importcommand.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// QT_TRANSLATE_NOOP only marks the text for translation, so each use has to pass it through tr().
// Each label is followed by its patterns, with single bars between the parts and a double bar at
// the end; a translation must keep that shape.
const char* const resultsFilter = QT_TRANSLATE_NOOP("CZellomirDoc", "Randomly Generated Files (*.qvn) | *.qvn; ||");
const char* const resultsExtension = ".qvn";
const char* const exportFilter =
    QT_TRANSLATE_NOOP("CZellomirDoc",
                      "OpenDocument Text (*.odt) | *.odt; | Web Page (*.html) | *.html; *.htm; | "
                      "Markdown (*.md) | *.md; *.markdown; | Plain Text (*.txt) | *.txt; ||");

// Turns a QString into the 8-bit form that the platform uses for file names. Paths that come back
// from the services are read with QFile::decodeName, its counterpart, so the two must stay a pair
// or a name with accented letters would not survive the round trip.
std::string Bytes(const QString& text) { return QFile::encodeName(text).toStdString(); }

}  // namespace

// Signals emitted while this load runs reach nobody, since nothing can be connected before the
// constructor returns. What the load found therefore has to stay in members such as loadNote and
// sourceFileName. No view is attached yet either, which is why the load path tests for one.
CZellomirDoc::CZellomirDoc(IServices& services, QObject* parent, const StartupSourceFile& startup)
    : QObject(parent), levelsDlg(services), sourcesTypesDlg(services), spellEditorDlg(services), services(services)
{
    if (!startup.listFile.isEmpty())
        OnLoadNamedSourceFile(startup.listFile);
    else
        TakeLoad(LoadSourceFile(spellList, services, Bytes(startup.dialogFolder), Bytes(startup.dialogFile)));
}

// Members go in reverse order: the report, the editor, the sources and types
// dialog, the levels dialog, then the spell list.
CZellomirDoc::~CZellomirDoc() = default;

CZellomirView* CZellomirDoc::View() const { return view; }

// Expects a view that is not null. The index of pick lines becomes a child of the view's text
// document and is destroyed with it; its callbacks capture this object, so this object has to
// outlive that text.
void CZellomirDoc::AttachView(CZellomirView* attached)
{
    view = attached;
    CPickLineIndex::Recogniser recogniser;
    recogniser.hasLevel = [this](int level) { return pickLines.HasLevel(level); };
    recogniser.readsAs = [this](int level, const QString& line) { return SpellsReadAs(level, line); };
    recogniser.lineOf = [this](int level, int spell) { return PickLineText(level, spell); };
    pickIndex = new CPickLineIndex(*view->document(), std::move(recogniser), view->document());
    connect(this, &CZellomirDoc::linesReplaced, view, &CZellomirView::ReplaceLines);
    connect(this, &CZellomirDoc::textCleared, view, &CZellomirView::ClearAll);
    connect(view->document(), &QTextDocument::modificationChanged, this, [this](bool modified) {
        emit modifiedChanged(modified);
        emit titleChanged(Title());
    });
    emit titleChanged(Title());
}

// Sets sourceFileHoldsSpells back to true for any name, so a caller that wants it false must clear
// it afterwards. An empty path stands for a list without a file, which ListName shows as a new
// one.
void CZellomirDoc::SetSourceFileName(const QString& path)
{
    sourceFileName = path;
    sourceFileHoldsSpells = true;
    emit listNameChanged(ListName());
}

QString CZellomirDoc::ListName() const
{
    return sourceFileName.isEmpty() ? tr("New spell list") : QFileInfo(sourceFileName).fileName();
}

// An empty path means that nothing was saved, and then the current name stays. Commands that may
// save the old list before replacing it call this first, even when the rest was cancelled, because
// the save itself did happen.
void CZellomirDoc::NoteSourceSaved(const std::string& path)
{
    if (path.empty())
        return;
    SetSourceFileName(QFile::decodeName(QByteArray::fromStdString(path)));
    emit sourceFileUsed(sourceFileName);
}

// The one place where the result of a load is taken over, for start-up, the dialog and a named
// file alike. A load that did not happen changes nothing here beyond noting a save of the old
// list.
void CZellomirDoc::TakeLoad(const SourceLoadOutcome& outcome)
{
    NoteSourceSaved(outcome.savedTo);
    if (!outcome.loaded)
        return;
    // The encoding is kept with the list because the dialogs and the draw are later given it along
    // with the spells. Bytes that are not valid UTF-8 are taken as Windows-1252.
    encoding = outcome.validUtf8 ? TextEncoding::Utf8 : TextEncoding::Windows1252;
    // Picks refer to spells by level and index, and those now belong to another list.
    ForgetPicks();
    SetSourceFileName(QFile::decodeName(QByteArray::fromStdString(outcome.fileName)));
    // Both conditions are needed: an empty file has no spells but no ignored lines either, so it
    // takes the other branch and is reported with its zero counts.
    if (SpellCount() == 0 && outcome.ignoredLines > 0) {
        // Most likely not a spell list at all (a results document, say): it is
        // loaded all the same, but said so, and not offered again as a list.
        sourceFileHoldsSpells = false;
        loadNote = outcome.ignoredLines == 1
            ? tr("No spell lines in %1: 1 line ignored").arg(ListName())
            : tr("No spell lines in %1: %2 lines ignored").arg(ListName(), QLocale().toString(outcome.ignoredLines));
        services.ShowMessage(Bytes(loadNote), "Zellomir", MessageButtons::Ok, MessageIcon::Exclamation);
    } else {
        loadNote = CountsNote();
        emit sourceFileUsed(sourceFileName);
    }
    emit statusMessage(loadNote);
    emit sourceFileLoaded(sourceFileName);
}

int CZellomirDoc::SpellCount() const
{
    int spells = 0;
    for (int level = 0; level < CSpellList::levelCount; ++level)
        spells += spellList.GetSpellCount(level);
    return spells;
}

// All four texts go into one arg() call, which replaces the places in a single pass, so a file
// name that contains "%2" is left as it is. A count of 1 takes the singular text; 0 and 1234 take
// the plural, the latter grouped as the locale does it.
QString CZellomirDoc::CountsNote() const
{
    const QLocale locale;
    const auto counted = [&](int count, const QString& one, const QString& many) {
        return count == 1 ? one : many.arg(locale.toString(count));
    };
    return tr("%1: %2, %3, %4")
        .arg(ListName(), counted(SpellCount(), tr("1 spell"), tr("%1 spells")),
             counted(spellList.GetSourceCount(), tr("1 source"), tr("%1 sources")),
             counted(spellList.GetTypeCount(), tr("1 type"), tr("%1 types")));
}

// When NewSourceFile reports that the list was not emptied, encoding, picks and name stay as they
// were, though a save made on the way is still noted.
void CZellomirDoc::OnNewSourceFile()
{
    std::string savedTo;
    const bool emptied = NewSourceFile(spellList, services, &savedTo);
    NoteSourceSaved(savedTo);
    if (emptied) {
        encoding = TextEncoding::Utf8;
        ForgetPicks();
        SetSourceFileName(QString());
        loadNote = CountsNote();
        emit statusMessage(loadNote);
    }
}

void CZellomirDoc::FinishDraw()
{
    // A load takes the list away while it runs, and the window's timers go on.
    if (view)
        view->FinishReading();
}

void CZellomirDoc::OnLoadSourceFile()
{
    FinishDraw();
    TakeLoad(LoadSourceFile(spellList, services));
}

SourceLoadOutcome CZellomirDoc::OnLoadNamedSourceFile(const QString& path)
{
    FinishDraw();
    const SourceLoadOutcome outcome = LoadNamedSourceFile(spellList, services, Bytes(path));
    TakeLoad(outcome);
    return outcome;
}

void CZellomirDoc::OnSaveSourceFile()
{
    std::string savedTo;
    SaveSourceFile(spellList, services, &savedTo);
    NoteSourceSaved(savedTo);
}

// An imported list has no spell source file of its own yet, so the name is cleared rather than set
// to the file it was imported from.
void CZellomirDoc::OnImportSpellList()
{
    const ImportOutcome outcome = ImportSpellList(spellList, services);
    NoteSourceSaved(outcome.savedTo);
    if (!outcome.imported)
        return;
    encoding = outcome.validUtf8 ? TextEncoding::Utf8 : TextEncoding::Windows1252;
    ForgetPicks();
    SetSourceFileName(QString());
}

void CZellomirDoc::OnSelectLevels() { levelsDlg.DoModal(spellList, view ? view->window() : nullptr); }

void CZellomirDoc::OnSelectSourcesTypes()
{
    sourcesTypesDlg.DoModal(spellList, encoding, view ? view->window() : nullptr);
}

void CZellomirDoc::OnSpellEditor()
{
    // A change moves spells or their texts, so the view's lines stop being picks;
    // the list's own modified flag tells whether the editor changed anything.
    const int wasModified = spellList.modified;
    // Cleared so that a nonzero value after the dialog can only come from the editor. If it is
    // still zero, the earlier value is put back below; otherwise unsaved changes made before the
    // editor opened would be forgotten.
    spellList.modified = 0;
    spellEditorDlg.DoModal(spellList, encoding, view ? view->window() : nullptr);
    if (spellList.modified != 0)
        ForgetPicks();
    else
        spellList.modified = wasModified;
}

void CZellomirDoc::OnGenerate()
{
    // Dice first, from the numbers the draw then goes on with.
    rollsNote = RollsText(RollLevelDice(spellList));
    // Without a view there is no text to fill, so the draw and its report are made in one go and
    // the report is kept in reportText only.
    if (!view) {
        GenerateSpells(spellList);
        reportText = BuildReport(spellList);
        RecordPicks();
        emit statusMessage(NothingDrawnReason());
        return;
    }
    // The embedded objects stay: undoing the draw brings back the text that showed them.
    view->FillInParts(
        std::make_unique<CGenerationFill>(spellList, encoding, view->BeginReplacing(),
                                          [this](std::string report, const std::vector<CPickLineIndex::Block>& blocks) {
                                              TakeGeneratedReport(std::move(report), blocks);
                                          }));
}

// The last step of a draw into the view, called back by the fill made in OnGenerate. The view is
// used untested because such a fill is only made when there is one. The status bar gets the dice
// rolled, unless nothing was drawn, in which case the reason matters more.
void CZellomirDoc::TakeGeneratedReport(std::string report, const std::vector<CPickLineIndex::Block>& blocks)
{
    reportText = std::move(report);
    view->moveCursor(QTextCursor::End);
    RecordPicks();
    KeepReportBlocks(blocks);
    const QString nothing = NothingDrawnReason();
    emit statusMessage(nothing.isEmpty() ? rollsNote : nothing);
}

// Levels count from 0 in the code and from 1 for the user: a roll with level 2 and count 7 reads
// "level 3", the dice, then "= 7". No rolls give an empty text, so the status message is empty
// too.
QString CZellomirDoc::RollsText(const std::vector<DiceRoll>& rolls)
{
    if (rolls.empty())
        return {};
    QStringList each;
    for (const DiceRoll& roll : rolls)
        each.append(tr("level %1 %2 = %3")
                        .arg(roll.level + 1)
                        .arg(QString::fromStdString(DiceText(roll.dice)))
                        .arg(roll.count));
    return tr("Rolled: %1").arg(each.join(QStringLiteral(", ")));
}

// Empty as soon as one level has a pick; otherwise the most basic cause is named first: no level
// on, then nothing asked for, then nothing that matches.
QString CZellomirDoc::NothingDrawnReason() const
{
    bool levelOn = false;
    bool spellsAsked = false;
    for (int level = 0; level < CSpellList::levelCount; ++level) {
        if (spellList.GetPickCount(level) > 0)
            return {};
        if (spellList.GetLevelEnabled(level) != 0) {
            levelOn = true;
            // A level with no eligible spells counts as asking even when its requested count is 0.
            // With 0 requested and 12 eligible the user is told that the levels ask for nothing;
            // with 0 requested and 0 eligible, that no spell matches the sources and types.
            spellsAsked |= spellList.GetRequestedCount(level) > 0 || spellList.GetEligibleCount(level) == 0;
        }
    }
    if (!levelOn)
        return tr("Nothing drawn: no level is switched on");
    if (!spellsAsked)
        return tr("Nothing drawn: the levels switched on ask for no spells");
    return tr("Nothing drawn: no spell of the chosen sources and types");
}

// The pictures can be dropped here because the view's ClearAll also empties the undo history, so
// no undo can bring back text that shows them. OnGenerate, which can be undone, keeps them.
void CZellomirDoc::ClearContents()
{
    emit textCleared();
    items.clear();
    ForgetPicks();
}

// The document owns the item; the returned pointer holds until items is cleared, and adding more
// items does not move it.
CZellomirCntrItem* CZellomirDoc::CreateContainerItem(const QImage& image)
{
    // The counter is not reset when items is cleared, so a new picture does not take the name of
    // an earlier one.
    const QUrl name(QStringLiteral("zellomir-object:%1").arg(nextItem++));
    items.push_back(std::make_unique<CZellomirCntrItem>(image, name));
    const CZellomirCntrItem* item = items.back().get();
    // The text refers to a picture by name only, so the image must be registered under that same
    // name to be drawn.
    if (view)
        view->document()->addResource(QTextDocument::ImageResource, item->Name(), item->Image());
    return items.back().get();
}

QString CZellomirDoc::DisplayName() const
{
    return fileName.isEmpty() ? tr("Untitled") : QFileInfo(fileName).fileName();
}

// Qt replaces "[*]" in a window title with an asterisk while the window is marked as modified, and
// with nothing otherwise.
QString CZellomirDoc::Title() const { return DisplayName() + QStringLiteral("[*] - Quorvane"); }

bool CZellomirDoc::IsModified() const { return view && view->document()->isModified(); }

void CZellomirDoc::SetModified(bool modified)
{
    if (view)
        view->document()->setModified(modified);
}

// The path is made absolute, so a name given relative to the working directory on the command line
// still leads to the same file later.
void CZellomirDoc::SetFileName(const QString& path)
{
    fileName = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    emit titleChanged(Title());
}

void CZellomirDoc::ShowDocumentError(const std::string& text)
{
    services.ShowMessage(text, "Zellomir", MessageButtons::Ok, MessageIcon::Exclamation);
}

// True means that the caller may discard the text: it was unchanged, was saved, or the user
// declined. Cancel gives false, and so does a Yes whose save failed or was cancelled in the Save
// As dialog, so the changes are not lost.
bool CZellomirDoc::SaveModified()
{
    if (!IsModified())
        return true;
    const std::string question = Bytes(tr("Save changes to %1?").arg(DisplayName()));
    switch (services.ShowMessage(question, "Zellomir", MessageButtons::YesNoCancel, MessageIcon::Exclamation)) {
    case MessageAnswer::Yes: return OnSaveDocument();
    case MessageAnswer::No: return true;
    default: return false;
    }
}

bool CZellomirDoc::SaveModifiedSourceFile()
{
    std::string savedTo;
    const bool goOn = OfferToSaveSourceFileBeforeClosing(spellList, services, &savedTo);
    NoteSourceSaved(savedTo);
    return goOn;
}

bool CZellomirDoc::OnNewDocument()
{
    if (!SaveModified())
        return false;
    ClearContents();
    reportText.clear();
    SetFileName(QString());
    SetModified(false);
    return true;
}

bool CZellomirDoc::OnOpenDocument()
{
    if (!SaveModified())
        return false;
    FileDialogRequest request;
    request.title = Bytes(tr("Open"));
    request.defaultExtension = resultsExtension;
    request.filter = Bytes(tr(resultsFilter));
    request.hideReadOnly = true;
    request.longNames = true;
    const FileDialogResult chosen = services.ShowOpenDialog(request);
    if (!chosen.accepted)
        return false;
    return OpenDocumentFile(QFile::decodeName(QByteArray::fromStdString(chosen.fileName)));
}

// Does not ask about unsaved changes; OnOpenDocument does that before it gets here. Name, items
// and picks change only once the text has been read successfully.
bool CZellomirDoc::OpenDocumentFile(const QString& path)
{
    std::string bytes;
    if (ReadFileBytes(Bytes(path), bytes) != FileResult::Ok) {
        ShowDocumentError(Bytes(tr("Could not open %1: the file cannot be read.").arg(path)));
        return false;
    }
    if (!view)
        return false;
    // A file that the reader refuses leaves the results alone.
    const RtfReadResult result = view->ReadContent(QByteArray::fromStdString(bytes));
    if (!result.ok) {
        ShowDocumentError(Bytes(tr("Could not open %1: %2").arg(path, result.error)));
        return false;
    }
    // The text is the file's now: the old one's embedded objects and picks are gone, and its
    // lines that read as spells of the list are picks, as after Generate!.
    items.clear();
    RecordEverySpell();
    SetFileName(path);
    SetModified(false);
    emit documentFileUsed(fileName);
    return true;
}

bool CZellomirDoc::OnSaveDocument()
{
    if (fileName.isEmpty())
        return OnSaveDocumentAs();
    return SaveDocumentTo(fileName);
}

bool CZellomirDoc::OnSaveDocumentAs()
{
    FileDialogRequest request;
    request.title = Bytes(tr("Save As"));
    request.initialName = Bytes(fileName.isEmpty() ? DisplayName() : fileName);
    request.defaultExtension = resultsExtension;
    request.filter = Bytes(tr(resultsFilter));
    request.hideReadOnly = true;
    request.overwritePrompt = true;
    request.longNames = true;
    const FileDialogResult chosen = services.ShowSaveDialog(request);
    if (!chosen.accepted)
        return false;
    return SaveDocumentTo(QFile::decodeName(QByteArray::fromStdString(chosen.fileName)));
}

// On failure the name and the modified flag stay as they were, so the text still counts as unsaved
// and SaveModified stops whatever was about to discard it.
bool CZellomirDoc::SaveDocumentTo(const QString& path)
{
    if (!view)
        return false;
    // A text still being filled in holds only its first part, and only that part would be written.
    view->FinishReading();
    const QByteArray rtf = WriteRtf(*view->document());
    if (services.ReplaceFile(Bytes(path), rtf.toStdString()) != FileResult::Ok) {
        ShowDocumentError(Bytes(tr("Could not save %1. The file on disk was left as it was.").arg(path)));
        return false;
    }
    SetFileName(path);
    SetModified(false);
    emit documentFileUsed(fileName);
    return true;
}

// Leaves the document's name and modified flag alone: an export is a copy, and the results still
// need saving as .qvn.
bool CZellomirDoc::OnExportResults()
{
    if (!view)
        return false;
    FileDialogRequest request;
    request.title = Bytes(tr("Export Results"));
    // The suggestion is the document's name with its last extension replaced, in the same folder:
    // "/lists/draw.2.qvn" gives "/lists/draw.2.odt". An untitled document gets a bare name without
    // a folder.
    const QFileInfo named(fileName.isEmpty() ? DisplayName() : fileName);
    request.initialName =
        Bytes((fileName.isEmpty() ? QString() : named.path() + QLatin1Char('/')) + named.completeBaseName() + ".odt");
    request.defaultExtension = "*.odt";
    request.filter = Bytes(tr(exportFilter));
    request.hideReadOnly = true;
    request.overwritePrompt = true;
    request.longNames = true;
    const FileDialogResult chosen = services.ShowSaveDialog(request);
    if (!chosen.accepted)
        return false;
    const QString path = QFile::decodeName(QByteArray::fromStdString(chosen.fileName));
    view->FinishReading();
    // The ending of the chosen name decides the format, not the filter picked in the dialog. It is
    // checked before any writing, so an unknown ending touches no file.
    const std::optional<ExportFormat> format = ExportFormatOfName(path);
    if (!format) {
        ShowDocumentError(Bytes(
            tr("Could not export %1: the name must end in .odt, .html, .htm, .md, .markdown or .txt.").arg(path)));
        return false;
    }
    std::optional<QByteArray> bytes;
    if (*format == ExportFormat::OpenDocument) {
        // Split and written by Qt, a long text takes seconds: away from the window, which takes
        // the copy first.
        std::unique_ptr<QTextDocument> copy = OpenDocumentCopy(*view->document());
        // The lambda holds references to locals, and bytes is read right after the call, so the
        // work has to be finished when RunWithProgress returns. The copy is moved out, so the
        // lambda can do its work only once.
        services.RunWithProgress(Bytes(tr("Exporting the results...")),
                                 [&copy, &bytes](const IServices::ProgressReport& report) {
                                     bytes = WriteOpenDocument(std::move(copy), report);
                                 });
        // No result means that no document was written; the export ends without a message and the
        // file on disk is not touched.
        if (!bytes)
            return false;
    } else {
        bytes = ExportDocument(*view->document(), *format);
    }
    if (services.ReplaceFile(chosen.fileName, bytes->toStdString()) != FileResult::Ok) {
        ShowDocumentError(Bytes(tr("Could not export %1. The file on disk was left as it was.").arg(path)));
        return false;
    }
    return true;
}
