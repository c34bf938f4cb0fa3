// SPDX-License-Identifier: GPL-3.0-or-later
// The draw over keys: the tool's table draws exactly what the spell list draws
// from the same file, settings and random numbers.
#include "generator/generation.h"
#include "generator/report.h"
#include "spells/spelllist.h"
#include "spells/spellsourcefile.h"
#include "spells/spelltable.h"

#include "core/textfile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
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

// The same settings and random numbers give the same picks, with and without
// kept spells, whatever is selected.
TEST(SpellDraw, TheTableDrawsWhatTheSpellListDraws)
{
    const std::string bytes = DataFile("pf1e-excerpt.qvl");
    CSpellTable table;
    size_t tooLong = 0;
    ASSERT_TRUE(table.Load(bytes, tooLong));
    for (unsigned seed : {1u, 42u, 977u}) {
        for (bool keep : {false, true}) {
            SCOPED_TRACE(std::to_string(seed) + (keep ? " keeping" : ""));
            CSpellList list;
            LoadSpellLines(list, SplitTextLines(bytes));
            CSpellList::LevelSpells kept;
            if (keep) {
                kept[0] = {2, 0};
                kept[2] = {1};
            }
            for (int level = 0; level < CSpellList::levelCount; ++level) {
                const int requested = level == 4 ? 1000 : level % 3 - 1 + static_cast<int>(seed % 5);
                list.SetLevelEnabled(level, level != 6);
                table.SetLevelEnabled(level, level != 6);
                list.SetRequestedCount(level, requested);
                table.SetRequestedCount(level, requested);
            }
            // Some sources and types off, by position: both list them alike.
            for (int i = 0; i < table.GetSources().Count(); ++i) {
                const int on = (i + static_cast<int>(seed)) % 3 != 0;
                table.SetSourceSelected(i, on);
                list.SetSourceSelected(list.GetSourceName(i), on);
            }
            table.SetTypeSelected(0, static_cast<int>(seed % 2));
            list.SetTypeSelected(list.GetTypeName(0), static_cast<int>(seed % 2));

            std::srand(seed);
            GenerateSpellsKeeping(list, kept);
            std::srand(seed);
            GenerateSpellsKeeping(table, kept);
            EXPECT_EQ(BuildReport(table), BuildReport(list));
            for (int level = 0; level < CSpellList::levelCount; ++level) {
                ASSERT_EQ(table.GetPickCount(level), list.GetPickCount(level)) << level;
                for (int p = 0; p < list.GetPickCount(level); ++p)
                    EXPECT_EQ(table.GetPick(level, p), list.GetPick(level, p));
            }
        }
    }
}

}  // namespace
