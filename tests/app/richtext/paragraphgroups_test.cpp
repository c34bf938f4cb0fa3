// SPDX-License-Identifier: GPL-3.0-or-later
// Blocks and paragraphs of long texts: many paragraphs are kept in groups, a paragraph too long
// for one block goes into several; what the user sees, saves and re-rolls is the same as with
// one block to a paragraph.
#include "app/richtext/paragraphgroups.h"
#include "app/richtext/rtfreader.h"
#include "app/richtext/rtfwriter.h"
#include "app/richtext/textproperties.h"
#include "app/view/zellomirview.h"
#include "app/zellomirdoc.h"
#include "rtf/rtfplaintext.h"
#include "support/scriptedservices.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kSpells = 6000;

// Each test starts from a generated report, shown in a view attached to its document. A test gives
// a command to the document and reads the outcome from the view's text. It may rely on the shape
// of a line, such as its indented "Spell", but not on which spell it holds.
class LongReportTest : public testing::Test {
protected:
    void SetUp() override
    {
        services.AnswerFileDialog(false, "");
        services.AnswerMessage(MessageAnswer::Ok);
        doc = std::make_unique<CZellomirDoc>(services);
        view = std::make_unique<CZellomirView>(doc->Services(), *doc);
        doc->AttachView(view.get());
        for (int i = 0; i < kSpells; ++i) {
            // Index 4 gives "Tome 4|Spell 4|Arcane|1|4" and index 3 gives "Tome 3|Spell
            // 3|Arcane|2", as multiples of 3 get no fifth field. The names are unique, so two
            // different spells cannot read alike in the report.
            const std::string line = "Tome " + std::to_string(i % 7) + "|Spell " + std::to_string(i) + "|Arcane|" +
                std::to_string(i % 2 + 1) + (i % 3 ? "|" + std::to_string(i % 300) : "");
            doc->SpellList().AddSpellLine(CDynString(line.c_str()));
        }
        for (int level = 0; level < 2; ++level) {
            doc->SpellList().SetLevelEnabled(level, 1);
            // Asking for 2800 of 3000 keeps at least 200 spells of a level out of the report. A
            // re-roll needs such spares to put a different spell on its line, which the tests
            // demand. Levels count from 0 here, while the spell lines carry 1 and 2.
            doc->SpellList().SetRequestedCount(level, kSpells / 2 - 200);
        }
        doc->OnGenerate();
    }
    // Members are destroyed in reverse order: the view, then the document it refers to, then the
    // services both were given. Declared in another order, one of them would hold a reference to
    // something already gone.
    CScriptedServices services;
    std::unique_ptr<CZellomirDoc> doc;
    std::unique_ptr<CZellomirView> view;
};

TEST_F(LongReportTest, ShowsAndSavesWhatTheToolWrites)
{
    const std::string report = doc->ReportText();
    EXPECT_LT(view->document()->blockCount(), kSpells / 20) << "the report's lines are kept in groups";
    EXPECT_EQ(WriteRtf(*view->document()).toStdString(), PlainTextToRtf(report));
    // The report ends its lines with CR LF, while toPlainText gives a single LF for a block's end
    // and for a line separator alike. So the tests can split the view's text at LF and get its
    // lines, however they are grouped.
    QString shown = QString::fromStdString(report);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(view->toPlainText(), shown);
}

TEST_F(LongReportTest, ReRollsReplaceOnlyTheirLineDeepInTheReport)
{
    using ParagraphGroups::ParagraphAt;
    const QTextDocument& text = *view->document();
    const QStringList before = view->toPlainText().split(QLatin1Char('\n'));
    const int line = 2100;  // a drawn spell of level 1, in a group well inside the report
    ASSERT_TRUE(before[line].startsWith(QStringLiteral("  Spell ")));
    QTextCursor cursor(view->document());
    // One position separates a paragraph's end from the next one's start, whether they share a
    // block or not. After 2100 steps the cursor must be on the line that splitting the plain text
    // gives, which the next check confirms.
    for (int i = 0; i < line; ++i)
        cursor.setPosition(ParagraphAt(text, cursor.position()).End() + 1);
    ASSERT_EQ(ParagraphAt(text, cursor.position()).text, before[line]);
    view->setTextCursor(cursor);

    doc->OnRerollSpell();
    const QStringList after = view->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(after.size(), before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (i == line)
            EXPECT_NE(after[i], before[i]);
        else
            EXPECT_EQ(after[i], before[i]) << "line " << i;
    }
    EXPECT_TRUE(after[line].startsWith(QStringLiteral("  Spell ")));
    EXPECT_EQ(ParagraphAt(text, view->textCursor().position()).text, after[line]);
}

TEST_F(LongReportTest, ReRollsFindTheirLinesAfterEditsInTheirGroup)
{
    // Edits by the user in the group of the line re-rolled, above it: each leaves the line a
    // paragraph of its own.
    struct Edit {
        const char* name;
        std::function<void(CZellomirView&)> apply;
        int shift;  // lines of plain text the edit adds above the line re-rolled
    };
    // The clipboard takes ownership of the QMimeData, so nothing deletes it here. HTML is set only
    // when there is some, so the plain text case offers the view no HTML at all.
    const auto paste = [](CZellomirView& view, const QString& html, const QString& text) {
        auto* data = new QMimeData;
        if (!html.isEmpty())
            data->setHtml(html);
        data->setText(text);
        QApplication::clipboard()->setMimeData(data);
        QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
    };
    const std::vector<Edit> edits = {
        {"two lines pasted", [&](CZellomirView& v) { paste(v, QString(), QStringLiteral("one\ntwo\n")); }, 2},
        {"a line break typed", [](CZellomirView& v) { QTest::keyClick(&v, Qt::Key_Return, Qt::ShiftModifier); }, 1},
        {"a line joined to the one before", [](CZellomirView& v) { QTest::keyClick(&v, Qt::Key_Backspace); }, -1},
        {"rich text pasted",
         [&](CZellomirView& v) { paste(v, QStringLiteral("<p>one</p><p>two<br>three</p><p></p>"), QString()); }, 3},
    };
    const int line = 2100;
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        doc->OnGenerate();
        QStringList before = view->toPlainText().split(QLatin1Char('\n'));
        ASSERT_TRUE(before[line].startsWith(QStringLiteral("  Spell ")));
        QTextCursor cursor(view->document());
        const auto startOf = [&](int paragraph) {
            int position = 0;
            const QStringList lines = view->toPlainText().split(QLatin1Char('\n'));
            for (int i = 0; i < paragraph; ++i)
                position += int(lines[i].size()) + 1;
            return position;
        };
        cursor.setPosition(startOf(line - 5));
        view->setTextCursor(cursor);
        edit.apply(*view);
        const qsizetype generated = before.size();
        before = view->toPlainText().split(QLatin1Char('\n'));
        ASSERT_EQ(before.size(), generated + edit.shift);
        const int moved = line + edit.shift;
        ASSERT_TRUE(before[moved].startsWith(QStringLiteral("  Spell ")));
        cursor.setPosition(startOf(moved) + 3);
        view->setTextCursor(cursor);

        doc->OnRerollSpell();
        const QStringList after = view->toPlainText().split(QLatin1Char('\n'));
        ASSERT_EQ(after.size(), before.size());
        for (qsizetype i = 0; i < before.size(); ++i) {
            if (i == moved)
                EXPECT_NE(after[i], before[i]);
            else
                EXPECT_EQ(after[i], before[i]) << "line " << i;
        }
    }
}

TEST_F(LongReportTest, UndoOfAReRollPutsTheCaretOnItsLine)
{
    const QStringList lines = view->toPlainText().split(QLatin1Char('\n'));
    struct Case {
        const char* name;
        int line;
        void (CZellomirDoc::*reroll)();
        int caretLine;  // where undo leaves the caret
    };
    // Line 30 is in the first group of level 1, line 2100 deep in a later group; a level's
    // re-roll, too, comes back to the line it was asked on.
    const Case cases[] = {
        {"spell in the first group", 30, &CZellomirDoc::OnRerollSpell, 30},
        {"spell deep in the report", 2100, &CZellomirDoc::OnRerollSpell, 2100},
        {"level", 2100, &CZellomirDoc::OnRerollLevel, 2100},
    };
    // The cases share one report. Undo must bring back exactly the text in "lines", which is
    // checked at the end of each round, so the positions computed from it still hold for the next
    // case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto startOf = [&](int line) {
            int start = 0;
            for (int i = 0; i < line; ++i)
                start += int(lines[i].size()) + 1;
            return start;
        };
        ASSERT_TRUE(lines[c.line].startsWith(QStringLiteral("  Spell ")));
        QTextCursor cursor(view->document());
        cursor.setPosition(startOf(c.line) + 4);
        view->setTextCursor(cursor);
        (doc.get()->*c.reroll)();
        ASSERT_NE(view->toPlainText(), lines.join(QLatin1Char('\n')));
        view->undo();
        ASSERT_EQ(view->toPlainText(), lines.join(QLatin1Char('\n')));
        EXPECT_GE(view->textCursor().position(), startOf(c.caretLine));
        EXPECT_LE(view->textCursor().position(), startOf(c.caretLine) + int(lines[c.caretLine].size()));
    }
}

TEST_F(LongReportTest, AThirdClickSelectsOneLine)
{
    view->resize(600, 400);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    QTest::keyClick(view.get(), Qt::Key_Home, Qt::ControlModifier);
    // Ctrl+Home has put the caret on the first line, so two caret heights further down is the
    // third. This needs the window shown and laid out first, as the point is a place on the
    // screen.
    const QPoint onThirdLine = view->cursorRect().center() + QPoint(30, 2 * view->cursorRect().height());
    const ParagraphGroups::Paragraph clicked =
        ParagraphGroups::ParagraphAt(*view->document(), view->cursorForPosition(onThirdLine).position());
    ASSERT_TRUE(clicked.text.startsWith(QStringLiteral("  Spell ")));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, onThirdLine);
    // A press that follows the double click at the same point, within the double-click interval,
    // counts as the third click. The selection must then be one line and the separator after it,
    // not the whole block that holds the group.
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, onThirdLine);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, onThirdLine);
    EXPECT_EQ(view->textCursor().selectedText(), clicked.text + QChar(QChar::LineSeparator));
}

// A long document of plain, formatted, empty and broken paragraphs, one block to each paragraph.
void FillLongDocument(QTextDocument& text)
{
    QTextCursor cursor(&text);
    QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat large;
    large.setFontPointSize(22);
    // Paragraphs 5, 102, 199 and so on are empty with a 22 point mark, those ending in 3 have a
    // bold run, and 7, 507 and so on hold a line break of their own, which must not be taken for a
    // paragraph's end. The first paragraph uses the block a new document already has.
    for (int i = 0; i < 5000; ++i) {
        if (i > 0)
            cursor.insertBlock(QTextBlockFormat(), i % 97 == 5 ? large : plain);
        if (i % 97 == 5)
            continue;  // an empty paragraph whose mark sets its height
        cursor.insertText(QStringLiteral("Line %1 ").arg(i), plain);
        if (i % 10 == 3)
            cursor.insertText(QStringLiteral("bold"), bold);
        if (i % 500 == 7)
            cursor.insertText(QStringLiteral("broken") + QChar(QChar::LineSeparator) + QStringLiteral("here"), plain);
    }
}

TEST(ParagraphGroups, ALongDocumentReadsAndWritesAsOneBlockToAParagraph)
{
    QTextDocument original;
    FillLongDocument(original);
    const QByteArray written = WriteRtf(original);

    QTextDocument read;
    ASSERT_TRUE(ReadRtf(written, read).ok);
    EXPECT_LT(read.blockCount(), original.blockCount() / 10) << "the paragraphs are read in groups";
    EXPECT_EQ(read.toPlainText(), original.toPlainText());
    EXPECT_EQ(WriteRtf(read), written);

    // Each paragraph keeps the format of its mark, which in a group is its separator's.
    QTextCursor mark(&read);
    mark.setPosition(read.toPlainText().indexOf(QStringLiteral("Line 103 ")));
    EXPECT_EQ(mark.charFormat().fontPointSize(), 22);
}

TEST(ParagraphGroups, AParagraphTooLongForOneBlockIsReadIntoSeveralAndSavedAsOne)
{
    // Words, a run without spaces, and bold switched on and off; each one paragraph, then another.
    QString words;
    for (int i = 0; words.size() < 300000; ++i)
        words += QStringLiteral("word%1 ").arg(i);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // Two cases are long by their characters, with and without spaces to break at. The third has
    // only 10000 characters but 5000 runs, so the number of runs must divide a paragraph too.
    const std::vector<std::vector<std::pair<QString, QTextCharFormat>>> cases = {
        {{words, QTextCharFormat()}},
        {{QString(300000, QLatin1Char('x')), QTextCharFormat()}},
        [&] {
            std::vector<std::pair<QString, QTextCharFormat>> runs;
            for (int i = 0; i < 5000; ++i)
                runs.emplace_back(i % 2 ? QStringLiteral("y ") : QStringLiteral("x "),
                                  i % 2 ? bold : QTextCharFormat());
            return runs;
        }(),
    };
    for (const auto& runs : cases) {
        QTextDocument original;
        QTextCursor cursor(&original);
        for (const auto& [text, format] : runs)
            cursor.insertText(text, format);
        cursor.insertText(QStringLiteral("\nafter"), QTextCharFormat());
        const QByteArray written = WriteRtf(original);

        QTextDocument read;
        ASSERT_TRUE(ReadRtf(written, read).ok);
        // The paragraph "after" takes one block, so more than three leaves at least three for the
        // long one.
        EXPECT_GT(read.blockCount(), 3) << "the long paragraph takes several blocks";
        EXPECT_EQ(WriteRtf(read), written);
        QString text;
        for (QTextBlock block = read.begin(); block.isValid(); block = block.next()) {
            // The mark of a soft break is on the block that continues the paragraph, so it is
            // looked up on the next block. Only a block without it starts a new paragraph, and
            // only there does the rebuilt text get a line end.
            const bool softBreak =
                block.next().isValid() && block.next().charFormat().boolProperty(TextProperties::kSoftBreak);
            if (softBreak && runs.front().first == words) {
                EXPECT_TRUE(block.text().endsWith(QLatin1Char(' '))) << "words stay whole";
            }
            text += block.text();
            if (block.next().isValid() && !softBreak)
                text += QLatin1Char('\n');
        }
        EXPECT_EQ(text, original.toPlainText());
    }
}

}  // namespace
