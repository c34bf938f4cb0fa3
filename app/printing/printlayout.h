// SPDX-License-Identifier: GPL-3.0-or-later
// CPrintLayout: the results text laid out once for a print job, as one long column
// as wide as the layout rectangle, at the printer's resolution. Pages are runs of
// its lines; a page draws exactly its own lines.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QPainter;

// Told now and then how far a long step of a print job has come, done out of
// total; false asks the job to stop.
using PrintProgress = std::function<bool(int done, int total)>;

// The one font and colour of plain text lines, which a PDF writer of plain text can draw.
struct PlainStyle {
    QFont font;
    QColor color;
    bool operator==(const PlainStyle&) const = default;
};

class CPrintLayout {
public:
    struct Line {
        int start;  // the document position of the line's first character
        qreal top;  // in device pixels, from the top of the column
        qreal bottom;
    };

    virtual ~CPrintLayout() = default;

    // In document order, tops ascending.
    const std::vector<Line>& Lines() const { return lines; }
    int TextLength() const { return textLength; }

    // A layout may be made a part at a time: Lines() then holds the lines of the
    // parts laid out so far, and LayOutMore lays out the next (false when all are).
    virtual bool LayOutMore() { return false; }
    virtual bool Complete() const { return true; }
    // The document position up to which the text is laid out.
    virtual int LaidOutTo() const { return textLength; }

    // The style of the first plain lines laid out, which ForEachPlainLine hands
    // over; nothing when no line is plain.
    virtual std::optional<PlainStyle> PlainLinesStyle() const { return std::nullopt; }
    // When each line from first up to end (indexes into Lines()) is a plain line of
    // the style, hands over its text and where its baseline lies in the column (a
    // line that ends in a wrap keeps the spaces before it) and returns true; else
    // hands over nothing.
    using TakeLine = std::function<void(const QString& text, qreal baseline)>;
    virtual bool ForEachPlainLine(size_t /*first*/, size_t /*end*/, const PlainStyle&, const TakeLine&) const
    {
        return false;
    }

    // Draws the lines first up to end (indexes into Lines()) in the column's own
    // coordinates, and nothing of any other line; bandBottom is where the page's
    // part of the column ends.
    virtual void Draw(QPainter& painter, size_t first, size_t end, qreal bandBottom) const = 0;

protected:
    std::vector<Line> lines;
    int textLength = 0;
};
