// SPDX-License-Identifier: GPL-3.0-or-later
// Print Preview: the sheets of the job on grey, drawn on demand at screen size. A
// sheet is drawn by the same page hook that prints it, on an image that counts as
// many dots per inch as the printer, so fonts measure as on paper, and scaled down.
#include "app/printing/printpreviewdlg.h"

#include "app/printing/pageprinter.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Shows the pages of a print job as scaled images in a scroll area. The constructor begins the
// job, and a timer paginates the rest between events. Buttons and keys change the page, the zoom
// or the one or two page mode and then call UpdateView, which sets label and buttons, sizes the
// sheet area and asks for a repaint. Painting takes its images from a small cache filled through
// the page engine, so the job stays open until the destructor ends it.
constexpr int margin = 16;  // around the sheets, in screen pixels
constexpr int gap = 16;     // between two sheets
// At most two sheets are on show, so the other images serve for turning back and forth without
// drawing again.
constexpr size_t sheetsKept = 6;
const QColor background(0x80, 0x80, 0x80);

// An inch is 0.0254 metres, so 600 dots per inch give 23622.05, rounded to 23622.
int DotsPerMeter(int dotsPerInch) { return int(std::lround(dotsPerInch / 0.0254)); }

}  // namespace

// The area in which the sheets are painted; the dialog draws them.
class CPrintPreviewDlg::CSheets : public QWidget {
public:
    explicit CSheets(CPrintPreviewDlg& dialog) : dialog(dialog)
    {
        setObjectName(QStringLiteral("previewSheets"));
        // PaintSheets fills the whole area first, so Qt need not clear it; a paint that left a
        // part out would show stale pixels there.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        dialog.PaintSheets(painter);
    }

private:
    CPrintPreviewDlg& dialog;
};

CPrintPreviewDlg::CPrintPreviewDlg(CPagePrinter& pages, QPrinter& printer, const QTextDocument& text, QWidget* parent)
    : QDialog(parent), pages(pages), printer(printer)
{
    setObjectName(QStringLiteral("PrintPreview"));
    setWindowTitle(tr("Print Preview"));

    // The job's preparation and pagination, as for printing.
    printer.setFullPage(true);
    pages.PreparePrinting();
    // The first sheets at once; the rest as the dialog waits for input.
    paginated = pages.BeginPrinting(text, printer, 2);
    connect(&paginating, &QTimer::timeout, this, [this] {
        // Plain pages would name the constructor's parameter here, which the lambda does not
        // capture; this-> reaches the member.
        if (this->pages.PaginateMore()) {
            paginating.stop();
            if (showLastWhenPaginated)
                ShowPage(PageCount());
        }
        UpdateView();
    });
    if (paginated && !pages.Paginated())
        paginating.start(0);
    // The whole paper in points, kept for the dialog's life. SheetSize fits it to the window and
    // RenderPage takes the proportions from it.
    sheetPoints = printer.pageLayout().fullRect(QPageLayout::Point).size();

    auto* printButton = new QPushButton(tr("&Print..."));
    nextButton = new QPushButton(tr("&Next Page"));
    prevButton = new QPushButton(tr("Pre&v Page"));
    twoPageButton = new QPushButton(tr("&Two Page"));
    zoomInButton = new QPushButton(tr("Zoom &In"));
    zoomOutButton = new QPushButton(tr("Zoom &Out"));
    auto* closeButton = new QPushButton(tr("&Close"));
    pageLabel = new QLabel;
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button :
         {printButton, nextButton, prevButton, twoPageButton, zoomInButton, zoomOutButton, closeButton}) {
        // Push buttons in a QDialog are auto-default, so Enter would press one of them while the
        // page area has the focus.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addSpacing(12);
    buttons->addWidget(pageLabel);
    buttons->addStretch();

    scroller = new QScrollArea;
    scroller->setObjectName(QStringLiteral("previewScroller"));
    scroller->setAlignment(Qt::AlignCenter);
    scroller->setBackgroundRole(QPalette::Dark);
    sheets = new CSheets(*this);
    scroller->setWidget(sheets);
    // The fit depends on the viewport's size, so its resizes must reach UpdateView. That uses the
    // sheets, which is why the filter goes in after they are made.
    scroller->viewport()->installEventFilter(this);
    // The scroll area has the focus and would scroll on these keys; they turn pages.
    scroller->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(scroller, 1);

    connect(printButton, &QPushButton::clicked, this, [this] {
        // The printing is left to the caller, which reads this flag once exec() has returned.
        printChosen = true;
        accept();
    });
    connect(nextButton, &QPushButton::clicked, this, &CPrintPreviewDlg::NextPage);
    connect(prevButton, &QPushButton::clicked, this, &CPrintPreviewDlg::PrevPage);
    connect(twoPageButton, &QPushButton::clicked, this, [this] { SetTwoPages(!twoPages); });
    connect(zoomInButton, &QPushButton::clicked, this, &CPrintPreviewDlg::ZoomIn);
    connect(zoomOutButton, &QPushButton::clicked, this, &CPrintPreviewDlg::ZoomOut);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    resize(760, 900);
    scroller->setFocus();
    UpdateView();
}

// The engine belongs to the caller, so the job begun in the constructor is ended here, whichever
// way the dialog was closed.
CPrintPreviewDlg::~CPrintPreviewDlg() { pages.EndPrinting(); }

int CPrintPreviewDlg::PageCount() const { return pages.MaxPage(); }

// In two page mode the last page stands alone: of 5 pages, page 4 is shown with page 5, but page 5
// by itself.
int CPrintPreviewDlg::PagesShown() const { return twoPages && current < PageCount() ? 2 : 1; }

void CPrintPreviewDlg::ShowPage(int page)
{
    // Callers may ask for pages out of range: from page 4 of 5, Next in two page mode asks for 6
    // and gets 5. The inner maximum keeps the bounds in order when there are no pages, and current
    // is then 1.
    current = std::clamp(page, 1, std::max(1, PageCount()));
    UpdateView();
}

void CPrintPreviewDlg::NextPage() { ShowPage(current + (twoPages ? 2 : 1)); }

void CPrintPreviewDlg::PrevPage() { ShowPage(current - (twoPages ? 2 : 1)); }

void CPrintPreviewDlg::SetTwoPages(bool two)
{
    twoPages = two;
    UpdateView();
}

void CPrintPreviewDlg::ZoomIn()
{
    zoom = std::min(zoom + 1, maxZoom);
    UpdateView();
}

void CPrintPreviewDlg::ZoomOut()
{
    zoom = std::max(zoom - 1, 0);
    UpdateView();
}

// The sheet's size in screen pixels: at zoom 0 the largest that fits the viewport inside the
// margins, doubled by each zoom step. A viewport of 632 x 832 leaves room for 600 x 800; a sheet
// of 500 x 800 points could grow by 1.2 across but only by 1 down, so it is 500 x 800 pixels, and
// 1000 x 1600 at zoom 1.
QSize CPrintPreviewDlg::SheetSize() const
{
    const int shown = twoPages ? 2 : 1;  // the same size whether the last page has a neighbour or not
    const QSize room = scroller->viewport()->size() - QSize(2 * margin + (shown - 1) * gap, 2 * margin);
    // A window smaller than its margins makes the room negative; the lower bound of 1 keeps the
    // scale positive.
    const qreal fit = std::min(std::max(room.width(), 1) / (shown * sheetPoints.width()),
                               std::max(room.height(), 1) / sheetPoints.height());
    const qreal scale = fit * std::pow(2.0, zoom);
    // Fractions are cut off, not rounded, so that at zoom 0 the sheets do not outgrow the room and
    // call up scroll bars.
    return QSize(std::max(1, int(sheetPoints.width() * scale)), std::max(1, int(sheetPoints.height() * scale)));
}

void CPrintPreviewDlg::UpdateView()
{
    const int count = PageCount();
    const int shown = PagesShown();
    if (count == 0)
        pageLabel->setText(tr("Nothing to print"));
    else if (shown == 2)
        pageLabel->setText(tr("Pages %1 and %2 of %3").arg(current).arg(current + 1).arg(count));
    else
        pageLabel->setText(tr("Page %1 of %2").arg(current).arg(count));
    // What a screen reader says for the page area, which holds the focus.
    scroller->setAccessibleName(pageLabel->text());
    // While pagination runs, more pages may still come, so Next stays enabled even on the last
    // page so far.
    nextButton->setEnabled(current + (twoPages ? 2 : 1) <= count || !pages.Paginated());
    prevButton->setEnabled(current > 1);
    twoPageButton->setText(twoPages ? tr("On&e Page") : tr("&Two Page"));
    zoomInButton->setEnabled(zoom < maxZoom);
    zoomOutButton->setEnabled(zoom > 0);

    const QSize sheet = SheetSize();
    const QSize content((twoPages ? 2 : 1) * sheet.width() + (twoPages ? gap : 0) + 2 * margin,
                        sheet.height() + 2 * margin);
    // At least as large as the viewport, so that the grey fills the window and PaintSheets can
    // centre the sheets in it.
    sheets->resize(content.expandedTo(scroller->viewport()->size()));
    sheets->update();
}

// The cache holds images of one size only, so a zoom or a resize that changes the sheet empties
// it. The reference points into the cache and is good only until a later call drops that image;
// PaintSheets draws it at once.
const QImage& CPrintPreviewDlg::Sheet(int page, QSize size)
{
    if (size != drawnSize) {
        drawn.clear();
        drawnSize = size;
    }
    auto found = drawn.find(page);
    if (found != drawn.end())
        return found->second;
    // Keep the sheets near the one wanted; the rest are drawn again if they come back.
    while (drawn.size() >= sheetsKept) {
        // With pages 2 to 7 kept and page 8 wanted, page 2 is 6 away, the farthest, and makes
        // room.
        auto farthest = std::max_element(drawn.begin(), drawn.end(), [page](const auto& a, const auto& b) {
            return std::abs(a.first - page) < std::abs(b.first - page);
        });
        drawn.erase(farthest);
    }
    return drawn.emplace(page, RenderPage(page, size.width())).first->second;
}

QImage CPrintPreviewDlg::RenderPage(int page, int width) const
{
    const int height = std::max(1, int(std::lround(width * sheetPoints.height() / sheetPoints.width())));
    QImage image(std::max(1, width), height, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Stays a blank white sheet, as for page 1 of a job without pages.
    if (page < 1 || page > PageCount())
        return image;
    // Set before the painter begins, because fonts sized in points are measured by the resolution
    // of the device painted on.
    image.setDotsPerMeterX(DotsPerMeter(printer.logicalDpiX()));
    image.setDotsPerMeterY(DotsPerMeter(printer.logicalDpiY()));
    const QSizeF sheetPixels = printer.pageLayout().fullRectPixels(printer.resolution()).size();
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // The page is drawn in printer pixels over the whole paper: 4960 of them across, on an image
    // 620 wide, give a scale of 0.125.
    painter.scale(image.width() / sheetPixels.width(), image.height() / sheetPixels.height());
    pages.PrintPage(painter, page);
    return image;
}

void CPrintPreviewDlg::PaintSheets(QPainter& painter)
{
    painter.fillRect(sheets->rect(), background);
    const QSize sheet = SheetSize();
    const int shown = PagesShown();
    const int width = shown * sheet.width() + (shown - 1) * gap;
    // Centred, but no nearer to the edge than the margin. Two sheets of 400 with their gap take
    // 816, so in an area 1000 wide they start at 92 and 508.
    int x = std::max(margin, (sheets->width() - width) / 2);
    const int y = std::max(margin, (sheets->height() - sheet.height()) / 2);
    for (int i = 0; i < shown; ++i) {
        const QRect place(QPoint(x, y), sheet);
        painter.fillRect(place.translated(3, 3), Qt::black);  // a shadow, as paper on a desk
        painter.drawImage(place.topLeft(), Sheet(current + i, sheet));
        x += sheet.width() + gap;
    }
}

// Returns whether the key was one of the preview's own; keyPressEvent and eventFilter pass on
// those that were not.
bool CPrintPreviewDlg::TurnPage(int key)
{
    switch (key) {
    case Qt::Key_PageDown:
    case Qt::Key_Right: NextPage(); return true;
    case Qt::Key_PageUp:
    case Qt::Key_Left: PrevPage(); return true;
    case Qt::Key_Home: ShowPage(1); return true;
    case Qt::Key_End:
        // The last page is known once the pagination is done.
        showLastWhenPaginated = !pages.Paginated();
        ShowPage(PageCount());
        return true;
    case Qt::Key_Plus: ZoomIn(); return true;
    case Qt::Key_Minus: ZoomOut(); return true;
    default: return false;
    }
}

void CPrintPreviewDlg::keyPressEvent(QKeyEvent* event)
{
    if (TurnPage(event->key()))
        event->accept();
    else
        QDialog::keyPressEvent(event);
}

bool CPrintPreviewDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == scroller->viewport() && event->type() == QEvent::Resize)
        UpdateView();
    // Returning true keeps the key from the scroll area. Keys with Ctrl, Alt or Meta are left
    // alone, while Shift is let through, which plus needs on many keyboards.
    if (watched == scroller && event->type() == QEvent::KeyPress &&
        !(static_cast<QKeyEvent*>(event)->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
        TurnPage(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}
