// SPDX-License-Identifier: GPL-3.0-or-later
// What the RTF reader has taken from a file: paragraphs of formatted text and pictures,
// collected first so that a document is only touched once the whole input has been read.
// A paragraph too long for one block, in characters or in runs of one format, goes into several,
// each after a soft break (TextProperties::kSoftBreak), so that no block takes long to lay out.
#pragma once

#include "app/richtext/contentfill.h"
#include "app/richtext/paragraphgroups.h"

#include <QSizeF>
#include <QString>
#include <QTextCharFormat>
#include <QVariant>

#include <QTextCursor>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class QTextDocument;

class CRtfContent {
public:
    CRtfContent();

    // Formats are kept once; runs refer to them by the number this returns.
    int AddFormat(const QTextCharFormat& format);
    void AppendText(const QString& text, int format);
    // A picture as its document resource (its encoded bytes, or a CKeptPicture), under its name.
    void AppendPicture(const QVariant& resource, const QString& name, QSizeF shownSize, int format);
    // Ends the open paragraph; the format is that of its paragraph mark.
    void EndParagraph(int markFormat);
    bool ParagraphIsEmpty() const { return IsEmpty(paragraphs.back()); }
    // A table row ends with a cell mark that has nothing after it.
    void DropTrailingTab();

    // How many runs of one format the text goes into the document in: a measure of how long it takes.
    std::size_t RunCount() const;
    // Paragraphs ended so far.
    std::size_t EndedCount() const { return paragraphs.size() - 1; }

    // The content read so far, as a part for the fill of a text still being read: the paragraphs
    // ended (at the end of the input, the open one too unless empty), the formats and pictures
    // added since the last part. Formats and pictures keep their numbers in the whole text.
    CRtfContent TakePart(bool atEnd);

private:
    friend class CRtfFill;

    struct Piece {
        QString text;
        int format = 0;
        int picture = -1;
    };
    struct Paragraph {
        std::vector<Piece> pieces;
        int markFormat = -1;
        qsizetype length = 0;
        bool lineBreak = false;  // holds a line separator of its own
        // The format of the paragraph mark read as text that began it, which makes it a paragraph
        // even while empty; -1: none.
        int openingMark = -1;
    };
    struct Picture {
        QVariant resource;
        QString name;
        QSizeF shownSize;
    };

    // Text without paragraph marks.
    void AppendPiece(const QString& text, int format);
    int MarkOf(const Paragraph& paragraph) const;
    static bool TooLongForABlock(const Paragraph& paragraph);
    // Nothing in it, and nothing began it: the place after a paragraph end.
    static bool IsEmpty(const Paragraph& paragraph);

    std::vector<QTextCharFormat> formats;
    std::vector<Paragraph> paragraphs;
    std::vector<Picture> pictures;
    // What earlier parts took.
    std::size_t formatsTaken = 0;
    std::size_t picturesTaken = 0;
};

// The parts of a text being read, in order, as CRtfContent::TakePart gives them.
class IRtfParts {
public:
    virtual ~IRtfParts() = default;
    // The next part, waiting for it until the time given; none when it did not come. `last`
    // says that the text ends with it.
    virtual std::optional<CRtfContent> Next(std::chrono::steady_clock::time_point until, bool& last) = 0;
};

// Puts collected content into a document, all at once or a part at a time: each part is one edit
// without undo steps, and what the parts make together is the same document. A part changes
// nothing of whether the document is modified: it is the file's text as much as the first.
class CRtfFill : public IContentFill {
public:
    // Replaces the document's content, its pictures and its undo history with nothing yet.
    CRtfFill(CRtfContent content, QTextDocument& document);
    // The same for a text that comes in parts while it goes in.
    CRtfFill(std::unique_ptr<IRtfParts> parts, QTextDocument& document);

    // Goes on until all is in or the time is up; true when all is in.
    bool FillFor(std::chrono::nanoseconds time) override;
    void FillAll() { FillFor(std::chrono::nanoseconds::max()); }
    bool IsDone() const override { return done; }

private:
    using Paragraph = CRtfContent::Paragraph;
    using Piece = CRtfContent::Piece;

    void Clear();
    // Takes a part of the text and plans the blocks of its paragraphs.
    void Add(CRtfContent part, bool last);
    // Puts paragraphs into blocks, as far as the text is known: whether a text is grouped
    // depends on its length, and a block goes in once its end is known.
    void Plan();
    // One step: a block begun, a line separator, a piece or the end of a paragraph; false when
    // the text in is all that has come so far.
    bool Step();
    void BeginBlock();
    // A format as the characters of the block going in take it: marked in a group. The number
    // is the format's own, twice, plus one in a group.
    int InBlock(int format) const;
    const QTextCharFormat& FormatOf(int inBlock);
    void Insert(const QString& whole, int format);
    void SoftBreak(int format);
    void Append(const QString& text, int format);
    void Flush();
    void InsertPicture(const Piece& piece);

    CRtfContent content;
    std::unique_ptr<IRtfParts> parts;
    bool complete = true;  // all the text's paragraphs are in content
    QTextDocument& document;
    QTextCursor cursor;
    // Where each block starts (a paragraph's number; once the text is complete, the last is the
    // count), and whether it is a group.
    std::vector<std::size_t> starts;
    std::vector<bool> groups;
    std::optional<ParagraphGroups::CPlanner> planner;
    std::size_t planned = 0;
    std::vector<QTextCharFormat> groupedFormats;
    // The next step's place.
    std::size_t block = 0;
    std::size_t paragraph = 0;
    std::size_t piece = 0;
    bool blockBegun = false;
    bool paragraphBegun = false;
    qsizetype blockLength = 0;
    std::size_t blockRuns = 0;
    bool splitting = false;  // the paragraph going in is too long for one block
    // Text of one format goes in as one run, however many paragraphs of a group it spans.
    QString run;
    int runFormat = -1;
    bool done = false;
};
