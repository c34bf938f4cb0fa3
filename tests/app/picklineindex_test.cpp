// SPDX-License-Identifier: GPL-3.0-or-later
// The kept pick lines of a long report follow the user's edits: after each edit of a table,
// typing, Enter, Backspace and Delete across the ends of the view's groups, cut, copy, paste,
// undo and redo, every level's block as kept is the one that an index reading the text afresh
// finds.
#include "app/picklineindex.h"
#include "app/view/zellomirview.h"
#include "app/zellomirdoc.h"
#include "generator/generation.h"
#include "generator/picklines.h"
#include "generator/report.h"
#include "support/scriptedservices.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using ParagraphGroups::Paragraph;

// Ten levels of 452 lines make about 4,520 lines. In groups of 64 that is some 71 document blocks,
// far below the 900 the test allows.
constexpr int kPicks = 450;  // a level; ten levels make a text the view keeps in groups

// A report of ten levels in the view, its picks recorded, and an index that has read every block.
struct Report {
    Report()
    {
        services.AnswerFileDialog(false, "");
        services.AnswerMessage(MessageAnswer::Ok);
        doc = std::make_unique<CZellomirDoc>(services);
        CSpellList& list = doc->SpellList();
        // Makes 9,000 spells with distinct names, their levels taken in turn, so each level has
        // 900 to draw its 450 picks from.
        for (int i = 0; i < 2 * kPicks * CSpellList::levelCount; ++i) {
            const std::string line = "Tome|Spell " + std::to_string(i) + "|Fire|" +
                std::to_string(i % CSpellList::levelCount + 1) + "|" + std::to_string(i % 7);
            list.AddSpellLine(CDynString(line.c_str()));
        }
        for (int level = 0; level < CSpellList::levelCount; ++level) {
            list.SetLevelEnabled(level, 1);
            list.SetRequestedCount(level, kPicks);
        }
        // A fixed seed gives every new Report the same picks, so each edit starts from the same
        // text.
        SeedRandom(4);
        GenerateSpells(list);
        for (int level = 0; level < CSpellList::levelCount; ++level)
            record.AddPicks(list, level);
        view = std::make_unique<CZellomirView>(doc->Services(), *doc);
        view->ReplaceAll(
            QString::fromStdString(BuildReport(list)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // Filling the view must not stay on the undo stack, or Ctrl+Z in an edit could reach back
        // past the edit itself.
        view->document()->clearUndoRedoStacks();
        view->resize(600, 400);
        view->show();
        kept = MakeIndex();
        // Asking for one line of every block makes the index read them all before the edit. What
        // is tested afterwards is then how it follows changes, not a first reading.
        for (int level = 0; level < CSpellList::levelCount; ++level)
            kept->BlockAt(LineAt(HeaderLine(level) + 1));
    }

    // Used for the index kept through the edit and for the fresh ones it is compared with, so both
    // work by the same rules. The functions capture this, so an index must not outlive its Report.
    std::unique_ptr<CPickLineIndex> MakeIndex()
    {
        CPickLineIndex::Recogniser recogniser;
        recogniser.hasLevel = [this](int level) { return record.HasLevel(level); };
        recogniser.readsAs = [this](int level, const QString& line) {
            return record.RecordedWithLine(doc->SpellList(), level, line.toStdString());
        };
        recogniser.lineOf = [this](int level, int spell) {
            const std::string line = FormatPickLineFor(doc->SpellList(), level, spell);
            // The formatted line carries a two-character line end, which a paragraph's text does
            // not have, so it is cut off.
            return QString::fromStdString(line.substr(0, line.size() - 2));
        };
        return std::make_unique<CPickLineIndex>(*view->document(), std::move(recogniser));
    }

    static int HeaderLine(int level) { return level * (kPicks + 2); }
    Paragraph LineAt(int line) const
    {
        // Walks from the start of the text on every call, because one document block can hold many
        // lines and block numbers are not line numbers. The result reflects the text as it is now,
        // after earlier edits.
        Paragraph paragraph = ParagraphGroups::ParagraphAt(*view->document(), 0);
        for (int i = 0; i < line; ++i)
            paragraph = ParagraphGroups::NextParagraph(*view->document(), paragraph);
        return paragraph;
    }
    // The caret at a line and column (-1: the line's end), lines counted by paragraph.
    void Place(int line, int column, QTextCursor::MoveMode mode = QTextCursor::MoveAnchor)
    {
        const Paragraph paragraph = LineAt(line);
        // textCursor() returns a copy, so the moved cursor has to be set back on the view. With
        // KeepAnchor the anchor stays where the previous call left it, which is how Select() makes
        // a selection.
        QTextCursor cursor = view->textCursor();
        cursor.setPosition(paragraph.start + (column < 0 ? int(paragraph.text.size()) : column), mode);
        view->setTextCursor(cursor);
    }
    // The end is exclusive: from column 0 of one line to column 0 of the next takes the whole line
    // with its line end.
    void Select(int fromLine, int fromColumn, int toLine, int toColumn)
    {
        Place(fromLine, fromColumn);
        Place(toLine, toColumn, QTextCursor::KeepAnchor);
    }
    void Keys(const QString& typed) { QTest::keyClicks(view.get(), typed); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(view.get(), key, modifiers);
    }

    // The order matters on destruction: the kept index goes first, then the view whose document it
    // reads, then the record and the spell list its functions use.
    CScriptedServices services;
    std::unique_ptr<CZellomirDoc> doc;
    CPickLines record;
    std::unique_ptr<CZellomirView> view;
    std::unique_ptr<CPickLineIndex> kept;
};

// Level 3's header, and lines of its block where the view's groups of 64 lines begin and end.
constexpr int kHeader = 2 * (kPicks + 2);
// The first line of a group, with 959 the last of the group before. Both lie among the picks of
// the block at 904, so joining them crosses groups without leaving the block.
constexpr int kGroupStart = 64 * 15;  // line 960
constexpr int kMiddle = kHeader + 200;
constexpr int kLast = kHeader + kPicks;

struct Edit {
    const char* name;
    // Gets a Report of its own. It may call kept->BlockAt() between steps, which makes the index
    // catch up with a halfway state instead of seeing only the final text.
    std::function<void(Report&)> run;
};

const std::vector<Edit>& Edits()
{
    static const std::vector<Edit> edits = {
        {"type_inside_a_pick_line", [](Report& r) { r.Place(kMiddle, 5), r.Keys(QStringLiteral("xy")); }},
        {"type_at_a_line_end", [](Report& r) { r.Place(kMiddle, -1), r.Keys(QStringLiteral(" mine")); }},
        {"type_then_take_it_back",
         [](Report& r) { r.Place(kMiddle, 5), r.Keys(QStringLiteral("x")), r.Key(Qt::Key_Backspace); }},
        {"enter_inside_a_pick_line", [](Report& r) { r.Place(kMiddle, 9), r.Key(Qt::Key_Return); }},
        {"enter_and_a_note",
         [](Report& r) { r.Place(kMiddle, -1), r.Key(Qt::Key_Return), r.Keys(QStringLiteral("a note")); }},
        {"enter_leaves_an_empty_line", [](Report& r) { r.Place(kMiddle, -1), r.Key(Qt::Key_Return); }},
        {"enter_leaves_an_empty_line_then_a_look_then_a_note",
         [](Report& r) {
             r.Place(kMiddle, -1), r.Key(Qt::Key_Return);
             // The look comes while the new line is still empty, as the line after a block is. The
             // index must then take in the letter typed there as a separate change. The line asked
             // for lies above the edit, so its number still holds.
             r.kept->BlockAt(r.LineAt(kHeader + 1));
             r.Keys(QStringLiteral("n"));
         }},
        {"enter_leaves_an_empty_line_right_after_the_header",
         [](Report& r) { r.Place(kHeader + 1, 0), r.Key(Qt::Key_Return); }},
        {"a_header_typed_inside",
         [](Report& r) { r.Place(kMiddle, -1), r.Key(Qt::Key_Return), r.Keys(QStringLiteral("Level 7:")); }},
        {"paste_an_empty_line_and_undo",
         [](Report& r) {
             QApplication::clipboard()->setText(QStringLiteral("one\n\ntwo"));
             r.Place(kMiddle, 3), r.Key(Qt::Key_V, Qt::ControlModifier);
             // The index reads the text with the pasted empty line in the block, then has to get
             // the rest of the block back after the undo.
             r.kept->BlockAt(r.LineAt(kHeader + 1));
             r.Key(Qt::Key_Z, Qt::ControlModifier);
         }},
        {"enter_where_a_group_begins",
         [](Report& r) { r.Place(kGroupStart, 0), r.Key(Qt::Key_Return), r.Keys(QStringLiteral("n")); }},
        {"backspace_across_groups", [](Report& r) { r.Place(kGroupStart, 0), r.Key(Qt::Key_Backspace); }},
        {"delete_across_groups", [](Report& r) { r.Place(kGroupStart - 1, -1), r.Key(Qt::Key_Delete); }},
        {"delete_lines_across_groups",
         [](Report& r) { r.Select(kGroupStart - 3, 0, kGroupStart + 2, 0), r.Key(Qt::Key_Delete); }},
        {"type_over_lines_across_groups",
         [](Report& r) { r.Select(kGroupStart - 2, 4, kGroupStart + 1, 6), r.Keys(QStringLiteral("q")); }},
        {"cut_lines_and_paste_them_higher",
         [](Report& r) {
             r.Select(kGroupStart - 2, 0, kGroupStart + 2, 0), r.Key(Qt::Key_X, Qt::ControlModifier);
             r.Place(kHeader + 5, 0), r.Key(Qt::Key_V, Qt::ControlModifier);
         }},
        {"copy_a_line_above_itself",
         [](Report& r) {
             r.Select(kMiddle, 0, kMiddle + 1, 0), r.Key(Qt::Key_C, Qt::ControlModifier);
             r.Place(kHeader + 3, 0), r.Key(Qt::Key_V, Qt::ControlModifier);
         }},
        {"copy_many_lines_above_themselves",
         [](Report& r) {
             r.Select(kMiddle, 0, kMiddle + 40, 0), r.Key(Qt::Key_C, Qt::ControlModifier);
             r.Place(kHeader + 3, 0), r.Key(Qt::Key_V, Qt::ControlModifier);
         }},
        {"copy_a_line_below_itself",
         [](Report& r) {
             // Here the copy lands below the original, just before the last pick, so the original
             // stays the first of the two.
             r.Select(kMiddle, 0, kMiddle + 1, 0), r.Key(Qt::Key_C, Qt::ControlModifier);
             r.Place(kLast, 0), r.Key(Qt::Key_V, Qt::ControlModifier);
         }},
        {"copy_a_line_above_and_take_the_first_away",
         [](Report& r) {
             r.Select(kMiddle, 0, kMiddle + 1, 0), r.Key(Qt::Key_C, Qt::ControlModifier);
             r.Place(kHeader + 3, 0), r.Key(Qt::Key_V, Qt::ControlModifier);
             // The index sees both copies before the upper one is deleted, and must then go back
             // to the line that remains.
             r.kept->BlockAt(r.LineAt(kHeader + 1));
             r.Select(kHeader + 3, 0, kHeader + 4, 0), r.Key(Qt::Key_Delete);
         }},
        {"paste_another_levels_line",
         [](Report& r) {
             r.Select(kHeader + kPicks + 5, 0, kHeader + kPicks + 6, 0), r.Key(Qt::Key_C, Qt::ControlModifier);
             r.Place(kMiddle, 0), r.Key(Qt::Key_V, Qt::ControlModifier);
         }},
        {"paste_plain_lines",
         [](Report& r) {
             QApplication::clipboard()->setText(QStringLiteral("one\ntwo"));
             // The paste splits the line: its first three characters are followed by "one", and
             // "two" by the rest, so the block grows by one line.
             r.Place(kMiddle, 3), r.Key(Qt::Key_V, Qt::ControlModifier);
         }},
        {"edits_in_two_places_before_a_look",
         [](Report& r) {
             // The lower line is changed first and the upper one second with no look between, so
             // the index has to take in two separate changes at once.
             r.Place(kLast - 3, 2), r.Keys(QStringLiteral("b"));
             r.Place(kHeader + 2, 2), r.Keys(QStringLiteral("a"));
         }},
        {"type_at_the_first_line_start", [](Report& r) { r.Place(kHeader + 1, 0), r.Keys(QStringLiteral("z")); }},
        {"type_at_the_last_line_end", [](Report& r) { r.Place(kLast, -1), r.Keys(QStringLiteral("z")); }},
        {"type_in_the_header", [](Report& r) { r.Place(kHeader, 3), r.Keys(QStringLiteral("z")); }},
        {"type_into_the_empty_line_after", [](Report& r) { r.Place(kLast + 1, 0), r.Keys(QStringLiteral("z")); }},
        {"join_the_empty_line_after", [](Report& r) { r.Place(kLast + 1, 0), r.Key(Qt::Key_Backspace); }},
        {"break_the_next_header", [](Report& r) { r.Place(kLast + 2, 8), r.Keys(QStringLiteral("z")); }},
        {"type_in_the_block_above",
         [](Report& r) { r.Place(kHeader - 100, 4), r.Key(Qt::Key_Return), r.Keys(QStringLiteral("up")); }},
        {"delete_a_line_then_undo",
         [](Report& r) {
             r.Select(kMiddle, 0, kMiddle + 1, 0), r.Key(Qt::Key_Delete);
             r.kept->BlockAt(r.LineAt(kHeader + 1));
             r.Key(Qt::Key_Z, Qt::ControlModifier);
         }},
        {"join_across_groups_then_undo_and_redo",
         [](Report& r) {
             // The looks after the join and after the undo make the index follow the joined,
             // restored and joined again text as three steps.
             r.Place(kGroupStart, 0), r.Key(Qt::Key_Backspace);
             r.kept->BlockAt(r.LineAt(kHeader + 1));
             r.Key(Qt::Key_Z, Qt::ControlModifier);
             r.kept->BlockAt(r.LineAt(kHeader + 1));
             r.Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
         }},
        {"paste_then_undo",
         [](Report& r) {
             QApplication::clipboard()->setText(QStringLiteral("one\ntwo"));
             r.Place(kMiddle, 3), r.Key(Qt::Key_V, Qt::ControlModifier);
             r.kept->BlockAt(r.LineAt(kHeader + 1));
             r.Key(Qt::Key_Z, Qt::ControlModifier);
         }},
    };
    return edits;
}

void ExpectSameBlock(const std::optional<CPickLineIndex::Block>& kept,
                     const std::optional<CPickLineIndex::Block>& fresh)
{
    // A fatal failure leaves only this helper, so the caller goes on with its other lines. Once
    // both sides agree, checking kept alone is enough before either is dereferenced.
    ASSERT_EQ(kept.has_value(), fresh.has_value());
    if (!kept)
        return;
    EXPECT_EQ(kept->level, fresh->level);
    EXPECT_EQ(kept->header, fresh->header);
    EXPECT_EQ(kept->end, fresh->end);
    EXPECT_EQ(kept->starts, fresh->starts);
    EXPECT_EQ(kept->lengths, fresh->lengths);
    EXPECT_EQ(kept->spells, fresh->spells);
}

TEST(PickLineIndex, AfterEachEditTheKeptBlocksAreThoseAFreshReadingFinds)
{
    for (const Edit& edit : Edits()) {
        SCOPED_TRACE(edit.name);
        // Built anew for each edit, so no edit sees the text, undo stack or index left by the one
        // before.
        Report report;
        ASSERT_LT(report.view->document()->blockCount(), kPicks * 2) << "the view keeps the text in groups";
        edit.run(report);
        // Twice: once brought up to date, once as kept since.
        for (int round = 0; round < 2; ++round) {
            // The lines cover the block above, the edited block near its start, middle, group
            // boundary and end, and the first pick of the block below. If an edit has shifted the
            // lines, a number may hit a neighbour, which does no harm because both indexes are
            // asked about the same paragraph.
            for (const int line : {kHeader - 100, kHeader + 1, kMiddle - 1, kMiddle, kMiddle + 2, kGroupStart + 1,
                                   kLast - 1, kLast + 3}) {
                SCOPED_TRACE(line);
                const Paragraph asked = report.LineAt(line);
                const std::optional<CPickLineIndex::Block> kept = report.kept->BlockAt(asked);
                ExpectSameBlock(kept, report.MakeIndex()->BlockAt(asked));
            }
        }
    }
}

}  // namespace
