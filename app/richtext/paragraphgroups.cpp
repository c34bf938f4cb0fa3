// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the paragraphs of a text whose blocks may hold paragraph groups.
#include "app/richtext/paragraphgroups.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

namespace ParagraphGroups {

QList<int> ParagraphEnds(const QTextBlock& block)
{
    QList<int> ends;
    const QString text = block.text();
    if (text.contains(QChar::LineSeparator)) {
        const int start = block.position();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!EndsParagraph(fragment.charFormat()))
                continue;
            const int from = fragment.position() - start;
            const int to = from + fragment.length();
            for (qsizetype i = text.indexOf(QChar::LineSeparator, from); i >= 0 && i < to;
                 i = text.indexOf(QChar::LineSeparator, i + 1))
                ends.append(int(i));
        }
    }
    ends.append(int(text.size()));
    return ends;
}

Paragraph ParagraphAt(const QTextDocument& document, int position)
{
    const QTextBlock block = document.findBlock(position);
    if (!block.isValid())
        return {};
    const QString text = block.text();
    const int inside = position - block.position();
    int start = 0;
    int end = int(text.size());
    for (const int ends : ParagraphEnds(block)) {
        if (ends >= inside) {
            end = ends;
            break;
        }
        start = ends + 1;
    }
    return {block.position() + start, text.mid(start, end - start)};
}

Paragraph NextParagraph(const QTextDocument& document, const Paragraph& paragraph)
{
    // A paragraph ends in one character, a separator or the block's end.
    const int next = paragraph.End() + 1;
    return next < document.characterCount() ? ParagraphAt(document, next) : Paragraph();
}

Paragraph PreviousParagraph(const QTextDocument& document, const Paragraph& paragraph)
{
    return paragraph.start > 0 ? ParagraphAt(document, paragraph.start - 1) : Paragraph();
}

void SplitGroups(QTextDocument& document)
{
    SplitGroups(document, [](double) { return true; });
}

bool SplitGroups(QTextDocument& document, const std::function<bool(double done)>& goOn)
{
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    const double blocks = document.blockCount();
    int sinceReport = 0;
    for (QTextBlock block = document.lastBlock(); block.isValid(); block = block.previous()) {
        // A block's number costs a search of the document: asked only now and then.
        if (++sinceReport == 64) {
            sinceReport = 0;
            if (!goOn(1 - block.blockNumber() / blocks)) {
                cursor.endEditBlock();
                return false;
            }
        }
        const QList<int> ends = ParagraphEnds(block);
        if (ends.size() == 1)
            continue;
        // From the last separator back, so that the positions before it stay; a block's mark is
        // the format of its paragraph's end, the separator's in a group.
        const int start = block.position();
        const QTextBlockFormat blockFormat = block.blockFormat();
        QTextCharFormat nextMark = block.charFormat();
        for (qsizetype i = ends.size() - 2; i >= 0; --i) {
            cursor.setPosition(start + ends[i]);
            cursor.setPosition(start + ends[i] + 1, QTextCursor::KeepAnchor);
            const QTextCharFormat mark = cursor.charFormat();
            cursor.removeSelectedText();
            cursor.insertBlock(blockFormat, Ungrouped(nextMark));
            nextMark = mark;
        }
        cursor.setPosition(start);
        cursor.setBlockCharFormat(Ungrouped(nextMark));
    }
    cursor.endEditBlock();
    return true;
}

}  // namespace ParagraphGroups
