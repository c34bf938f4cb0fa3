// SPDX-License-Identifier: GPL-3.0-or-later
// The How to Use box: its caption and its text, with the blank lines between the
// sections, exactly as users have always read it.
#include "app/howtouse.h"

#include <gtest/gtest.h>

namespace {

TEST(HowToUse, CaptionIsQuorvaneHelp) { EXPECT_STREQ(HowToUseCaption(), "Quorvane Help"); }

TEST(HowToUse, TextIsExact)
{
    const std::string expected =
        "Description of the various options on the Quorvane:\n"
        "\n"
        "Spell Levels and Number of Spells to Generate:\n"
        "  Use the arrows next to each level's input box (or use the input box) to select the number of spells to "
        "generate.  Make sure the \"level\" button is pressed to generate spells of that level. Default is off.\n"
        "\n"
        "Type and Source menus:\n"
        "  These areas are for determining which sources (book) and type of spells (Magic-user, clerical, Wild "
        "Magic, etc.) you want to generate from.\n"
        "\n"
        "Central Message Box:\n"
        "  This box is the results box for everything you do in the program.  It will display the spells in a "
        "simple format.  If your QVL source file has page numbers, it will display page numbers, too.\n"
        "\n"
        "Generate Button:\n"
        "  This should be obvious, but if not... it generates the random spells.\n"
        "\n"
        "Note: You can use this program for any level based spell system (up to 10 levels.)";
    EXPECT_EQ(HowToUseText(), expected);
}

}  // namespace
