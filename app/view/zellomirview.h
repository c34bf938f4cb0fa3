// SPDX-License-Identifier: GPL-3.0-or-later
// CZellomirView: the results view, the "Central Message Box". A rich-text editor
// whose text is the results document; the program's own printing sits on top.
#pragma once

#include "app/printing/printcommands.h"
#include "app/richtext/contentfill.h"
#include "app/richtext/rtfreader.h"
#include "app/view/containeritems.h"
#include "app/view/linereplacement.h"
#include "app/view/picturehandler.h"
#include "app/view/resultslayout.h"

#include <QElapsedTimer>
#include <QTextEdit>
#include <QTimer>

#include <chrono>
#include <memory>

class IServices;
class QTextDocument;

class CZellomirView : public QTextEdit {
    Q_OBJECT

public:
    CZellomirView(IServices& services, IContainerItems& containerItems, QWidget* parent = nullptr);

    // Empties the text and its undo history.
    void ClearAll();
    // Replaces the whole text with text as one undo step, the caret at its end. The history
    // before it goes: stepping back through edits of a text that is no longer there means nothing.
    void ReplaceAll(const QString& text);
    // Replacing the whole text in parts: BeginReplacing removes the old text as ReplaceAll does
    // and gives the cursor where the new one goes; each part that goes in there joins that one
    // undo step. FillInParts puts in a first part and, when more is to come, the rest while the
    // window answers, the view only showing meanwhile as while reading.
    QTextCursor BeginReplacing();
    void FillInParts(std::unique_ptr<IContentFill> rest);
    // Replaces the whole content with a results document read from RTF, pictures included;
    // not undoable. Bytes that are not RTF leave the content as it was. A text of very many
    // runs shows its first screen at once and reads the rest while the window answers: until
    // then the view only shows, and any other input (a command, a click elsewhere, closing)
    // waits for the whole text first.
    RtfReadResult ReadContent(const QByteArray& rtf);
    bool IsReading() const { return fill != nullptr; }
    // Puts in the rest of the text being read, for whatever needs all of it.
    void FinishReading();
    // Replaces lines as one undo step (see CLineReplacement); the caret goes to the start of the
    // first new line.
    void ReplaceLines(const CLineReplacement& replacement);
    // The commands that the context menu shows above the editing ones.
    void SetContextActions(const QList<QAction*>& actions) { contextActions = actions; }

    // Paste Special: the clipboard's formats as they are offered, and pasting one of them.
    static QStringList PasteFormats(const QMimeData* data);
    bool PasteAs(const QMimeData* data, const QString& format);

    // The whole results text as the print commands print it.
    const QTextDocument& DocumentToPrint() const;
    // A print that cannot be done says so in a box; the print commands return
    // false then (Print also when its dialog was cancelled).
    bool OnFilePrint();
    bool OnFilePrintDirect();
    void OnFilePrintPreview();
    void OnFilePrintSetup();
    void OnPasteSpecial();

    CPrintCommands& Printing() { return printing; }
    CPictureHandler& Pictures() { return *pictures; }
    // What the view cannot show of its text, for the status bar; empty when it shows all.
    QString Note() const;

signals:
    // The context menu is about to open, with the caret on the line it is for.
    void contextMenuAboutToShow();
    void noteChanged(const QString& note);
    // A spell source file (.qvl) or a results document (.qvn) was dropped on the view: the
    // frame opens it as its menu command would, rather than the view inserting its name.
    void fileDropped(const QString& path);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void InsertPicture(const QImage& image);
    void BeginReading(std::unique_ptr<IContentFill> rest);
    void EndReading();
    void KeepCaretOnInsert(bool keep);
    // What the user puts in where the caret is takes the format there but not the mark of a
    // group's paragraph ends, so that the user's line break stays one.
    void InsertUngrouped(const QString& text);
    void UngroupTyping(const QTextCharFormat& format);
    // Whether an input event, to any object of the program, may act on more than what is shown.
    bool NeedsWholeText(const QObject* receiver, const QEvent* event) const;

    IServices& services;
    IContainerItems& containerItems;
    CPrintCommands printing;
    CResultsLayout* layout;
    CPictureHandler* pictures;
    QList<QAction*> contextActions;
    QElapsedTimer sinceDoubleClick;
    QPoint doubleClickAt;
    // The paragraph a third click selected, while the button is held: dragging extends by paragraphs.
    QTextCursor tripleClicked;
    std::unique_ptr<IContentFill> fill;
    bool filling = false;  // the fill is a text made in parts, not a file read
    QTimer fillTimer;
    QObject* inputWatch = nullptr;  // the program's input, watched while reading
    Qt::TextInteractionFlags interactionBeforeReading;
};
