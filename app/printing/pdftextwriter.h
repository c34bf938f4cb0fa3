// SPDX-License-Identifier: GPL-3.0-or-later
// CPdfTextWriter: a PDF file of pages of plain text lines in one font and colour,
// written directly: each line is one text operator with its glyphs shaped as Qt
// shapes them, the font embedded with just the glyphs used, and a map back to the
// characters so that the text can be searched and copied. Pages are shaped and
// compressed on all cores. It is what a long report prints to PDF through, where
// Qt's own engine positions every glyph on its own.
#pragma once

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CShapingFont;

class CPdfTextWriter {
public:
    // In points from the sheet's top-left corner.
    struct Line {
        QString text;
        double x;
        double baseline;
    };
    struct Page {
        std::vector<Line> lines;
        QRectF clip;  // nothing of the page is drawn outside it
    };

    // The font size is in points, the sheet's size too.
    CPdfTextWriter(const CShapingFont& font, double fontSize, QColor color, QSizeF sheet);

    // Whether every line of the page is text the writer draws by shaping it alone:
    // no right-to-left text, tab, soft hyphen or character the font lacks. A page
    // that is not can go to Qt's engine before it spoils the job.
    bool Draws(const Page& page) const;

    // Returns the page's index for Document. Pages are shaped and compressed a
    // batch at a time as they come, so only a batch's text is held at once.
    // -1 once a page shaped so far holds what the writer cannot draw as Qt would
    // (see Document); the job then goes to Qt's engine.
    int AddPage(Page page);

    // The whole file, its sheets being the added pages in this order (a page may
    // come more than once). Empty when the font's glyphs could not be embedded,
    // or a line holds what the writer cannot draw as Qt would or map back to its
    // characters: right-to-left text, tabs, soft hyphens, characters the font
    // lacks, a glyph standing for different characters in different places.
    std::string Document(const std::vector<int>& order, const QString& title, const QString& creator);

private:
    // Makes the content streams of the pending pages.
    void MakePending();
    // The page's content stream; false when the page is not drawable. A glyph is
    // silent where it is not the first of its cluster's glyphs.
    bool Content(const Page& page, std::vector<bool>& used, std::vector<bool>& silent,
                 std::map<uint32_t, QString>& text, std::string& stream) const;
    // The font's widths, glyph by glyph, and what its descriptor states.
    std::string WidthArray(const std::vector<uint32_t>& glyphs) const;
    std::string FontDescriptor(const std::string& baseFont) const;

    const CShapingFont& font;
    double fontSize;
    QColor color;
    QSizeF sheet;
    std::vector<Page> pending;
    std::vector<std::string> contents;  // per page, its compressed content stream
    std::vector<double> widths;         // per glyph, in thousandths of the font size, as the file states them
    std::vector<bool> used;             // per glyph, whether a page shows it
    std::vector<bool> silent;           // per glyph, whether it follows another of its cluster
    bool drawable = true;
    std::map<uint32_t, QString> glyphText;  // the characters a glyph showed where the pages first used it
};
