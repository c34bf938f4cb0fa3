// SPDX-License-Identifier: GPL-3.0-or-later
// The Spell List Editor with a real list: spells that share a name each have their
// own row, change and remove act on that very spell, and the filter finds spells.
#include "dialogs/spelleditordlg.h"

#include "core/textfile.h"
#include "dialogs/spelleditortest.h"
#include "spells/spelllist.h"
#include "spells/spellsourcefile.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// A macro, not a constant, so that the compiler joins it with the string literals around it. The
// three escaped bytes are the UTF-8 form of an em dash. Written out here, the separator is checked
// independently of CSpellRows::nameSeparator, which ExpectRowsShowLevel uses.
#define DASH " \xE2\x80\x94 "

// The four "Acid Arrow" rows, sorted by type and then source, and the spell each
// stands for (spells in file order: SRD Druid, SRD Wizard, ..., A5E Sorcerer, A5E Wizard).
const Texts acidArrowRows = {"Acid Arrow" DASH "Druid, SRD 5.1", "Acid Arrow" DASH "Sorcerer, Level Up Advanced 5e",
                             "Acid Arrow" DASH "Wizard, Level Up Advanced 5e", "Acid Arrow" DASH "Wizard, SRD 5.1"};

// The row counts from 0 in both acidArrowRows and the whole list, since these four rows sort to
// the top.
struct SharedRowCase {
    int row;
    // Zero-based position in the level in file order, the numbering dialog.selectedIndex uses.
    int spell;
    // In the order FieldBoxes returns them: name, type, source, special, page.
    Texts fields;
};

class SpellEditorSharedRows : public SpellEditorExcerptTest, public testing::WithParamInterface<SharedRowCase> { };

TEST_P(SpellEditorSharedRows, EachOfFourSameNamedRowsLoadsItsOwnSpell)
{
    const SharedRowCase& row = GetParam();
    OpenAtLevelTwo();
    const Texts rows = Rows();
    // Fatal on a wrong size, because the next check steps four rows past begin().
    ASSERT_EQ(rows.size(), 42u);
    EXPECT_EQ(Texts(rows.begin(), rows.begin() + 4), acidArrowRows);
    // Every spell can be told from every other.
    EXPECT_EQ(std::set<std::string>(rows.begin(), rows.end()).size(), rows.size());
    ExpectRowsShowLevel(2);

    // ClickRow finds the row by its exact text, which works without an occurrence number because
    // the texts were just shown to be unique.
    ClickRow(acidArrowRows[static_cast<size_t>(row.row)]);
    EXPECT_EQ(dialog.selectedIndex, row.spell);
    EXPECT_EQ(FieldBoxes(), row.fields);
}

// Display order and file order differ on purpose: row 2 must select spell 15 and row 3 spell 1. A
// dialog that took the row number for the spell number would fail on rows 1 to 3.
INSTANTIATE_TEST_SUITE_P(
    , SpellEditorSharedRows,
    testing::Values(SharedRowCase{0, 0, {"Acid Arrow", "Druid", "SRD 5.1", "", "259"}},
                    SharedRowCase{1, 14, {"Acid Arrow", "Sorcerer", "Level Up Advanced 5e", "", ""}},
                    SharedRowCase{2, 15, {"Acid Arrow", "Wizard", "Level Up Advanced 5e", "", ""}},
                    SharedRowCase{3, 1, {"Acid Arrow", "Wizard", "SRD 5.1", "", "259"}}),
    [](const testing::TestParamInfo<SharedRowCase>& info) { return "row_" + std::to_string(info.param.row); });

struct ThirdSpellCase {
    const char* name;
    SpellEditorControl box;  // RemoveButton: Remove instead of a change
    const char* text;
    // The whole line expected in the saved file in place of the third row's spell.
    const char* savedLine;  // null: the line is gone
    // The rows expected at the top of the list afterwards; only as many as are given here are
    // compared.
    Texts firstRows;
};

class SpellEditorThirdOfFour : public SpellEditorExcerptTest, public testing::WithParamInterface<ThirdSpellCase> { };

// Acts on the third of the four rows, spell 15, then compares the whole saved list with the file's
// lines, so a change to a neighbouring spell or a lost comment line fails too.
TEST_P(SpellEditorThirdOfFour, TheSavedFileShowsExactlyThatChange)
{
    const ThirdSpellCase& row = GetParam();
    OpenAtLevelTwo();
    ClickRow(acidArrowRows[2]);
    ASSERT_EQ(dialog.selectedIndex, 15);
    // The removal case has a null text, which must not reach TypeAndLeave, as it takes a
    // std::string.
    if (row.box != RemoveButton) {
        TypeAndLeave(row.box, row.text);
        Click(CommitButton);
    } else {
        Click(RemoveButton);
    }
    ASSERT_EQ(list.modified, 1);

    std::vector<std::string> expected = fileLines;
    // Type and source together single out the line: the other Wizard spell of this name comes from
    // SRD 5.1.
    const auto third = std::find(expected.begin(), expected.end(), "Level Up Advanced 5e|Acid Arrow|Wizard|2");
    ASSERT_NE(third, expected.end());
    if (row.savedLine)
        *third = row.savedLine;
    else
        expected.erase(third);
    const std::string saved = FormatSpellSourceFile(list);
    EXPECT_EQ(SplitTextLines(saved), expected);
    ExpectRowsShowLevel(2);
    const Texts rows = Rows();
    EXPECT_EQ(Texts(rows.begin(), rows.begin() + static_cast<long>(row.firstRows.size())), row.firstRows);
}

// An edited page adds a fifth field to the line, while empty trailing fields are left off.
// Artificer sorts before Druid, so that row moves from third to first. Names are compared before
// types, so "Acid Arrow II" lands below the three rows still named "Acid Arrow".
INSTANTIATE_TEST_SUITE_P(
    , SpellEditorThirdOfFour,
    testing::Values(
        ThirdSpellCase{"page", PageBox, "77", "Level Up Advanced 5e|Acid Arrow|Wizard|2|77", acidArrowRows},
        ThirdSpellCase{"type_moves_its_row",
                       TypeBox,
                       "Artificer",
                       "Level Up Advanced 5e|Acid Arrow|Artificer|2",
                       {"Acid Arrow" DASH "Artificer, Level Up Advanced 5e", acidArrowRows[0], acidArrowRows[1],
                        acidArrowRows[3]}},
        // A name of its own gives a bare row; the three others still share theirs.
        ThirdSpellCase{"name",
                       NameBox,
                       "Acid Arrow II",
                       "Level Up Advanced 5e|Acid Arrow II|Wizard|2",
                       {acidArrowRows[0], acidArrowRows[1], acidArrowRows[3], "Acid Arrow II"}},
        ThirdSpellCase{
            "removed", RemoveButton, nullptr, nullptr, {acidArrowRows[0], acidArrowRows[1], acidArrowRows[3]}}),
    [](const testing::TestParamInfo<ThirdSpellCase>& info) { return std::string(info.param.name); });

// Three spells share the name at first. After one removal two still share it, so the second row
// can still be found by its long text; after the next, the remaining spell needs only its name.
TEST_F(SpellEditorExcerptTest, TheLastButOneOfASharedNameGetsItsBareRowBack)
{
    OpenAtLevelTwo();
    for (const char* row :
         {"Arcane Lock" DASH "Artificer, Level Up Advanced 5e", "Arcane Lock" DASH "Wizard, SRD 5.1"}) {
        ClickRow(row);
        Click(RemoveButton);
    }
    const Texts rows = Rows();
    // Compares whole rows, so one that still carried type and source would not be counted.
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "Arcane Lock"), 1);
    ClickRow("Arcane Lock");
    EXPECT_EQ(FieldBoxes(), (Texts{"Arcane Lock", "Wizard", "Level Up Advanced 5e", "", ""}));
    ExpectRowsShowLevel(2);
}

TEST_F(SpellEditorExcerptTest, ACommitKeepsTheListWhereItWasScrolled)
{
    OpenAtLevelTwo();
    List()->scrollToBottom();
    QApplication::processEvents();
    const int top = List()->indexAt(QPoint(0, 0)).row();
    // A list that fits its view would stay at row 0 and prove nothing. The check also stops on -1,
    // the row of an invalid index, before the cast below.
    ASSERT_GT(top, 0);
    const std::string topRow = Rows()[static_cast<size_t>(top)];
    ClickRow(Rows().back());
    // A page number is not part of the row text or the sort order, so the same row must still be
    // at the top afterwards.
    TypeAndLeave(PageBox, "300");
    Click(CommitButton);
    ASSERT_EQ(list.modified, 1);
    QApplication::processEvents();
    EXPECT_EQ(S(List()->indexAt(QPoint(0, 0)).data().toString()), topRow);
}

// ---- The filter

struct FilterCase {
    const char* name;
    const char* text;
    Texts rows;  // empty: only the count is checked
    // Checked against both the number of rows and the count label, so it must equal the size of
    // rows where those are given.
    int shown;
};

class SpellEditorFilter : public SpellEditorExcerptTest, public testing::WithParamInterface<FilterCase> { };

// Escape has two meanings here: the first press empties the filter and leaves the window open, the
// second closes it.
TEST_P(SpellEditorFilter, NarrowsAsTheUserTypesAndEscapeRestores)
{
    const FilterCase& row = GetParam();
    OpenAtLevelTwo();
    ASSERT_NE(Filter(), nullptr);
    EXPECT_EQ(Count(), "42 of 42");
    const Texts all = Rows();
    TypeFilter(row.text);
    EXPECT_EQ(static_cast<int>(Rows().size()), row.shown);
    // An empty list is no expectation of its own; for "zzz" the size check above already demands
    // zero rows.
    if (!row.rows.empty()) {
        EXPECT_EQ(Rows(), row.rows);
    }
    // The rows shown keep the order they have in the whole level.
    for (const std::string& shown : Rows())
        EXPECT_NE(std::find(all.begin(), all.end(), shown), all.end()) << shown;
    EXPECT_EQ(Count(), std::to_string(row.shown) + " of 42");

    QTest::keyClick(Filter(), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(S(Filter()->text()), "");
    EXPECT_EQ(Rows(), all);
    EXPECT_EQ(Count(), "42 of 42");
    // With the filter empty, Escape closes the window as anywhere else.
    int result = -1;
    // QDialog::Rejected is 0, so starting from -1 tells a rejected dialog from a signal that never
    // came.
    QObject::connect(window, &QDialog::finished, [&](int r) { result = r; });
    QTest::keyClick(Filter(), Qt::Key_Escape);
    EXPECT_EQ(result, QDialog::Rejected);
    // Filtering and closing must not count as a change to the list.
    EXPECT_EQ(list.modified, 0);
}

// The cases reach name, type and source, in either letter case. The curly apostrophe is not ASCII,
// so TypeFilter sends it as text without a key code.
INSTANTIATE_TEST_SUITE_P(, SpellEditorFilter,
                         testing::Values(FilterCase{"name_any_case", "aCiD", acidArrowRows, 4},
                                         FilterCase{"type",
                                                    "ritual",
                                                    {"Animal Messenger" DASH "Ritual Caster, SRD 5.1",
                                                     "Augury" DASH "Ritual Caster, SRD 5.1"},
                                                    2},
                                         FilterCase{"source", "LEVEL UP", {}, 11},
                                         FilterCase{"inside_a_word", "magic", {}, 18},
                                         FilterCase{"typographic_apostrophe",
                                                    "a\xE2\x80\x99s",
                                                    {"Althea\xE2\x80\x99s Travel Tent" DASH "Sorcerer, Deep Magic 5e",
                                                     "Althea\xE2\x80\x99s Travel Tent" DASH "Wizard, Deep Magic 5e"},
                                                    2},
                                         FilterCase{"nothing_matches", "zzz", {}, 0}),
                         [](const testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

// The second number of the count follows the whole level: 42, then 41 after the removal, then 42
// with Blur added. The first stays at 3, as Blur does not contain "acid".
TEST_F(SpellEditorExcerptTest, ActionsWithAFilterInForceActOnTheShownRows)
{
    OpenAtLevelTwo();
    TypeFilter("acid");
    ClickRow(acidArrowRows[2]);
    EXPECT_EQ(dialog.selectedIndex, 15);
    // The selection survives the filter's going away.
    QTest::keyClick(Filter(), Qt::Key_Escape);
    EXPECT_EQ(SelectedRows(), Texts{acidArrowRows[2]});
    TypeFilter("acid");
    EXPECT_EQ(SelectedRows(), Texts{acidArrowRows[2]});

    Click(RemoveButton);
    EXPECT_EQ(Rows(), (Texts{acidArrowRows[0], acidArrowRows[1], acidArrowRows[3]}));
    EXPECT_EQ(Count(), "3 of 41");
    // An added spell the filter does not let through counts, but shows no row.
    SwitchToAdd();
    TypeAndLeave(NameBox, "Blur");
    TypeAndLeave(TypeBox, "Wizard");
    TypeAndLeave(SourceBox, "SRD 5.1");
    Click(CommitButton);
    // GetSpellCount takes a zero-based level, so 1 means level 2.
    EXPECT_EQ(list.GetSpellCount(1), 42);
    EXPECT_EQ(Count(), "3 of 42");
    // The filter stays with the user from level to level.
    StepLevel(+1);
    // The excerpt has spells on level 2 only, so level 3 is empty, yet the filter text must
    // outlast the visit.
    EXPECT_EQ(Count(), "0 of 0");
    StepLevel(-1);
    EXPECT_EQ(Count(), "3 of 42");
    EXPECT_EQ(S(Filter()->text()), "acid");
}

struct FilterRowCase {
    int spells;
    bool filter;
};

// Built on the plain fixture, since the test fills the list itself.
class SpellEditorFilterRow : public SpellEditorTest, public testing::WithParamInterface<FilterRowCase> { };

TEST_P(SpellEditorFilterRow, OnlyALongLevelBringsTheFilterRow)
{
    const FilterRowCase& row = GetParam();
    // Drops the spells SetUp added, so that the level's length is exactly the case's number.
    list.Reset();
    for (int i = 0; i < row.spells; ++i)
        list.AddSpellLine(CDynString(("Tome|Spell " + std::to_string(i) + "|Arcane|7").c_str()));
    OpenActive();
    // Looks the box up directly, because Control would report a missing one as a failure, and here
    // it may rightly be missing.
    EXPECT_EQ(window->findChild<QLineEdit*>(QStringLiteral("filter")) != nullptr, row.filter);
    // Ctrl+F goes to the filter wherever there is one.
    QTest::keyClick(Box(LevelBox), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget()->objectName() == QLatin1String("filter"), row.filter);
}

// The two sides of the limit: exactly filterFromSpells spells bring no filter row, one more does.
INSTANTIATE_TEST_SUITE_P(, SpellEditorFilterRow,
                         testing::Values(FilterRowCase{CSpellEditorDlg::filterFromSpells, false},
                                         FilterRowCase{CSpellEditorDlg::filterFromSpells + 1, true}),
                         [](const testing::TestParamInfo<FilterRowCase>& info) {
                             return std::to_string(info.param.spells) + "_spells";
                         });

}  // namespace
