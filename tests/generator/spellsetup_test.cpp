// SPDX-License-Identifier: GPL-3.0-or-later
// Setup files: what reads, what is refused with a message naming the file and the
// field (the setup unchanged), that a written setup reads back, and how a setup
// applies to a list that lacks some of its names.
#include "generator/dicerolls.h"
#include "generator/spellsetup.h"
#include "generator/spellsetupfile.h"
#include "spells/spelllist.h"
#include "spells/spelltable.h"
#include "support/drawfixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct RefusedCase {
    const char* name;
    const char* text;
    const char* field;  // as the message names it
};

class RefusedSetupTest : public testing::TestWithParam<RefusedCase> { };

// Reading must be all or nothing. The setup starts with values that differ from a fresh one, so
// that a reader which resets or fills it before finding the error is caught.
TEST_P(RefusedSetupTest, NamesTheFileAndTheFieldAndChangesNothing)
{
    SpellSetup setup;
    // Index 4 is level 5, which no case names, so any change to it comes from a reset and not from
    // the file's own entries.
    setup.levels[4].on = true;
    setup.levels[4].count = 9;
    setup.onePerName = true;
    LocalText error;
    EXPECT_FALSE(ReadSetup(GetParam().text, "Wizard 7.json", setup, error));
    const std::string message = error.English();
    EXPECT_NE(message.find("Wizard 7.json"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().field), std::string::npos) << message;
    // The message must stay on one line, whatever the text being refused looks like.
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    EXPECT_TRUE(setup.levels[4].on);
    EXPECT_EQ(setup.levels[4].count, 9);
    // Guards against half-applied files: in "level_eleven" the first entry is a valid level 1,
    // which would switch this level on if entries were stored before the whole file had been
    // checked.
    EXPECT_FALSE(setup.levels[0].on);
    EXPECT_TRUE(setup.onePerName);
    // Still true even where the refused file carries a "sources" field, as in "not_utf8" and
    // "sources_a_text".
    EXPECT_TRUE(setup.allSources);
}

// Positions in the messages count from 0 but levels from 1, so the second entry is "levels"[1]. A
// count is a whole number or a dice text: "3" in quotes is refused, and so is "1d1".
// 18446744073709551615 is the largest unsigned 64-bit value, so it can be parsed as a number and
// still has to be refused for an int. The byte \xff can't occur in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedSetupTest,
    testing::Values(
        RefusedCase{"not_json", "{\"levels\": [", "not JSON text"}, RefusedCase{"empty", "", "not JSON text"},
        RefusedCase{"not_utf8", "{\"levels\": [], \"sources\": [\"\xff\"]}", "not JSON text"},
        RefusedCase{"an_array", "[]", "one JSON object"},
        RefusedCase{"no_levels", "{\"sources\": []}", "\"levels\" is missing"},
        RefusedCase{"unknown_field", "{\"levels\": [], \"colour\": 1}", "\"colour\" is not a field"},
        RefusedCase{"misspelt_field", "{\"levels\": [], \"source\": [\"Tome\"]}", "\"source\" is not a field"},
        RefusedCase{"levels_an_object", "{\"levels\": {\"1\": 3}}", "\"levels\" must be a list"},
        RefusedCase{"level_a_number", "{\"levels\": [3]}", "\"levels\"[0] must be an object"},
        RefusedCase{"level_missing", "{\"levels\": [{\"count\": 3}]}", "\"levels\"[0].\"level\" is missing"},
        RefusedCase{"count_missing", "{\"levels\": [{\"level\": 3}]}", "\"levels\"[0].\"count\" is missing"},
        RefusedCase{"level_zero", "{\"levels\": [{\"level\": 0, \"count\": 1}]}", "\"levels\"[0].\"level\" must be"},
        RefusedCase{"level_eleven", "{\"levels\": [{\"level\": 1, \"count\": 1}, {\"level\": 11, \"count\": 1}]}",
                    "\"levels\"[1].\"level\" must be a level from 1 to 10"},
        RefusedCase{"level_a_text", "{\"levels\": [{\"level\": \"3\", \"count\": 1}]}", "\"levels\"[0].\"level\""},
        RefusedCase{"level_a_fraction", "{\"levels\": [{\"level\": 2.5, \"count\": 1}]}", "\"levels\"[0].\"level\""},
        RefusedCase{"level_twice", "{\"levels\": [{\"level\": 2, \"count\": 1}, {\"level\": 2, \"count\": 4}]}",
                    "\"levels\"[1].\"level\" names a level that is listed before"},
        RefusedCase{"extra_level_field", "{\"levels\": [{\"level\": 2, \"count\": 1, \"on\": true}]}",
                    "\"levels\"[0].\"on\" is not a field"},
        RefusedCase{"count_bad_dice", "{\"levels\": [{\"level\": 2, \"count\": \"1d1\"}]}", "\"levels\"[0].\"count\""},
        RefusedCase{"count_a_fraction", "{\"levels\": [{\"level\": 2, \"count\": 1.5}]}", "\"levels\"[0].\"count\""},
        RefusedCase{"count_a_number_text", "{\"levels\": [{\"level\": 2, \"count\": \"3\"}]}",
                    "\"levels\"[0].\"count\""},
        RefusedCase{"count_beyond_int", "{\"levels\": [{\"level\": 2, \"count\": 18446744073709551615}]}",
                    "\"levels\"[0].\"count\""},
        RefusedCase{"count_null", "{\"levels\": [{\"level\": 2, \"count\": null}]}", "\"levels\"[0].\"count\""},
        RefusedCase{"sources_a_text", "{\"levels\": [], \"sources\": \"Tome\"}", "\"sources\" must be a list of names"},
        RefusedCase{"type_a_number", "{\"levels\": [], \"types\": [\"Fire\", 3]}", "\"types\"[1] must be a list"},
        RefusedCase{"flag_a_number", "{\"levels\": [], \"one_spell_per_name\": 1}", "\"one_spell_per_name\" must be"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST(SetupFile, AWrittenSetupReadsBackTheSame)
{
    SpellSetup setup;
    setup.levels[0] = {true, 3, {}};
    // The three dice values are number, sides and addend, so {1, 4, 1} is written as "1d4+1". The
    // plain count beside them is 0 and is expected back as 0.
    setup.levels[2] = {true, 0, {1, 4, 1}};
    // A negative count is valid in a setup and must keep its sign through the file.
    setup.levels[9] = {true, -2, {}};
    setup.allSources = false;
    // An accented name in UTF-8 and an empty name both have to survive the round trip.
    setup.sources = {"Tome", "Grimoire \xc3\xa9", ""};
    setup.allTypes = false;
    // An empty list with allTypes false means no type at all, which is different from leaving the
    // field out. The written file must keep the two apart.
    setup.types = {};
    setup.onePerName = true;
    const std::string text = WriteSetup(setup);
    // Checked in the text itself, since reading back alone would also pass if writer and reader
    // shared some other notation for dice.
    EXPECT_NE(text.find("\"count\": \"1d4+1\""), std::string::npos) << text;
    SpellSetup read;
    LocalText error;
    ASSERT_TRUE(ReadSetup(text, "a.json", read, error)) << error.English();
    for (int level = 0; level < SpellSetup::levelCount; ++level) {
        const LevelSetup& a = setup.levels[static_cast<size_t>(level)];
        const LevelSetup& b = read.levels[static_cast<size_t>(level)];
        EXPECT_EQ(a.on, b.on) << level;
        // A level that is off is compared with 0 instead of its own count, because the file is not
        // expected to carry a count for it.
        EXPECT_EQ(a.on ? a.count : 0, b.count) << level;
        EXPECT_EQ(a.dice, b.dice) << level;
    }
    EXPECT_FALSE(read.allSources);
    EXPECT_EQ(read.sources, setup.sources);
    EXPECT_FALSE(read.allTypes);
    EXPECT_TRUE(read.types.empty());
    EXPECT_TRUE(read.onePerName);
}

TEST(SetupFile, AHandWrittenSetupNeedsOnlyItsLevels)
{
    SpellSetup read;
    LocalText error;
    // Covers what a person may type: space around the object, "count" before "level", and dice
    // with a capital D and inner spaces. Level 10 lands at index 9, and "2 D 6 - 1" becomes {2, 6,
    // -1}.
    ASSERT_TRUE(ReadSetup(" {\"levels\": [{\"count\": \"2 D 6 - 1\", \"level\": 10}]}\n", "b.json", read, error));
    EXPECT_TRUE(read.levels[9].on);
    EXPECT_EQ(read.levels[9].dice, (Dice{2, 6, -1}));
    EXPECT_FALSE(read.levels[0].on);
    // A "sources" or "types" field that is absent selects everything, unlike one that is present
    // and empty.
    EXPECT_TRUE(read.allSources);
    EXPECT_TRUE(read.allTypes);
    EXPECT_FALSE(read.onePerName);
}

// The same setup on the list and on the tool's table of the same lines: the levels
// apply whatever the list; of the names, exactly those the list has are selected,
// and the others come back once each.
struct ApplyCase {
    const char* name;
    // The names the setup asks for, which may include repeats and names the list does not have.
    std::vector<std::string> sources;
    std::vector<std::string> types;
    // Expected in the order the setup first names them, with repeats dropped.
    std::vector<std::string> missingSources;
    std::vector<std::string> missingTypes;
    std::vector<int> selectedSources;  // by position in the list
    std::vector<int> selectedTypes;
};

class ApplySetupTest : public testing::TestWithParam<ApplyCase> { };

TEST_P(ApplySetupTest, SelectsTheNamesTheListHasAndReportsTheRest)
{
    // Positions follow first appearance, not the alphabet: Tome is 0 and Grimoire 1; Fire is 0,
    // Ice 1 and Earth 2. The expected positions in the cases depend on this order, so adding or
    // moving a line here means checking them again.
    const char* const lines[] = {"Tome|Spark|Fire|1", "Grimoire|Frost|Ice|1", "Tome|Quake|Earth|2"};
    CSpellList list;
    list.Reset();
    std::string bytes;
    for (const char* line : lines) {
        list.AddSpellLine(CDynString(line));
        // The table loads one text while the list takes single lines, so the same lines are joined
        // with newlines to give both the same spells.
        bytes += std::string(line) + "\n";
    }
    CSpellTable table;
    size_t tooLong = 0;
    ASSERT_TRUE(table.Load(bytes, tooLong));

    SpellSetup setup;
    setup.levels[1] = {true, 0, {1, 4, 1}};
    // Index 6 is level 7, for which no line has a spell. Its count must be applied all the same.
    setup.levels[6] = {true, 5, {}};
    // With this flag true the setup would stand for every source, and the names set below would
    // not be what is tested.
    setup.allSources = false;
    setup.sources = GetParam().sources;
    setup.allTypes = false;
    setup.types = GetParam().types;

    const SetupMissing onList = ApplySetup(setup, list);
    const SetupMissing onTable = ApplySetup(setup, table);
    // The list and the table must report the same missing names, so both results go through the
    // same checks.
    for (const SetupMissing& missing : {onList, onTable}) {
        EXPECT_EQ(missing.sources, GetParam().missingSources);
        EXPECT_EQ(missing.types, GetParam().missingTypes);
    }
    std::vector<int> sources;
    std::vector<int> types;
    for (int i = 0; i < list.GetSourceCount(); ++i) {
        // Comparing flags by position works because both containers number the names alike.
        EXPECT_EQ(list.GetSourceSelected(i), table.GetSourceFlags()[static_cast<size_t>(i)]);
        if (list.GetSourceSelected(i) == 1)
            sources.push_back(i);
    }
    for (int i = 0; i < list.GetTypeCount(); ++i) {
        EXPECT_EQ(list.GetTypeSelected(i), table.GetTypeFlags()[static_cast<size_t>(i)]);
        if (list.GetTypeSelected(i) == 1)
            types.push_back(i);
    }
    EXPECT_EQ(sources, GetParam().selectedSources);
    EXPECT_EQ(types, GetParam().selectedTypes);
    for (int level = 0; level < CSpellList::levelCount; ++level) {
        // Only the two levels set above may be on; this also catches an index that is off by one.
        EXPECT_EQ(list.GetLevelEnabled(level), level == 1 || level == 6 ? 1 : 0) << level;
        EXPECT_EQ(table.GetLevelEnabled(level), list.GetLevelEnabled(level)) << level;
    }
    EXPECT_EQ(list.GetRequestedDice(1), (Dice{1, 4, 1}));
    EXPECT_EQ(table.GetRequestedDice(1), (Dice{1, 4, 1}));
    EXPECT_EQ(list.GetRequestedCount(6), 5);
}

// In "some_missing" Tome is found at position 0, while Codex, named twice, is returned once, ahead
// of Scroll. Letter case and a trailing space make a different name, so "tome" and "Tome " select
// nothing. In "none_named" nothing is selected and nothing is missing, since no name was asked
// for.
INSTANTIATE_TEST_SUITE_P(
    Lists, ApplySetupTest,
    testing::Values(ApplyCase{"all_there", {"Grimoire"}, {"Fire", "Earth"}, {}, {}, {1}, {0, 2}},
                    ApplyCase{"some_missing",
                              {"Tome", "Codex", "Scroll", "Codex"},
                              {"Ice", "Wind"},
                              {"Codex", "Scroll"},
                              {"Wind"},
                              {0},
                              {1}},
                    ApplyCase{"names_compare_exactly", {"tome", "Tome "}, {}, {"tome", "Tome "}, {}, {}, {}},
                    ApplyCase{"none_named", {}, {}, {}, {}, {}, {}}),
    [](const testing::TestParamInfo<ApplyCase>& info) { return info.param.name; });

TEST(DiceRolls, EachLevelOnWithDiceRollsInLevelOrderFromTheDrawsNumbers)
{
    CSpellList list;
    Load(list, {"T|A|X|1", "T|B|X|3"});
    list.SetLevelEnabled(0, 1);
    list.SetRequestedDice(0, Dice{2, 6, 1});
    list.SetLevelEnabled(1, 0);
    // If this level were rolled, it would take the scripted 2 meant for level 10, and the
    // expectations below would fail.
    list.SetRequestedDice(1, Dice{1, 4, 0});  // off: not rolled
    list.SetLevelEnabled(2, 1);
    list.SetRequestedCount(2, 7);  // no dice: stays
    list.SetLevelEnabled(9, 1);
    // The lowest roll of these dice is 1 - 3 = -2, so the addend can bring a count to zero or
    // below.
    list.SetRequestedDice(9, Dice{1, 4, -3});
    // Values mod the sides: 6 % 6 = 0, 13 % 6 = 1, then 2 % 4 = 2.
    Script::Play(list, {6, 13, 2});
    // Besides returning the rolls, the call stores each total in the list as that level's
    // requested count, which is checked further down.
    const std::vector<DiceRoll> rolls = RollLevelDice(list);
    ASSERT_EQ(rolls.size(), 2u);
    EXPECT_EQ(rolls[0].level, 0);
    // Each face is the remainder plus 1: 6 gives face 1 and 13 gives face 2, and the addend 1
    // makes 4.
    EXPECT_EQ(rolls[0].count, 1 + 2 + 1);
    EXPECT_EQ(rolls[1].level, 9);
    // The value 2 gives face 3, and the addend -3 brings the count to 0. The roll is still
    // reported.
    EXPECT_EQ(rolls[1].count, 3 - 3);
    EXPECT_EQ(list.GetRequestedCount(0), 4);
    // A level on without dice keeps its fixed count and has no entry in the rolls.
    EXPECT_EQ(list.GetRequestedCount(2), 7);
    EXPECT_EQ(list.GetRequestedCount(9), 0);
    // All three values are used up: two for 2d6 and one for 1d4, with none taken for the levels
    // that have no roll.
    EXPECT_EQ(Script::next, Script::values.size());
}

}  // namespace
