// SPDX-License-Identifier: GPL-3.0-or-later
// Collected RTF content and how it goes into a QTextDocument: in edits without undo steps, all
// at once or a part at a time.
#include "app/richtext/rtfcontent.h"

#include "app/richtext/paragraphgroups.h"
#include "app/richtext/paragraphinserter.h"
#include "app/richtext/textproperties.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace {

// The most characters, and the most runs of one format, of a paragraph that go into one block.
constexpr qsizetype kLongestBlock = qsizetype(1) << 17;
constexpr std::size_t kMostRuns = 1024;

}  // namespace

// Starts with one open paragraph: the append methods write to paragraphs.back() without a check,
// so EndParagraph and TakePart leave an open one behind too.
CRtfContent::CRtfContent() : paragraphs(1) { }

int CRtfContent::AddFormat(const QTextCharFormat& format)
{
    formats.push_back(format);
    return int(formats.size()) - 1;
}

void CRtfContent::AppendText(const QString& text, int format)
{
    // The document would end a paragraph at each of its marks (a CR, an LF, ...) read as text,
    // behind the fill's back, which counts the blocks, groups and soft breaks of the paragraphs
    // it knows: so they end paragraphs here already, as the saved file ends them.
    const std::vector<QStringView> pieces = PlainParagraphs(text);
    if (pieces.size() == 1) {
        AppendPiece(text, format);
        return;
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            // "A\nB" in format 3 ends A with mark 3 and opens B with openingMark 3; for "A\n" that
            // opening mark is what keeps the empty second paragraph from being dropped.
            EndParagraph(format);
            paragraphs.back().openingMark = format;
        }
        AppendPiece(pieces[i].toString(), format);
    }
}

void CRtfContent::AppendPiece(const QString& text, int format)
{
    if (text.isEmpty())
        return;
    Paragraph& paragraph = paragraphs.back();
    paragraph.length += text.size();
    paragraph.lineBreak |= text.contains(QChar::LineSeparator);
    std::vector<Piece>& pieces = paragraph.pieces;
    // Text of the format just used joins the last piece, so the number of pieces is the number of
    // runs that TooLongForABlock measures. A picture in between starts a new piece.
    if (!pieces.empty() && pieces.back().picture < 0 && pieces.back().format == format)
        pieces.back().text += text;
    else
        pieces.push_back(Piece{text, format, -1});
}

void CRtfContent::AppendPicture(const QVariant& resource, const QString& name, QSizeF shownSize, int format)
{
    pictures.push_back(Picture{resource, name, shownSize});
    // Numbers run on across parts: with 3 pictures taken earlier, the first one added here gets 3
    // + 1 - 1 = 3.
    paragraphs.back().pieces.push_back(Piece{QString(), format, int(picturesTaken + pictures.size()) - 1});
    ++paragraphs.back().length;
}

void CRtfContent::EndParagraph(int markFormat)
{
    paragraphs.back().markFormat = markFormat;
    paragraphs.emplace_back();
}

void CRtfContent::DropTrailingTab()
{
    std::vector<Piece>& pieces = paragraphs.back().pieces;
    if (pieces.empty() || pieces.back().picture >= 0 || !pieces.back().text.endsWith(u'\t'))
        return;
    pieces.back().text.chop(1);
    --paragraphs.back().length;
    // IsEmpty looks at the pieces and not at their text, so a piece left without text has to go.
    if (pieces.back().text.isEmpty())
        pieces.pop_back();
}

bool CRtfContent::TooLongForABlock(const Paragraph& paragraph)
{
    return paragraph.length > kLongestBlock || paragraph.pieces.size() > kMostRuns;
}

// A paragraph still open at the end of the input has no mark of its own and borrows its last
// piece's format, or its opening mark when it has no pieces. With none of these the result is -1,
// no index into formats; such a paragraph is dropped before the fill sees it.
int CRtfContent::MarkOf(const Paragraph& paragraph) const
{
    if (paragraph.markFormat >= 0)
        return paragraph.markFormat;
    return paragraph.pieces.empty() ? paragraph.openingMark : paragraph.pieces.back().format;
}

bool CRtfContent::IsEmpty(const Paragraph& paragraph) { return paragraph.pieces.empty() && paragraph.openingMark < 0; }

// Runs may span paragraphs: two paragraphs in format 1 count as one run, while text, picture, text
// in format 1 counts as three.
std::size_t CRtfContent::RunCount() const
{
    std::size_t runs = 0;
    int format = -1;
    for (const Paragraph& paragraph : paragraphs) {
        for (const Piece& piece : paragraph.pieces) {
            if (piece.picture >= 0 || piece.format != format)
                ++runs;
            format = piece.picture >= 0 ? -1 : piece.format;
        }
    }
    return runs;
}

CRtfContent CRtfContent::TakePart(bool atEnd)
{
    CRtfContent part;
    // Formats are copied and stay here, since AddFormat numbers a new one by the vector's size.
    // Pictures are moved out, and picturesTaken carries their numbering on instead.
    part.formats.assign(formats.begin() + std::ptrdiff_t(formatsTaken), formats.end());
    formatsTaken = formats.size();
    part.pictures = std::move(pictures);
    pictures.clear();
    picturesTaken += part.pictures.size();
    const bool withOpen = atEnd && !IsEmpty(paragraphs.back());
    part.paragraphs.clear();
    // The open paragraph stays behind unless it is taken, so that the text read next still
    // continues it.
    const auto ended = paragraphs.end() - (withOpen ? 0 : 1);
    part.paragraphs.assign(std::make_move_iterator(paragraphs.begin()), std::make_move_iterator(ended));
    paragraphs.erase(paragraphs.begin(), ended);
    if (paragraphs.empty())
        paragraphs.emplace_back();
    return part;
}

// Content with nothing in it leaves no paragraphs: Plan then stores the single start 0, and the
// first Step finds no block to put in and is done.
CRtfFill::CRtfFill(CRtfContent from, QTextDocument& document)
    : content(std::move(from)), document(document), cursor(&document)
{
    // A last paragraph left open and empty is no paragraph: word processors end every one.
    if (CRtfContent::IsEmpty(content.paragraphs.back()))
        content.paragraphs.pop_back();
    Clear();
    Plan();
}

CRtfFill::CRtfFill(std::unique_ptr<IRtfParts> from, QTextDocument& document)
    : parts(std::move(from)), complete(false), document(document), cursor(&document)
{
    // The paragraph every new content opens with would otherwise stand before the first part's.
    // Planning waits for Add.
    content.paragraphs.clear();
    Clear();
}

void CRtfFill::Clear()
{
    // Switching undo off also discards the undo history, so clearing leaves no step that could
    // bring the old text back.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    document.setUndoRedoEnabled(undo);
}

// Parts must be added in order: appending is enough to keep the format and picture numbers in
// their pieces valid, because TakePart hands each format and picture on once.
void CRtfFill::Add(CRtfContent part, bool last)
{
    for (QTextCharFormat& format : part.formats)
        content.formats.push_back(std::move(format));
    for (CRtfContent::Picture& picture : part.pictures)
        content.pictures.push_back(std::move(picture));
    for (Paragraph& paragraph : part.paragraphs)
        content.paragraphs.push_back(std::move(paragraph));
    complete = last;
    Plan();
}

void CRtfFill::Plan()
{
    const std::vector<Paragraph>& paragraphs = content.paragraphs;
    const std::size_t count = paragraphs.size();
    // Below kGroupFrom paragraphs an unfinished text may still turn out either way, so nothing is
    // planned yet. From there on the planner only needs to know that the limit is reached, not the
    // real count.
    if (!planner) {
        if (!complete && count < std::size_t(ParagraphGroups::kGroupFrom))
            return;
        planner.emplace(qsizetype(complete ? count : std::size_t(ParagraphGroups::kGroupFrom)));
    }
    for (; planned < count; ++planned) {
        const Paragraph& next = paragraphs[planned];
        const bool alone = next.lineBreak || CRtfContent::TooLongForABlock(next);
        if (planner->StartsBlock(next.length, alone)) {
            starts.push_back(planned);
            groups.push_back(false);
        }
        groups.back() = planner->IsGroup();
    }
    // Closes the last block: block k holds paragraphs starts[k] up to but not including starts[k +
    // 1]. Three ungrouped paragraphs give 0, 1, 2, 3.
    if (complete)
        starts.push_back(count);
}

bool CRtfFill::FillFor(std::chrono::nanoseconds time)
{
    if (done)
        return true;
    // Adding the largest duration to the present time would overflow, so it becomes the latest
    // time point instead.
    const auto end = time == std::chrono::nanoseconds::max() ? std::chrono::steady_clock::time_point::max()
                                                             : std::chrono::steady_clock::now() + time;
    const bool modified = document.isModified();
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    // One edit block around all the steps lets the document report and lay out the change once per
    // call.
    cursor.beginEditBlock();
    // The clock is read now and then: a step takes a microsecond or two.
    constexpr int kStepsBetweenClocks = 256;
    while (!done) {
        bool waiting = false;
        for (int i = 0; i < kStepsBetweenClocks && !done && !waiting; ++i)
            waiting = !Step();
        if (waiting) {
            bool last = false;
            // Waits no longer than this call's own end. When no part comes, the place kept in the
            // members lets the next call resume.
            std::optional<CRtfContent> part = parts->Next(end, last);
            if (!part)
                break;
            Add(std::move(*part), last);
        }
        if (std::chrono::steady_clock::now() >= end)
            break;
    }
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
    document.setModified(modified);
    return done;
}

bool CRtfFill::Step()
{
    const std::vector<Paragraph>& paragraphs = content.paragraphs;
    // The last start known has no end yet, so its block must wait: its mark comes from its last
    // paragraph, which may still be to come. Held text belongs to finished blocks and can go in
    // now.
    if (block + 1 >= starts.size()) {
        Flush();
        done = complete;
        return complete;
    }
    if (!blockBegun) {
        BeginBlock();
    } else if (paragraph == starts[block + 1]) {
        ++block;
        blockBegun = false;
    } else if (!paragraphBegun) {
        // A paragraph too long for a block is planned alone, and BeginBlock has flushed the text
        // before it, so this flag never splits another block's text.
        splitting = CRtfContent::TooLongForABlock(paragraphs[paragraph]);
        // Paragraphs of a block but its last end in a line separator in the format of their own mark.
        if (paragraph > starts[block])
            Append(QString(QChar::LineSeparator), InBlock(content.MarkOf(paragraphs[paragraph - 1])));
        paragraphBegun = true;
        piece = 0;
    } else if (piece == paragraphs[paragraph].pieces.size()) {
        ++paragraph;
        paragraphBegun = false;
    } else {
        const Piece& next = paragraphs[paragraph].pieces[piece++];
        if (next.picture < 0)
            Append(next.text, InBlock(next.format));
        else
            InsertPicture(next);
    }
    return true;
}

void CRtfFill::BeginBlock()
{
    // Held text belongs to the block before and must go in before the cursor moves on and the
    // counts restart.
    Flush();
    // The block's mark is that of its last paragraph.
    const QTextCharFormat& mark = FormatOf(InBlock(content.MarkOf(content.paragraphs[starts[block + 1] - 1])));
    // The cleared document already has one empty block, which becomes the first; inserting another
    // would leave a blank line on top.
    if (block == 0)
        cursor.setBlockCharFormat(mark);
    else
        cursor.insertBlock(QTextBlockFormat(), mark);
    blockLength = 0;
    blockRuns = 0;
    blockBegun = true;
    paragraph = starts[block];
    paragraphBegun = false;
}

// Format 5 becomes 10 in a plain block and 11 in a group, so Append sees two formats and does not
// join text across that border. FormatOf halves the number to get back to 5.
int CRtfFill::InBlock(int format) const { return format * 2 + (groups[block] ? 1 : 0); }

const QTextCharFormat& CRtfFill::FormatOf(int inBlock)
{
    const std::size_t format = std::size_t(inBlock / 2);
    if (inBlock % 2 == 0)
        return content.formats[format];
    // Marked copies are made on demand, with those of all lower numbers, so that both vectors
    // share their indexes. Growing the vector can move them: a returned reference holds only until
    // the next call.
    while (groupedFormats.size() <= format)
        groupedFormats.push_back(ParagraphGroups::Grouped(content.formats[groupedFormats.size()]));
    return groupedFormats[format];
}

void CRtfFill::SoftBreak(int format)
{
    QTextCharFormat soft = FormatOf(format);
    soft.setProperty(TextProperties::kSoftBreak, true);
    cursor.insertBlock(QTextBlockFormat(), soft);
    blockLength = 0;
    blockRuns = 0;
}

void CRtfFill::Insert(const QString& whole, int format)
{
    if (splitting && blockRuns >= kMostRuns)
        SoftBreak(format);
    QStringView text = whole;
    // With 131000 characters in the block and 500 to add, cut is 72. A space among those 72 moves
    // the cut behind it; without one, -1 still passes the test and cut becomes 0, so the whole
    // text starts the next block. In an empty block a space counts only within the last eighth, so
    // each such pass takes at least 114689 characters.
    while (splitting && blockLength + text.size() > kLongestBlock) {
        // After a space near the block's end where there is one, so that words stay whole.
        qsizetype cut = std::max<qsizetype>(0, kLongestBlock - blockLength);
        const qsizetype space = text.left(cut).lastIndexOf(u' ');
        if (space >= cut - kLongestBlock / 8)
            cut = space + 1;
        cursor.insertText(text.left(cut).toString(), FormatOf(format));
        SoftBreak(format);
        text = text.mid(cut);
    }
    // The run itself where it goes in whole, which spares a copy of every short run.
    cursor.insertText(text.size() == whole.size() ? whole : text.toString(), FormatOf(format));
    blockLength += text.size();
    ++blockRuns;
}

void CRtfFill::Flush()
{
    if (!run.isEmpty())
        Insert(run, runFormat);
    run.clear();
}

// Holds text back until the format changes, so that a group's paragraphs and separators in one
// format reach the document in a single insertion. Whatever else moves or writes at the cursor has
// to call Flush first.
void CRtfFill::Append(const QString& text, int format)
{
    if (format != runFormat) {
        Flush();
        runFormat = format;
    }
    run += text;
}

void CRtfFill::InsertPicture(const Piece& piece)
{
    Flush();
    const CRtfContent::Picture& picture = content.pictures[piece.picture];
    document.addResource(QTextDocument::ImageResource, QUrl(picture.name), picture.resource);
    QTextImageFormat image;
    // Merging brings in the character properties and leaves the image type in place; name and size
    // follow, so the picture's own values stand.
    image.merge(content.formats[piece.format]);
    image.setName(picture.name);
    image.setWidth(picture.shownSize.width());
    image.setHeight(picture.shownSize.height());
    cursor.insertImage(image);
    ++blockLength;
}
