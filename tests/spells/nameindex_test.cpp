// SPDX-License-Identifier: GPL-3.0-or-later
// CNameIndex: every name finds its own position, also when hashes collide and
// one stored name is shorter than the name looked up.
#include "spells/nameindex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each name in a buffer of its own size, with no terminator, so that reading a
// byte past a stored name is reported by the sanitizer build.
struct StoredNames {
    std::vector<std::unique_ptr<char[]>> buffers;

    std::string_view Store(std::string_view name)
    {
        buffers.push_back(std::make_unique<char[]>(name.size() + 1));
        char* copy = buffers.back().get();
        name.copy(copy, name.size());
        return {copy, name.size()};
    }
};

// Pairs of source names of a real-looking list whose hashes are equal: of
// different lengths, and of one length.
TEST(NameIndex, CollidingNamesKeepTheirOwnPositions)
{
    const std::pair<std::string_view, std::string_view> pairs[] = {{"S15260", "S113985"}, {"S32781", "S60697"}};
    StoredNames stored;
    for (const auto& [one, other] : pairs) {
        ASSERT_EQ(CNameIndex::Hash(one), CNameIndex::Hash(other)) << "the hash changed: find two names that collide";
        for (const auto& [first, second] : {std::pair{one, other}, std::pair{other, one}}) {
            SCOPED_TRACE(first);
            CNameIndex index;
            EXPECT_EQ(index.Find(first), -1);
            EXPECT_EQ(index.Add(stored.Store(first)), 0);
            EXPECT_EQ(index.Find(second), -1);
            EXPECT_EQ(index.Add(stored.Store(second)), 1);
            EXPECT_EQ(index.Find(first), 0);
            EXPECT_EQ(index.Find(second), 1);
            EXPECT_EQ(index.Find(std::string(first) + "x"), -1);
            EXPECT_EQ(index.Find(first.substr(0, first.size() - 1)), -1);
        }
    }
}

TEST(NameIndex, FindsEveryNameAcrossGrowthAndNothingAfterClear)
{
    StoredNames stored;
    CNameIndex index;
    std::vector<std::string> names = {"", "a", "ab", "Tome", "Tome ", "tome"};
    for (int i = 0; i < 5000; ++i)
        names.push_back("Book " + std::to_string(i));
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(index.Add(stored.Store(names[i])), static_cast<int>(i));
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(index.Find(names[i]), static_cast<int>(i)) << names[i];
    EXPECT_EQ(index.Find("Book 5000"), -1);
    EXPECT_EQ(index.Find("TOME"), -1);

    index.Clear();
    EXPECT_EQ(index.Find("Tome"), -1);
    EXPECT_EQ(index.Find(""), -1);
    EXPECT_EQ(index.Count(), 0);
    EXPECT_EQ(index.Add(stored.Store("Tome")), 0);
    EXPECT_EQ(index.Find("Tome"), 0);
    EXPECT_EQ(index.Name(0), "Tome");
}

// A table of this many slots has storage of its own, which comes zeroed: each
// name is still found at its position, and no empty slot reads as taken.
TEST(NameIndex, ATableOfMegabytesFindsEveryName)
{
    std::vector<std::string> names;
    for (int i = 0; i < 300000; ++i)
        names.push_back("Book " + std::to_string(i));
    CNameIndex index;
    for (size_t i = 0; i < names.size(); ++i)
        ASSERT_EQ(index.Add(names[i]), static_cast<int>(i));
    for (size_t i = 0; i < names.size(); i += 7)
        EXPECT_EQ(index.Find(names[i]), static_cast<int>(i));
    EXPECT_EQ(index.Find("Book 300000"), -1);
    EXPECT_EQ(index.Find(""), -1);
}

struct JoinCase {
    const char* name;
    std::vector<std::vector<std::string>> indexes;  // each index's names in the order added
};

// Names enough to fill many of the joined table's ranges, so that runs of taken
// slots reach past a range's end; each index has names of its own and names of
// the ones before it, in another order.
std::vector<std::vector<std::string>> ManyOverlapping()
{
    std::vector<std::vector<std::string>> indexes(5);
    for (size_t k = 0; k < indexes.size(); ++k) {
        for (size_t i = 0; i < 50000; ++i)
            indexes[k].push_back("Book " + std::to_string((i * 7919 + k * 48000) % 240000));
        if (k % 2)
            std::reverse(indexes[k].begin(), indexes[k].end());
    }
    return indexes;
}

class NameIndexJoin : public testing::TestWithParam<JoinCase> { };

// The join holds what adding every index's names in turn to one index gives:
// the same names at the same positions, and the same position for each name of
// each index.
TEST_P(NameIndexJoin, HoldsTheNamesInTheOrderTheyFirstCome)
{
    StoredNames stored;
    std::vector<CNameIndex> indexes(GetParam().indexes.size());
    CNameIndex oneByOne;
    std::vector<int> expectedAt;
    for (size_t k = 0; k < indexes.size(); ++k) {
        for (size_t i = 0; i < GetParam().indexes[k].size(); ++i) {
            const std::string_view kept = stored.Store(GetParam().indexes[k][i]);
            ASSERT_EQ(indexes[k].Add(kept), static_cast<int>(i));
            const int found = oneByOne.Find(kept);
            expectedAt.push_back(found >= 0 ? found : oneByOne.Add(kept));
        }
    }
    std::vector<const CNameIndex*> pointers;
    for (const CNameIndex& index : indexes)
        pointers.push_back(&index);

    std::vector<int> at = {-5};
    const CNameIndex joined = CNameIndex::Joined(pointers, at);
    EXPECT_EQ(at, expectedAt);
    ASSERT_EQ(joined.Count(), oneByOne.Count());
    for (int i = 0; i < joined.Count(); ++i) {
        ASSERT_EQ(joined.Name(i), oneByOne.Name(i));
        ASSERT_EQ(joined.Find(joined.Name(i)), i) << joined.Name(i);
    }
    EXPECT_EQ(joined.Find("not listed"), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Indexes, NameIndexJoin,
    testing::Values(
        JoinCase{"none", {}}, JoinCase{"all_empty", {{}, {}, {}}}, JoinCase{"one", {{"Tome", "Book", ""}}},
        JoinCase{"later_ones_repeat_and_add", {{"Tome", "Book"}, {}, {"Book", "Scroll", "Tome"}, {"Codex", "Scroll"}}},
        JoinCase{"names_alike", {{"Tome", "tome "}, {"tome", "Tome ", "Tome"}, {"", "tome"}}},
        JoinCase{"colliding_hashes", {{"S113985", "S32781"}, {"S15260", "S60697", "S113985"}, {"S32781", "S15260"}}},
        JoinCase{"many_overlapping", ManyOverlapping()}),
    [](const testing::TestParamInfo<JoinCase>& info) { return std::string(info.param.name); });

}  // namespace
