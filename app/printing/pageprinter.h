// SPDX-License-Identifier: GPL-3.0-or-later
// CPagePrinter: the page engine of the results view's printing. It decides where on the sheet the
// text goes and where pages break, and keeps the table of page starts for that:
// pageStarts[0] is 0 and pageStarts[k] is the first character that did not fit on
// page k, so page p carries exactly the characters from pageStarts[p - 1] up to
// pageStarts[p]. Every job paginates afresh against its own printer.
//
// Each page's text goes into the rectangle (860, 1440) to (W - 720, B) in twips
// from the sheet's top-left corner, W being the paper's width and B 14400, or
// H - 1440 on a sheet whose height H leaves less, so that no line falls off it.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <QRectF>

#include "app/printing/printlayout.h"
#include "core/growarray.h"

class QPainter;
class QPrinter;
class QTextDocument;

enum class PrintStep { LayingOut, Printing };

class CPagePrinter {
public:
    CPagePrinter();
    ~CPagePrinter();
    CPagePrinter(const CPagePrinter&) = delete;
    CPagePrinter& operator=(const CPagePrinter&) = delete;

    // The printing hooks, in the order a job calls them.
    // Starts the page-start table afresh with the single entry 0.
    void PreparePrinting();
    // Lays the text out for the printer and fills the table; then MaxPage() is the
    // number of pages (0 for an empty text). False when the progress reporter
    // cancelled the job; the table then holds the single entry 0. With fewer
    // pages wanted, it may stop once it has them: PaginateMore goes on.
    bool BeginPrinting(const QTextDocument& text, QPrinter& printer, int pagesWanted = std::numeric_limits<int>::max());
    // Adds the pages of one more part of the layout; true once every page is in.
    bool PaginateMore();
    bool Paginated() const { return paginated; }
    // Draws page p (1 to MaxPage()) with a painter open on the same printer.
    void PrintPage(QPainter& painter, int page);
    // Lets go of the laid-out text; the page-start table stays until the next job.
    void EndPrinting();

    int MaxPage() const;
    int PageStartCount() const;
    int PageStart(int index);

    // Prints every page the printer's range chooses, in its order and copies;
    // false when the printer could not be opened or the range chose no page.
    bool PrintDirect(const QTextDocument& text, QPrinter& printer);
    // Fills the page-start table for the printer without printing; false when cancelled.
    bool Paginate(const QTextDocument& text, QPrinter& printer);

    // Told how a long job goes, now and then: what it does, done out of total;
    // false cancels the job, which then writes nothing and reports no failure.
    void SetProgress(std::function<bool(PrintStep, int done, int total)> reporter);
    // Told once, with the text to show, when a job cannot start or fails part way.
    void SetFailureReporter(std::function<void(const std::string&)> reporter);
    // What a failed job on this printer tells the user: the printer, or the file it
    // was to write, or that there is no printer at all.
    static std::string FailureText(const QPrinter& printer);

private:
    void FreePageStarts();
    bool PrintPages(const QTextDocument& text, QPrinter& printer);
    int TextLength() const;
    // Lays out the text from start into the rectangle, draws it when painter is
    // given, and returns the first position that did not fit. It always moves on
    // by at least one line, so pagination ends whatever the page can hold.
    int FormatRange(QPainter* painter, int start);
    // The lines of the page that begins at start (indexes into the layout's lines),
    // where the next page begins, and the part of the column the page shows.
    struct PageBand {
        size_t first, end;
        int next;
        qreal top, bottom;
    };
    PageBand Band(int start) const;
    // Plain text printed to a PDF file is written by our own writer, far faster than
    // the printer's engine; Unsupported leaves the job to the engine.
    enum class PdfResult { Written, Failed, Unsupported, Cancelled };
    // Asks the progress reporter; false once the job is cancelled.
    bool Going(PrintStep step, int done, int total);
    // Plain pages go through our writer; pages it cannot draw exactly go through
    // Qt's engine, and the two files are joined sheet by sheet.
    PdfResult WritePdfFile(QPrinter& printer, const std::vector<int>& order);
    // The pages drawn by Qt's engine, once each in this order, as a PDF file in
    // memory; empty when the engine failed or the job was cancelled.
    std::string PrintWithEngine(QPrinter& printer, const std::vector<int>& pages);
    // Adds pages while their lines are laid out; true once the last page is in.
    bool AddPages();

    CGrowArray<int> pageStarts;
    int pageStartCount = 0;

    std::unique_ptr<CPrintLayout> layout;  // the text laid out at the printer's resolution
    QRectF layoutRect;                     // in device pixels
    qreal paperWidth = 0;

    std::function<void(const std::string&)> reportFailure;
    std::function<bool(PrintStep, int, int)> progress;
    bool cancelled = false;
    bool paginated = false;
};
