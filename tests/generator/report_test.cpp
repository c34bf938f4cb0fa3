// SPDX-License-Identifier: GPL-3.0-or-later
// The report text: one block per level with picks, and the line of each pick.
#include "generator/generation.h"
#include "generator/report.h"

#include "spells/spelllist.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Every spell here is always listed, so the picks need no random numbers.
std::string ReportOf(std::initializer_list<const char*> lines)
{
    CSpellList list;
    list.Reset();
    for (const char* line : lines)
        list.AddSpellLine(CDynString(line));
    // Enabling a level draws nothing by itself. No count is requested here, so a line without "!"
    // stays unpicked, as the case with "A|a|T|1" expects.
    for (int level = 0; level < CSpellList::levelCount; ++level)
        list.SetLevelEnabled(level, 1);
    GenerateSpells(list);
    return BuildReport(list);
}

TEST(Report, OnePickGivesHeaderLineAndEmptyLine)
{
    EXPECT_EQ(ReportOf({"!Book One|Frost Lance|Wizard|1|12"}),
              "Level 1:\r\n  Frost Lance (Type: Wizard; Source: Book One, pg. 12)\r\n\r\n");
}

struct PickLineCase {
    // The label of the case. The level in the spell text has to be 4, because the test enables and
    // reads only index 3.
    const char* name;
    const char* spell;
    const char* line;
};

class PickLineTest : public testing::TestWithParam<PickLineCase> { };

TEST_P(PickLineTest, Formats)
{
    CSpellList list;
    list.Reset();
    list.AddSpellLine(CDynString(GetParam().spell));
    // Levels are indexed from 0 here while spell lines count from 1, so index 3 takes the spells
    // whose fourth field is "4".
    list.SetLevelEnabled(3, 1);
    GenerateSpells(list);
    // An assertion rather than an expectation, so the test stops before asking for pick 0 of a
    // level that has none.
    ASSERT_EQ(list.GetPickCount(3), 1);
    EXPECT_EQ(FormatPickLine(list, 3, 0), GetParam().line);
}

// An empty page field counts as no page, but "0" is printed as one. Nothing is trimmed or
// re-encoded: the lone \xE9 is not valid UTF-8 and still comes back byte for byte beside the UTF-8
// \xC3\xAF.
INSTANTIATE_TEST_SUITE_P(
    Spells, PickLineTest,
    testing::Values(
        PickLineCase{"with_page", "!Tome|Spark|Fire|4|12", "  Spark (Type: Fire; Source: Tome, pg. 12)\r\n"},
        PickLineCase{"without_page", "!Tome|Spark|Fire|4", "  Spark (Type: Fire; Source: Tome)\r\n"},
        PickLineCase{"empty_page_field", "!Tome|Spark|Fire|4|", "  Spark (Type: Fire; Source: Tome)\r\n"},
        PickLineCase{"all_empty", "!|||4", "   (Type: ; Source: )\r\n"},
        PickLineCase{"texts_untrimmed", "! Tome | Spark | Fire |4| 12 ",
                     "   Spark  (Type:  Fire ; Source:  Tome , pg.  12 )\r\n"},
        PickLineCase{"page_zero_is_a_page", "!Tome|Spark|Fire|4|0", "  Spark (Type: Fire; Source: Tome, pg. 0)\r\n"},
        PickLineCase{"bytes_as_stored", "!Caf\xE9|Na\xC3\xAFve|(x); y|4|p. 3, 4",
                     "  Na\xC3\xAFve (Type: (x); y; Source: Caf\xE9, pg. p. 3, 4)\r\n"}),
    [](const testing::TestParamInfo<PickLineCase>& info) { return std::string(info.param.name); });

TEST(Report, OnlyLevelsWithPicksAppearInAscendingOrder)
{
    // Level 10 is added first yet reported last, while the two level 5 spells keep the order of
    // their lines. The unpicked spell shows that a level with spells but no picks gets no header.
    EXPECT_EQ(ReportOf({"!A|ten|T|10", "A|unpicked|T|1", "!A|two|T|2", "!A|five a|T|5", "!A|five b|T|5"}),
              "Level 2:\r\n  two (Type: T; Source: A)\r\n\r\n"
              "Level 5:\r\n  five a (Type: T; Source: A)\r\n  five b (Type: T; Source: A)\r\n\r\n"
              "Level 10:\r\n  ten (Type: T; Source: A)\r\n\r\n");
}

TEST(Report, NothingPickedGivesAnEmptyReport)
{
    EXPECT_EQ(ReportOf({}), "");
    EXPECT_EQ(ReportOf({"A|a|T|1", "#A|b|T|2"}), "");
}

TEST(Report, AlwaysListedSpellsComeBeforeDrawnOnes)
{
    CSpellList list;
    list.Reset();
    for (const char* line : {"A|drawn|T|1", "!A|listed|T|1", "#A|never|T|1"})
        list.AddSpellLine(CDynString(line));
    list.SetLevelEnabled(0, 1);
    // The count covers drawn spells only: a request of 1 gives two picks, the listed one and the
    // drawn one.
    list.SetRequestedCount(0, 1);
    // Only one of the three spells can be drawn, so the expected text does not hinge on this seed.
    std::srand(3);
    GenerateSpells(list);
    EXPECT_EQ(BuildReport(list), "Level 1:\r\n  listed (Type: T; Source: A)\r\n  drawn (Type: T; Source: A)\r\n\r\n");
}

}  // namespace
