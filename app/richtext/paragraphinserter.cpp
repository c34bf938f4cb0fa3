// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/richtext/paragraphinserter.h"

// Text with n breaks gives n + 1 pieces, so an empty text gives one empty piece and "a\n" gives
// "a" and "". The views point into the caller's text, which must outlive them.
std::vector<QStringView> PlainParagraphs(QStringView text)
{
    std::vector<QStringView> paragraphs;
    qsizetype start = 0;
    const qsizetype length = text.size();
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c != u'\n' && c != u'\r' && c != QChar::ParagraphSeparator && c != 0xFDD0 && c != 0xFDD1)
            continue;
        paragraphs.push_back(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < length && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    paragraphs.push_back(text.mid(start));
    return paragraphs;
}

// A block's length counts its end mark, so more than 1 means it already holds text.
CParagraphInserter::CParagraphInserter(QTextCursor& cursor, qsizetype paragraphs)
    : cursor(cursor), planner(paragraphs), continuesText(cursor.block().length() > 1),
      plain(ParagraphGroups::Ungrouped(cursor.charFormat())), grouped(ParagraphGroups::Grouped(plain))
{
}

void CParagraphInserter::Add(QStringView paragraph)
{
    // A first paragraph joining existing text is planned as if it had a line break, which keeps it
    // out of any group.
    const bool lineBreak = (first && continuesText) || paragraph.contains(QChar::LineSeparator);
    if (planner.StartsBlock(paragraph.size(), lineBreak)) {
        // Flush reads inGroup, so the finished block's text must go in before the flag changes to
        // the new block's.
        Flush();
        inGroup = planner.IsGroup();
        if (!first)
            cursor.insertBlock(QTextBlockFormat(), inGroup ? grouped : plain);
    } else {
        block += QChar::LineSeparator;
    }
    first = false;
    block += paragraph;
}

void CParagraphInserter::Flush()
{
    cursor.insertText(block, inGroup ? grouped : plain);
    block.clear();
}
