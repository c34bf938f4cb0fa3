// SPDX-License-Identifier: GPL-3.0-or-later
// AddSpellLine: comment lines, spell fields, marks, levels and what is ignored.
#include "spells/spelllist.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace {

// A line and what it should parse to. The level is an index, one less than the number in the line;
// the fields after it are not checked when it is -1.
struct ParseCase {
    const char* name;
    const char* line;
    int level;  // level index, -1 = nothing added
    const char* mark;
    const char* source;
    const char* spell;
    const char* type;
    const char* page;
};

// Makes gtest show the case name in failures instead of the bytes of the struct.
void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name; }

class SpellLineParser : public testing::TestWithParam<ParseCase> { };

TEST_P(SpellLineParser, SplitsFieldsOrIgnoresTheLine)
{
    const ParseCase& c = GetParam();
    CSpellList list;
    list.AddSpellLine(CDynString(c.line));
    // The sum over all levels together with the check of the expected level shows that the spell
    // was added once and nowhere else.
    int total = 0;
    for (int level = 0; level < CSpellList::levelCount; ++level)
        total += list.GetSpellCount(level);
    EXPECT_EQ(list.GetCommentCount(), 0);
    // Reading a line leaves the modified mark alone, unlike AddSpell, which sets it.
    EXPECT_EQ(list.modified, 0);
    if (c.level < 0) {
        // A rejected line must leave no trace in the source and type lists either, so its names
        // may not be listed before its level has proved valid.
        EXPECT_EQ(total, 0);
        EXPECT_EQ(list.GetSourceCount(), 0);
        EXPECT_EQ(list.GetTypeCount(), 0);
        return;
    }
    // ASSERT ends the test here, so the getters below are not called for a spell that does not
    // exist.
    ASSERT_EQ(total, 1);
    ASSERT_EQ(list.GetSpellCount(c.level), 1);
    // The mark is split off from the source: "!Tome" gives "!" and "Tome", and only "Tome" is
    // listed as a source.
    EXPECT_TRUE(list.GetSpecial(c.level, 0) == c.mark);
    EXPECT_TRUE(list.GetSource(c.level, 0) == c.source);
    EXPECT_TRUE(list.GetName(c.level, 0) == c.spell);
    EXPECT_TRUE(list.GetType(c.level, 0) == c.type);
    EXPECT_TRUE(list.GetPage(c.level, 0) == c.page);
    ASSERT_EQ(list.GetSourceCount(), 1);
    ASSERT_EQ(list.GetTypeCount(), 1);
    // An empty source or type is listed like any other name, as the cases empty_source and
    // empty_type show.
    EXPECT_TRUE(list.GetSourceName(0) == c.source);
    EXPECT_TRUE(list.GetTypeName(0) == c.type);
    EXPECT_EQ(list.GetSourceSelected(0), 1);
    EXPECT_EQ(list.GetTypeSelected(0), 1);
}

// The level is the number at the start of its field, after spaces and with an optional plus sign:
// "3rd" and " +3" both give index 2. Only 1 to 10 are accepted. The page is taken with four
// separators; with five or six it stays empty, but the level is still read, so "4|12|x|y" gives
// index 3. Line feeds are removed even inside a name, while spaces stay part of each field.
// 4294967297 is 2^32 + 1 and would turn into level 1 if it were cut to 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Lines, SpellLineParser,
    testing::Values(ParseCase{"plain", "Tome|Spark|Fire|1", 0, "", "Tome", "Spark", "Fire", ""},
                    ParseCase{"always_with_page", "!Tome|Spark|Fire|1|12", 0, "!", "Tome", "Spark", "Fire", "12"},
                    ParseCase{"never", "#Tome|Spark|Fire|1", 0, "#", "Tome", "Spark", "Fire", ""},
                    ParseCase{"level_ten", "Tome|Spark|Fire|10", 9, "", "Tome", "Spark", "Fire", ""},
                    ParseCase{"level_zero", "Tome|Spark|Fire|0", -1, "", "", "", "", ""},
                    ParseCase{"level_eleven", "Tome|Spark|Fire|11", -1, "", "", "", "", ""},
                    ParseCase{"level_negative", "Tome|Spark|Fire|-2", -1, "", "", "", "", ""},
                    ParseCase{"level_empty", "Tome|Spark|Fire|", -1, "", "", "", "", ""},
                    ParseCase{"level_words", "Tome|Spark|Fire|high", -1, "", "", "", "", ""},
                    // Beyond int a level saturates and is out of range; it never wraps into 1..10.
                    ParseCase{"level_wrapping_to_one", "Tome|Spark|Fire|4294967297", -1, "", "", "", "", ""},
                    ParseCase{"level_just_beyond_int", "Tome|Spark|Fire|2147483648|3", -1, "", "", "", "", ""},
                    ParseCase{"level_far_below_int", "Tome|Spark|Fire|-4294967295", -1, "", "", "", "", ""},
                    ParseCase{"level_long_leading_zeros", "Tome|Spark|Fire|00000000000000000000000000000000004", 3, "",
                              "Tome", "Spark", "Fire", ""},
                    ParseCase{"empty_page", "Tome|Spark|Fire|1|", 0, "", "Tome", "Spark", "Fire", ""},
                    ParseCase{"empty_source", "|Spark|Fire|1", 0, "", "", "Spark", "Fire", ""},
                    ParseCase{"mark_empty_source", "!|Spark|Fire|1", 0, "!", "", "Spark", "Fire", ""},
                    ParseCase{"empty_name", "Tome||Fire|1", 0, "", "Tome", "", "Fire", ""},
                    ParseCase{"empty_type", "Tome|Spark||1", 0, "", "Tome", "Spark", "", ""},
                    ParseCase{"leading_space", " Tome|Spark|Fire|1", 0, "", " Tome", "Spark", "Fire", ""},
                    ParseCase{"level_note", "Tome|Spark|Fire|2 (see notes)", 1, "", "Tome", "Spark", "Fire", ""},
                    ParseCase{"level_space_plus", "Tome|Spark|Fire| +3", 2, "", "Tome", "Spark", "Fire", ""},
                    ParseCase{"level_leading_zero", "Tome|Spark|Fire|03", 2, "", "Tome", "Spark", "Fire", ""},
                    ParseCase{"level_ordinal", "Tome|Spark|Fire|3rd|7", 2, "", "Tome", "Spark", "Fire", "7"},
                    ParseCase{"five_separators", "Tome|Spark|Fire|3|12|x", 2, "", "Tome", "Spark", "Fire", ""},
                    ParseCase{"six_separators_level_from_rest", "Tome|Spark|Fire|4|12|x|y", 3, "", "Tome", "Spark",
                              "Fire", ""},
                    ParseCase{"two_separators", "Tome|Spark|1", -1, "", "", "", "", ""},
                    ParseCase{"no_separator", "Just some words", -1, "", "", "", "", ""},
                    ParseCase{"empty_line", "", -1, "", "", "", "", ""},
                    ParseCase{"only_separators", "|||", -1, "", "", "", "", ""},
                    ParseCase{"other_first_char_is_source", "?Tome|Spark|Fire|1", 0, "", "?Tome", "Spark", "Fire", ""},
                    ParseCase{"line_feeds_removed", "Tome|Sp\nark|Fire|1\n", 0, "", "Tome", "Spark", "Fire", ""},
                    ParseCase{"spaces_kept", " A | B | C |5| 9 ", 4, "", " A ", " B ", " C ", " 9 "}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(SpellLineParserComments, StarLinesAreStoredWhole)
{
    CSpellList list;
    list.AddSpellLine(CDynString("* Spells of my campaign"));
    // The star decides before the fields are looked at, so a line that would otherwise be a valid
    // spell stays a comment and lists no source.
    list.AddSpellLine(CDynString("*Tome|Spark|Fire|1"));
    EXPECT_EQ(list.GetCommentCount(), 2);
    // The stored comment ends in a line feed that the input did not have, so it can be written out
    // as it is.
    EXPECT_EQ(list.GetCommentLine(0), "* Spells of my campaign\n");
    EXPECT_EQ(list.GetCommentLine(1), "*Tome|Spark|Fire|1\n");
    EXPECT_EQ(list.GetSpellCount(0), 0);
    EXPECT_EQ(list.GetSourceCount(), 0);
}

TEST(SpellLineParserLists, SourcesAndTypesAreDistinctExactAndKeepTheirFlags)
{
    CSpellList list;
    list.AddSpellLine(CDynString("Tome|Spark|Fire|1"));
    // The sources differ only in case or in a trailing space, and each counts as its own. "Light"
    // comes twice but is listed once as a type.
    list.AddSpellLine(CDynString("tome|Glow|Light|2"));
    list.AddSpellLine(CDynString("Tome |Glow|Light|2"));
    list.AddSpellLine(CDynString("Tome|Spark|Fire|1"));  // the same line twice is two spells
    ASSERT_EQ(list.GetSourceCount(), 3);
    EXPECT_TRUE(list.GetSourceName(0) == "Tome");
    EXPECT_TRUE(list.GetSourceName(1) == "tome");
    EXPECT_TRUE(list.GetSourceName(2) == "Tome ");
    ASSERT_EQ(list.GetTypeCount(), 2);
    EXPECT_EQ(list.GetSpellCount(0), 2);
    EXPECT_EQ(list.GetSpellCount(1), 2);

    // Clearing the flag first shows that a later line with the same source does not set it again.
    // That line also brings the new type "Ice", which goes to the end of the list at index 2.
    list.SetSourceSelected(CDynString("Tome"), 0);
    list.AddSpellLine(CDynString("Tome|Frost|Ice|3"));
    EXPECT_EQ(list.GetSourceSelected(0), 0) << "an existing source keeps its flag";
    ASSERT_EQ(list.GetTypeCount(), 3);
    EXPECT_TRUE(list.GetTypeName(2) == "Ice");
    EXPECT_EQ(list.GetTypeSelected(2), 1) << "a new type is selected";
}

TEST(SpellLineParserLists, SpellsKeepArrivalOrderPerLevel)
{
    CSpellList list;
    // The levels alternate, so each level has to keep its own order: Two and Four in level 0, One
    // and Three in level 1.
    const char* lines[] = {"B|One|T|2", "B|Two|T|1", "B|Three|T|2", "B|Four|T|1"};
    for (const char* line : lines)
        list.AddSpellLine(CDynString(line));
    ASSERT_EQ(list.GetSpellCount(0), 2);
    ASSERT_EQ(list.GetSpellCount(1), 2);
    EXPECT_TRUE(list.GetName(0, 0) == "Two");
    EXPECT_TRUE(list.GetName(0, 1) == "Four");
    EXPECT_TRUE(list.GetName(1, 0) == "One");
    EXPECT_TRUE(list.GetName(1, 1) == "Three");
}

TEST(SpellLineParserBadInput, HugeAndOddLinesAreHandled)
{
    CSpellList list;
    std::string separators(100000, '|');
    // Far more separators than a line has fields, and nothing but empty text between them. There
    // is no level to read, so the line is ignored.
    list.AddSpellLine(CDynString(separators.c_str()));
    EXPECT_EQ(list.GetSourceCount(), 0);

    // A name of 10 MiB has to be stored in full; the length check would show any cut.
    std::string longLine = "Tome|" + std::string(10 * 1024 * 1024, 'n') + "|Fire|4";
    list.AddSpellLine(CDynString(longLine.c_str()));
    ASSERT_EQ(list.GetSpellCount(3), 1);
    EXPECT_EQ(list.GetName(3, 0).Length(), 10 * 1024 * 1024);

    // With the three separators before the 5 this line has 100003. The level is still read as 5,
    // index 4, but with more than four separators there is no page.
    std::string many = "Tome|Spark|Fire|5" + std::string(100000, '|');
    list.AddSpellLine(CDynString(many.c_str()));
    EXPECT_EQ(list.GetSpellCount(4), 1);
    EXPECT_TRUE(list.GetPage(4, 0) == "");

    // The string is built from a char pointer, so the text stops at "Tome|Sp" and has no level
    // field.
    const char withNul[] = "Tome|Sp\0ark|Fire|1";
    list.AddSpellLine(CDynString(withNul));  // the NUL ends the text: two separators only
    EXPECT_EQ(list.GetSpellCount(0), 0);

    // These bytes are not valid UTF-8 as a whole, as \xC9 is followed by a plain "v". Fields are
    // therefore compared as bytes and must come back unchanged.
    std::string highBytes = "\xC9vard\xE2\x80\x99s|Tentacles|\x80\xFF|6";
    list.AddSpellLine(CDynString(highBytes.c_str()));
    ASSERT_EQ(list.GetSpellCount(5), 1);
    EXPECT_TRUE(list.GetSource(5, 0) == "\xC9vard\xE2\x80\x99s");
    EXPECT_TRUE(list.GetType(5, 0) == "\x80\xFF");

    // Twenty digits are beyond 64 bits too, so reading the level through a wider integer would not
    // be enough to keep these out.
    list.AddSpellLine(CDynString("Tome|Spark|Fire|99999999999999999999"));
    list.AddSpellLine(CDynString("Tome|Spark|Fire|-99999999999999999999"));
    EXPECT_EQ(list.GetSpellCount(0), 0);
}

}  // namespace
