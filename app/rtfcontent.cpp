// SPDX-License-Identifier: GPL-3.0-or-later
// Collected RTF content and how it goes into a QTextDocument in one edit, without undo steps.
#include "app/rtfcontent.h"

#include "app/paragraphgroups.h"
#include "app/textproperties.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <algorithm>

namespace {

// The most characters, and the most runs of one format, of a paragraph that go into one block.
constexpr qsizetype kLongestBlock = qsizetype(1) << 17;
constexpr std::size_t kMostRuns = 1024;

}  // namespace

// There is always one open paragraph at the back, which the append methods rely on; EndParagraph
// opens the next at once.
CRtfContent::CRtfContent() : paragraphs(1) {}

// The number is the place in a list that only grows, so it stays valid.
int CRtfContent::AddFormat(const QTextCharFormat& format) {
    formats.push_back(format);
    return int(formats.size()) - 1;
}

void CRtfContent::AppendText(const QString& text, int format) {
    if (text.isEmpty())
        return;
    Paragraph& paragraph = paragraphs.back();
    paragraph.length += text.size();
    paragraph.lineBreak |= text.contains(QChar::LineSeparator);
    std::vector<Piece>& pieces = paragraph.pieces;
    // Joining text of equal format keeps the number of pieces equal to the number of runs, which
    // is what kMostRuns is held against. A picture's piece never takes text.
    if (!pieces.empty() && pieces.back().picture < 0 && pieces.back().format == format)
        pieces.back().text += text;
    else
        pieces.push_back(Piece{text, format, -1});
}

void CRtfContent::AppendPicture(const QVariant& resource, const QString& name, QSizeF shownSize, int format) {
    pictures.push_back(Picture{resource, name, shownSize});
    paragraphs.back().pieces.push_back(Piece{QString(), format, int(pictures.size()) - 1});
    // A picture takes up one character in a document.
    ++paragraphs.back().length;
}

void CRtfContent::EndParagraph(int markFormat) {
    paragraphs.back().markFormat = markFormat;
    paragraphs.emplace_back();
}

// Turns a row "a\tb\t" into "a\tb". A piece left without text is removed, because ParagraphIsEmpty
// and MarkOf go by the pieces there are.
void CRtfContent::DropTrailingTab() {
    std::vector<Piece>& pieces = paragraphs.back().pieces;
    if (pieces.empty() || pieces.back().picture >= 0 || !pieces.back().text.endsWith(u'\t'))
        return;
    pieces.back().text.chop(1);
    --paragraphs.back().length;
    if (pieces.back().text.isEmpty())
        pieces.pop_back();
}

// Either limit is enough; a paragraph of exactly 131,072 characters in at most 1,024 pieces still
// fits.
bool CRtfContent::TooLongForABlock(const Paragraph& paragraph) {
    return paragraph.length > kLongestBlock || paragraph.pieces.size() > kMostRuns;
}

// Only the last paragraph can lack a mark, and it then borrows the format of its last piece. It
// must have one: FillDocument leaves out an open paragraph without pieces before asking.
int CRtfContent::MarkOf(const Paragraph& paragraph) const {
    return paragraph.markFormat >= 0 ? paragraph.markFormat : paragraph.pieces.back().format;
}

// Works in two passes: the first plans which paragraphs share a block, the second inserts them
// block by block. With nothing read, count is 0, no block is planned and the document ends up
// cleared.
void CRtfContent::FillDocument(QTextDocument& document) const {
    std::size_t count = paragraphs.size();
    if (paragraphs.back().pieces.empty())
        --count;

    // Where each block starts, and whether it is a group.
    ParagraphGroups::CPlanner planner{qsizetype(count)};
    std::vector<std::size_t> starts;
    std::vector<bool> groups;
    for (std::size_t i = 0; i < count; ++i) {
        const bool alone = paragraphs[i].lineBreak || TooLongForABlock(paragraphs[i]);
        // Paragraphs are put to the planner in order, once each. The first must start a block,
        // since groups.back() below needs an entry.
        if (planner.StartsBlock(paragraphs[i].length, alone)) {
            starts.push_back(i);
            groups.push_back(false);
        }
        // Asked again after each paragraph, so the answer that stays is the one for the block's
        // last.
        groups.back() = planner.IsGroup();
    }
    // An end marker, so that block b spans starts[b] up to starts[b + 1]: blocks beginning at 0
    // and 3 of five paragraphs give 0, 3, 5.
    starts.push_back(count);

    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    // Has to come before the pictures are added, as it drops the document's resources too.
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    qsizetype blockLength = 0;
    std::size_t blockRuns = 0;
    bool splitting = false;  // the paragraph going in is too long for one block
    // The property goes on a copy used for the new block alone; text inserted afterwards has the
    // plain format.
    const auto softBreak = [&](int format) {
        QTextCharFormat soft = formats[format];
        soft.setProperty(TextProperties::kSoftBreak, true);
        cursor.insertBlock(QTextBlockFormat(), soft);
        blockLength = 0;
        blockRuns = 0;
    };
    const auto insert = [&](QStringView text, int format) {
        if (splitting && blockRuns >= kMostRuns)
            softBreak(format);
        while (splitting && blockLength + text.size() > kLongestBlock) {
            // After a space near the block's end where there is one, so that words stay whole.
            qsizetype cut = std::max<qsizetype>(0, kLongestBlock - blockLength);
            const qsizetype space = text.left(cut).lastIndexOf(u' ');
            // With 131,000 characters in the block, cut is 72. A space among those 72 moves the
            // cut to just after it; with none, space is -1, cut becomes 0 and the run starts in
            // the next block. In an empty block a space must lie at 114,688 or later, or the cut
            // falls at the full 131,072, so the loop always moves on.
            if (space >= cut - kLongestBlock / 8)
                cut = space + 1;
            cursor.insertText(text.left(cut).toString(), formats[format]);
            softBreak(format);
            text = text.mid(cut);
        }
        cursor.insertText(text.toString(), formats[format]);
        blockLength += text.size();
        ++blockRuns;
    };
    // Text of one format goes in as one run, however many paragraphs of a group it spans.
    QString run;
    int runFormat = -1;
    const auto flush = [&] {
        if (!run.isEmpty())
            insert(run, runFormat);
        run.clear();
    };
    const auto append = [&](const QString& text, int format) {
        if (format != runFormat) {
            // Must come before runFormat changes, as the waiting text is inserted in the old
            // format.
            flush();
            runFormat = format;
        }
        run += text;
    };
    for (std::size_t block = 0; block + 1 < starts.size(); ++block) {
        // The waiting text belongs to the previous block, so it goes in while the cursor, the
        // counters and splitting still describe that one.
        flush();
        // The block's mark is that of its last paragraph; the others end in a line separator
        // in the format of their own mark.
        const int mark = MarkOf(paragraphs[starts[block + 1] - 1]);
        const QTextBlockFormat blockFormat = groups[block] ? ParagraphGroups::GroupFormat() : QTextBlockFormat();
        // A cleared document already has one block, which is formatted in place; inserting one
        // would leave an empty paragraph at the top.
        if (block == 0) {
            if (groups[block])
                cursor.setBlockFormat(blockFormat);
            cursor.setBlockCharFormat(formats[mark]);
        } else {
            cursor.insertBlock(blockFormat, formats[mark]);
        }
        blockLength = 0;
        blockRuns = 0;
        for (std::size_t i = starts[block]; i < starts[block + 1]; ++i) {
            splitting = TooLongForABlock(paragraphs[i]);
            // Paragraphs A, B and C of a group become one text with two separators, in the marks
            // of A and B; C's mark is the block's own.
            if (i > starts[block])
                append(QString(QChar::LineSeparator), MarkOf(paragraphs[i - 1]));
            for (const Piece& piece : paragraphs[i].pieces) {
                if (piece.picture < 0) {
                    append(piece.text, piece.format);
                    continue;
                }
                // Text before the picture has to be in the document first, or it would land after
                // it.
                flush();
                const Picture& picture = pictures[piece.picture];
                document.addResource(QTextDocument::ImageResource, QUrl(picture.name), picture.resource);
                QTextImageFormat image;
                image.merge(formats[piece.format]);
                image.setName(picture.name);
                image.setWidth(picture.shownSize.width());
                image.setHeight(picture.shownSize.height());
                cursor.insertImage(image);
                ++blockLength;
            }
        }
    }
    // The last run is still waiting when the loop ends.
    flush();
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
}
