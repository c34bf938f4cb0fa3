// SPDX-License-Identifier: GPL-3.0-or-later
// CNameIndex: every name finds its own position, also when hashes collide and
// one stored name is shorter than the name looked up.
#include "spells/nameindex.h"

#include "support/craftednames.h"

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

// Pairs of source names of a real-looking list whose hashes with the key 0 are
// equal: of different lengths, and of one length.
TEST(NameIndex, CollidingNamesKeepTheirOwnPositions)
{
    const std::pair<std::string_view, std::string_view> pairs[] = {{"S15260", "S113985"}, {"S32781", "S60697"}};
    StoredNames stored;
    for (const auto& [one, other] : pairs) {
        for (const auto& [first, second] : {std::pair{one, other}, std::pair{other, one}}) {
            SCOPED_TRACE(first);
            CNameIndex index(0);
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

// A table of this many slots: each name is still found at its position, and no
// empty slot reads as taken.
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

struct AimedCase {
    const char* name;
    int lowBits;  // that the names' hashes with the key 0 share
    bool processKey;
};

class NameIndexAimedAt : public testing::TestWithParam<AimedCase> { };

// Names whose hashes share their low bits, or all of them, under the key 0: with
// that key they fall into one run of slots, and those past the probe limit wait
// in the overflow; with the process's key they scatter. Either way every name
// keeps its position across the table's growth, and no other name is found.
TEST_P(NameIndexAimedAt, EveryNameKeepsItsPosition)
{
    const std::vector<std::string> names = CraftedNames(3001, GetParam().lowBits);
    CNameIndex index = GetParam().processKey ? CNameIndex() : CNameIndex(0);
    for (size_t i = 0; i + 1 < names.size(); ++i) {
        ASSERT_EQ(index.Find(names[i]), -1) << i;
        ASSERT_EQ(index.Add(names[i]), static_cast<int>(i));
    }
    for (size_t i = 0; i + 1 < names.size(); ++i)
        ASSERT_EQ(index.Find(names[i]), static_cast<int>(i)) << i;
    EXPECT_EQ(index.Find(names.back()), -1);
    EXPECT_EQ(index.Find(names[0].substr(0, 7)), -1);
    EXPECT_EQ(index.FindOrAdd(names.back()), 3000);
    EXPECT_EQ(index.FindOrAdd(names[17]), 17);

    index.Clear();
    EXPECT_EQ(index.Find(names[40]), -1);
    EXPECT_EQ(index.Add(names[40]), 0);
    EXPECT_EQ(index.Find(names[40]), 0);
}

INSTANTIATE_TEST_SUITE_P(Names, NameIndexAimedAt,
                         testing::Values(AimedCase{"low_bits_key_zero", 20, false},
                                         AimedCase{"whole_hash_key_zero", 32, false},
                                         AimedCase{"low_bits_process_key", 20, true},
                                         AimedCase{"whole_hash_process_key", 32, true}),
                         [](const testing::TestParamInfo<AimedCase>& info) { return std::string(info.param.name); });

}  // namespace
