// SPDX-License-Identifier: GPL-3.0-or-later
// CTextFinder: finds a text in a document forwards with the matches of QTextDocument::find, its
// case rules (Qt's case folding when case does not matter), its whole-word rule and its reading of
// a non-breaking space as a space, in a fraction of its time: a long report is millions of
// characters, and Find must answer before the user notices. It shifts by a table of the last
// character under the searched text (Horspool), which the report's repetitive lines do not
// defeat, where QTextDocument::find moves by one character at nearly every near match.
#pragma once

#include <QString>
#include <QTextBlock>
#include <QTextCursor>

#include <array>
#include <vector>

class QTextDocument;

class CTextFinder {
public:
    CTextFinder(const QString& what, Qt::CaseSensitivity sensitivity, bool wholeWords);

    // The first match starting at or after `from`, searching no further than the end of `last`
    // (to the end of the text when it is invalid); a null cursor when there is none.
    QTextCursor Find(QTextDocument& document, int from, const QTextBlock& last = QTextBlock()) const;

private:
    // Where the next match in one block's text starts, from `from` on; -1 when there is none.
    qsizetype IndexIn(QStringView text, qsizetype from) const;
    qsizetype CandidateIn(QStringView text, qsizetype from) const;
    bool MatchesAt(QStringView text, qsizetype at) const;

    QString what;
    Qt::CaseSensitivity sensitivity;
    bool wholeWords;
    bool findable;
    // Every character's key: its low byte as it is compared, folded when case does not matter.
    const std::array<uchar, 65536>* keys;
    std::vector<uchar> whatKeys;
    std::array<qsizetype, 256> shift{};
};
