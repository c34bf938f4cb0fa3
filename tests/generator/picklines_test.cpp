// SPDX-License-Identifier: GPL-3.0-or-later
// Recognising pick lines in a results text: header lines, the extent of a level's
// block, exact text, and equal lines.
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
    } cases[] = {{"Level 1:", 0},   {"Level 9:", 8},    {"Level 10:", 9},   {"Level 0:", -1},  {"Level 11:", -1},
                 {"Level 01:", -1}, {"Level 1: ", -1},  {" Level 1:", -1},  {"level 1:", -1},  {"Level 1", -1},
                 {"Level :", -1},   {"Level 1x:", -1},  {"Level -1:", -1},  {"", -1},          {"Level 100:", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(HeaderLevel(c.line), c.level) << '"' << c.line << '"';
}

CPickLines Record()
{
    CPickLines record;
    record.Add(0, "  Spark (Type: Fire; Source: Tome)\r\n", 1);
    record.Add(0, "  Glow (Type: Light; Source: Tome)", 2);
    record.Add(1, "  Quake (Type: Earth; Source: Tome)\r\n", 0);
    // Two spells of one level can read alike.
    record.Add(1, "  Twin (Type: Ice; Source: Codex)\r\n", 3);
    record.Add(1, "  Twin (Type: Ice; Source: Codex)\r\n", 5);
    return record;
}

TEST(PickLines, ALineNamesARecordedSpellOnlyInItsOwnLevelsBlock)
{
    const std::vector<std::string> text = {
        "my notes",
        "  Spark (Type: Fire; Source: Tome)",  // above every header
        "Level 1:",
        "  Glow (Type: Light; Source: Tome)",
        "a note inside the block",
        "  Spark (Type: Fire; Source: Tome)",
        "  Spark (Type: Fire; Source: Tome) edited",
        "  Quake (Type: Earth; Source: Tome)",  // another level's line
        "",
        "  Glow (Type: Light; Source: Tome)",  // after the empty line that ends the block
        "Level 2:",
        "  Twin (Type: Ice; Source: Codex)",
        "  Quake (Type: Earth; Source: Tome)",
        "  Twin (Type: Ice; Source: Codex)",
        "  Twin (Type: Ice; Source: Codex)",  // a third copy names no third spell
        "Level 3:",
        "  Spark (Type: Fire; Source: Tome)",  // a level with nothing recorded
    };
    const CSpellList::LevelSpells listed = ListedSpells(Record(), text);
    EXPECT_EQ(listed[0], (std::vector<int>{2, 1}));
    EXPECT_EQ(listed[1], (std::vector<int>{3, 0, 5}));
    EXPECT_TRUE(listed[2].empty());
}

TEST(PickLines, ASpellIsNamedOnceThoughItsBlockOrLineRepeats)
{
    const CPickLines record = Record();
    EXPECT_EQ(record.SpellsOf(0, {"  Glow (Type: Light; Source: Tome)", "x", "  Glow (Type: Light; Source: Tome)"}),
              (std::vector<int>{2, -1, -1}));
    const std::vector<std::string> text = {"Level 1:", "  Glow (Type: Light; Source: Tome)", "",
                                           "Level 1:", "  Glow (Type: Light; Source: Tome)",
                                           "  Spark (Type: Fire; Source: Tome)"};
    EXPECT_EQ(ListedSpells(record, text)[0], (std::vector<int>{2, 1}));
}

TEST(PickLines, ClearForgetsEveryLevel)
{
    CPickLines record = Record();
    EXPECT_TRUE(record.HasLevel(0));
    EXPECT_FALSE(record.HasLevel(2));
    record.Clear();
    EXPECT_FALSE(record.HasLevel(0));
    EXPECT_FALSE(record.HasLevel(1));
    EXPECT_EQ(record.SpellsOf(0, {"  Glow (Type: Light; Source: Tome)"}), std::vector<int>{-1});
}

}  // namespace
