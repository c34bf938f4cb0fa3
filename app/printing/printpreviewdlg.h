// SPDX-License-Identifier: GPL-3.0-or-later
// CPrintPreviewDlg: Print Preview. It paginates the text for the printer that the
// commands print on, as a print job does, then shows the sheets one or two at a
// time, each drawn only when it comes into view, so that a report of any length
// shows its first page at once. Its buttons are those of a classic print preview:
// Print..., Next Page, Prev Page, Two Page, Zoom In, Zoom Out and Close.
#pragma once

#include <QDialog>
#include <QImage>
#include <QTimer>

#include <map>

class CPagePrinter;
class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;
class QTextDocument;

class CPrintPreviewDlg : public QDialog {
    Q_OBJECT

public:
    // Paginates the text for the printer as a print job on it does.
    CPrintPreviewDlg(CPagePrinter& pages, QPrinter& printer, const QTextDocument& text, QWidget* parent = nullptr);
    ~CPrintPreviewDlg() override;

    // The pages found so far: a long text's are found after the dialog opens.
    int PageCount() const;
    // The first page shown, 1 to PageCount() (1 for an empty text).
    int CurrentPage() const { return current; }
    bool ShowsTwoPages() const { return twoPages; }
    int ZoomLevel() const { return zoom; }
    // False when the pagination was cancelled; the preview then shows nothing.
    bool Paginated() const { return paginated; }
    // Print... closed the preview; the caller then prints.
    bool PrintChosen() const { return printChosen; }

    void ShowPage(int page);
    void NextPage();
    void PrevPage();
    void SetTwoPages(bool two);
    void ZoomIn();
    void ZoomOut();

    // Page p drawn as the preview shows it, on an image of the given width.
    QImage RenderPage(int page, int width) const;

    static constexpr int maxZoom = 2;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Turns pages, goes to the first or last, zooms; false for any other key.
    bool TurnPage(int key);
    class CSheets;

    int PagesShown() const;
    // The size of one sheet on screen at the current zoom.
    QSize SheetSize() const;
    const QImage& Sheet(int page, QSize size);
    void PaintSheets(QPainter& painter);
    void UpdateView();

    CPagePrinter& pages;
    QPrinter& printer;
    QSizeF sheetPoints;  // the paper, in points
    int current = 1;
    bool twoPages = false;
    int zoom = 0;  // 0 fits the sheets to the window; each step doubles
    bool printChosen = false;
    bool paginated = false;
    // A long text's pages after the first are found a part at a time, between events.
    QTimer paginating;
    bool showLastWhenPaginated = false;

    QScrollArea* scroller = nullptr;
    CSheets* sheets = nullptr;
    QLabel* pageLabel = nullptr;
    QPushButton* nextButton = nullptr;
    QPushButton* prevButton = nullptr;
    QPushButton* twoPageButton = nullptr;
    QPushButton* zoomInButton = nullptr;
    QPushButton* zoomOutButton = nullptr;
    // The sheets drawn for the current size, by page; cleared when the size changes.
    std::map<int, QImage> drawn;
    QSize drawnSize;
};
