// SPDX-License-Identifier: GPL-3.0-or-later
// The search of CTextFinder: block by block, a Horspool scan keyed by the low byte of each
// character as it compares (folded when case does not matter), each place whose keys all agree
// confirmed with Qt's own comparison.
#include "app/view/textfinder.h"

#include <QTextDocument>

namespace {

constexpr char16_t kNbsp = 0x00A0;
using KeyTable = std::array<uchar, 65536>;

// Text is read as QTextDocument::find reads it, a non-breaking space as a space. Keys that differ
// belong to characters that never compare equal, so that a shift never passes a match; Qt folds a
// surrogate pair as one character, so every half of one shares a key.
KeyTable MakeKeys(Qt::CaseSensitivity sensitivity)
{
    KeyTable keys;
    for (char32_t c = 0; c < keys.size(); ++c) {
        char32_t read = c == kNbsp ? U' ' : c;
        if (sensitivity == Qt::CaseInsensitive)
            read = QChar::isSurrogate(read) ? 0 : QChar::toCaseFolded(read);
        keys[c] = uchar(read & 0xff);
    }
    return keys;
}

const KeyTable& Keys(Qt::CaseSensitivity sensitivity)
{
    static const KeyTable exact = MakeKeys(Qt::CaseSensitive);
    static const KeyTable folded = MakeKeys(Qt::CaseInsensitive);
    return sensitivity == Qt::CaseSensitive ? exact : folded;
}

}  // namespace

CTextFinder::CTextFinder(const QString& what, Qt::CaseSensitivity sensitivity, bool wholeWords)
    : what(what), sensitivity(sensitivity), wholeWords(wholeWords),
      // The text is read with spaces for non-breaking ones, so a search for one finds nothing.
      findable(!what.isEmpty() && !what.contains(QChar(kNbsp))), keys(&Keys(sensitivity))
{
    const qsizetype length = what.size();
    whatKeys.reserve(std::size_t(length));
    for (const QChar c : what)
        whatKeys.push_back((*keys)[c.unicode()]);
    shift.fill(length);
    for (qsizetype i = 0; i + 1 < length; ++i)
        shift[whatKeys[std::size_t(i)]] = length - 1 - i;
}

bool CTextFinder::MatchesAt(QStringView text, qsizetype at) const
{
    const QStringView window = text.sliced(at, what.size());
    if (!window.contains(QChar(kNbsp)))
        return window.compare(what, sensitivity) == 0;
    QString read = window.toString();
    read.replace(QChar(kNbsp), QChar(u' '));
    return read.compare(what, sensitivity) == 0;
}

qsizetype CTextFinder::CandidateIn(QStringView text, qsizetype from) const
{
    const char16_t* chars = text.utf16();
    const uchar* key = keys->data();
    const uchar* wanted = whatKeys.data();
    const qsizetype length = what.size();
    const qsizetype lastIndex = length - 1;
    for (qsizetype at = from; at + length <= text.size();) {
        const uchar last = key[chars[at + lastIndex]];
        if (last == wanted[lastIndex]) {
            // The keys first, which rule out nearly every place; Qt's comparison decides.
            qsizetype same = lastIndex;
            while (same > 0 && key[chars[at + same - 1]] == wanted[same - 1])
                --same;
            if (same == 0 && MatchesAt(text, at))
                return at;
        }
        at += shift[last];
    }
    return -1;
}

qsizetype CTextFinder::IndexIn(QStringView text, qsizetype from) const
{
    while (from >= 0 && from <= text.size()) {
        const qsizetype at = CandidateIn(text, from);
        if (at < 0 || !wholeWords)
            return at;
        const qsizetype end = at + what.size();
        const bool wordStart = at == 0 || !text[at - 1].isLetterOrNumber();
        const bool wordEnd = end == text.size() || !text[end].isLetterOrNumber();
        if (wordStart && wordEnd)
            return at;
        // On past the character after this match, as QTextDocument::find goes on.
        from = end + 1;
    }
    return -1;
}

QTextCursor CTextFinder::Find(QTextDocument& document, int from, const QTextBlock& last) const
{
    if (!findable)
        return QTextCursor();
    QTextBlock block = document.findBlock(from);
    qsizetype offset = from - block.position();
    for (; block.isValid(); block = block.next(), offset = 0) {
        const qsizetype at = IndexIn(block.text(), offset);
        if (at >= 0) {
            QTextCursor found(&document);
            found.setPosition(block.position() + int(at));
            found.setPosition(block.position() + int(at + what.size()), QTextCursor::KeepAnchor);
            return found;
        }
        if (block == last)
            break;
    }
    return QTextCursor();
}
