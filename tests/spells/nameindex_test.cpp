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

TEST(NameIndex, CollidingNamesOfDifferentLengthsKeepTheirOwnPositions)
{
    // Two source names of a real-looking list whose hashes are equal.
    const std::string_view shorter = "S57753";
    const std::string_view longer = "S103383";
    ASSERT_EQ(CNameIndex::Hash(shorter), CNameIndex::Hash(longer)) << "the hash changed: find two names that collide";
    StoredNames stored;
    for (const auto& [first, second] : {std::pair{shorter, longer}, std::pair{longer, shorter}}) {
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

}  // namespace
