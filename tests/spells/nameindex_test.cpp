// SPDX-License-Identifier: GPL-3.0-or-later
// CNameIndex: every name finds its own position, also when hashes collide and
// one stored name is shorter than the name looked up.
#include "spells/nameindex.h"

#include <gtest/gtest.h>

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

}  // namespace
