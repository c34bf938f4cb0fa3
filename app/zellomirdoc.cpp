// SPDX-License-Identifier: GPL-3.0-or-later
// CZellomirDoc: construction in a fixed order (the spell source dialog comes
// before any window), the command bodies, and results documents in RTF.
#include "app/zellomirdoc.h"

#include "app/rtfreader.h"
#include "app/rtfwriter.h"
#include "app/zellomirview.h"
#include "core/services.h"
#include "core/textfile.h"
#include "generator/report.h"
#include "spells/sourcefilecommands.h"

#include <QFile>
#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>

namespace {

const char* const resultsFilter = QT_TRANSLATE_NOOP("CZellomirDoc", "Randomly Generated Files (*.qvn) | *.qvn; ||");
const char* const resultsExtension = ".qvn";

std::string Bytes(const QString& text)
{
    return QFile::encodeName(text).toStdString();
}

}  // namespace

CZellomirDoc::CZellomirDoc(IServices& services, QObject* parent)
    : QObject(parent), levelsDlg(services), sourcesTypesDlg(services), spellEditorDlg(services), services(services)
{
    OnLoadSourceFile();
    sourcesTypesDlg.spellList = &spellList;
    levelsDlg.spellList = &spellList;
    spellEditorDlg.spellList = &spellList;
}

// Members go in reverse order: the report, the editor, the sources and types
// dialog, the levels dialog, then the spell list.
CZellomirDoc::~CZellomirDoc() = default;

void CZellomirDoc::AttachView(CZellomirView* attached)
{
    view = attached;
    connect(view->document(), &QTextDocument::modificationChanged, this, [this](bool modified) {
        emit modifiedChanged(modified);
        emit titleChanged(Title());
    });
    emit titleChanged(Title());
}

void CZellomirDoc::ShareEncoding()
{
    sourcesTypesDlg.encoding = encoding;
    spellEditorDlg.encoding = encoding;
}

void CZellomirDoc::OnNewSourceFile()
{
    if (NewSourceFile(spellList, services)) {
        encoding = TextEncoding::Utf8;
        pickLines.Clear();
    }
}

void CZellomirDoc::OnLoadSourceFile()
{
    const SourceLoadOutcome outcome = LoadSourceFile(spellList, services);
    if (outcome.loaded) {
        encoding = outcome.validUtf8 ? TextEncoding::Utf8 : TextEncoding::Windows1252;
        pickLines.Clear();
    }
}

void CZellomirDoc::OnSaveSourceFile()
{
    SaveSourceFile(spellList, services);
}

void CZellomirDoc::OnSelectLevels()
{
    levelsDlg.DoModal(view ? view->window() : nullptr);
}

void CZellomirDoc::OnSelectSourcesTypes()
{
    ShareEncoding();
    sourcesTypesDlg.DoModal(view ? view->window() : nullptr);
}

void CZellomirDoc::OnSpellEditor()
{
    ShareEncoding();
    // A change moves spells or their texts, so the view's lines stop being picks;
    // the list's own modified flag tells whether the editor changed anything.
    const int wasModified = spellList.modified;
    spellList.modified = 0;
    spellEditorDlg.DoModal(view ? view->window() : nullptr);
    if (spellList.modified != 0)
        pickLines.Clear();
    else
        spellList.modified = wasModified;
}

void CZellomirDoc::OnGenerate()
{
    reportText.clear();
    ClearContents();
    spellList.GenerateSpells();
    reportText = BuildReport(spellList);
    if (view)
        view->AppendWithoutUndo(ToQString(reportText, encoding));
    RecordPicks();
}

void CZellomirDoc::ClearContents()
{
    if (view)
        view->ClearAll();
    items.clear();
    pickLines.Clear();
}

CZellomirCntrItem* CZellomirDoc::CreateContainerItem(const QImage& image)
{
    const QUrl name(QStringLiteral("zellomir-object:%1").arg(nextItem++));
    items.push_back(std::make_unique<CZellomirCntrItem>(image, name));
    const CZellomirCntrItem* item = items.back().get();
    if (view)
        view->document()->addResource(QTextDocument::ImageResource, item->Name(), item->Image());
    return items.back().get();
}

QString CZellomirDoc::DisplayName() const
{
    return fileName.isEmpty() ? tr("Untitled") : QFileInfo(fileName).fileName();
}

QString CZellomirDoc::Title() const
{
    return DisplayName() + QStringLiteral(" - Quorvane");
}

bool CZellomirDoc::IsModified() const
{
    return view && view->document()->isModified();
}

void CZellomirDoc::SetModified(bool modified)
{
    if (view)
        view->document()->setModified(modified);
}

void CZellomirDoc::SetFileName(const QString& path)
{
    fileName = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    emit titleChanged(Title());
}

void CZellomirDoc::ShowDocumentError(const std::string& text)
{
    services.ShowMessage(text, "Zellomir", MessageButtons::Ok, MessageIcon::Exclamation);
}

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
    return OfferToSaveSourceFileBeforeClosing(spellList, services);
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

bool CZellomirDoc::OpenDocumentFile(const QString& path)
{
    std::string bytes;
    if (ReadFileBytes(Bytes(path), bytes) != FileResult::Ok) {
        ShowDocumentError(Bytes(tr("Could not open %1: the file cannot be read.").arg(path)));
        return false;
    }
    if (!view)
        return false;
    // The reader fills a document of its own, so a file it refuses leaves the results alone.
    QTextDocument read;
    const RtfReadResult result = ReadRtf(QByteArray::fromStdString(bytes), read);
    if (!result.ok) {
        ShowDocumentError(Bytes(tr("Could not open %1: %2").arg(path, result.error)));
        return false;
    }
    ClearContents();
    view->TakeContentOf(read);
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

bool CZellomirDoc::SaveDocumentTo(const QString& path)
{
    if (!view)
        return false;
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
