// SPDX-License-Identifier: GPL-3.0-or-later
// Eligible counts and the random draw: marks, selections, clamping, unlisted
// texts after an edit, the exact use of the random sequence, and wide levels.
#include "generator/generation.h"
#include "spells/spelllist.h"
#include "support/drawfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

namespace {

// Loads small spell lists, sets requests and selections, runs GenerateSpells and checks the picks,
// the eligible counts and the requests it leaves behind. Where exact picks matter, a script
// supplies the random values, so the expected result follows from value modulo spell count; other
// tests seed rand() and check what must hold for each seed. Levels and spells are indexed from 0
// while the lines write levels from 1, so a line ending in "|3" lands at level index 2. Picks hold
// the "!" spells first, in list order, then the drawn ones in the order of drawing.
TEST(Generation, ADisabledLevelGetsNoPicksNotEvenItsAlwaysListedSpells)
{
    CSpellList list;
    Load(list, {"!A|a|T|1", "A|b|T|1", "!A|c|T|2", "A|d|T|2"});
    // Sets the count without switching the level on. Only b is eligible there, since "!" spells
    // are not counted, so the 5 is lowered to 1.
    list.SetRequestedCount(0, 5);
    Request(list, 1, 1);
    GenerateSpells(list);
    EXPECT_EQ(list.GetPickCount(0), 0);
    EXPECT_EQ(Picks(list, 1), (std::vector<int>{0, 1}));
    // The clamp runs on every level, switched on or not.
    EXPECT_EQ(list.GetRequestedCount(0), 1);
}

struct NothingToDrawCase {
    const char* name;
    int requested;
};

class NothingToDrawTest : public testing::TestWithParam<NothingToDrawCase> { };

TEST_P(NothingToDrawTest, ListsExactlyTheAlwaysListedSpellsInListOrder)
{
    CSpellList list;
    Load(list, {"!A|x|T|1", "A|y|T|1", "!B|z|T|1", "#A|w|T|1", "!A|v|T|1"});
    // Spell 2 is from B and marked "!", so it must appear although its source is now off.
    list.SetSourceSelected(CDynString("B"), 0);
    Request(list, 0, GetParam().requested);
    // The script is empty because this draw must not ask for a random value at all.
    Script::Play(list, {});
    GenerateSpells(list);
    EXPECT_EQ(Picks(list, 0), (std::vector<int>{0, 2, 4}));
    // The clamp only lowers a request: with one eligible spell, y, both 0 and -3 stay as they are.
    EXPECT_EQ(list.GetRequestedCount(0), GetParam().requested);
}

INSTANTIATE_TEST_SUITE_P(Requests, NothingToDrawTest,
                         testing::Values(NothingToDrawCase{"zero", 0}, NothingToDrawCase{"negative", -3}),
                         [](const testing::TestParamInfo<NothingToDrawCase>& info) { return info.param.name; });

TEST(Generation, ARequestAboveTheEligibleSpellsDrawsThemAllInRandomOrderAndStaysLowered)
{
    CSpellList list;
    Load(list, {"A|e0|T|3", "!A|m|T|3", "#A|h|T|3", "A|e1|T|3", "B|d|T|3", "A|e2|T|3"});
    list.SetSourceSelected(CDynString("B"), 0);
    std::set<std::vector<int>> orders;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // Renewed for each seed, because the run before has lowered the count to 3.
        Request(list, 2, 5);
        std::srand(seed);
        GenerateSpells(list);
        EXPECT_EQ(list.GetEligibleCount(2), 3);
        EXPECT_EQ(list.GetRequestedCount(2), 3);
        const std::vector<int> picks = Picks(list, 2);
        ASSERT_EQ(picks.size(), 4u);
        EXPECT_EQ(picks[0], 1);
        std::vector<int> drawn(picks.begin() + 1, picks.end());
        // Stored before the sort below, which would make all orders equal.
        orders.insert(drawn);
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(drawn, (std::vector<int>{0, 3, 5}));
    }
    // Three spells have six possible orders; if 40 seeds gave just one, the draw would not be
    // shuffling.
    EXPECT_GT(orders.size(), 1u);
}

TEST(Generation, WithEverySourceDeselectedOnlyAlwaysListedSpellsOfEnabledLevelsAppear)
{
    CSpellList list;
    Load(list, {"A|a|T|1", "!A|b|T|1", "B|c|U|2", "!B|d|U|2", "A|e|T|3", "!A|f|T|4"});
    list.SetSourceSelected(CDynString("A"), 0);
    list.SetSourceSelected(CDynString("B"), 0);
    Request(list, 0, 5);
    Request(list, 1, -2);
    Request(list, 2, 1);
    // This level stays off, so its "!" spell f must not appear, unlike b and d on the enabled
    // levels.
    list.SetRequestedCount(3, 4);
    Script::Play(list, {});
    GenerateSpells(list);
    for (int level = 0; level < CSpellList::levelCount; ++level) {
        EXPECT_EQ(list.GetEligibleCount(level), 0) << level;
        EXPECT_LE(list.GetRequestedCount(level), 0) << level;
    }
    EXPECT_EQ(list.GetRequestedCount(1), -2);
    EXPECT_EQ(Picks(list, 0), std::vector<int>{1});
    EXPECT_EQ(Picks(list, 1), std::vector<int>{1});
    EXPECT_EQ(Picks(list, 2), std::vector<int>{});
    EXPECT_EQ(Picks(list, 3), std::vector<int>{});
}

// A grid of every source and type pair, with some deselected: whatever the
// seed, a full request draws exactly the pairs that are both selected.
TEST(Generation, OnlySpellsWhoseSourceAndTypeAreBothSelectedAreDrawn)
{
    CSpellList list;
    list.Reset();
    const char* sources[] = {"S0", "S1", "S2", "S3"};
    const char* types[] = {"T0", "T1", "T2"};
    std::set<int> expected;
    int k = 0;
    for (const char* source : sources) {
        for (const char* type : types) {
            // The two unmarked copies are equal in every text, so the draw has to tell spells
            // apart by index. The grid holds 4 x 3 x 3 = 36 spells, of which 3 x 2 x 2 = 12 are
            // expected.
            for (const char* mark : {"", "", "#"}) {
                const std::string line = std::string(mark) + source + "|spell|" + type + "|5";
                list.AddSpellLine(CDynString(line.c_str()));
                const bool selected = std::string(source) != "S1" && std::string(type) != "T2";
                if (selected && *mark == '\0')
                    expected.insert(k);
                // Counts the "#" lines too, since they take up an index in the level like any
                // other spell.
                ++k;
            }
        }
    }
    list.SetSourceSelected(CDynString("S1"), 0);
    list.SetTypeSelected(CDynString("T2"), 0);
    for (unsigned seed = 1; seed <= 20; ++seed) {
        Request(list, 4, 1000);
        std::srand(seed);
        GenerateSpells(list);
        EXPECT_EQ(list.GetEligibleCount(4), static_cast<int>(expected.size()));
        const std::vector<int> picks = Picks(list, 4);
        EXPECT_EQ(std::set<int>(picks.begin(), picks.end()), expected);
        // The set above hides duplicates, so the plain number of picks is compared as well.
        EXPECT_EQ(picks.size(), expected.size()) << "a spell was picked twice";
    }
}

TEST(Generation, AnAlwaysListedSpellIsListedWhateverItsSelectionAndNeverDrawnAgain)
{
    CSpellList list;
    Load(list, {"!Off|m|T|1", "A|a|T|1", "#A|h|T|1", "A|b|Off|1"});
    list.SetSourceSelected(CDynString("Off"), 0);
    list.SetTypeSelected(CDynString("Off"), 0);
    Request(list, 0, 5);
    // Candidates 0 (already listed), 2 (never drawn) and 3 (type deselected) are
    // rejected; each rejection uses up its value.
    Script::Play(list, {0, 2, 3, 4, 1});
    GenerateSpells(list);
    // The request of 5 drops to this 1, so the draw ends with its first accepted candidate. The
    // value 4 is 0 modulo 4, again the listed spell, and only the last value, 1, is accepted.
    EXPECT_EQ(list.GetEligibleCount(0), 1);
    EXPECT_EQ(Picks(list, 0), (std::vector<int>{0, 1}));
    EXPECT_EQ(Script::next, 5u);
}

// One value per attempt, candidate = value mod spell count, all three rejections.
TEST(Generation, EachAttemptTakesOneValueAndUsesItModuloTheSpellCount)
{
    CSpellList list;
    Load(list, {"!A|m|T|2", "#A|h|T|2", "B|off|T|2", "A|x|T|2", "A|y|T|2"});
    list.SetSourceSelected(CDynString("B"), 0);
    Request(list, 1, 2);
    const int big = 2147483645;  // = 0 mod 5
    // Modulo 5 the values give 0 (already listed), 1 (never drawn), 2 (source off), 3 (taken), 3
    // (already picked) and 4 (taken). The request is then filled, so 99 is left unused.
    Script::Play(list, {big, 1, 7, 1000000008, 3, 4, 99});
    GenerateSpells(list);
    EXPECT_EQ(Picks(list, 1), (std::vector<int>{0, 3, 4}));
    EXPECT_EQ(Script::next, 6u);
}

struct UnlistedCase {
    const char* name;
    const char* source;
    const char* type;
};

class UnlistedTextTest : public testing::TestWithParam<UnlistedCase> { };

// An edit can give a spell a source or type that no loaded line listed: it is
// not counted, yet it passes the selection test and can be drawn.
TEST_P(UnlistedTextTest, IsNotCountedYetCanBeDrawnEvenWithItsOldSourceDeselected)
{
    CSpellList list;
    Load(list, {"A|a|T|1", "B|b|T|1", "A|c|T|1"});
    list.SetSourceSelected(CDynString("B"), 0);
    list.ChangeSpell(0, 1, CDynString("b"), CDynString(GetParam().source), CDynString(GetParam().type), CDynString(""),
                     CDynString(""));
    Request(list, 0, 1);
    Script::Play(list, {1});
    GenerateSpells(list);
    // The two counted spells are a and c. The edited spell at index 1 is not among them, yet the
    // single value 1 selects it at the first attempt.
    EXPECT_EQ(list.GetEligibleCount(0), 2);
    EXPECT_EQ(Picks(list, 0), std::vector<int>{1});
}

// The "type" case keeps the deselected source B: one unlisted text is enough for the spell to pass
// the selection test.
INSTANTIATE_TEST_SUITE_P(Edits, UnlistedTextTest,
                         testing::Values(UnlistedCase{"type", "B", "Unlisted"}, UnlistedCase{"source", "Unlisted", "T"},
                                         UnlistedCase{"both", "Nowhere", "Unlisted"}),
                         [](const testing::TestParamInfo<UnlistedCase>& info) { return info.param.name; });

TEST(Generation, AnEditedTextCountsOnceALaterSpellListsIt)
{
    CSpellList list;
    Load(list, {"A|a|T|1", "A|b|T|1"});
    list.ChangeSpell(0, 1, CDynString("b"), CDynString("A"), CDynString("New"), CDynString(""), CDynString(""));
    ComputeEligibleCounts(list);
    EXPECT_EQ(list.GetEligibleCount(0), 1);
    // The new spell goes to another level, but the type list is shared by all levels, so listing
    // "New" here makes the edited spell of level index 0 count.
    list.AddSpell(3, CDynString("n"), CDynString("A"), CDynString("New"), CDynString(""), CDynString(""));
    ComputeEligibleCounts(list);
    EXPECT_EQ(list.GetEligibleCount(0), 2);
    list.SetTypeSelected(CDynString("New"), 0);
    ComputeEligibleCounts(list);
    EXPECT_EQ(list.GetEligibleCount(0), 1);
    // Deselecting the type takes effect on both levels that use it.
    EXPECT_EQ(list.GetEligibleCount(3), 0);
}

TEST(Generation, AnEditedMarkCountsByItsFirstCharacter)
{
    CSpellList list;
    Load(list, {"A|a|T|1", "A|b|T|1", "A|c|T|1", "A|d|T|1"});
    list.ChangeSpell(0, 0, CDynString("a"), CDynString("A"), CDynString("T"), CDynString("!note"), CDynString(""));
    list.ChangeSpell(0, 1, CDynString("b"), CDynString("A"), CDynString("T"), CDynString("#x"), CDynString(""));
    list.ChangeSpell(0, 2, CDynString("c"), CDynString("A"), CDynString("T"), CDynString("x!"), CDynString(""));
    Request(list, 0, 9);
    // Value 1 hits the "#x" spell and is rejected; 3 and 2 are ordinary spells, as "x!" does not
    // begin with a mark. The request of 9 was lowered to 2, so the draw stops there.
    Script::Play(list, {1, 3, 2});
    GenerateSpells(list);
    EXPECT_EQ(list.GetEligibleCount(0), 2);
    EXPECT_EQ(Picks(list, 0), (std::vector<int>{0, 3, 2}));
}

struct FlagCase {
    const char* name;
    bool source;
};

class SelectionFlagTest : public testing::TestWithParam<FlagCase> { };

// Only a flag of exactly 1 counts, while only a flag of exactly 0 rejects.
TEST_P(SelectionFlagTest, AFlagOtherThanZeroOrOneIsNotCountedButDrawn)
{
    CSpellList list;
    Load(list, {"A|a|T|1", "B|b|U|1"});
    if (GetParam().source)
        list.SetSourceSelected(CDynString("B"), 2);
    else
        list.SetTypeSelected(CDynString("U"), 2);
    Request(list, 0, 1);
    Script::Play(list, {1});
    GenerateSpells(list);
    // The counted spell is a, while the drawn one is b: the count only sets how many are drawn,
    // not which.
    EXPECT_EQ(list.GetEligibleCount(0), 1);
    EXPECT_EQ(Picks(list, 0), std::vector<int>{1});
}

INSTANTIATE_TEST_SUITE_P(Flags, SelectionFlagTest, testing::Values(FlagCase{"source", true}, FlagCase{"type", false}),
                         [](const testing::TestParamInfo<FlagCase>& info) { return info.param.name; });

TEST(Generation, EqualNamesAtDifferentLevelsAreDifferentSpells)
{
    CSpellList list;
    Load(list, {"A|Same|T|1", "A|Same|T|2"});
    Request(list, 0, 1);
    Request(list, 1, 1);
    // Needs no seed or script: with one spell per level, any value modulo 1 is 0.
    GenerateSpells(list);
    EXPECT_EQ(Picks(list, 0), std::vector<int>{0});
    EXPECT_EQ(Picks(list, 1), std::vector<int>{0});
}

TEST(Generation, RunningTwiceKeepsOnlyTheSecondRunsPicks)
{
    CSpellList list;
    Load(list, {"A|a|T|1", "A|b|T|1", "A|c|T|1", "!A|m|T|3", "A|d|T|3", "A|e|T|3"});
    Request(list, 0, 3);
    Request(list, 2, 2);
    std::srand(7);
    GenerateSpells(list);
    ASSERT_EQ(list.GetPickCount(0), 3);
    // One always-listed spell and two drawn ones.
    ASSERT_EQ(list.GetPickCount(2), 3);

    // Switching the level off must also clear the three picks that the first run stored there.
    list.SetLevelEnabled(2, 0);
    Request(list, 0, 1);
    Script::Play(list, {2});
    GenerateSpells(list);
    EXPECT_EQ(Picks(list, 0), std::vector<int>{2});
    EXPECT_EQ(list.GetPickCount(2), 0);
}

TEST(Generation, PicksOutliveAResetUntilTheNextGeneration)
{
    CSpellList list;
    Load(list, {"!A|a|T|1"});
    // A request of 0 still enables the level, which is what lets the "!" spell be listed.
    Request(list, 0, 0);
    GenerateSpells(list);
    list.Reset();
    // After a reset the old picks no longer describe the list's contents; they are replaced only
    // when GenerateSpells runs again.
    EXPECT_EQ(list.GetPickCount(0), 1);
    GenerateSpells(list);
    EXPECT_EQ(list.GetPickCount(0), 0);
}

// A random source of 16 values: levels up to 16 spells take one value per
// attempt, wider ones must still end and reach every index.
struct Narrow {
    // Not reset between widths, so each width continues the sequence where the last one stopped.
    static inline unsigned state = 1;
    static inline long calls = 0;
    static int Value()
    {
        // Turns a draw that would run for ever into a prompt failure; the count starts again at 0
        // for each width.
        if (++calls > 10'000'000) {
            std::fprintf(stderr, "the draw of a wide level does not end\n");
            std::abort();
        }
        state = state * 1103515245u + 12345u;
        // Takes bits 16 to 19, because the lowest bits of such a generator repeat after very few
        // steps. From state 1 the next state is 1103527590, which shifts to 16838 and gives 6.
        return static_cast<int>((state >> 16) & 15);
    }
};

TEST(Generation, ALevelWiderThanTheRandomRangeStillDrawsEverySpell)
{
    // One value has 16 outcomes, two have 256 and three 4096, so reaching every index takes at
    // least two values for 17 and 100 spells, three for 300 and four for 5000.
    for (const int width : {17, 100, 300, 5000}) {
        SCOPED_TRACE(width);
        CSpellList list;
        list.Reset();
        // Only spells beyond the random range are eligible.
        for (int k = 0; k < width; ++k) {
            // With the first 16 spells barred, an attempt that used a single value could never be
            // accepted.
            const std::string line = std::string(k < 16 ? "#" : "") + "A|s" + std::to_string(k) + "|T|9";
            list.AddSpellLine(CDynString(line.c_str()));
        }
        Request(list, 8, width);
        Narrow::calls = 0;
        // The second argument is the highest value the source returns, not the number of values.
        list.SetRandomSource(&Narrow::Value, 15);
        GenerateSpells(list);
        std::vector<int> picks = Picks(list, 8);
        std::sort(picks.begin(), picks.end());
        ASSERT_EQ(static_cast<int>(picks.size()), width - 16);
        // Comparing the sorted picks one by one with 16, 17 and so on catches both gaps and
        // duplicates.
        for (int i = 0; i < width - 16; ++i)
            EXPECT_EQ(picks[static_cast<size_t>(i)], i + 16);
    }
}

TEST(Generation, ALevelThatFitsTheRandomRangeTakesOneValuePerAttempt)
{
    CSpellList list;
    list.Reset();
    for (int k = 0; k < 16; ++k)
        list.AddSpellLine(CDynString(("A|s" + std::to_string(k) + "|T|1").c_str()));
    Request(list, 0, 3);
    // With a highest value of 15, the 16 spells just fit. 31 is 15 modulo 16, already picked, so
    // three picks take four values.
    Script::Play(list, {15, 31, 0, 14}, 15);
    GenerateSpells(list);
    EXPECT_EQ(Picks(list, 0), (std::vector<int>{15, 0, 14}));
    EXPECT_EQ(Script::next, 4u);
}

}  // namespace
