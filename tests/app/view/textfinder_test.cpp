// SPDX-License-Identifier: GPL-3.0-or-later
// Find over the results view: CTextFinder finds what QTextDocument::find finds, from every place in
// a small text of awkward cases, and the Find dialog's Find Next, wrapping around once, selects
// what it selected when it searched with QTextDocument::find twice.
#include "app/view/findreplacedlg.h"
#include "app/view/textfinder.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Blocks as the view holds them: a group's lines between soft line breaks, a picture's
// placeholder, letters whose case folds outside ASCII or in pairs, a non-breaking space, an
// empty paragraph, and a word at each end of the text.
const QString kText = QStringLiteral(
    "Spark and spark and SPARK\n"
    "word\u2028sword words\u2028 word\u2028\n"
    "a-a-xa- b-a- xa-a- \uFFFC-picture\n"
    "Kelvin \u212A k, STRASSE stra\u00DFe STRA\u1E9EE, \u03A3\u0391\u03A3 \u03C3\u03B1\u03C2\n"
    "\U00010400 deseret \U00010428\n"
    "nbsp\u00A0here and space here\n"
    "\n"
    "end word");

// The needles aim at the awkward spots of kText: soft line breaks inside and at the end of a
// match, hits that adjoin or overlap such as "-a-", punctuation at a word's edge, letters beyond
// ASCII in either case, a space against a non-breaking one, and text that runs past the end. No
// expected result is listed beside them, because Qt's own search supplies it.
const std::vector<QString>& Needles()
{
    // Built on the first call and kept, so the reference handed out stays valid for the whole run.
    static const std::vector<QString> needles = {
        QStringLiteral("spark"),
        QStringLiteral("SPARK"),
        QStringLiteral("Spark and"),
        QStringLiteral("k"),
        QStringLiteral("word"),
        QStringLiteral("sword"),
        QStringLiteral("word\u2028sword"),
        QStringLiteral("words\u2028 "),
        QStringLiteral("a-"),
        QStringLiteral("-a-"),
        QStringLiteral("\uFFFC"),
        QStringLiteral("\u212A"),
        QStringLiteral("kelvin \u212A K"),
        QStringLiteral("stra\u00DFe"),
        QStringLiteral("STRASSE"),
        QStringLiteral("\u1E9E"),
        QStringLiteral("\u03C3\u03B1\u03C3"),
        QStringLiteral("\u03A3\u0391\u03A3"),
        QStringLiteral("\U00010428"),
        QStringLiteral("\U00010400 DESERET"),
        QStringLiteral("nbsp here"),
        QStringLiteral("p here"),
        QStringLiteral("nbsp\u00A0here"),
        QStringLiteral(" "),
        QStringLiteral("here\u2029"),
        QStringLiteral("end word"),
        QStringLiteral("d"),
        QStringLiteral("end word and more"),
        QStringLiteral("absent"),
    };
    return needles;
}

// The two switches of a search in the form CTextFinder takes them; Flags() turns the same pair
// into what QTextDocument::find takes, so both sides of a comparison run with equal settings.
struct Options {
    Qt::CaseSensitivity sensitivity;
    bool wholeWords;
};

// Both switches in each combination, since case folding and word boundaries can interact.
const Options kOptions[] = {
    {Qt::CaseInsensitive, false}, {Qt::CaseSensitive, false}, {Qt::CaseInsensitive, true}, {Qt::CaseSensitive, true}};

// Qt ignores case and accepts parts of words unless told otherwise, so a flag is added only for
// the stricter setting. FindBackward is never set: the searches run forward.
QTextDocument::FindFlags Flags(const Options& options)
{
    QTextDocument::FindFlags flags;
    if (options.sensitivity == Qt::CaseSensitive)
        flags |= QTextDocument::FindCaseSensitively;
    if (options.wholeWords)
        flags |= QTextDocument::FindWholeWords;
    return flags;
}

std::string Describe(const QString& needle, const Options& options)
{
    return "\"" + needle.toStdString() + "\"" + (options.sensitivity == Qt::CaseSensitive ? " case" : "") +
        (options.wholeWords ? " whole words" : "");
}

// A null cursor means no hit and becomes (-1, -1), which no real selection can equal, while a hit
// at the start still reads as (0, n). Anchor and position are kept apart, so a selection made in
// the other direction counts as different.
std::pair<int, int> Selection(const QTextCursor& cursor)
{
    return cursor.isNull() ? std::pair(-1, -1) : std::pair(cursor.anchor(), cursor.position());
}

TEST(TextFinder, FindsWhatQtFindsFromEveryPosition)
{
    QTextDocument text;
    QTextCursor(&text).insertText(kText);
    for (const QString& needle : Needles()) {
        for (const Options& options : kOptions) {
            const CTextFinder finder(needle, options.sensitivity, options.wholeWords);
            // characterCount() includes the final paragraph separator, so the last start tried is
            // the very end of the text. Starts also fall inside matches and between the two UTF-16
            // halves of \U00010400.
            for (int from = 0; from < text.characterCount(); ++from) {
                EXPECT_EQ(Selection(finder.Find(text, from)), Selection(text.find(needle, from, Flags(options))))
                    << Describe(needle, options) << " from " << from;
            }
        }
    }
}

TEST(TextFinder, StopsAtTheEndOfTheLastBlockGiven)
{
    QTextDocument text;
    QTextCursor(&text).insertText(QStringLiteral("one\ntwo spark\nthree spark"));
    const CTextFinder finder(QStringLiteral("spark"), Qt::CaseInsensitive, false);
    // The block given is itself searched: "two spark" begins at 4, so its hit is 8 to 13.
    EXPECT_EQ(Selection(finder.Find(text, 0, text.findBlockByNumber(1))), std::pair(8, 13));
    EXPECT_TRUE(finder.Find(text, 0, text.findBlockByNumber(0)).isNull());
    // Starting at 9 is one past the "s" of that hit, and the next one, at 20, lies in the block
    // after the last one given.
    EXPECT_EQ(Selection(finder.Find(text, 9, text.findBlockByNumber(1))), std::pair(-1, -1));
}

// The dialog's Find Next from a caret or a selection: what QTextDocument::find finds from the
// selection's end, or else from the start.
TEST(TextFinder, FindNextSelectsWhatTwoSearchesWithQtSelected)
{
    struct Case {
        const char* name;
        int anchor;
        int position;
        QString needle;
        Options options;
    };
    // "spark" stands at 0, 10 and 20 in three different casings, the soft line break at 15,
    // "words" at 26, "sword" at 32 and the lone "word" at 38; the text ends at 46. The anchors and
    // positions below count on these places.
    const QString bText = QStringLiteral("Spark and spark\u2028and SPARK\nwords sword\nword end");
    const std::vector<Case> cases = {
        {"from the start", 0, 0, QStringLiteral("spark"), {Qt::CaseInsensitive, false}},
        {"from a match selected", 0, 5, QStringLiteral("spark"), {Qt::CaseInsensitive, false}},
        {"from a selection made backwards", 5, 0, QStringLiteral("spark"), {Qt::CaseInsensitive, false}},
        {"inside a match", 12, 12, QStringLiteral("spark"), {Qt::CaseInsensitive, false}},
        {"after a soft line break", 16, 16, QStringLiteral("spark"), {Qt::CaseSensitive, false}},
        {"wraps to the only exact match", 10, 15, QStringLiteral("spark"), {Qt::CaseSensitive, false}},
        {"wraps to a match before the caret", 30, 30, QStringLiteral("and"), {Qt::CaseInsensitive, true}},
        {"wraps to a match the caret is in", 40, 40, QStringLiteral("word"), {Qt::CaseInsensitive, true}},
        {"from the end", 46, 46, QStringLiteral("Spark"), {Qt::CaseSensitive, true}},
        {"a whole word only once", 0, 0, QStringLiteral("sword"), {Qt::CaseInsensitive, true}},
        {"no whole word", 0, 0, QStringLiteral("wor"), {Qt::CaseInsensitive, true}},
        {"no hit", 20, 20, QStringLiteral("frost"), {Qt::CaseInsensitive, false}},
    };
    for (const Case& c : cases) {
        QTextEdit view;
        view.setPlainText(bText);
        CFindReplaceDlg find(&view);
        find.FindField()->setText(c.needle);
        find.MatchCase()->setChecked(c.options.sensitivity == Qt::CaseSensitive);
        find.WholeWord()->setChecked(c.options.wholeWords);
        QTextCursor cursor(view.document());
        // Setting the anchor first and then moving with KeepAnchor also gives backward selections:
        // 5 then 0 selects "Spark" with the caret at its start.
        cursor.setPosition(c.anchor);
        cursor.setPosition(c.position, QTextCursor::KeepAnchor);
        view.setTextCursor(cursor);

        // Given a cursor, Qt searches forward from the selection's end, so 0 to 5 and 5 to 0 both
        // go on to the hit at 10.
        QTextCursor expected = view.document()->find(c.needle, cursor, Flags(c.options));
        // The second search runs from the start over the whole text, so it can return to the
        // selection itself: with 10 to 15 selected, the only lower-case "spark" is found again.
        if (expected.isNull())
            expected = view.document()->find(c.needle, 0, Flags(c.options));
        EXPECT_EQ(find.FindNext(), !expected.isNull()) << c.name;
        const QTextCursor after = view.textCursor();
        // A miss must leave the user's selection as it was, anchor and caret alike.
        EXPECT_EQ(Selection(after), expected.isNull() ? std::pair(c.anchor, c.position) : Selection(expected))
            << c.name;
        // The note is empty after a hit, wrapped or not, and has text only when nothing was found.
        EXPECT_EQ(find.Note()->text().isEmpty(), !expected.isNull()) << c.name;
    }
}

}  // namespace
