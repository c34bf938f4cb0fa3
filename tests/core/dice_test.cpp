// SPDX-License-Identifier: GPL-3.0-or-later
// The dice grammar: what reads as dice, at and beyond its bounds, with spaces and
// in either case, and that the written form reads back.
#include "core/dice.h"

#include <gtest/gtest.h>

namespace {

// Feeds a table of texts to ParseDice and compares the result with the expected count, sides and
// offset. Accepted values then go through DiceText, whose output must be the normal form and must
// parse to the same dice again. Refused texts end the test early, after a check that the caller's
// dice were left alone.
struct DiceCase {
    const char* name;
    const char* text;
    bool valid;
    Dice dice;
    // Empty for refused texts, where the test returns before it looks at this field.
    const char* written;  // the normal form
};

class DiceTest : public testing::TestWithParam<DiceCase> { };

TEST_P(DiceTest, ReadsExactlyTheGrammar)
{
    const DiceCase& param = GetParam();
    // No row expects three sevens, so a parser that stored part of a refused text, such as the 2
    // of "2d", would be noticed.
    Dice dice{7, 7, 7};
    EXPECT_EQ(ParseDice(param.text, dice), param.valid);
    if (!param.valid) {
        EXPECT_EQ(dice, (Dice{7, 7, 7})) << "a refused text changes nothing";
        return;
    }
    EXPECT_EQ(dice, param.dice);
    EXPECT_EQ(DiceText(dice), param.written);
    Dice again;
    // The written form may differ from the text, as "01d04" becomes "1d4", but it has to mean the
    // same dice.
    ASSERT_TRUE(ParseDice(DiceText(dice), again));
    EXPECT_EQ(again, dice);
}

// The rows sit on both sides of the bounds: 100 dice pass and 101 fail, 2 sides pass and 1 fails,
// 1000 sides pass and 1001 fail, an offset of 1000 passes and 1001 fails.
INSTANTIATE_TEST_SUITE_P(
    Texts, DiceTest,
    testing::Values(
        DiceCase{"plain", "1d4", true, {1, 4, 0}, "1d4"}, DiceCase{"plus", "1d4+1", true, {1, 4, 1}, "1d4+1"},
        DiceCase{"minus", "2d6-3", true, {2, 6, -3}, "2d6-3"}, DiceCase{"capital_d", "3D8+2", true, {3, 8, 2}, "3d8+2"},
        DiceCase{"spaces_everywhere", "  2 d 6 + 1 ", true, {2, 6, 1}, "2d6+1"},
        DiceCase{"tabs", "\t1d4\t-\t1", true, {1, 4, -1}, "1d4-1"},
        DiceCase{"plus_zero", "1d4+0", true, {1, 4, 0}, "1d4"},
        DiceCase{"leading_zeros", "01d04", true, {1, 4, 0}, "1d4"},
        DiceCase{"largest", "100d1000+1000", true, {100, 1000, 1000}, "100d1000+1000"},
        DiceCase{"smallest", "1d2-1000", true, {1, 2, -1000}, "1d2-1000"}, DiceCase{"no_dice", "0d6", false, {}, ""},
        DiceCase{"too_many_dice", "101d6", false, {}, ""}, DiceCase{"one_side", "1d1", false, {}, ""},
        DiceCase{"too_many_sides", "1d1001", false, {}, ""}, DiceCase{"offset_too_large", "1d4+1001", false, {}, ""},
        DiceCase{"no_count", "d6", false, {}, ""}, DiceCase{"no_sides", "2d", false, {}, ""},
        DiceCase{"no_offset", "1d4+", false, {}, ""}, DiceCase{"two_offsets", "1d4+1+1", false, {}, ""},
        DiceCase{"times", "1d4*2", false, {}, ""}, DiceCase{"plain_number", "4", false, {}, ""},
        DiceCase{"empty", "", false, {}, ""}, DiceCase{"only_spaces", "   ", false, {}, ""},
        DiceCase{"negative_count", "-1d4", false, {}, ""}, DiceCase{"signed_sides", "1d+4", false, {}, ""},
        DiceCase{"huge_number", "99999999999d6", false, {}, ""}, DiceCase{"other_letter", "1x4", false, {}, ""},
        DiceCase{"trailing_text", "1d4 spells", false, {}, ""}),
    [](const testing::TestParamInfo<DiceCase>& info) { return info.param.name; });

}  // namespace
