// CZellomirView: the results view, the "Central Message Box". A rich-text editor
// whose text is the results document; the program's own printing sits on top.
#pragma once

#include "app/pageprinter.h"

#include <QTextEdit>

class CZellomirDoc;
class QTextDocument;

class CZellomirView : public QTextEdit {
    Q_OBJECT

public:
    explicit CZellomirView(CZellomirDoc& doc, QWidget* parent = nullptr);

    // Empties the text and its undo history.
    void ClearAll();
    // Inserts text at the end as a change that cannot be undone.
    void AppendWithoutUndo(const QString& text);
    // Replaces the whole content with another document's, pictures included; not undoable.
    void TakeContentOf(const QTextDocument& source);

    // Paste Special: the clipboard's formats as they are offered, and pasting one of them.
    static QStringList PasteFormats(const QMimeData* data);
    bool PasteAs(const QMimeData* data, const QString& format);

    // A print that cannot be done says so in a box; the print commands return
    // false then (Print also when its dialog was cancelled).
    bool OnFilePrint();
    bool OnFilePrintDirect();
    void OnFilePrintPreview();
    void OnFilePrintSetup();
    void OnPasteSpecial();

    CPagePrinter& PagePrinter() { return pagePrinter; }

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void InsertPicture(const QImage& image);

    CZellomirDoc& doc;
    CPagePrinter pagePrinter;
};
