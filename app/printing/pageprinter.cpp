// SPDX-License-Identifier: GPL-3.0-or-later
// Pagination and page drawing of the results text.
//
// The text is laid out once per job (CPrintLayout: the lean layout for plain
// text, else the document's own), as one long column as wide as the layout
// rectangle, at the printer's resolution. A page is then a run of whole lines
// whose height fits the rectangle; blocks taller than a page split between lines.
// Drawing a page shifts the column up to the page's first line, clips it to
// exactly that page's lines and draws only those, so no line is on two pages.
#include "app/printing/pageprinter.h"

#include "app/printing/capturedprintfile.h"
#include "app/printing/documentprintlayout.h"
#include "app/printing/pdfsheets.h"
#include "app/printing/pdftextwriter.h"
#include "app/printing/plainprintlayout.h"
#include "app/printing/shapingfont.h"
#include "core/textfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QGlyphRun>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <numeric>

namespace {

// The layout rectangle, in twips from the sheet's top-left corner.
constexpr qreal layoutLeft = 860;
constexpr qreal layoutTop = 1440;
constexpr qreal layoutRightInset = 720;
constexpr qreal layoutBottom = 14400;
// On a sheet shorter than that allows, the rectangle ends this far above the bottom edge.
constexpr qreal layoutBottomInset = 1440;
constexpr qreal twipsPerInch = 1440;
constexpr qreal twipsPerPoint = 20;
// About a part's worth of lines of the document print layout.
constexpr int charactersLaidOutAtOnce = 250000;

}  // namespace

CPagePrinter::CPagePrinter() : pageStarts(1) { }

CPagePrinter::~CPagePrinter() { FreePageStarts(); }

void CPagePrinter::FreePageStarts()
{
    for (int i = 0; i < pageStartCount; ++i) {
        int** entry = pageStarts.At(unsigned(i));
        delete *entry;
        *entry = nullptr;
    }
    pageStartCount = 0;
}

void CPagePrinter::PreparePrinting()
{
    FreePageStarts();
    *pageStarts.At(0) = new int(0);
    pageStartCount = 1;
    paginated = false;
}

bool CPagePrinter::Going(PrintStep step, int done, int total)
{
    cancelled = cancelled || (progress && !progress(step, done, total));
    return !cancelled;
}

bool CPagePrinter::BeginPrinting(const QTextDocument& text, QPrinter& target, int pagesWanted)
{
    cancelled = false;
    const qreal dpiX = target.logicalDpiX();
    const qreal dpiY = target.logicalDpiY();
    const QSizeF paperTwips = target.pageLayout().fullRect(QPageLayout::Point).size() * twipsPerPoint;
    paperWidth = paperTwips.width() * dpiX / twipsPerInch;
    const qreal bottom = std::min(layoutBottom, paperTwips.height() - layoutBottomInset);
    layoutRect =
        QRectF(QPointF(layoutLeft * dpiX / twipsPerInch, layoutTop * dpiY / twipsPerInch),
               QPointF((paperTwips.width() - layoutRightInset) * dpiX / twipsPerInch, bottom * dpiY / twipsPerInch));

    // A sheet narrower than the insets leaves no width at all; the text is then
    // laid out as narrow as it goes, so that every page still takes a line.
    const qreal width = std::max<qreal>(layoutRect.width(), 1);
    const PrintProgress layingOut = [this](int done, int total) { return Going(PrintStep::LayingOut, done, total); };
    // A long text, plain or not, is laid out a part at a time, so that its first
    // pages come at once.
    layout.reset();
    if (text.characterCount() <= charactersLaidOutAtOnce)
        layout = CPlainPrintLayout::Create(text, target, width, layingOut);
    if (!layout && !cancelled)
        layout = CDocumentPrintLayout::Create(text, target, width);
    if (!layout) {
        EndPrinting();
        return false;
    }
    paginated = TextLength() <= 0;
    for (;;) {
        if (!Going(PrintStep::LayingOut, std::min(layout->LaidOutTo(), TextLength()), TextLength())) {
            EndPrinting();
            PreparePrinting();
            return false;
        }
        if (AddPages() || MaxPage() >= pagesWanted)
            return true;
        layout->LayOutMore();
    }
}

bool CPagePrinter::PaginateMore()
{
    if (!paginated && layout && !AddPages()) {
        layout->LayOutMore();
        AddPages();
    }
    return paginated;
}

bool CPagePrinter::AddPages()
{
    while (!paginated) {
        const int start = PageStart(pageStartCount - 1);
        if (!layout->Complete()) {
            // The page's lines must all be laid out, and the line after them too.
            const std::vector<CPrintLayout::Line>& lines = layout->Lines();
            auto at =
                std::upper_bound(lines.begin(), lines.end(), start,
                                 [](int position, const CPrintLayout::Line& line) { return position < line.start; });
            if (at == lines.end() ||
                lines.back().bottom <= (at == lines.begin() ? at : at - 1)->top + layoutRect.height())
                return false;
        }
        const int next = FormatRange(nullptr, start);
        *pageStarts.At(unsigned(pageStartCount)) = new int(next);
        ++pageStartCount;
        paginated = next >= TextLength();
    }
    return true;
}

int CPagePrinter::TextLength() const { return layout ? layout->TextLength() : 0; }

CPagePrinter::PageBand CPagePrinter::Band(int start) const
{
    const std::vector<CPrintLayout::Line>& lines = layout->Lines();
    // The line that holds start; pages always begin at a line's start.
    auto first = std::upper_bound(lines.begin(), lines.end(), start,
                                  [](int position, const CPrintLayout::Line& line) { return position < line.start; });
    if (first != lines.begin())
        --first;
    const qreal pageTop = first->top;
    const qreal pageBottom = pageTop + layoutRect.height();
    auto end = first;
    while (end != lines.end() && end->bottom <= pageBottom)
        ++end;
    if (end == first)
        ++end;  // a line taller than the page: it goes on the page alone, cut off at the bottom
    PageBand band;
    band.first = size_t(first - lines.begin());
    band.end = size_t(end - lines.begin());
    band.next = end == lines.end() ? TextLength() : std::max(end->start, start + 1);
    band.top = pageTop;
    band.bottom = std::min(end == lines.end() ? pageBottom : end->top, pageBottom);
    return band;
}

int CPagePrinter::FormatRange(QPainter* painter, int start)
{
    if (layout->Lines().empty())
        return TextLength();
    const PageBand band = Band(start);
    if (painter) {
        painter->save();
        painter->translate(layoutRect.left(), layoutRect.top() - band.top);
        // Across the whole sheet, down exactly this page's lines.
        painter->setClipRect(QRectF(-layoutRect.left(), band.top, paperWidth, band.bottom - band.top));
        layout->Draw(*painter, band.first, band.end, band.bottom);
        painter->restore();
    }
    return band.next;
}

void CPagePrinter::PrintPage(QPainter& painter, int page)
{
    if (!layout || page < 1 || page > MaxPage())
        return;
    FormatRange(&painter, **pageStarts.At(unsigned(page - 1)));
}

void CPagePrinter::EndPrinting() { layout.reset(); }

int CPagePrinter::MaxPage() const { return pageStartCount - 1; }

int CPagePrinter::PageStartCount() const { return pageStartCount; }

int CPagePrinter::PageStart(int index) { return **pageStarts.At(unsigned(index)); }

bool CPagePrinter::PrintPages(const QTextDocument& text, QPrinter& target)
{
    // Coordinates are from the sheet's corner, not from the printable area's.
    target.setFullPage(true);
    if (!BeginPrinting(text, target))
        return false;  // cancelled: nothing written, and nothing to tell
    int first = 1;
    int last = MaxPage();
    if (target.printRange() == QPrinter::PageRange && target.fromPage() > 0) {
        first = std::max(first, target.fromPage());
        last = std::min(last, target.toPage());
    }
    if (first > last) {
        EndPrinting();
        if (MaxPage() == 0)
            return true;  // an empty text has nothing to print, and that is no failure
        if (reportFailure)
            reportFailure(QFile::encodeName(QCoreApplication::translate("CPagePrinter",
                                                                        "Nothing was printed: the text has no page "
                                                                        "from %1 to %2. Its pages are 1 to %3.")
                                                .arg(target.fromPage())
                                                .arg(target.toPage())
                                                .arg(MaxPage()))
                              .toStdString());
        return false;
    }

    // Where the device cannot make copies itself, the job repeats the pages.
    const int copies = target.supportsMultipleCopies() ? 1 : std::max(1, target.copyCount());
    const bool collate = target.collateCopies();
    const bool reverse = target.pageOrder() == QPrinter::LastPageFirst;
    std::vector<int> order;
    for (int outer = 0; outer < (collate ? copies : 1); ++outer)
        for (int i = first; i <= last; ++i)
            for (int inner = 0; inner < (collate ? 1 : copies); ++inner)
                order.push_back(reverse ? first + last - i : i);

    const PdfResult written = WritePdfFile(target, order);
    if (written != PdfResult::Unsupported) {
        EndPrinting();
        if (written == PdfResult::Failed && reportFailure)
            reportFailure(FailureText(target));
        return written == PdfResult::Written;
    }
    if (cancelled) {
        EndPrinting();
        return false;
    }

    bool printed = false;
    {
        // The engine writes a file piece by piece; it gets one in memory, and only a
        // whole job reaches the file the user chose.
        const CCapturedPrintFile capture(target);
        if (capture.Ready()) {
            QPainter painter;
            printed = painter.begin(&target);
            for (size_t i = 0; printed && i < order.size(); ++i) {
                printed = Going(PrintStep::Printing, int(i), int(order.size())) && (i == 0 || target.newPage());
                if (printed)
                    PrintPage(painter, order[i]);
            }
            if (painter.isActive())
                printed = painter.end() && printed;
            printed = printed && (!capture.Active() || capture.Save());
        }
    }
    EndPrinting();
    if (!printed && !cancelled && reportFailure)
        reportFailure(FailureText(target));
    return printed;
}

CPagePrinter::PdfResult CPagePrinter::WritePdfFile(QPrinter& target, const std::vector<int>& order)
{
    const std::optional<PlainStyle> style = layout->PlainLinesStyle();
    if (!style || target.outputFormat() != QPrinter::PdfFormat || target.outputFileName().isEmpty() ||
        layout->Lines().empty())
        return PdfResult::Unsupported;
    const QFont& font = style->font;
    const QColor color = style->color;
    // What the writer does not draw (lines across the text, spacing, made-up bold
    // or slant, see-through colour) is left to the engine.
    if (font.underline() || font.strikeOut() || font.overline() || font.wordSpacing() != 0 ||
        font.capitalization() != QFont::MixedCase || !font.kerning() ||
        (font.stretch() != QFont::AnyStretch && font.stretch() != QFont::Unstretched) ||
        (font.letterSpacingType() == QFont::PercentageSpacing ? font.letterSpacing() != 100 && font.letterSpacing() != 0
                                                              : font.letterSpacing() != 0) ||
        color.alpha() != 255)
        return PdfResult::Unsupported;
    // The font exactly as the printer's text layout picks it.
    QTextLayout sample(QStringLiteral("x"), font, &target);
    sample.beginLayout();
    sample.createLine();
    sample.endLayout();
    const QList<QGlyphRun> runs = sample.glyphRuns();
    if (runs.size() != 1)
        return PdfResult::Unsupported;
    const QRawFont raw = runs.first().rawFont();
    const std::unique_ptr<CShapingFont> shaping = CShapingFont::Create(raw);
    if (!shaping || (font.weight() >= QFont::DemiBold && !shaping->FontMetrics().bold) ||
        (font.style() != QFont::StyleNormal && !shaping->FontMetrics().italic))
        return PdfResult::Unsupported;

    const qreal pointsPerPixelX = 72.0 / target.logicalDpiX();
    const qreal pointsPerPixelY = 72.0 / target.logicalDpiY();
    const QSizeF sheet = target.pageLayout().fullRect(QPageLayout::Point).size();
    CPdfTextWriter writer(*shaping, raw.pixelSize() * pointsPerPixelY, color, sheet);
    // Per page: the writer's index, or -2 - its index among the pages left to Qt's
    // engine; -1 until it is met.
    std::vector<int> pageOf(size_t(MaxPage()) + 1, -1);
    std::vector<int> enginePages;
    int ownPages = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        const int page = order[i];
        if (!Going(PrintStep::Printing, int(i), int(order.size())))
            return PdfResult::Cancelled;
        if (pageOf[size_t(page)] != -1)
            continue;
        const PageBand band = Band(PageStart(page - 1));
        CPdfTextWriter::Page content;
        content.clip =
            QRectF(0, layoutRect.top() * pointsPerPixelY, sheet.width(), (band.bottom - band.top) * pointsPerPixelY);
        const qreal left = layoutRect.left() * pointsPerPixelX;
        const qreal shift = layoutRect.top() - band.top;
        if (!layout->ForEachPlainLine(band.first, band.end, *style,
                                      [&](const QString& line, qreal baseline) {
                                          content.lines.push_back({line, left, (shift + baseline) * pointsPerPixelY});
                                      }) ||
            !writer.Draws(content)) {
            pageOf[size_t(page)] = -2 - int(enginePages.size());
            enginePages.push_back(page);
            continue;
        }
        pageOf[size_t(page)] = writer.AddPage(std::move(content));
        if (pageOf[size_t(page)] < 0)
            return PdfResult::Unsupported;
        ++ownPages;
    }
    if (ownPages == 0)
        return PdfResult::Unsupported;
    std::string file;
    if (enginePages.empty()) {
        std::vector<int> sheets;
        for (const int page : order)
            sheets.push_back(pageOf[size_t(page)]);
        file = writer.Document(sheets, target.docName(), target.creator());
    } else {
        // The writer's pages once each, the engine's once each, then the sheets of both in order.
        std::vector<int> own(static_cast<size_t>(ownPages));
        std::iota(own.begin(), own.end(), 0);
        const std::string written = writer.Document(own, target.docName(), target.creator());
        if (written.empty())
            return PdfResult::Unsupported;
        if (!Going(PrintStep::Printing, int(order.size()) - 1, int(order.size())))
            return PdfResult::Cancelled;
        const std::string engine = PrintWithEngine(target, enginePages);
        if (cancelled)
            return PdfResult::Cancelled;
        if (engine.empty())
            return PdfResult::Failed;
        std::vector<PdfSheet> sheets;
        for (const int page : order) {
            const int index = pageOf[size_t(page)];
            sheets.push_back(index >= 0 ? PdfSheet{0, size_t(index)} : PdfSheet{1, size_t(-2 - index)});
        }
        file = JoinPdfSheets({written, engine}, sheets);
    }
    if (file.empty())
        return PdfResult::Unsupported;  // the engine can draw what the writer cannot
    // Each step of making the file takes a while at a million lines: the windows
    // repaint between them.
    if (!Going(PrintStep::Printing, int(order.size()) - 1, int(order.size())))
        return PdfResult::Cancelled;
    const QByteArray path = QFile::encodeName(target.outputFileName());
    return WriteFileOrDevice(path.toStdString(), file) == FileResult::Ok ? PdfResult::Written : PdfResult::Failed;
}

std::string CPagePrinter::PrintWithEngine(QPrinter& target, const std::vector<int>& pages)
{
    const CCapturedPrintFile capture(target);
    if (!capture.Active())
        return {};
    QPainter painter;
    bool printed = painter.begin(&target);
    for (size_t i = 0; printed && i < pages.size(); ++i) {
        printed = Going(PrintStep::Printing, int(i), int(pages.size())) && (i == 0 || target.newPage());
        if (printed)
            PrintPage(painter, pages[i]);
    }
    if (painter.isActive())
        printed = painter.end() && printed;
    return printed ? capture.Bytes() : std::string();
}

std::string CPagePrinter::FailureText(const QPrinter& target)
{
    const QString fileName = target.outputFileName();
    const QString printerName = target.printerName();
    QString text;
    if (!fileName.isEmpty())
        text = QCoreApplication::translate("CPagePrinter", "Could not print to the file %1.").arg(fileName);
    else if (target.outputFormat() == QPrinter::NativeFormat && !printerName.isEmpty())
        text = QCoreApplication::translate("CPagePrinter", "Could not print on the printer %1.").arg(printerName);
    else
        text = QCoreApplication::translate("CPagePrinter",
                                           "Could not print: no printer is set up. Set one up in the system's "
                                           "printer settings, or print to a PDF file from File > Print.");
    return QFile::encodeName(text).toStdString();  // as the services read message bytes
}

bool CPagePrinter::PrintDirect(const QTextDocument& text, QPrinter& target)
{
    PreparePrinting();
    return PrintPages(text, target);
}

bool CPagePrinter::Paginate(const QTextDocument& text, QPrinter& target)
{
    PreparePrinting();
    target.setFullPage(true);
    const bool paginated = BeginPrinting(text, target);
    EndPrinting();
    return paginated;
}

void CPagePrinter::SetFailureReporter(std::function<void(const std::string&)> reporter)
{
    reportFailure = std::move(reporter);
}

void CPagePrinter::SetProgress(std::function<bool(PrintStep, int, int)> reporter) { progress = std::move(reporter); }
