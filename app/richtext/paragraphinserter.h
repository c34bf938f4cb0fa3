// SPDX-License-Identifier: GPL-3.0-or-later
// CParagraphInserter: plain paragraphs put in at a cursor one after another, a long text as
// paragraph groups. Whether the text is long is told at the start, so that a text given in
// parts makes the same blocks as when given whole.
#pragma once

#include "app/richtext/paragraphgroups.h"

#include <QString>
#include <QStringView>
#include <QTextCharFormat>
#include <QTextCursor>

#include <vector>

// The paragraphs of a plain text, split where QTextCursor splits them.
std::vector<QStringView> PlainParagraphs(QStringView text);

class CParagraphInserter {
public:
    // The first paragraph continues the cursor's block; paragraphs is how many the whole text has,
    // or at least kGroupFrom when it has that many.
    CParagraphInserter(QTextCursor& cursor, qsizetype paragraphs);

    void Add(QStringView paragraph);
    // Puts in what is held back of the last block; the inserter may go on after it.
    void Flush();

private:
    QTextCursor& cursor;
    ParagraphGroups::CPlanner planner;
    bool continuesText;
    QTextCharFormat plain;
    QTextCharFormat grouped;
    QString block;
    bool inGroup = false;
    bool first = true;
};
