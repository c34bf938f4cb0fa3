// SPDX-License-Identifier: GPL-3.0-or-later
// CZellomirView: report insertion without undo, content taken over from a read
// results document, pictures pasted or dropped as embedded objects, printing.
#include "app/zellomirview.h"

#include "app/pastespecialdlg.h"
#include "app/resultslayout.h"
#include "app/rtfreader.h"
#include "app/zellomirdoc.h"
#include "core/services.h"
#include "rtf/rtfplaintext.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextImageFormat>

#include <memory>

namespace {

// Holds the results text and the ways content gets into it: appended report text, a whole document
// taken over, lines replaced in place, and pasted or dropped data. Report text and taken-over
// documents go in with undo switched off, while line replacements and pastes are ordinary undoable
// edits. Pictures from the clipboard or a dropped file first become items of the CZellomirDoc, and
// the text then refers to them by name. Content read into a separate QTextDocument needs its image
// resources copied as well as its text. Printing is handed to the page printer, which reports its
// failures through a callback set in the constructor.
const QString plainTextFormat = QStringLiteral("Unformatted Text");
const QString richTextFormat = QStringLiteral("Rich Text Format");
const QString htmlFormat = QStringLiteral("Formatted Text (HTML)");
const QString pictureFormat = QStringLiteral("Picture");

// Image data wins; otherwise the first local file that reads as an image is taken, and a null
// image means there is none. The data is used unchecked, so callers rule out a null pointer first.
QImage PictureOf(const QMimeData* data)
{
    if (data->hasImage())
        return qvariant_cast<QImage>(data->imageData());
    // A picture file dropped from a file manager.
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            continue;
        // The whole file is decoded just to learn whether it is a picture, and this happens each
        // time the function is asked.
        QImageReader reader(url.toLocalFile());
        const QImage image = reader.read();
        if (!image.isNull())
            return image;
    }
    return {};
}

// Pictures are resources of their document; they must move along with the text.
void CopyPictures(const QTextDocument& source, QTextDocument* target)
{
    // The text stores an image only as a name in a character format, so the names are found by
    // walking the fragments of each block. A picture already in the target under the same name is
    // replaced.
    for (QTextBlock block = source.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QUrl name(format.toImageFormat().name());
            const QVariant image = source.resource(QTextDocument::ImageResource, name);
            if (image.isValid())
                target->addResource(QTextDocument::ImageResource, name, image);
        }
    }
}

}  // namespace

CZellomirView::CZellomirView(CZellomirDoc& doc, QWidget* parent) : QTextEdit(parent), doc(doc)
{
    document()->setDocumentLayout(new CResultsLayout(document()));
    setObjectName(QStringLiteral("CentralMessageBox"));
    setAccessibleName(QStringLiteral("Central Message Box"));
    setAcceptRichText(true);
    setTabChangesFocus(false);
    // A fixed font, not the desktop's, so that a saved report has the same bytes on every machine
    // as the command-line tool's; set on the widget, since a font change would replace its document's.
    setFont(QFont(QString::fromUtf8(kResultsFont.family), kResultsFont.points, QFont::Normal));
    // The page printer is a member of the view, so the captured pointer stays good for as long as
    // the callback is kept.
    pagePrinter.SetFailureReporter([this](const std::string& text) {
        this->doc.Services().ShowMessage(text, "Zellomir", MessageButtons::Ok, MessageIcon::Exclamation);
    });
}

void CZellomirView::ClearAll()
{
    clear();
    document()->clearUndoRedoStacks();
}

void CZellomirView::AppendWithoutUndo(const QString& text)
{
    QTextDocument* textDocument = document();
    // Switching undo off also empties the undo stack, so edits made before the append can no
    // longer be undone either.
    textDocument->setUndoRedoEnabled(false);
    QTextCursor cursor(textDocument);
    cursor.movePosition(QTextCursor::End);
    // The report ends its lines in CR LF; each line is one paragraph here.
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    cursor.insertText(lines);
    textDocument->setUndoRedoEnabled(true);
    // Leaves the caret behind the inserted text and scrolls it into view.
    setTextCursor(cursor);
}

void CZellomirView::TakeContentOf(const QTextDocument& source)
{
    QTextDocument* target = document();
    target->setUndoRedoEnabled(false);
    // Clearing drops the target's resources too, so it has to come before the pictures are copied.
    target->clear();
    CopyPictures(source, target);
    QTextCursor cursor(target);
    cursor.insertFragment(QTextDocumentFragment(&source));
    target->setUndoRedoEnabled(true);
    moveCursor(QTextCursor::Start);
}

void CZellomirView::ReplaceLines(const QList<int>& lines, const QStringList& texts, int after)
{
    QTextDocument* text = document();
    QTextCursor cursor(text);
    // The edit block makes the removals and the insertion one undo step.
    cursor.beginEditBlock();
    // From the last line up, so that the numbers of the lines above stay; each
    // line goes with the break before it, which a line after the first always has.
    for (qsizetype i = lines.size() - 1; i >= 1; --i) {
        const QTextBlock block = text->findBlockByNumber(lines[i]);
        cursor.setPosition(block.position() - 1);
        // A block's length counts its closing break, so taking one off ends the selection before
        // that break.
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    const QString joined = texts.join(QLatin1Char('\n'));
    int start = 0;
    if (lines.isEmpty()) {
        const QTextBlock block = text->findBlockByNumber(after);
        cursor.setPosition(block.position() + block.length() - 1);
        // The new text begins one past the break inserted next: for a block at position 20 with
        // length 6, the break goes in at 25 and the text starts at 26.
        start = cursor.position() + 1;
        cursor.insertText(QLatin1Char('\n') + joined);
    } else {
        const QTextBlock block = text->findBlockByNumber(lines.first());
        start = block.position();
        cursor.setPosition(start);
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.insertText(joined);
    }
    cursor.endEditBlock();
    cursor.setPosition(start);
    setTextCursor(cursor);
}

void CZellomirView::contextMenuEvent(QContextMenuEvent* event)
{
    // A right click is for the line under the pointer, unless it falls in the selection.
    if (event->reason() == QContextMenuEvent::Mouse) {
        const QTextCursor at = cursorForPosition(event->pos());
        const QTextCursor current = textCursor();
        // Both ends count as inside the selection. Setting the caret would drop the selection, so
        // Copy and Cut would lose what they act on.
        if (!current.hasSelection() || at.position() < current.selectionStart()
            || at.position() > current.selectionEnd())
            setTextCursor(at);
    }
    // Sent once the caret is in place and before the extra actions are read, so a receiver can
    // look at the caret's line and still adjust them.
    emit contextMenuAboutToShow();
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    // The extra actions go above the standard ones; with an empty menu the anchor is null and they
    // are simply appended.
    menu->insertActions(menu->actions().value(0), contextActions);
    menu->exec(event->globalPos());
}

void CZellomirView::InsertPicture(const QImage& image)
{
    const CZellomirCntrItem* item = doc.CreateContainerItem(image);
    QTextImageFormat format;
    // Only the item's name and the picture's size in pixels go into the text, not the pixels.
    format.setName(item->Name().toString());
    format.setWidth(image.width());
    format.setHeight(image.height());
    textCursor().insertImage(format);
}

bool CZellomirView::canInsertFromMimeData(const QMimeData* source) const
{
    return !PictureOf(source).isNull() || QTextEdit::canInsertFromMimeData(source);
}

void CZellomirView::insertFromMimeData(const QMimeData* source)
{
    // A picture wins over the text that comes with it (a dropped file's name).
    const QImage picture = PictureOf(source);
    if (!picture.isNull())
        InsertPicture(picture);
    else
        QTextEdit::insertFromMimeData(source);
}

// The order here is the order in which the formats are offered, and null data gives an empty list.
QStringList CZellomirView::PasteFormats(const QMimeData* data)
{
    QStringList formats;
    if (!data)
        return formats;
    if (data->hasFormat(QStringLiteral("text/rtf")) || data->hasFormat(QStringLiteral("application/rtf")))
        formats << richTextFormat;
    if (data->hasHtml())
        formats << htmlFormat;
    if (data->hasText())
        formats << plainTextFormat;
    if (!PictureOf(data).isNull())
        formats << pictureFormat;
    return formats;
}

bool CZellomirView::PasteAs(const QMimeData* data, const QString& format)
{
    // This check also makes the last branch below safe to reach only with rich text, the one
    // format left over.
    if (!data || !PasteFormats(data).contains(format))
        return false;
    if (format == pictureFormat) {
        InsertPicture(PictureOf(data));
    } else if (format == plainTextFormat) {
        textCursor().insertText(data->text());
    } else if (format == htmlFormat) {
        textCursor().insertFragment(QTextDocumentFragment::fromHtml(data->html()));
    } else {
        const QByteArray rtf = data->hasFormat(QStringLiteral("text/rtf")) ? data->data(QStringLiteral("text/rtf"))
                                                                            : data->data(QStringLiteral("application/rtf"));
        // Reading into a document of its own leaves the view untouched when the RTF cannot be
        // read.
        QTextDocument read;
        if (!ReadRtf(rtf, read).ok)
            return false;
        // The pictures go over before the text, so that their names can be resolved as soon as the
        // fragment is laid out.
        CopyPictures(read, document());
        textCursor().insertFragment(QTextDocumentFragment(&read));
    }
    return true;
}

void CZellomirView::OnPasteSpecial()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    CPasteSpecialDlg dialog(PasteFormats(data), window());
    // The clipboard is asked again because its content may have changed while the dialog was open;
    // PasteAs then refuses a format that is no longer there.
    if (dialog.exec() == QDialog::Accepted)
        PasteAs(QApplication::clipboard()->mimeData(), dialog.ChosenFormat());
}

const QTextDocument& CZellomirView::DocumentToPrint() const
{
    return *document();
}

bool CZellomirView::OnFilePrint()
{
    return pagePrinter.PrintWithDialog(DocumentToPrint(), window());
}

bool CZellomirView::OnFilePrintDirect()
{
    return pagePrinter.PrintDirect(DocumentToPrint(), pagePrinter.Printer());
}

void CZellomirView::OnFilePrintPreview()
{
    // When the preview returns true, printing goes on through the print dialog.
    if (pagePrinter.PrintPreview(DocumentToPrint(), window()))
        OnFilePrint();
}

void CZellomirView::OnFilePrintSetup()
{
    pagePrinter.PrintSetup(window());
}
