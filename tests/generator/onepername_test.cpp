// SPDX-License-Identifier: GPL-3.0-or-later
// One Spell per Name: in lists that have a line per class for one spell, a level's
// picks name each spell once; the option off draws exactly as before, and the
// tool's table draws what the spell list draws either way.
#include "generator/generation.h"
#include "generator/report.h"
#include "generator/reroll.h"
#include "generator/spelldraw.h"
#include "spells/spelllist.h"
#include "spells/spellsourcefile.h"
#include "spells/spelltable.h"
#include "support/drawfixture.h"

#include "core/textfile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string DataFile(const char* name)
{
    std::ifstream in(std::string(ZELLOMIR_TEST_DATA) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> PickedNames(CSpellList& list, int level)
{
    std::vector<std::string> names;
    for (const int k : Picks(list, level))
        names.push_back(list.GetName(level, k).CStr());
    return names;
}

size_t Repeats(const std::vector<std::string>& names)
{
    return names.size() - std::set<std::string>(names.begin(), names.end()).size();
}

struct ExcerptCase {
    const char* name;
    const char* file;
    int level;      // index
    int requested;  // more than the level's distinct names for some cases
};

class OnePerNameTest : public testing::TestWithParam<ExcerptCase> { };

// Across seeds: off repeats names somewhere (the fault seen on real lists) and
// draws what it drew before the option existed; on never repeats one, draws as
// many spells as there are names to draw, and the table agrees with the list.
TEST_P(OnePerNameTest, NoNameTwiceInALevelAndTheTableAgrees)
{
    const ExcerptCase& param = GetParam();
    const std::string bytes = DataFile(param.file);
    size_t repeatsWithout = 0;
    for (const unsigned seed : {0u, 1u, 7u, 42u, 99u, 1000u, 4294967295u}) {
        SCOPED_TRACE(seed);
        CSpellList plain;
        LoadSpellLines(plain, SplitTextLines(bytes));
        Request(plain, param.level, param.requested);
        std::srand(seed);
        GenerateSpells(plain);
        const std::string plainReport = BuildReport(plain);
        repeatsWithout += Repeats(PickedNames(plain, param.level));

        // Off again: the same draw, value for value.
        plain.SetOneSpellPerName(false);
        Request(plain, param.level, param.requested);
        std::srand(seed);
        GenerateSpells(plain);
        EXPECT_EQ(BuildReport(plain), plainReport);

        CSpellList list;
        LoadSpellLines(list, SplitTextLines(bytes));
        list.SetOneSpellPerName(true);
        Request(list, param.level, param.requested);
        std::srand(seed);
        GenerateSpells(list);
        const std::vector<std::string> names = PickedNames(list, param.level);
        EXPECT_EQ(Repeats(names), 0u);

        std::set<std::string> eligibleNames;
        for (int k = 0; k < list.GetSpellCount(param.level); ++k)
            eligibleNames.insert(list.GetName(param.level, k).CStr());
        EXPECT_EQ(names.size(), std::min<size_t>(static_cast<size_t>(param.requested), eligibleNames.size()));

        CSpellTable table;
        size_t tooLong = 0;
        ASSERT_TRUE(table.Load(bytes, tooLong));
        table.SetOneSpellPerName(true);
        table.SetLevelEnabled(param.level, 1);
        table.SetRequestedCount(param.level, param.requested);
        std::srand(seed);
        GenerateSpellsKeeping(table, {});
        EXPECT_EQ(BuildReport(table), BuildReport(list));
    }
    EXPECT_GT(repeatsWithout, 0u) << "the excerpt shows no repeat to mend";
}

INSTANTIATE_TEST_SUITE_P(PerClassLists, OnePerNameTest,
                         testing::Values(ExcerptCase{"open5e_level2", "open5e-level2-a-excerpt.qvl", 1, 12},
                                         ExcerptCase{"open5e_level2_all", "open5e-level2-a-excerpt.qvl", 1, 40},
                                         ExcerptCase{"open5e_level4", "open5e-excerpt.qvl", 3, 15}),
                         [](const testing::TestParamInfo<ExcerptCase>& info) { return info.param.name; });

// Which candidates a draw with the option rejects, by a scripted sequence: the
// candidate of each value is that value mod the level's four spells.
struct RejectCase {
    const char* name;
    std::vector<const char*> lines;
    std::vector<int> script;
    std::vector<int> picks;
};

class OnePerNameRejectTest : public testing::TestWithParam<RejectCase> { };

TEST_P(OnePerNameRejectTest, RejectsANameAlreadyPickedAsARepeat)
{
    CSpellList list;
    list.Reset();
    for (const char* line : GetParam().lines)
        list.AddSpellLine(CDynString(line));
    list.SetOneSpellPerName(true);
    Request(list, 0, 2);
    Script::Play(list, GetParam().script);
    GenerateSpells(list);
    EXPECT_EQ(Picks(list, 0), GetParam().picks);
    EXPECT_EQ(Script::next, Script::values.size());
}

INSTANTIATE_TEST_SUITE_P(Candidates, OnePerNameRejectTest,
                         testing::Values(
                             // Aid twice (per class), then Blur: the second Aid is a repeat.
                             RejectCase{"another_class_of_a_drawn_name",
                                        {"B|Aid|Cleric|1", "B|Aid|Paladin|1", "B|Blur|Wizard|1", "B|Calm|Bard|1"},
                                        {0, 1, 2},
                                        {0, 2}},
                             // An always-listed Aid makes every other Aid a repeat.
                             RejectCase{"the_name_of_an_always_listed_spell",
                                        {"!B|Aid|Cleric|1", "B|Aid|Paladin|1", "B|Blur|Wizard|1", "B|Calm|Bard|1"},
                                        {1, 2, 3},
                                        {0, 2, 3}},
                             // Names compare exactly: "aid" is another name than "Aid".
                             RejectCase{"names_compare_by_their_bytes",
                                        {"B|Aid|Cleric|1", "B|aid|Paladin|1", "B|Blur|Wizard|1", "B|Calm|Bard|1"},
                                        {0, 1},
                                        {0, 1}},
                             // Two names left for a count of 2, however many lines each has: the draw ends.
                             RejectCase{"fewer_names_than_asked_ends",
                                        {"B|Aid|Cleric|1", "B|Aid|Paladin|1", "B|Aid|Ranger|1", "B|Aid|Wizard|1"},
                                        {3},
                                        {3}}),
                         [](const testing::TestParamInfo<RejectCase>& info) { return info.param.name; });

// Re-rolls and kept spells follow the option too.
TEST(OnePerName, ARerollAndAKeepingDrawTakeNoNameOfTheLevelsPicks)
{
    CSpellList list;
    Load(list, {"B|Aid|Cleric|1", "B|Aid|Paladin|1", "B|Blur|Wizard|1", "B|Blur|Bard|1", "B|Calm|Bard|1"});
    list.SetOneSpellPerName(true);
    Request(list, 0, 2);

    // Picks Aid (0) and Blur (2); re-rolling Blur passes both Aids and the other
    // Blur, whose names are picked, and lands on Calm.
    list.SetPicks(0, {0, 2});
    Script::Play(list, {1, 3, 2, 4});
    ASSERT_TRUE(RerollPick(list, 0, 1));
    EXPECT_EQ(Picks(list, 0), (std::vector<int>{0, 4}));
    EXPECT_EQ(Script::next, Script::values.size());

    // With Aid and Calm picked, only Blur's name is left: nothing else to re-roll to.
    list.SetPicks(0, {0, 2, 4});
    Script::Play(list, {});
    EXPECT_FALSE(RerollPick(list, 0, 1));

    // Keeping the Paladin's Aid, the draw passes the Cleric's.
    CSpellList::LevelSpells kept;
    kept[0] = {1};
    Script::Play(list, {0, 2});
    GenerateSpellsKeeping(list, kept);
    EXPECT_EQ(Picks(list, 0), (std::vector<int>{1, 2}));
}

TEST(OnePerName, NameGroupsAreEqualExactlyWhereTheNamesAre)
{
    const std::vector<std::string_view> names = {"Aid", "Blur", "Aid", "", "aid", "", "Blur"};
    const std::vector<int> groups = NameGroups(names);
    ASSERT_EQ(groups.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        for (size_t j = 0; j < names.size(); ++j)
            EXPECT_EQ(groups[i] == groups[j], names[i] == names[j]) << i << " " << j;
    }
}

struct LimitCase {
    const char* name;
    std::vector<const char*> lines;
    const char* unselectedSource;  // nullptr: every source selected
    int limitOff;
    int limitOn;
};

class DrawLimitTest : public testing::TestWithParam<LimitCase> { };

// The limit is what a draw asked for far more spells gives besides the "!"
// spells: every eligible spell, or with the option on one per name still open.
TEST_P(DrawLimitTest, IsWhatADrawAskedForMoreGives)
{
    const LimitCase& param = GetParam();
    for (const bool onePerName : {false, true}) {
        SCOPED_TRACE(onePerName ? "one spell per name" : "every spell");
        CSpellList list;
        for (const char* line : param.lines)
            list.AddSpellLine(CDynString(line));
        if (param.unselectedSource)
            list.SetSourceSelected(CDynString(param.unselectedSource), 0);
        list.SetOneSpellPerName(onePerName);
        const int limit = DrawLimit(list, 0);
        EXPECT_EQ(limit, onePerName ? param.limitOn : param.limitOff);
        int marked = 0;
        for (int k = 0; k < list.GetSpellCount(0); ++k)
            marked += list.GetSpecial(0, k) == CDynString("!") ? 1 : 0;
        for (const unsigned seed : {0u, 42u, 4294967295u}) {
            Request(list, 0, 100);
            std::srand(seed);
            GenerateSpells(list);
            EXPECT_EQ(list.GetPickCount(0) - marked, limit) << "seed " << seed;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, DrawLimitTest,
    testing::Values(
        LimitCase{"names_shared_by_classes",
                  {"B|Aid|Cleric|1", "B|Aid|Paladin|1", "B|Blur|Wizard|1", "B|Calm|Bard|1", "B|Calm|Druid|1",
                   "B|Calm|Cleric|1"},
                  nullptr,
                  6,
                  3},
        // A "!" spell comes anyway and takes its name from the draw.
        LimitCase{
            "a_marked_spell_takes_its_name", {"!B|Aid|Cleric|1", "B|Aid|Paladin|1", "B|Blur|Wizard|1"}, nullptr, 2, 1},
        // A "#" spell is never drawn, but its name may still come with another spell.
        LimitCase{"a_barred_spell_leaves_its_name_to_others",
                  {"#B|Aid|Cleric|1", "B|Aid|Paladin|1", "B|Blur|Wizard|1", "#B|Calm|Bard|1"},
                  nullptr,
                  2,
                  2},
        LimitCase{
            "names_compare_by_their_bytes", {"B|Aid|Cleric|1", "B|aid|Paladin|1", "B|Aid |Wizard|1"}, nullptr, 3, 3},
        LimitCase{"only_the_chosen_sources_count",
                  {"B|Aid|Cleric|1", "B|Aid|Paladin|1", "C|Blur|Wizard|1", "C|Calm|Bard|1"},
                  "C",
                  2,
                  1},
        LimitCase{"an_empty_level", {"B|Aid|Cleric|2"}, nullptr, 0, 0}),
    [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

}  // namespace
