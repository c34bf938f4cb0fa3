// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the paragraphs of a text whose blocks may hold paragraph groups.
#include "app/richtext/paragraphgroups.h"

#include <QTextDocument>

namespace ParagraphGroups {

Paragraph ParagraphAt(const QTextDocument& document, int position)
{
    const QTextBlock block = document.findBlock(position);
    if (!block.isValid())
        return {};
    const QString text = block.text();
    if (!IsGroup(block))
        return {block.position(), text};
    const int inside = position - block.position();
    const qsizetype start = inside > 0 ? text.lastIndexOf(QChar::LineSeparator, inside - 1) + 1 : 0;
    const qsizetype end = text.indexOf(QChar::LineSeparator, inside);
    return {block.position() + int(start), text.mid(start, end < 0 ? -1 : end - start)};
}

Paragraph NextParagraph(const QTextDocument& document, const Paragraph& paragraph)
{
    // A paragraph ends in one character, a line separator or the block's end.
    const int next = paragraph.End() + 1;
    return next < document.characterCount() ? ParagraphAt(document, next) : Paragraph();
}

Paragraph PreviousParagraph(const QTextDocument& document, const Paragraph& paragraph)
{
    return paragraph.start > 0 ? ParagraphAt(document, paragraph.start - 1) : Paragraph();
}

}  // namespace ParagraphGroups
