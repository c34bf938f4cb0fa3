// SPDX-License-Identifier: GPL-3.0-or-later
// A long text in the results view, which keeps its paragraphs in groups, takes the user's edits
// as a plain QTextEdit with one block to each paragraph does: the same scripted keys, clicks,
// clipboard and undo give the same text, caret, selection, clipboard paragraphs and saved
// paragraphs, wherever the groups begin and end.
#include "app/richtext/paragraphgroups.h"
#include "app/richtext/rtfreader.h"
#include "app/richtext/rtfwriter.h"
#include "app/view/zellomirview.h"
#include "app/zellomirdoc.h"
#include "support/scriptedservices.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Enough paragraphs for groups of 64; line 130 holds a line break of its own, so the groups
// around it end at 129 and begin again at 131.
constexpr int kLines = 4400;
// Must not be a multiple of 500 or one less than that, because LongText tests for those lines
// first and the line break would then never be written.
constexpr int kBrokenLine = 130;

QString LongText()
{
    QStringList lines;
    for (int i = 0; i < kLines; ++i) {
        if (i % 500 == 0)
            lines << QStringLiteral("Level %1:").arg(i / 500 + 1);
        else if (i % 500 == 499)
            lines << QString();
        else if (i == kBrokenLine)
            lines << QStringLiteral("before") + QChar(QChar::LineSeparator) + QStringLiteral("after");
        else
            lines << QStringLiteral("  Spell %1 (Type: Arcane)").arg(i);
    }
    return lines.join(QLatin1Char('\n'));
}

// The two editors the script runs on, shown alike.
struct Editors {
    // Fills both editors with the same text. The answers for the services are queued before the
    // document and the view that use them exist.
    Editors()
    {
        services.AnswerFileDialog(false, "");
        services.AnswerMessage(MessageAnswer::Ok);
        doc = std::make_unique<CZellomirDoc>(services);
        view = std::make_unique<CZellomirView>(doc->Services(), *doc);
        view->ReplaceAll(LongText());
        // Loading the text must not be a step that a script's Ctrl+Z could take back; setPlainText
        // resets the history of the plain editor by itself.
        view->document()->clearUndoRedoStacks();
        // The same font here and the same size below give both editors the same line heights and
        // wrapping, which the scripts that click and drag by pixels depend on.
        plain.setFont(view->font());
        plain.setPlainText(LongText());
        for (QTextEdit* edit : {static_cast<QTextEdit*>(view.get()), &plain}) {
            edit->resize(600, 400);
            edit->show();
        }
    }
    // Declared in the order of use: the view is destroyed before the document, and the document
    // before the services.
    CScriptedServices services;
    std::unique_ptr<CZellomirDoc> doc;
    std::unique_ptr<CZellomirView> view;
    QTextEdit plain;
};

// A place in the text as the user sees it: line and column, lines counted by paragraph.
int PositionOf(const QTextEdit& edit, int line, int column)
{
    // toPlainText gives a newline for the end of a block and for a line separator alike, so a line
    // and column lead to the same position in both editors, although one of them holds many
    // paragraphs in one block.
    const QStringList lines = edit.toPlainText().split(QLatin1Char('\n'));
    int position = 0;
    for (int i = 0; i < line; ++i)
        position += int(lines[i].size()) + 1;
    // A negative column means the end of the line. The line must exist, as the index is not
    // checked here.
    return position + (column < 0 ? int(lines[line].size()) : column);
}

// The anchor stays at the first place and the caret goes to the second, so the order of the two
// decides the direction of the selection. With both places equal, only the caret is set.
void Select(QTextEdit& edit, int fromLine, int fromColumn, int toLine, int toColumn)
{
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(PositionOf(edit, fromLine, fromColumn));
    cursor.setPosition(PositionOf(edit, toLine, toColumn), QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
}

void Place(QTextEdit& edit, int line, int column) { Select(edit, line, column, line, column); }

void Keys(QTextEdit& edit, const QString& text) { QTest::keyClicks(&edit, text); }

void Key(QTextEdit& edit, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(&edit, key, modifiers);
}

// Three clicks at a place, the pointer moved by `move` pixels before the button is let go.
void TripleClick(QTextEdit& edit, int line, int column, QPoint move)
{
    Place(edit, line, column);
    // The line in the middle of the view, so that what the clicks select needs no scrolling.
    edit.ensureCursorVisible();
    QScrollBar* bar = edit.verticalScrollBar();
    // Scrolls by the caret's distance from the middle: a caret centred at 300 in a viewport 380
    // high moves the bar on by 300 - 190 = 110. The bar limits the value to its own range near
    // either end of the text.
    bar->setValue(bar->value() + edit.cursorRect().center().y() - edit.viewport()->height() / 2);
    // The caret's rectangle is in viewport coordinates, so it has to be read again after the
    // scrolling.
    const QPoint at = edit.cursorRect().center() + QPoint(1, 0);
    QWidget* viewport = edit.viewport();
    // QTextEdit takes a press as the third click when it follows a double click soon and close by,
    // so both go to the same point and nothing may wait between them.
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, at);
    // The pointer arrives in three steps, as a hand would move it: a move of 40 pixels passes 13
    // and 27. With no move at all, three events come at the same point.
    for (int step = 1; step <= 3; ++step) {
        const QPoint to = at + move * step / 3;
        // Made by hand so that the event says the left button is held down; without that the
        // editor would not see a drag. The button that changed is none, as for every move.
        QMouseEvent moved(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &moved);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at + move);
}

void PutOnClipboard(const QString& html, const QString& text)
{
    // The clipboard takes ownership of the data in setMimeData, so it is not deleted here.
    auto* data = new QMimeData;
    // Without HTML the format is left out altogether, so that a paste finds plain text only.
    if (!html.isEmpty())
        data->setHtml(html);
    data->setText(text);
    QApplication::clipboard()->setMimeData(data);
}

// What a script gives: what each copy put on the clipboard, and the end state.
struct Outcome {
    QStringList copiedText;
    // Paragraphs are counted instead of comparing the markup itself, which may differ between the
    // editors for the same paragraphs.
    std::vector<qsizetype> copiedHtmlParagraphs;
    // Stays empty for the plain editor, so it is compared with this outcome's own HTML counts and
    // not with the other outcome.
    std::vector<qsizetype> copiedRtfParagraphs;
    QString text;
    int position = 0;
    int anchor = 0;
    QStringList savedParagraphs;
    qsizetype savedPars = 0;
};

qsizetype CountOf(const QString& text, const QRegularExpression& pattern)
{
    qsizetype count = 0;
    for (auto it = pattern.globalMatch(text); it.hasNext(); it.next())
        ++count;
    return count;
}

// The character after the p keeps out other tags that begin alike, such as <pre>.
const QRegularExpression kHtmlParagraph(QStringLiteral("<p[ >]"));
// The lookahead keeps out longer control words, so \pard is not counted while \par before a space,
// a line end or a backslash is.
const QRegularExpression kRtfPar(QStringLiteral("\\\\par(?![a-z])"));

// The paragraphs of an RTF file as our reader reads them back; a line break shows as U+2028.
QStringList ReadBackParagraphs(const QByteArray& rtf)
{
    QTextDocument read;
    // EXPECT and not ASSERT, since a function that returns a value cannot use GoogleTest's fatal
    // checks.
    EXPECT_TRUE(ReadRtf(rtf, read).ok);
    QStringList paragraphs;
    // Walks by paragraph and not by block, so the list is the same whether or not the reader has
    // put several paragraphs into one block.
    for (ParagraphGroups::Paragraph it = ParagraphGroups::ParagraphAt(read, 0); it.IsValid();
         it = ParagraphGroups::NextParagraph(read, it))
        paragraphs << it.text;
    return paragraphs;
}

// One user's session, written against QTextEdit so that the same steps run on the view and on the
// plain editor. The name appears in the trace of a failure.
struct Script {
    const char* name;
    std::function<void(QTextEdit&, Outcome&)> run;
};

// Copy, and what the clipboard then holds.
void CopyInto(QTextEdit& edit, Outcome& outcome)
{
    // Copies by the keystroke, so that the editor's own key and clipboard handling is what gets
    // tested.
    Key(edit, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    outcome.copiedText << data->text();
    outcome.copiedHtmlParagraphs.push_back(CountOf(data->html(), kHtmlParagraph));
    // A plain editor offers no RTF; what ours offers is set beside the paragraphs of its HTML.
    if (data->hasFormat(QStringLiteral("text/rtf")))
        outcome.copiedRtfParagraphs.push_back(
            CountOf(QString::fromLatin1(data->data(QStringLiteral("text/rtf"))), kRtfPar));
}

const std::vector<Script>& Scripts()
{
    // Each script runs on a fresh pair of editors, but the clipboard is shared by them all, so
    // every script that pastes first copies, cuts or puts its own content there. Line numbers in a
    // later step are counted in the text as the earlier steps left it.
    static const std::vector<Script> scripts = {
        {"type_in_a_group", [](QTextEdit& e, Outcome&) { Place(e, 20, 3), Keys(e, QStringLiteral("abc")); }},
        {"enter_where_a_group_begins",
         [](QTextEdit& e, Outcome&) { Place(e, 64, 0), Key(e, Qt::Key_Return), Keys(e, QStringLiteral("x")); }},
        {"enter_where_a_group_ends",
         [](QTextEdit& e, Outcome&) { Place(e, 63, -1), Key(e, Qt::Key_Return), Keys(e, QStringLiteral("x")); }},
        {"shift_enter_in_a_group",
         [](QTextEdit& e, Outcome&) {
             Place(e, 20, 5), Key(e, Qt::Key_Return, Qt::ShiftModifier), Keys(e, QStringLiteral("y"));
         }},
        {"shift_enter_at_a_line_start",
         [](QTextEdit& e, Outcome&) { Place(e, 21, 0), Key(e, Qt::Key_Return, Qt::ShiftModifier); }},
        {"shift_enter_over_a_selection",
         [](QTextEdit& e, Outcome&) { Select(e, 20, 2, 22, 6), Key(e, Qt::Key_Return, Qt::ShiftModifier); }},
        {"shift_enter_then_undo",
         [](QTextEdit& e, Outcome&) {
             // The letters typed first give the history an earlier step, so the comparison also
             // shows how far a single undo goes back.
             Place(e, 20, 5), Keys(e, QStringLiteral("ab")), Key(e, Qt::Key_Return, Qt::ShiftModifier);
             Key(e, Qt::Key_Z, Qt::ControlModifier);
         }},
        {"backspace_across_groups", [](QTextEdit& e, Outcome&) { Place(e, 64, 0), Key(e, Qt::Key_Backspace); }},
        {"delete_across_groups", [](QTextEdit& e, Outcome&) { Place(e, 63, -1), Key(e, Qt::Key_Delete); }},
        {"backspace_joins_a_line_break_to_the_group_before",
         [](QTextEdit& e, Outcome&) { Place(e, kBrokenLine, 0), Key(e, Qt::Key_Backspace); }},
        {"delete_joins_a_line_break_to_the_group_after",
         [](QTextEdit& e, Outcome&) { Place(e, kBrokenLine, -1), Key(e, Qt::Key_Delete); }},
        {"delete_joins_the_group_before_to_a_line_break",
         [](QTextEdit& e, Outcome&) { Place(e, kBrokenLine - 1, -1), Key(e, Qt::Key_Delete); }},
        {"backspace_joins_the_group_after_to_a_line_break",
         [](QTextEdit& e, Outcome&) { Place(e, kBrokenLine + 1, 0), Key(e, Qt::Key_Backspace); }},
        {"delete_a_selection_across_a_line_break",
         [](QTextEdit& e, Outcome&) { Select(e, kBrokenLine - 1, 3, kBrokenLine + 1, 2), Key(e, Qt::Key_Delete); }},
        {"type_over_a_selection_across_groups",
         [](QTextEdit& e, Outcome&) { Select(e, 60, 4, 70, 2), Keys(e, QStringLiteral("qr")); }},
        {"paste_two_plain_lines",
         [](QTextEdit& e, Outcome&) {
             PutOnClipboard(QString(), QStringLiteral("one\ntwo")), Place(e, 20, 2);
             Key(e, Qt::Key_V, Qt::ControlModifier);
         }},
        {"paste_plain_text_with_a_line_break",
         [](QTextEdit& e, Outcome&) {
             PutOnClipboard(QString(), QStringLiteral("one") + QChar(QChar::LineSeparator) + QStringLiteral("two"));
             // Two characters are selected, so the paste has to replace as well as insert.
             Select(e, 20, 2, 20, 4), Key(e, Qt::Key_V, Qt::ControlModifier);
         }},
        {"paste_rich_text",
         [](QTextEdit& e, Outcome&) {
             // The plain text differs from the HTML on purpose: an editor that pasted the wrong
             // one of the two would end with another text.
             PutOnClipboard(QStringLiteral("<p>one <b>bold</b></p><p>two<br>three</p>"), QStringLiteral("x"));
             Place(e, 20, 4), Key(e, Qt::Key_V, Qt::ControlModifier);
         }},
        {"cut_across_groups_and_paste_above",
         [](QTextEdit& e, Outcome& o) {
             Select(e, 60, 2, 70, 4), Key(e, Qt::Key_X, Qt::ControlModifier);
             o.copiedText << QApplication::clipboard()->text();
             Place(e, 10, 0), Key(e, Qt::Key_V, Qt::ControlModifier);
         }},
        {"cut_across_a_line_break_and_paste_below",
         [](QTextEdit& e, Outcome&) {
             Select(e, kBrokenLine - 2, 2, kBrokenLine + 2, 4), Key(e, Qt::Key_X, Qt::ControlModifier);
             Place(e, 300, 3), Key(e, Qt::Key_V, Qt::ControlModifier);
         }},
        {"copy_across_groups_and_a_line_break",
         [](QTextEdit& e, Outcome& o) { Select(e, 50, 0, 140, 0), CopyInto(e, o); }},
        {"select_all_and_copy",
         [](QTextEdit& e, Outcome& o) { Key(e, Qt::Key_A, Qt::ControlModifier), CopyInto(e, o); }},
        {"copy_and_paste_back",
         [](QTextEdit& e, Outcome& o) {
             // From column 0 to column 0 this is five whole lines, 62 to 66, with the line end of
             // the last one.
             Select(e, 62, 0, 67, 0), CopyInto(e, o);
             Place(e, 200, 0), Key(e, Qt::Key_V, Qt::ControlModifier);
         }},
        {"triple_click_then_a_small_move",
         [](QTextEdit& e, Outcome&) { TripleClick(e, 65, 3, QPoint(3, 0)), Keys(e, QStringLiteral("z")); }},
        {"triple_click_then_a_drag_down", [](QTextEdit& e, Outcome&) { TripleClick(e, 66, 3, QPoint(0, 40)); }},
        {"triple_click_then_a_drag_up", [](QTextEdit& e, Outcome&) { TripleClick(e, 66, 3, QPoint(0, -40)); }},
        {"triple_click_on_the_line_break", [](QTextEdit& e, Outcome&) { TripleClick(e, kBrokenLine, 2, QPoint()); }},
        {"paste_then_undo",
         [](QTextEdit& e, Outcome&) {
             PutOnClipboard(QString(), QStringLiteral("one\ntwo")), Place(e, 20, 2);
             // One undo has to take back as much of a two-line paste as it does in the plain
             // editor.
             Key(e, Qt::Key_V, Qt::ControlModifier), Key(e, Qt::Key_Z, Qt::ControlModifier);
         }},
        {"join_then_undo_and_redo",
         [](QTextEdit& e, Outcome&) {
             Place(e, kBrokenLine, 0), Key(e, Qt::Key_Backspace), Key(e, Qt::Key_Z, Qt::ControlModifier);
             // Ctrl+Shift+Z is redo, so the join has to be back at the end.
             Key(e, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
         }},
    };
    return scripts;
}

// Where two lists of lines part, for the message of a failure.
std::string Difference(const QStringList& ours, const QStringList& theirs)
{
    qsizetype i = 0;
    while (i < ours.size() && i < theirs.size() && ours[i] == theirs[i])
        ++i;
    return QStringLiteral("%1 lines against %2; from line %3: \"%4\" against \"%5\"")
        .arg(ours.size())
        .arg(theirs.size())
        .arg(i)
        .arg(ours.value(i), theirs.value(i))
        .toStdString();
}

// Runs the script and then records everything the test compares. The document is also written as
// RTF and read back, so that paragraphs wrongly joined or split by saving show up even when the
// text on screen agrees.
Outcome RunScript(QTextEdit& edit, const Script& script)
{
    Outcome outcome;
    script.run(edit, outcome);
    outcome.text = edit.toPlainText();
    outcome.position = edit.textCursor().position();
    outcome.anchor = edit.textCursor().anchor();
    const QByteArray saved = WriteRtf(*edit.document());
    outcome.savedParagraphs = ReadBackParagraphs(saved);
    // Latin-1 turns each byte into one character, so the pattern sees the file as written.
    outcome.savedPars = CountOf(QString::fromLatin1(saved), kRtfPar);
    return outcome;
}

TEST(LongTextEdits, TheViewEditsAsAPlainEditorWithABlockToEachParagraph)
{
    for (const Script& script : Scripts()) {
        SCOPED_TRACE(script.name);
        Editors editors;
        // Below 4400 / 20 = 220 blocks the view must be holding several paragraphs to a block.
        // Otherwise both editors would be built alike and the comparison would prove nothing about
        // groups, so the whole test stops here.
        ASSERT_LT(editors.view->document()->blockCount(), kLines / 20) << "the view keeps the text in groups";
        const Outcome ours = RunScript(*editors.view, script);
        const Outcome theirs = RunScript(editors.plain, script);
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts of thousands of
        // lines; Difference names only the first place where they part.
        EXPECT_TRUE(ours.text == theirs.text)
            << Difference(ours.text.split(QLatin1Char('\n')), theirs.text.split(QLatin1Char('\n')));
        EXPECT_EQ(ours.position, theirs.position);
        // Position and anchor together also catch a selection that covers the right text but runs
        // the other way.
        EXPECT_EQ(ours.anchor, theirs.anchor);
        EXPECT_TRUE(ours.copiedText == theirs.copiedText) << Difference(ours.copiedText, theirs.copiedText);
        EXPECT_EQ(ours.copiedHtmlParagraphs, theirs.copiedHtmlParagraphs);
        // Every copy from the view has to offer RTF, with as many paragraphs as its HTML: a
        // missing RTF format would leave this list shorter. Scripts that do not use CopyInto
        // compare two empty lists.
        EXPECT_EQ(ours.copiedRtfParagraphs,
                  std::vector<qsizetype>(ours.copiedHtmlParagraphs.begin(), ours.copiedHtmlParagraphs.end()));
        EXPECT_EQ(ours.savedPars, theirs.savedPars);
        EXPECT_TRUE(ours.savedParagraphs == theirs.savedParagraphs)
            << Difference(ours.savedParagraphs, theirs.savedParagraphs);
    }
}

}  // namespace
