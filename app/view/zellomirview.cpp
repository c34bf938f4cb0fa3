// SPDX-License-Identifier: GPL-3.0-or-later
// CZellomirView: report insertion without undo, content taken over from a read
// results document, pictures pasted or dropped as embedded objects, printing.
#include "app/view/zellomirview.h"

#include "app/richtext/paragraphgroups.h"
#include "app/richtext/paragraphinserter.h"
#include "app/richtext/rtfreader.h"
#include "app/view/pastespecialdlg.h"
#include "app/view/resultsmimedata.h"
#include "app/view/zellomircntritem.h"
#include "core/services.h"
#include "rtf/rtfplaintext.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextImageFormat>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The rest of a text being read goes in by parts this long, between which the window answers.
constexpr std::chrono::milliseconds kReadingPart{15};

// Shows every event of the program to a function before it is delivered.
class CEventWatch : public QObject {
public:
    CEventWatch(QObject* parent, std::function<void(QObject*, QEvent*)> watch)
        : QObject(parent), watch(std::move(watch))
    {
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        watch(receiver, event);
        return false;
    }

private:
    std::function<void(QObject*, QEvent*)> watch;
};

// Paste Special names the formats in the user's language and hands the chosen name back.
QString PlainTextFormat() { return QCoreApplication::translate("CZellomirView", "Unformatted Text"); }
QString RichTextFormat() { return QCoreApplication::translate("CZellomirView", "Rich Text Format"); }
QString HtmlFormat() { return QCoreApplication::translate("CZellomirView", "Formatted Text (HTML)"); }
QString PictureFormat() { return QCoreApplication::translate("CZellomirView", "Picture"); }

QImage PictureOf(const QMimeData* data)
{
    if (data->hasImage())
        return qvariant_cast<QImage>(data->imageData());
    // A picture file dropped from a file manager.
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            continue;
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

// A long text goes in as paragraph groups; the first paragraph continues the cursor's block.
void InsertParagraphs(QTextCursor& cursor, const QString& text)
{
    const std::vector<QStringView> paragraphs = PlainParagraphs(text);
    CParagraphInserter inserter(cursor, qsizetype(paragraphs.size()));
    for (const QStringView paragraph : paragraphs)
        inserter.Add(paragraph);
    inserter.Flush();
}

}  // namespace

CZellomirView::CZellomirView(IServices& services, IContainerItems& containerItems, QWidget* parent)
    : QTextEdit(parent), services(services), containerItems(containerItems), layout(new CResultsLayout(document())),
      pictures(new CPictureHandler(this))
{
    document()->setDocumentLayout(layout);
    layout->registerHandler(QTextFormat::ImageObject, pictures);
    const auto tellNote = [this] { emit noteChanged(Note()); };
    connect(layout, &CResultsLayout::cutShortChanged, this, tellNote);
    connect(pictures, &CPictureHandler::notShownChanged, this, tellNote);
    connect(pictures, &CPictureHandler::pictureDecoded, viewport(), qOverload<>(&QWidget::update));
    setObjectName(QStringLiteral("CentralMessageBox"));
    setAccessibleName(tr("Central Message Box"));
    setAcceptRichText(true);
    setTabChangesFocus(false);
    // A fixed font, not the desktop's, so that a saved report has the same bytes on every machine
    // as the command-line tool's; set on the widget, since a font change would replace its document's.
    setFont(QFont(QString::fromUtf8(kResultsFont.family), kResultsFont.points, QFont::Normal));
    printing.SetFailureReporter([this](const std::string& text) {
        this->services.ShowMessage(text, "Zellomir", MessageButtons::Ok, MessageIcon::Exclamation);
    });
    connect(this, &QTextEdit::currentCharFormatChanged, this, &CZellomirView::UngroupTyping);
    connect(&fillTimer, &QTimer::timeout, this, [this] {
        fill->FillFor(kReadingPart);
        if (fill && fill->IsDone())
            EndReading();
    });
}

QString CZellomirView::Note() const
{
    QStringList notes;
    if (pictures->NotShown() > 0)
        notes << tr("Pictures not shown: %1 (too large for the memory kept for pictures, or damaged)")
                     .arg(pictures->NotShown());
    if (layout->IsCutShort())
        notes << tr("The text is taller than the view can show; Save and Print keep all of it");
    if (fill && filling)
        notes << tr("Putting in the rest of the report; it can be changed once all of it is in");
    else if (fill)
        notes << tr("Reading the rest of the document; it can be changed once all of it is read");
    return notes.join(QStringLiteral("; "));
}

void CZellomirView::ClearAll()
{
    EndReading();
    clear();
    document()->clearUndoRedoStacks();
    pictures->Reset();
}

void CZellomirView::ReplaceAll(const QString& text)
{
    QTextCursor cursor = BeginReplacing();
    cursor.joinPreviousEditBlock();
    InsertParagraphs(cursor, text);
    cursor.endEditBlock();
    setTextCursor(cursor);
}

QTextCursor CZellomirView::BeginReplacing()
{
    FinishReading();
    QTextDocument* textDocument = document();
    // Undoing the replacement comes back to a text as changed, or as saved, as the one replaced.
    const bool modified = textDocument->isModified();
    textDocument->clearUndoRedoStacks();
    // The mark of the saved state moves to here first, so that a changed text stays changed.
    textDocument->setModified(false);
    textDocument->setModified(modified);
    QTextCursor cursor(textDocument);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    // The new text starts plain, not in the format of the first paragraph that went.
    cursor.setBlockFormat(QTextBlockFormat());
    cursor.setCharFormat(QTextCharFormat());
    cursor.endEditBlock();
    return cursor;
}

void CZellomirView::FillInParts(std::unique_ptr<IContentFill> rest)
{
    if (rest->FillFor(kReadingPart))
        return;
    moveCursor(QTextCursor::Start);
    filling = true;
    BeginReading(std::move(rest));
}

RtfReadResult CZellomirView::ReadContent(const QByteArray& rtf)
{
    // Bytes that are not RTF leave the whole of the text before.
    FinishReading();
    std::unique_ptr<CRtfFill> rest;
    const RtfReadResult result = ReadRtfStart(rtf, *document(), rest);
    if (result.ok) {
        pictures->Reset();
        moveCursor(QTextCursor::Start);
        if (rest)
            BeginReading(std::move(rest));
    }
    return result;
}

void CZellomirView::BeginReading(std::unique_ptr<IContentFill> rest)
{
    fill = std::move(rest);
    interactionBeforeReading = textInteractionFlags();
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The caret stays where the user puts it, at the end of what is read so far too.
    KeepCaretOnInsert(true);
    inputWatch = new CEventWatch(this, [this](QObject* receiver, QEvent* event) {
        if (NeedsWholeText(receiver, event))
            FinishReading();
    });
    QCoreApplication::instance()->installEventFilter(inputWatch);
    fillTimer.start(0);
    emit noteChanged(Note());
}

void CZellomirView::FinishReading()
{
    if (!fill)
        return;
    fill->FillFor(std::chrono::nanoseconds::max());
    EndReading();
}

void CZellomirView::EndReading()
{
    if (!fill)
        return;
    fill.reset();
    filling = false;
    fillTimer.stop();
    delete inputWatch;
    inputWatch = nullptr;
    setTextInteractionFlags(interactionBeforeReading);
    KeepCaretOnInsert(false);
    emit noteChanged(Note());
}

void CZellomirView::KeepCaretOnInsert(bool keep)
{
    // Handing the caret back scrolls to it; the text stays where the user scrolled it.
    const QPoint scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    QTextCursor caret = textCursor();
    caret.setKeepPositionOnInsert(keep);
    setTextCursor(caret);
    horizontalScrollBar()->setValue(scrolled.x());
    verticalScrollBar()->setValue(scrolled.y());
}

bool CZellomirView::NeedsWholeText(const QObject* receiver, const QEvent* event) const
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // Moving, scrolling and selecting in the view go on, as do the keys and clicks it leaves
        // to the widgets around it; it takes no edits meanwhile.
        if (!receiver->isWidgetType())
            return true;
        const QWidget* widget = static_cast<const QWidget*>(receiver);
        return widget != this && !isAncestorOf(widget) && !widget->isAncestorOf(this);
    }
    case QEvent::Close:
        // The window closing, not a tooltip or a menu.
        return receiver->isWidgetType() && static_cast<const QWidget*>(receiver)->isAncestorOf(this);
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::Drop: return true;
    default: return false;
    }
}

void CZellomirView::ReplaceLines(const CLineReplacement& replacement)
{
    FinishReading();
    const std::vector<int>& starts = replacement.starts;
    const std::vector<int>& lengths = replacement.lengths;
    const QStringList& texts = replacement.texts;
    const size_t replaced = std::min(starts.size(), size_t(texts.size()));
    QTextDocument* text = document();
    QTextCursor cursor(text);
    // Undo puts the caret where the edit began: on the first line replaced.
    cursor.setPosition(starts.empty() ? replacement.after : starts.front());
    cursor.beginEditBlock();
    // From the back, so that the places of the lines before each change stay as they were given.
    if (size_t(texts.size()) > starts.size()) {
        cursor.setPosition(starts.empty() ? replacement.after : starts.back() + lengths.back());
        InsertParagraphs(cursor, QLatin1Char('\n') + texts.mid(qsizetype(starts.size())).join(QLatin1Char('\n')));
    }
    for (size_t last = starts.size(); last > replaced;) {
        // Lines that follow each other go in one piece, each with the break before it.
        size_t first = last - 1;
        while (first > replaced && starts[first - 1] + lengths[first - 1] + 1 == starts[first])
            --first;
        cursor.setPosition(starts[first] - 1);
        cursor.setPosition(starts[last - 1] + lengths[last - 1], QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        last = first;
    }
    for (size_t last = replaced; last > 0;) {
        // Lines that follow each other in one block are one edit, their breaks kept as they were:
        // a group's line separators, in the format of the group's text.
        size_t first = last - 1;
        const int blockStart = text->findBlock(starts[first]).position();
        while (first > 0 && starts[first - 1] >= blockStart &&
               starts[first - 1] + lengths[first - 1] + 1 == starts[first])
            --first;
        QString lines;
        for (size_t i = first; i < last; ++i) {
            if (i > first)
                lines += QChar::LineSeparator;
            lines += texts[qsizetype(i)];
        }
        QTextCursor firstCharacter(text);
        firstCharacter.setPosition(starts[first] + 1);
        const QTextCharFormat format =
            last - first > 1 ? ParagraphGroups::Grouped(firstCharacter.charFormat()) : firstCharacter.charFormat();
        cursor.setPosition(starts[first]);
        cursor.setPosition(starts[last - 1] + lengths[last - 1], QTextCursor::KeepAnchor);
        cursor.insertText(lines, format);
        last = first;
    }
    cursor.endEditBlock();
    const std::vector<int> moved = replacement.NewStarts();
    if (!moved.empty())
        cursor.setPosition(moved.front());
    setTextCursor(cursor);
}

void CZellomirView::contextMenuEvent(QContextMenuEvent* event)
{
    // A right click is for the line under the pointer, unless it falls in the selection.
    if (event->reason() == QContextMenuEvent::Mouse) {
        const QTextCursor at = cursorForPosition(event->pos());
        const QTextCursor current = textCursor();
        if (!current.hasSelection() || at.position() < current.selectionStart() ||
            at.position() > current.selectionEnd())
            setTextCursor(at);
    }
    emit contextMenuAboutToShow();
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    menu->insertActions(menu->actions().value(0), contextActions);
    menu->exec(event->globalPos());
}

void CZellomirView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTextEdit::mouseDoubleClickEvent(event);
    sinceDoubleClick.start();
    doubleClickAt = event->position().toPoint();
}

void CZellomirView::mousePressEvent(QMouseEvent* event)
{
    const bool tripleClick = event->button() == Qt::LeftButton && sinceDoubleClick.isValid() &&
        sinceDoubleClick.elapsed() < QApplication::doubleClickInterval() &&
        (event->position().toPoint() - doubleClickAt).manhattanLength() < QApplication::startDragDistance();
    // Where the click is before the editor scrolls to the block it selects.
    const int position = cursorForPosition(event->position().toPoint()).position();
    tripleClicked = QTextCursor();
    const QPoint scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    QTextEdit::mousePressEvent(event);
    if (!tripleClick || ParagraphGroups::ParagraphEnds(document()->findBlock(position)).size() == 1)
        return;
    // A third click selects a paragraph with its end; in a group that is one line, not the block,
    // and the view stays where it was, not scrolled to the block's end.
    horizontalScrollBar()->setValue(scrolled.x());
    verticalScrollBar()->setValue(scrolled.y());
    const ParagraphGroups::Paragraph paragraph = ParagraphGroups::ParagraphAt(*document(), position);
    tripleClicked = QTextCursor(document());
    tripleClicked.setPosition(paragraph.start);
    tripleClicked.setPosition(std::min(paragraph.End() + 1, document()->characterCount() - 1), QTextCursor::KeepAnchor);
    setTextCursor(tripleClicked);
}

void CZellomirView::mouseMoveEvent(QMouseEvent* event)
{
    if (tripleClicked.isNull() || !(event->buttons() & Qt::LeftButton)) {
        QTextEdit::mouseMoveEvent(event);
        return;
    }
    // As the editor extends a third click's block: the paragraphs from the one clicked to the
    // one under the pointer, whole; within the one clicked, just that one. The editor still
    // scrolls on a drag past the view's edge, but not to the block it would select.
    const int at = cursorForPosition(event->position().toPoint()).position();
    const QPoint scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    QTextEdit::mouseMoveEvent(event);
    horizontalScrollBar()->setValue(scrolled.x());
    verticalScrollBar()->setValue(scrolled.y());
    if (at >= tripleClicked.selectionStart() && at <= tripleClicked.selectionEnd()) {
        setTextCursor(tripleClicked);
        return;
    }
    const ParagraphGroups::Paragraph reached = ParagraphGroups::ParagraphAt(*document(), at);
    QTextCursor extended(document());
    if (at < tripleClicked.selectionStart()) {
        extended.setPosition(tripleClicked.selectionEnd());
        extended.setPosition(reached.start, QTextCursor::KeepAnchor);
    } else {
        extended.setPosition(tripleClicked.selectionStart());
        extended.setPosition(std::min(reached.End() + 1, document()->characterCount() - 1), QTextCursor::KeepAnchor);
    }
    setTextCursor(extended);
}

void CZellomirView::mouseReleaseEvent(QMouseEvent* event)
{
    QTextEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        tripleClicked = QTextCursor();
}

void CZellomirView::keyPressEvent(QKeyEvent* event)
{
    // Shift+F10 opens the context menu at the caret, as the Menu key does; keyboards without
    // a Menu key have it.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        const QPoint caret = cursorRect().center();
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, caret, viewport()->mapToGlobal(caret));
        contextMenuEvent(&menuEvent);
        event->accept();
        return;
    }
    const bool editable = textInteractionFlags() & Qt::TextEditable;
    if (editable && event == QKeySequence::InsertLineSeparator) {
        InsertUngrouped(QString(QChar::LineSeparator));
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

namespace {

// The one local spell list or results document a drag carries, or an empty name.
QString DroppedListOrDocument(const QMimeData* data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().first().isLocalFile())
        return QString();
    const QString path = data->urls().first().toLocalFile();
    return path.endsWith(QLatin1String(".qvl"), Qt::CaseInsensitive) ||
            path.endsWith(QLatin1String(".qvn"), Qt::CaseInsensitive)
        ? path
        : QString();
}

}  // namespace

void CZellomirView::dragEnterEvent(QDragEnterEvent* event)
{
    if (DroppedListOrDocument(event->mimeData()).isEmpty()) {
        QTextEdit::dragEnterEvent(event);
        return;
    }
    event->acceptProposedAction();
}

void CZellomirView::dragMoveEvent(QDragMoveEvent* event)
{
    if (DroppedListOrDocument(event->mimeData()).isEmpty()) {
        QTextEdit::dragMoveEvent(event);
        return;
    }
    event->acceptProposedAction();
}

void CZellomirView::dropEvent(QDropEvent* event)
{
    const QString path = DroppedListOrDocument(event->mimeData());
    if (path.isEmpty()) {
        QTextEdit::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
    emit fileDropped(path);
}

void CZellomirView::InsertUngrouped(const QString& text)
{
    QTextCursor cursor = textCursor();
    cursor.insertText(text, ParagraphGroups::Ungrouped(cursor.charFormat()));
    setTextCursor(cursor);
    ensureCursorVisible();
}

void CZellomirView::UngroupTyping(const QTextCharFormat& format)
{
    // With a selection the format would change the selected text; the keys and pastes that can
    // bring a line break take care of that case.
    if (ParagraphGroups::EndsParagraph(format) && !textCursor().hasSelection())
        setCurrentCharFormat(ParagraphGroups::Ungrouped(format));
}

QMimeData* CZellomirView::createMimeDataFromSelection() const { return new CResultsMimeData(textCursor()); }

void CZellomirView::InsertPicture(const QImage& image)
{
    FinishReading();
    const CZellomirCntrItem* item = containerItems.CreateContainerItem(image);
    QTextImageFormat format;
    format.setName(item->Name().toString());
    format.setWidth(image.width());
    format.setHeight(image.height());
    textCursor().insertImage(format);
}

bool CZellomirView::canInsertFromMimeData(const QMimeData* source) const
{
    // Qt takes any HTML, but asks for the text first, which for a long copy of our own is made
    // only then, at length.
    if (acceptRichText() && source->hasHtml())
        return true;
    return !PictureOf(source).isNull() || QTextEdit::canInsertFromMimeData(source);
}

void CZellomirView::insertFromMimeData(const QMimeData* source)
{
    FinishReading();
    // A picture wins over the text that comes with it (a dropped file's name).
    const QImage picture = PictureOf(source);
    if (!picture.isNull())
        InsertPicture(picture);
    else if (!source->hasHtml() && source->text().contains(QChar::LineSeparator))
        InsertUngrouped(source->text());
    else
        QTextEdit::insertFromMimeData(source);
}

QStringList CZellomirView::PasteFormats(const QMimeData* data)
{
    QStringList formats;
    if (!data)
        return formats;
    if (data->hasFormat(QStringLiteral("text/rtf")) || data->hasFormat(QStringLiteral("application/rtf")))
        formats << RichTextFormat();
    if (data->hasHtml())
        formats << HtmlFormat();
    if (data->hasText())
        formats << PlainTextFormat();
    if (!PictureOf(data).isNull())
        formats << PictureFormat();
    return formats;
}

bool CZellomirView::PasteAs(const QMimeData* data, const QString& format)
{
    if (!data || !PasteFormats(data).contains(format))
        return false;
    FinishReading();
    if (format == PictureFormat()) {
        InsertPicture(PictureOf(data));
    } else if (format == PlainTextFormat()) {
        InsertUngrouped(data->text());
    } else if (format == HtmlFormat()) {
        textCursor().insertFragment(QTextDocumentFragment::fromHtml(data->html()));
    } else {
        const QByteArray rtf = data->hasFormat(QStringLiteral("text/rtf"))
            ? data->data(QStringLiteral("text/rtf"))
            : data->data(QStringLiteral("application/rtf"));
        QTextDocument read;
        if (!ReadRtf(rtf, read).ok)
            return false;
        CopyPictures(read, document());
        textCursor().insertFragment(QTextDocumentFragment(&read));
    }
    return true;
}

void CZellomirView::OnPasteSpecial()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    CPasteSpecialDlg dialog(PasteFormats(data), window());
    if (dialog.exec() == QDialog::Accepted)
        PasteAs(QApplication::clipboard()->mimeData(), dialog.ChosenFormat());
}

const QTextDocument& CZellomirView::DocumentToPrint() const { return *document(); }

bool CZellomirView::OnFilePrint()
{
    FinishReading();
    return printing.PrintWithDialog(DocumentToPrint(), window());
}

bool CZellomirView::OnFilePrintDirect()
{
    FinishReading();
    return printing.PrintDirect(DocumentToPrint(), printing.Printer(), window());
}

void CZellomirView::OnFilePrintPreview()
{
    FinishReading();
    if (printing.PrintPreview(DocumentToPrint(), window()))
        OnFilePrint();
}

void CZellomirView::OnFilePrintSetup() { printing.PrintSetup(window()); }
