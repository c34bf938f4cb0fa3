// SPDX-License-Identifier: GPL-3.0-or-later
// Recognising pick lines in a results text: header lines, the extent of a level's
// block, exact text, equal lines, and spells recorded after a first look.
#include "generator/picklines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PickLines, HeaderLinesReadExactlyAsTheReportWritesThem)
{
    const struct {
        const char* line;
        int level;
    } cases[] = {{"Level 1:", 0},   {"Level 9:", 8},   {"Level 10:", 9},  {"Level 0:", -1}, {"Level 11:", -1},
                 {"Level 01:", -1}, {"Level 1: ", -1}, {" Level 1:", -1}, {"level 1:", -1}, {"Level 1", -1},
                 {"Level :", -1},   {"Level 1x:", -1}, {"Level -1:", -1}, {"", -1},         {"Level 100:", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(HeaderLevel(c.line), c.level) << '"' << c.line << '"';
}

const std::string spark = "  Spark (Type: Fire; Source: Tome)";
const std::string glow = "  Glow (Type: Light; Source: Tome, pg. 3)";
const std::string quake = "  Quake (Type: Earth; Source: Tome)";
const std::string twin = "  Twin (Type: Ice; Source: Codex)";

// Level 1: Spark 0, Glow 1, Nova 2 (not recorded); level 2: Quake 0, Twin 1 and 2,
// which read alike.
class PickLinesTest : public testing::Test {
protected:
    void SetUp() override
    {
        list.Reset();
        for (const char* line : {"Tome|Spark|Fire|1", "Tome|Glow|Light|1|3", "Tome|Nova|Fire|1", "Tome|Quake|Earth|2",
                                 "Codex|Twin|Ice|2", "Codex|Twin|Ice|2"})
            list.AddSpellLine(CDynString(line));
        for (const auto& [level, spell] : {std::pair{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}})
            record.Add(level, spell);
    }
    CSpellList list;
    CPickLines record;
};

TEST_F(PickLinesTest, ALineNamesARecordedSpellOnlyInItsOwnLevelsBlock)
{
    const std::vector<std::string> text = {
        "my notes",
        spark,  // above every header
        "Level 1:",
        glow,
        "a note inside the block",
        spark,
        spark + " edited",
        quake,                                // another level's line
        "  Nova (Type: Fire; Source: Tome)",  // a spell of the level that was never recorded
        "",
        glow,  // after the empty line that ends the block
        "Level 2:",
        twin,
        quake,
        twin,
        twin,  // a third copy names no third spell
        "Level 3:",
        spark,  // a level with nothing recorded
    };
    const CSpellList::LevelSpells listed = ListedSpells(record, list, text);
    EXPECT_EQ(listed[0], (std::vector<int>{1, 0}));
    EXPECT_EQ(listed[1], (std::vector<int>{1, 0, 2}));
    EXPECT_TRUE(listed[2].empty());
}

TEST_F(PickLinesTest, ASpellIsNamedOnceThoughItsBlockOrLineRepeats)
{
    EXPECT_EQ(record.SpellsOf(list, 0, {glow, "x", glow}), (std::vector<int>{1, -1, -1}));
    const std::vector<std::string> text = {"Level 1:", glow, "", "Level 1:", glow, spark};
    EXPECT_EQ(ListedSpells(record, list, text)[0], (std::vector<int>{1, 0}));
}

TEST_F(PickLinesTest, ASpellRecordedAfterALookIsFoundToo)
{
    const std::string nova = "  Nova (Type: Fire; Source: Tome)";
    EXPECT_EQ(record.SpellsOf(list, 0, {nova}), std::vector<int>{-1});
    record.Add(0, 2);
    record.Add(0, 2);
    EXPECT_EQ(record.SpellsOf(list, 0, {nova, spark, nova}), (std::vector<int>{2, 0, -1}));
}

TEST_F(PickLinesTest, TheSpellingDecidesHowLinesAreCompared)
{
    record.SetSpelling([](const std::string& line) { return "[" + line + "]"; });
    EXPECT_EQ(record.SpellsOf(list, 0, {"[" + spark + "]", spark}), (std::vector<int>{0, -1}));
}

TEST_F(PickLinesTest, ClearForgetsEveryLevel)
{
    EXPECT_TRUE(record.HasLevel(0));
    EXPECT_FALSE(record.HasLevel(2));
    EXPECT_EQ(record.SpellsOf(list, 0, {glow}), std::vector<int>{1});
    record.Clear();
    EXPECT_FALSE(record.HasLevel(0));
    EXPECT_FALSE(record.HasLevel(1));
    EXPECT_EQ(record.SpellsOf(list, 0, {glow}), std::vector<int>{-1});
}

// The look-up of one line by the spell's name finds what a block of equal lines names, for
// names that hold the text that follows a name, for equal lines of several spells, and for
// spells recorded late, twice, or not at all.
TEST(PickLines, OneLineFindsTheSpellsThatABlockOfEqualLinesNames)
{
    CSpellList list;
    for (const char* line :
         {"Tome|Spark|Fire|1", "Tome|Odd (Type: X|Fire|1", "Tome|Odd|X (Type: Fire|1", "Tome|Twin|Ice|1|4",
          "Codex|Twin|Ice|1", "Tome|Twin|Ice|1|4", "Tome|Nova|Fire|1", "Tome|Quake|Earth|2"})
        list.AddSpellLine(CDynString(line));
    CPickLines record;
    for (const int spell : {5, 0, 3, 1, 2, 0, 4})
        record.Add(0, spell);
    record.Add(1, 0);
    const std::vector<std::string> lines = {
        "  Spark (Type: Fire; Source: Tome)",
        "  Odd (Type: X (Type: Fire; Source: Tome)",  // two spells with different names read alike
        "  Twin (Type: Ice; Source: Tome, pg. 4)",   "  Twin (Type: Ice; Source: Codex)",
        "  Nova (Type: Fire; Source: Tome)",    // never recorded
        "  Quake (Type: Earth; Source: Tome)",  // another level's
        "  Spark (Type: Fire; Source: Tome) ",       " Spark (Type: Fire; Source: Tome)", "  Spark", "",
    };
    for (int round = 0; round < 2; ++round) {
        for (const std::string& line : lines) {
            SCOPED_TRACE(line);
            std::vector<int> named = record.SpellsOf(list, 0, std::vector<std::string>(4, line));
            std::erase(named, -1);
            EXPECT_EQ(record.RecordedWithLine(list, 0, line), named);
        }
        record.Add(0, 6);  // Nova, recorded after the first look
    }
    record.Clear();
    EXPECT_TRUE(record.RecordedWithLine(list, 0, lines[0]).empty());
}

}  // namespace
