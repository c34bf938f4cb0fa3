// SPDX-License-Identifier: GPL-3.0-or-later
// Paragraph groups: a long text keeps runs of its paragraphs together in one block, separated by
// line separators, because a document's cost is in its blocks: a million blocks take seconds to
// insert, a million lines in groups of 64 a fraction of one. Every character of a group carries
// TextProperties::kGrouped in its format, so a group stays one run of text; a line separator with
// it ends a paragraph, one without it (the user's own line break) does not. The mark travels with
// each character through every edit, paste and undo, so no edit turns one kind into the other.
// A paragraph with a line break of its own stays alone, and shorter texts keep one block to a
// paragraph, as the user types them.
#pragma once

#include "app/richtext/textproperties.h"

#include <QList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextFormat>

#include <functional>

class QTextDocument;

namespace ParagraphGroups {

// Texts with fewer paragraphs than this are not grouped.
inline constexpr qsizetype kGroupFrom = 4096;
// A group ends after this many paragraphs, or once it holds this many characters.
inline constexpr int kMostParagraphs = 64;
inline constexpr qsizetype kMostCharacters = 4096;

inline QTextCharFormat Grouped(QTextCharFormat format)
{
    format.setProperty(TextProperties::kGrouped, true);
    return format;
}

inline QTextCharFormat Ungrouped(QTextCharFormat format)
{
    format.clearProperty(TextProperties::kGrouped);
    return format;
}

// Whether a line separator in this format ends a paragraph.
inline bool EndsParagraph(const QTextCharFormat& format) { return format.boolProperty(TextProperties::kGrouped); }

// Decides, paragraph by paragraph in order, which ones start a block and which blocks are groups.
class CPlanner {
public:
    explicit CPlanner(qsizetype paragraphs) : grouping(paragraphs >= kGroupFrom) { }

    // True when this paragraph starts a new block; the first one always does.
    bool StartsBlock(qsizetype length, bool hasLineBreak)
    {
        const bool alone = !grouping || hasLineBreak;
        const bool starts = alone || !group || inGroup >= kMostParagraphs || characters >= kMostCharacters;
        if (starts) {
            group = !alone;
            inGroup = 0;
            characters = 0;
        }
        ++inGroup;
        characters += length + 1;
        return starts;
    }
    // Whether the block of the paragraph last given is a group.
    bool IsGroup() const { return group; }

private:
    bool grouping;
    bool group = false;
    int inGroup = 0;
    qsizetype characters = 0;
};

// A paragraph of a text: a block, or the part of one between separators that end paragraphs.
struct Paragraph {
    int start = -1;  // its first character's position; -1: no paragraph
    QString text;
    bool IsValid() const { return start >= 0; }
    int End() const { return start + int(text.size()); }
};

Paragraph ParagraphAt(const QTextDocument& document, int position);
// The paragraph after or before one; an invalid one beyond the text's ends.
Paragraph NextParagraph(const QTextDocument& document, const Paragraph& paragraph);
Paragraph PreviousParagraph(const QTextDocument& document, const Paragraph& paragraph);
// Where the paragraphs of a block end, as positions in its text, ascending; the block's end too.
QList<int> ParagraphEnds(const QTextBlock& block);
// Gives each paragraph of the document's groups a block of its own, as for a copy that leaves
// the program.
void SplitGroups(QTextDocument& document);
// The same, telling goOn now and then how far it came (0 to 1); once goOn answers false it stops,
// the document split only in part, and answers false.
bool SplitGroups(QTextDocument& document, const std::function<bool(double done)>& goOn);

}  // namespace ParagraphGroups
