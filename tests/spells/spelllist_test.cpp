// SPDX-License-Identifier: GPL-3.0-or-later
// CSpellList: construction, reset, selections by name and the spell line writer.
#include "generator/generation.h"
#include "spells/spelllist.h"

#include <gtest/gtest.h>

namespace {

// Gives one comment, two spells in level 0 and one in level 9. The sources are Tome and Codex at
// index 0 and 1; the types are Fire, Light and Ice at 0 to 2. Tests use these indices, so new
// lines belong at the end.
void Fill(CSpellList& list)
{
    list.AddSpellLine(CDynString("* my list"));
    list.AddSpellLine(CDynString("!Tome|Spark|Fire|1|12"));
    list.AddSpellLine(CDynString("Tome|Glow|Light|1"));
    list.AddSpellLine(CDynString("Codex|Frost|Ice|10|3"));
}

TEST(SpellList, NewListIsEmpty)
{
    CSpellList list;
    for (int level = 0; level < CSpellList::levelCount; ++level) {
        EXPECT_EQ(list.GetSpellCount(level), 0);
        EXPECT_EQ(list.GetEligibleCount(level), 0);
        EXPECT_EQ(list.GetRequestedCount(level), 0);
        EXPECT_EQ(list.GetLevelEnabled(level), 0);
        EXPECT_EQ(list.GetPickCount(level), 0);
    }
    EXPECT_EQ(list.GetSourceCount(), 0);
    EXPECT_EQ(list.GetTypeCount(), 0);
    EXPECT_EQ(list.GetCommentCount(), 0);
    EXPECT_EQ(list.modified, 0);
}

TEST(SpellList, ResetEmptiesAllButThePicks)
{
    CSpellList list;
    Fill(list);
    list.SetLevelEnabled(0, 1);
    // With one spell requested the number of picks does not depend on chance: Spark comes in
    // through its mark and Glow is the only one left to draw.
    list.SetRequestedCount(0, 1);
    GenerateSpells(list);
    const int picks = list.GetPickCount(0);
    ASSERT_EQ(picks, 2);  // the "!" spell and one drawn
    // Set by hand because Fill leaves the mark at 0, and the check after Reset would then prove
    // nothing.
    list.modified = 1;

    list.Reset();
    for (int level = 0; level < CSpellList::levelCount; ++level) {
        EXPECT_EQ(list.GetSpellCount(level), 0);
        EXPECT_EQ(list.GetEligibleCount(level), 0);
        EXPECT_EQ(list.GetRequestedCount(level), 0);
        EXPECT_EQ(list.GetLevelEnabled(level), 0);
    }
    EXPECT_EQ(list.GetPickCount(0), picks);
    EXPECT_EQ(list.GetSourceCount(), 0);
    EXPECT_EQ(list.GetTypeCount(), 0);
    EXPECT_EQ(list.GetCommentCount(), 0);
    EXPECT_EQ(list.modified, 0);

    // The list is usable again, and the old names are gone from the lookups.
    list.AddSpellLine(CDynString("Codex|Frost|Ice|2"));
    ASSERT_EQ(list.GetSourceCount(), 1);
    EXPECT_TRUE(list.GetSourceName(0) == "Codex");
    // Codex now has index 0, which Tome had before the reset. A lookup that still knew Tome would
    // clear the flag of Codex here.
    list.SetSourceSelected(CDynString("Tome"), 0);
    EXPECT_EQ(list.GetSourceSelected(0), 1);
    // The old picks last until the next run, which replaces them: the count goes from 2 to 0.
    GenerateSpells(list);
    EXPECT_EQ(list.GetPickCount(0), 0);
}

TEST(SpellList, SelectionByNameIsExact)
{
    CSpellList list;
    Fill(list);
    // A different case, a trailing space and an unknown name match nothing, and none of them may
    // add an entry or change a flag.
    list.SetTypeSelected(CDynString("fire"), 0);
    list.SetTypeSelected(CDynString("Fire "), 0);
    list.SetSourceSelected(CDynString("Nowhere"), 0);
    for (int i = 0; i < list.GetTypeCount(); ++i)
        EXPECT_EQ(list.GetTypeSelected(i), 1);
    for (int i = 0; i < list.GetSourceCount(); ++i)
        EXPECT_EQ(list.GetSourceSelected(i), 1);

    list.SetTypeSelected(CDynString("Fire"), 0);
    // The flag is stored as given, so 7 stays 7 and is not turned into 1.
    list.SetSourceSelected(CDynString("Codex"), 7);
    EXPECT_EQ(list.GetTypeSelected(0), 0);
    EXPECT_EQ(list.GetTypeSelected(1), 1);
    EXPECT_EQ(list.GetSourceSelected(1), 7);
}

TEST(SpellList, EmptyNamesAreListedAndFoundByTheEmptyText)
{
    CSpellList list;
    list.AddSpellLine(CDynString("|Spark||1"));
    ASSERT_EQ(list.GetSourceCount(), 1);
    ASSERT_EQ(list.GetTypeCount(), 1);
    // A default-constructed string and "" both have to match the empty name, so each is used once.
    list.SetSourceSelected(CDynString(), 0);
    list.SetTypeSelected(CDynString(""), 0);
    EXPECT_EQ(list.GetSourceSelected(0), 0);
    EXPECT_EQ(list.GetTypeSelected(0), 0);
}

TEST(SpellList, FormatSpellLineWritesTheFileForm)
{
    CSpellList list;
    Fill(list);
    // The bar at the end means an empty page. The writer leaves out both, so the line comes back
    // as "Tome|Spark|Fire|1".
    list.AddSpellLine(CDynString("Tome|Spark|Fire|1|"));
    EXPECT_EQ(list.FormatSpellLine(0, 0), "!Tome|Spark|Fire|1|12\n");
    EXPECT_EQ(list.FormatSpellLine(0, 1), "Tome|Glow|Light|1\n");
    EXPECT_EQ(list.FormatSpellLine(0, 2), "Tome|Spark|Fire|1\n");
    EXPECT_EQ(list.FormatSpellLine(9, 0), "Codex|Frost|Ice|10|3\n");
    EXPECT_EQ(list.GetCommentLine(0), "* my list\n");
}

TEST(SpellList, FormattedLinesParseBackToTheSameSpell)
{
    const char* lines[] = {"!Tome|Spark|Fire|1|12", "#|Spark||7", " A | B | C |5| 9 ", "Tome||Fire|10"};
    for (const char* line : lines) {
        CSpellList first;
        first.AddSpellLine(CDynString(line));
        int level = 0;
        // Each sample has to parse to a spell, as this search stops only at a level that holds
        // one. "#|Spark||7" stops it at index 6.
        while (first.GetSpellCount(level) == 0)
            ++level;
        std::string written = first.FormatSpellLine(level, 0);
        // Takes off the line feed that FormatSpellLine puts at the end.
        written.pop_back();
        CSpellList second;
        second.AddSpellLine(CDynString(written.c_str()));
        ASSERT_EQ(second.GetSpellCount(level), 1) << line;
        EXPECT_EQ(second.FormatSpellLine(level, 0), first.FormatSpellLine(level, 0));
        // Mark and source run together in the written line, so "!" with "Tome" and no mark with
        // "!Tome" would look the same there. The mark is therefore compared by itself.
        EXPECT_TRUE(second.GetSpecial(level, 0) == first.GetSpecial(level, 0));
        EXPECT_TRUE(second.GetPage(level, 0) == first.GetPage(level, 0));
    }
}

}  // namespace
