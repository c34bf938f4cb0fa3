// SPDX-License-Identifier: GPL-3.0-or-later
// Re-rolling one pick or one level, and a draw that keeps given spells: the draw's
// rules, its random sequence, and what is left alone.
#include "generator/generation.h"
#include "generator/reroll.h"
#include "spells/spelllist.h"
#include "support/drawfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Level 1: an always-listed spell, a never-drawn one, one of a deselected source,
// one whose source an edit left unlisted (drawable whatever the flags), and six ordinary ones.
void LoadMixedLevel(CSpellList& list)
{
    Load(list,
         {"!A|always|T|1", "#A|never|T|1", "Off|off|T|1", "A|a|T|1", "A|b|T|1", "A|c|T|1", "A|d|T|1", "A|e|T|1",
          "A|f|T|1", "A|u|T|1"});
    list.SetSourceSelected(CDynString("Off"), 0);
    list.ChangeSpell(0, 9, CDynString("u"), CDynString("Elsewhere"), CDynString("T"), CDynString(""), CDynString(""));
}

TEST(Reroll, APickIsReplacedInPlaceByASpellTheDrawCouldListAndNoneAlreadyPicked)
{
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        CSpellList list;
        LoadMixedLevel(list);
        Request(list, 0, 4);
        SeedRandom(seed);
        GenerateSpells(list);
        const std::vector<int> before = Picks(list, 0);
        ASSERT_EQ(before.size(), 5u);

        ASSERT_TRUE(RerollPick(list, 0, 2));
        const std::vector<int> after = Picks(list, 0);
        ASSERT_EQ(after.size(), before.size());
        for (size_t p = 0; p < after.size(); ++p) {
            if (p != 2) {
                EXPECT_EQ(after[p], before[p]) << "only the re-rolled pick changes";
            }
        }
        EXPECT_EQ(std::count(before.begin(), before.end(), after[2]), 0) << "a spell already picked came again";
        EXPECT_NE(after[2], 0) << "an always-listed spell is never drawn";
        EXPECT_NE(after[2], 1) << "a # spell is never drawn";
        EXPECT_NE(after[2], 2) << "a spell of a deselected source is never drawn";
    }
}

// Each attempt takes one value, as in the draw of Generate!; the rejections are
// the draw's, and an always-listed spell is rejected even when no pick holds it.
TEST(Reroll, ARerollTakesOneValuePerAttemptFromTheDrawsSequence)
{
    CSpellList list;
    LoadMixedLevel(list);
    list.SetPicks(0, {3, 4});
    Script::Play(list, {4, 1, 0, 2, 10 + 3, 5});
    ASSERT_TRUE(RerollPick(list, 0, 1));
    EXPECT_EQ(Picks(list, 0), (std::vector<int>{3, 5}));
    EXPECT_EQ(Script::next, 6u);
}

TEST(Reroll, WhenNoOtherSpellIsLeftNothingChangesAndNoValueIsTaken)
{
    CSpellList list;
    Load(list, {"!A|always|T|1", "#A|never|T|1", "Off|off|T|1", "A|a|T|1", "A|b|T|1"});
    list.SetSourceSelected(CDynString("Off"), 0);
    Request(list, 0, 5);
    SeedRandom(3);
    GenerateSpells(list);
    const std::vector<int> before = Picks(list, 0);
    ASSERT_EQ(before.size(), 3u);
    Script::Play(list, {});
    EXPECT_FALSE(RerollPick(list, 0, 1));
    EXPECT_EQ(Picks(list, 0), before);
}

// Re-rolling a level is the draw of that level alone: the same seed gives the same
// picks as Generate! with that level on, and the other levels keep theirs.
TEST(Reroll, ALevelIsDrawnAgainAsGenerateDrawsItAndTheOthersStay)
{
    for (unsigned seed : {1u, 17u, 4242u}) {
        SCOPED_TRACE(seed);
        CSpellList alone;
        LoadMixedLevel(alone);
        alone.AddSpellLine(CDynString("A|second|T|2"));
        Request(alone, 0, 3);
        SeedRandom(seed);
        GenerateSpells(alone);

        CSpellList list;
        LoadMixedLevel(list);
        list.AddSpellLine(CDynString("A|second|T|2"));
        Request(list, 0, 3);
        Request(list, 1, 1);
        SeedRandom(seed + 1);
        GenerateSpells(list);
        const std::vector<int> secondLevel = Picks(list, 1);
        SeedRandom(seed);
        RerollLevel(list, 0);
        EXPECT_EQ(Picks(list, 0), Picks(alone, 0));
        EXPECT_EQ(Picks(list, 1), secondLevel);
    }
}

TEST(Reroll, ALevelRerollLowersItsCountAndASwitchedOffLevelGetsNothing)
{
    CSpellList list;
    Load(list, {"!A|always|T|1", "A|a|T|1", "A|b|T|1"});
    Request(list, 0, 1);
    GenerateSpells(list);
    list.SetRequestedCount(0, 9);
    RerollLevel(list, 0);
    EXPECT_EQ(list.GetRequestedCount(0), 2);
    EXPECT_EQ(Picks(list, 0).front(), 0);
    EXPECT_EQ(list.GetPickCount(0), 3);

    list.SetLevelEnabled(0, 0);
    RerollLevel(list, 0);
    EXPECT_EQ(list.GetPickCount(0), 0);
}

TEST(KeepingDraw, WithNothingKeptItIsTheDrawOfGenerate)
{
    for (unsigned seed : {2u, 99u, 123456u}) {
        CSpellList plain;
        LoadMixedLevel(plain);
        Request(plain, 0, 4);
        SeedRandom(seed);
        GenerateSpells(plain);

        CSpellList keeping;
        LoadMixedLevel(keeping);
        Request(keeping, 0, 4);
        SeedRandom(seed);
        GenerateSpellsKeeping(keeping, {});
        EXPECT_EQ(Picks(keeping, 0), Picks(plain, 0)) << seed;
    }
}

struct KeepCase {
    const char* name;
    int requested;
    std::vector<int> kept;
    std::vector<int> script;
    std::vector<int> picks;
};

class KeepingDrawTest : public testing::TestWithParam<KeepCase> { };

// Always-listed spells first, then the kept ones in their order; they count
// toward the number, so only the rest is drawn, never one of them again.
TEST_P(KeepingDrawTest, ListsKeptSpellsAfterTheAlwaysListedOnesAndDrawsTheRest)
{
    CSpellList list;
    LoadMixedLevel(list);
    list.AddSpellLine(CDynString("A|two|T|2"));
    Request(list, 0, GetParam().requested);
    CSpellList::LevelSpells kept;
    kept[0] = GetParam().kept;
    kept[1] = {0};  // a level that is off keeps nothing
    Script::Play(list, GetParam().script);
    GenerateSpellsKeeping(list, kept);
    EXPECT_EQ(Picks(list, 0), GetParam().picks);
    EXPECT_EQ(Script::next, GetParam().script.size());
    EXPECT_EQ(list.GetPickCount(1), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeepingDrawTest,
    testing::Values(KeepCase{"draws_what_is_missing", 3, {6, 4}, {6, 4, 0, 8}, {0, 6, 4, 8}},
                    KeepCase{"keeps_all_when_they_fill_the_number", 2, {5, 3}, {}, {0, 5, 3}},
                    KeepCase{"keeps_more_than_the_number", 1, {5, 3, 7}, {}, {0, 5, 3, 7}},
                    KeepCase{"an_always_listed_spell_is_not_listed_twice", 2, {0, 3}, {3, 4}, {0, 3, 4}},
                    KeepCase{"count_zero_lists_the_kept", 0, {8}, {}, {0, 8}}),
    [](const testing::TestParamInfo<KeepCase>& info) { return std::string(info.param.name); });

}  // namespace
