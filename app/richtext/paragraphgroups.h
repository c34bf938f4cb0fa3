// SPDX-License-Identifier: GPL-3.0-or-later
// Paragraph groups: a long text keeps runs of its paragraphs together in one block, separated by
// line separators, because a document's cost is in its blocks: a million blocks take seconds to
// insert, a million lines in groups of 64 a fraction of one. The block of a group says so in its
// format; in it, and only in it, a line separator ends a paragraph, for the RTF writer and for
// selecting a paragraph in the view. A paragraph with a line break of its own stays alone, and
// shorter texts keep one block to a paragraph, as the user types them.
#pragma once

#include "app/richtext/textproperties.h"

#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextFormat>

class QTextDocument;

namespace ParagraphGroups {

// Texts with fewer paragraphs than this are not grouped.
inline constexpr qsizetype kGroupFrom = 4096;
// A group ends after this many paragraphs, or once it holds this many characters.
inline constexpr int kMostParagraphs = 64;
inline constexpr qsizetype kMostCharacters = 4096;

inline QTextBlockFormat GroupFormat()
{
    QTextBlockFormat format;
    format.setProperty(TextProperties::kParagraphGroup, true);
    return format;
}

inline bool IsGroup(const QTextBlock& block)
{
    return block.blockFormat().boolProperty(TextProperties::kParagraphGroup);
}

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

// A paragraph of a text: a block of its own, or one line of a group's block.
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

}  // namespace ParagraphGroups
