// SPDX-License-Identifier: GPL-3.0-or-later
// The editing operations: find by name, change in place, remove, add, and the modified mark.
#include "generator/generation.h"
#include "spells/spelllist.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// gtest builds a new fixture for each test, so an edit in one test never reaches the next. The
// expected positions in these tests depend on the order of the lines in SetUp.
class SpellEditing : public testing::Test {
protected:
    void SetUp() override
    {
        // A line counts levels from 1 while the methods take an index from 0, so "1" goes to level
        // 0 and "2" to level 1. Level 0 ends up with positions 0 to 3 and level 1 with one spell.
        list.AddSpellLine(CDynString("Tome|Light|Clerical|1|4"));
        list.AddSpellLine(CDynString("Tome|Dark|Clerical|1"));
        list.AddSpellLine(CDynString("Codex|Light|Arcane|1|9"));
        list.AddSpellLine(CDynString("Codex||Arcane|1"));
        list.AddSpellLine(CDynString("Tome|Lone|Arcane|2"));
    }
    CSpellList list;
};

TEST_F(SpellEditing, FindSpellIsExactAndFindsTheFirst)
{
    // Positions 0 and 2 both hold "Light"; the lower one wins.
    EXPECT_EQ(list.FindSpell(0, CDynString("Light")), 0);
    EXPECT_EQ(list.FindSpell(0, CDynString("light")), -1);
    EXPECT_EQ(list.FindSpell(0, CDynString("")), 3);
    EXPECT_EQ(list.FindSpell(0, CDynString()), 3);
    EXPECT_EQ(list.FindSpell(1, CDynString("Light")), -1);
    // Level 5 holds no spells, which gives the same -1 as a name that does not match.
    EXPECT_EQ(list.FindSpell(5, CDynString("Light")), -1);
    // The mark is still 0 after SetUp as well, so loading lines does not count as an edit. The
    // later checks for 1 rely on that.
    EXPECT_EQ(list.modified, 0);
}

// Only name, source and type all equal make the same spell; each is compared as bytes.
TEST_F(SpellEditing, FindSameSpellNeedsNameSourceAndTypeAllEqual)
{
    struct Case {
        int level;
        const char *name, *source, *type;
        int found;
    };
    // The rows that miss use texts that do occur in the list or differ only in case.
    // Light/Codex/Clerical gives -1 because no single spell has all three, while
    // Light/Codex/Arcane passes over position 0 and gives 2.
    const Case cases[] = {
        {0, "Light", "Tome", "Clerical", 0},   {0, "Light", "Codex", "Arcane", 2},
        {0, "Light", "Codex", "Clerical", -1}, {0, "Light", "Tome", "Arcane", -1},
        {0, "light", "Tome", "Clerical", -1},  {0, "Light", "tome", "Clerical", -1},
        {0, "", "Codex", "Arcane", 3},         {1, "Light", "Tome", "Clerical", -1},
        {1, "Lone", "Tome", "Arcane", 0},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message, since every row fails at the same source line.
        SCOPED_TRACE(std::string(c.name) + "/" + c.source + "/" + c.type);
        EXPECT_EQ(list.FindSameSpell(c.level, CDynString(c.name), CDynString(c.source), CDynString(c.type)), c.found);
    }
    EXPECT_EQ(list.modified, 0);
}

TEST_F(SpellEditing, ChangeSpellStoresTextsAsTheyAreAndLeavesTheLists)
{
    // The texts bypass the line parser: "x" is kept as the special here, while AddSpell drops it
    // (see other_special_dropped below).
    list.ChangeSpell(0, 1, CDynString(""), CDynString("New Book"), CDynString("Clerical"), CDynString("x"),
                     CDynString("77"));
    EXPECT_EQ(list.modified, 1);
    EXPECT_TRUE(list.GetName(0, 1) == "");
    EXPECT_TRUE(list.GetSource(0, 1) == "New Book");
    EXPECT_TRUE(list.GetSpecial(0, 1) == "x");
    EXPECT_TRUE(list.GetPage(0, 1) == "77");
    EXPECT_EQ(list.GetSpellCount(0), 4);
    EXPECT_EQ(list.GetSourceCount(), 2) << "a changed source is not listed";
}

TEST_F(SpellEditing, ChangeSpellOutsideTheLevelChangesNothing)
{
    // Positions run from 0 to 3, so 4 is the first one past the end. -1 is also what FindSpell
    // returns for a miss, so passing a miss straight on is harmless.
    list.ChangeSpell(0, 4, CDynString("X"), CDynString("X"), CDynString("X"), CDynString(""), CDynString(""));
    list.ChangeSpell(0, -1, CDynString("X"), CDynString("X"), CDynString("X"), CDynString(""), CDynString(""));
    EXPECT_EQ(list.modified, 0);
    EXPECT_EQ(list.FindSpell(0, CDynString("X")), -1);
}

TEST_F(SpellEditing, RemoveSpellMovesTheLaterSpellsDownTogether)
{
    list.RemoveSpell(0, 0);
    EXPECT_EQ(list.modified, 1);
    ASSERT_EQ(list.GetSpellCount(0), 3);
    // Whole lines are compared because all fields of a spell have to move together. Codex/Light
    // goes from position 2 to 1 and must bring its page 9 along.
    EXPECT_EQ(list.FormatSpellLine(0, 0), "Tome|Dark|Clerical|1\n");
    EXPECT_EQ(list.FormatSpellLine(0, 1), "Codex|Light|Arcane|1|9\n");
    EXPECT_EQ(list.FormatSpellLine(0, 2), "Codex||Arcane|1\n");
    EXPECT_EQ(list.FindSpell(0, CDynString("Light")), 1);

    list.RemoveSpell(1, 0);
    EXPECT_EQ(list.GetSpellCount(1), 0);
    EXPECT_EQ(list.GetSourceCount(), 2) << "sources stay listed";
    EXPECT_EQ(list.GetTypeCount(), 2);

    // The level keeps working after removals.
    list.AddSpell(1, CDynString("Again"), CDynString("Tome"), CDynString("Arcane"), CDynString(""), CDynString(""));
    EXPECT_EQ(list.FormatSpellLine(1, 0), "Tome|Again|Arcane|2\n");
}

TEST_F(SpellEditing, RemoveSpellOutsideTheLevelIsIgnored)
{
    list.RemoveSpell(0, -1);
    list.RemoveSpell(0, 4);
    // Level 3 was never filled, so even position 0 is outside it.
    list.RemoveSpell(3, 0);
    EXPECT_EQ(list.modified, 0);
    EXPECT_EQ(list.GetSpellCount(0), 4);
}

// One call of AddSpell and its expected result. The level is the index from 0, so the level number
// in the written line is one higher; the written text is not looked at when nothing is added.
struct AddCase {
    const char* name;
    int level;
    const char* spell;
    const char* source;
    const char* type;
    const char* special;
    const char* page;
    int addedLevel;  // -1: nothing added as a spell
    const char* written;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of AddCase.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const AddCase& c, std::ostream* out) { *out << c.name; }

class SpellEditingAdd : public testing::TestWithParam<AddCase> { };

TEST_P(SpellEditingAdd, ComposesALineAndParsesIt)
{
    const AddCase& c = GetParam();
    CSpellList list;
    list.AddSpell(c.level, CDynString(c.spell), CDynString(c.source), CDynString(c.type), CDynString(c.special),
                  CDynString(c.page));
    // The mark is set even when the composed line yields no spell, as in bar_in_name_splits.
    EXPECT_EQ(list.modified, 1);
    if (c.addedLevel < 0) {
        // All levels are searched, as a wrongly split line could land in any of them.
        for (int level = 0; level < CSpellList::levelCount; ++level)
            EXPECT_EQ(list.GetSpellCount(level), 0);
        return;
    }
    ASSERT_EQ(list.GetSpellCount(c.addedLevel), 1);
    EXPECT_EQ(list.FormatSpellLine(c.addedLevel, 0), c.written);
}

// AddSpell puts the mark before the source and writes level index 9 as 10, giving
// "!Handbook|Light|Clerical|10|73". Only the first character of the special counts: "#xyz" becomes
// "#", while "x!" is dropped whole. A bar in the name shifts the fields:
// "Handbook|Li|ght|Clerical|1" has "Clerical" where the level belongs, so no spell is added.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpellEditingAdd,
    testing::Values(AddCase{"plain", 0, "Light", "Handbook", "Clerical", "", "", 0, "Handbook|Light|Clerical|1\n"},
                    AddCase{"mark_and_page", 9, "Light", "Handbook", "Clerical", "!", "73", 9,
                            "!Handbook|Light|Clerical|10|73\n"},
                    AddCase{"long_special_keeps_first", 2, "Light", "Handbook", "Clerical", "#xyz", "", 2,
                            "#Handbook|Light|Clerical|3\n"},
                    AddCase{"other_special_dropped", 2, "Light", "Handbook", "Clerical", "x!", "", 2,
                            "Handbook|Light|Clerical|3\n"},
                    AddCase{"source_with_mark_char", 0, "Light", "!Handbook", "Clerical", "", "", 0,
                            "!Handbook|Light|Clerical|1\n"},
                    AddCase{"bar_in_name_splits", 0, "Li|ght", "Handbook", "Clerical", "", "", -1, ""}),
    [](const testing::TestParamInfo<AddCase>& info) { return std::string(info.param.name); });

TEST(SpellEditingAddLists, StarSourceBecomesACommentAndSelectionsAreKept)
{
    CSpellList list;
    // The source opens the composed line, so its "*" makes the parser store the whole line as a
    // comment.
    list.AddSpell(0, CDynString("Light"), CDynString("*Notes"), CDynString("Clerical"), CDynString(""), CDynString(""));
    EXPECT_EQ(list.GetCommentCount(), 1);
    EXPECT_EQ(list.GetCommentLine(0), "*Notes|Light|Clerical|1\n");
    EXPECT_EQ(list.GetSpellCount(0), 0);
    EXPECT_EQ(list.modified, 1);

    list.AddSpellLine(CDynString("Tome|Dark|Clerical|1"));
    // Tome is unselected first, to show that adding another of its spells does not select it
    // again. Codex is new and so starts selected.
    list.SetSourceSelected(CDynString("Tome"), 0);
    list.AddSpell(0, CDynString("Glow"), CDynString("Tome"), CDynString("Clerical"), CDynString(""), CDynString(""));
    EXPECT_EQ(list.GetSourceSelected(0), 0);
    list.AddSpell(0, CDynString("Spark"), CDynString("Codex"), CDynString("Clerical"), CDynString(""), CDynString(""));
    ASSERT_EQ(list.GetSourceCount(), 2);
    EXPECT_EQ(list.GetSourceSelected(1), 1);
}

TEST(SpellEditingLookups, ChangedSourceBecomesCountedWhenItIsListedLater)
{
    CSpellList list;
    list.AddSpellLine(CDynString("Tome|Dark|Clerical|1"));
    // The only spell now names a source that the list does not know, as ChangeSpell does not list
    // sources.
    list.ChangeSpell(0, 0, CDynString("Dark"), CDynString("Later"), CDynString("Clerical"), CDynString(""),
                     CDynString(""));
    ComputeEligibleCounts(list);
    EXPECT_EQ(list.GetEligibleCount(0), 0) << "an unlisted source is not eligible";
    // This spell goes to level 1, so the count of level 0 can only rise because "Later" has become
    // a listed source.
    list.AddSpell(1, CDynString("Other"), CDynString("Later"), CDynString("Clerical"), CDynString(""), CDynString(""));
    ComputeEligibleCounts(list);
    EXPECT_EQ(list.GetEligibleCount(0), 1) << "the source is listed now";
    list.SetSourceSelected(CDynString("Later"), 0);
    ComputeEligibleCounts(list);
    EXPECT_EQ(list.GetEligibleCount(0), 0);
}

}  // namespace
