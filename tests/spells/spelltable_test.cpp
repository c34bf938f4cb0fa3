// SPDX-License-Identifier: GPL-3.0-or-later
// CSpellTable: the same list as Load Source File builds from the same bytes, and
// a file with a line too long for a string refused whole.
#include "spells/spelltable.h"

#include "core/textfile.h"
#include "spells/spelllist.h"
#include "spells/spellsourcefile.h"
#include "support/craftednames.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <vector>

namespace {

// Loads the same bytes into a CSpellList and into a CSpellTable and requires both to hold the same
// content. The list is the reference: its Describe text and its saved form are taken once, then
// the table is loaded with several numbers of parts and must match them each time. The two
// Describe overloads therefore have to keep to one format, and a change to one needs the same
// change in the other. The last test has no reference list and checks the limit on a line's length
// in a large memory mapping.
std::string Text(const CDynString& text) { return text.CStr(); }

std::string DataFile(const char* name)
{
    // Binary mode keeps line ends as they stand in the file on platforms that would otherwise
    // translate them.
    std::ifstream in(std::string(ZELLOMIR_TEST_DATA) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Everything of a loaded list that the table also holds, as text.
std::string Describe(CSpellList& list)
{
    std::string out;
    // No line end is added here, while the table's overload adds one: the two texts can match only
    // because the list's comment lines already end in \n.
    for (int i = 0; i < list.GetCommentCount(); ++i)
        out += "comment " + list.GetCommentLine(i);
    for (int i = 0; i < list.GetSourceCount(); ++i)
        out += "source " + Text(list.GetSourceName(i)) + "\n";
    for (int i = 0; i < list.GetTypeCount(); ++i)
        out += "type " + Text(list.GetTypeName(i)) + "\n";
    for (int level = 0; level < CSpellList::levelCount; ++level) {
        for (int k = 0; k < list.GetSpellCount(level); ++k) {
            // The line !Tome|Beacon|Light|1|4 is described as "0 [!][Tome][Beacon][Light][4]". The
            // brackets make empty fields and trailing spaces show, so "Tome" and "Tome " cannot
            // pass for each other.
            out += std::to_string(level) + " [" + Text(list.GetSpecial(level, k)) + "][" +
                Text(list.GetSource(level, k)) + "][" + Text(list.GetName(level, k)) + "][" +
                Text(list.GetType(level, k)) + "][" + Text(list.GetPage(level, k)) + "]\n";
        }
    }
    return out;
}

std::string Describe(const CSpellTable& table)
{
    std::string out;
    for (const std::string_view comment : table.GetCommentLines())
        out += "comment " + std::string(comment) + "\n";
    for (int i = 0; i < table.GetSources().Count(); ++i)
        out += "source " + std::string(table.GetSources().Name(i)) + "\n";
    for (int i = 0; i < table.GetTypes().Count(); ++i)
        out += "type " + std::string(table.GetTypes().Name(i)) + "\n";
    for (int level = 0; level < CSpellTable::levelCount; ++level) {
        for (int k = 0; k < table.GetSpellCount(level); ++k) {
            const SpellLine spell = table.GetSpell(level, k);
            out += std::to_string(level) + " [" + std::string(spell.MarkText()) + "][" + std::string(spell.source) +
                "][" + std::string(spell.name) + "][" + std::string(spell.type) + "][" + std::string(spell.page) +
                "]\n";
            // A key holds its source and type as indexes into the table's name lists. Describing a
            // spell also checks that the key at the same position leads back to the texts and the
            // mark of the spell's own line, which the comparison of the two descriptions would not
            // notice.
            const SpellKey key = table.GetKeys(level)[static_cast<size_t>(k)];
            EXPECT_EQ(table.GetSources().Name(key.source), spell.source);
            EXPECT_EQ(table.GetTypes().Name(key.type), spell.type);
            EXPECT_EQ(key.mark, spell.mark);
        }
    }
    return out;
}

// Sources enough that a part's index outgrows the cache, and that the names
// recur out of order.
std::string ManyNames()
{
    std::string bytes;
    for (int i = 0; i < 10000; ++i) {
        // 7919 and 6000 have no common factor, so the first 6000 lines name 6000 different books
        // in scattered order (0, 1919, 3838 and so on), and the other 4000 repeat them from Book
        // 0. The level runs from 1 to 10, so that no line is ignored.
        bytes += "Book " + std::to_string(i * 7919 % 6000) + "|Spell " + std::to_string(i) + "|Type " +
            std::to_string(i % 13) + "|" + std::to_string(i % 10 + 1) + "\n";
    }
    return bytes;
}

// Sources and types aimed at one run of the name index's slots, some of them
// used again further on.
std::string AimedNames()
{
    const std::vector<std::string> names = CraftedNames(2000, 32);
    std::string bytes;
    for (size_t i = 0; i < 3000; ++i) {
        bytes += names[i * 7 % 2000] + "|Spell " + std::to_string(i) + "|" + names[(i * 13 + 5) % 1000] + "|" +
            std::to_string(i % 10 + 1) + "\n";
    }
    return bytes;
}

struct LoadCase {
    const char* name;
    // A std::string, so that a case can carry NUL bytes along with its length.
    std::string bytes;
};

class SpellTableLoad : public testing::TestWithParam<LoadCase> { };

TEST_P(SpellTableLoad, HoldsWhatTheProgramLoadsAndWritesWhatItSaves)
{
    const std::string& bytes = GetParam().bytes;
    CSpellList list;
    LoadSpellLines(list, SplitTextLines(bytes));
    const std::string expected = Describe(list);
    const std::string saved = FormatSpellSourceFile(list);
    const std::vector<std::string> lines = SplitTextLines(bytes);
    int spells = 0;
    for (int level = 0; level < CSpellList::levelCount; ++level)
        spells += list.GetSpellCount(level);

    // 0 for the number of parts that the table picks itself; more parts than
    // lines leave some empty.
    for (const int parts : {0, 1, 2, 3, 5, 8}) {
        SCOPED_TRACE(testing::Message() << parts << " parts");
        // A new table for each number of parts, so that nothing from the pass before can hide a
        // difference.
        CSpellTable table;
        size_t tooLong = 0;
        // The checks below mean nothing for a table that refused its bytes, so a failure ends the
        // test here.
        ASSERT_TRUE(parts == 0 ? table.Load(bytes, tooLong) : table.Load(bytes, tooLong, parts));

        EXPECT_EQ(Describe(table), expected);
        EXPECT_EQ(FormatSpellSourceFile(table), saved);
        EXPECT_EQ(table.GetLineCount(), lines.size());
        // Each line is a spell, a comment or ignored, and none is counted twice or lost where
        // parts meet. The seven lines of marks_pages_and_comments are five spells and two
        // comments.
        EXPECT_EQ(lines.size(),
                  table.GetIgnoredLines().size() + static_cast<size_t>(spells) +
                      static_cast<size_t>(list.GetCommentCount()));
        for (const CSpellTable::IgnoredLine& ignored : table.GetIgnoredLines()) {
            ASSERT_LE(ignored.number, lines.size());
            EXPECT_EQ(ignored.text, lines[ignored.number - 1]);
        }
    }
}

// The cases aim at places where splitting the work could show. In names_first_seen_further_on,
// Scroll and Codex turn up only in later lines, yet must be listed where reading straight through
// would list them. The level 4294967297 is 2^32 + 1, which would pass for level 1 if it were cut
// to 32 bits. names_alike has names that differ only in case or a trailing space, and empty ones.
INSTANTIATE_TEST_SUITE_P(
    Files, SpellTableLoad,
    testing::Values(LoadCase{"empty", ""}, LoadCase{"byte_order_mark_only", "\xEF\xBB\xBF"},
                    LoadCase{"marks_pages_and_comments",
                             "* my list\r\n!Tome|Beacon|Light|1|4\r\nTome|Spark|Fire|1|12\r\n#Tome|Forbidden|Fire|1\r\n"
                             "*Tome|Spark|Fire|1\nGrimoire|Frost|Ice|10|\nTome|Nova|Fire|3|12|x\n"},
                    LoadCase{"ignored_lines",
                             "\n\r\nTome|Spark\nTome|Spark|Fire|\nTome|Spark|Fire|11\nTome|Spark|Fire|4294967297\n"
                             "Tome|Spark|Fire|x|3\n|||\nlast|line|without|2"},
                    LoadCase{"byte_order_mark_and_a_second_one", "\xEF\xBB\xBF\xEF\xBB\xBFTome|Spark|Fire|1\r\n"},
                    LoadCase{"byte_order_marks_on_later_lines",
                             "Tome|Spark|Fire|1\n\xEF\xBB\xBFTome|Glow|Light|2\r\n\xEF\xBB\xBF\n"
                             "\xEF\xBB\xBF* note\n"},
                    LoadCase{"names_first_seen_further_on",
                             "Tome|a|Fire|1\nBook|b|Ice|2\nTome|c|Ice|1\nScroll|d|Air|3\n"
                             "Book|e|Fire|2\nCodex|f|Earth|1\nScroll|g|Ice|3\n"},
                    LoadCase{
                        "nul_bytes",
                        std::string("Tome|Sp\0ark|Fire|1\nTome|Glow|Light|2\0|9\n*note\0 hidden\n\0Tome|A|B|1\n", 62)},
                    LoadCase{"lone_carriage_returns", "Tome|Spark|Fire|1\r\r\nTo\rme|Glow|Light|2\rTome|Nova|Fire|3\r"},
                    LoadCase{"names_alike", "Tome|a|Fire|1\ntome|b|fire|1\nTome |c|Fire |1\n|d||1\n!|e||2\n"},
                    LoadCase{"many_names", ManyNames()}, LoadCase{"names_aimed_at_the_index", AimedNames()},
                    LoadCase{"real_5e_list", DataFile("open5e-excerpt.qvl")},
                    LoadCase{"real_pf1e_list", DataFile("pf1e-excerpt.qvl")}),
    [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

// A line of more bytes than a CDynString holds fails the whole load, however the
// rest of the file reads; the bytes are reserved address space, never touched
// but for the lines around the long one.
TEST(SpellTableLoadLimits, ALineLongerThanAStringHoldsFailsTheLoad)
{
    const size_t longLine = static_cast<size_t>(CDynString::maxLength) + 1;
    const std::string before = "* kept\nTome|Spark|Fire|1\n";
    // Room for the opening lines, the long line, its \n, and 20 bytes for the 18 of the closing
    // line.
    const size_t size = before.size() + longLine + 1 + 20;
    // An anonymous mapping reads as zeros, so the long line's NUL bytes need no writing, and
    // MAP_NORESERVE asks for no swap space to be set aside for them.
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    // mmap reports failure with MAP_FAILED, not with a null pointer.
    ASSERT_NE(memory, MAP_FAILED);
    char* bytes = static_cast<char*>(memory);
    before.copy(bytes, before.size());
    bytes[before.size()] = '!';  // the long line is a spell line of NUL bytes after its mark
    bytes[before.size() + longLine] = '\n';
    std::string("Tome|Glow|Light|2\n").copy(bytes + before.size() + longLine + 1, 18);

    CSpellTable table;
    size_t tooLong = 0;
    EXPECT_FALSE(table.Load(std::string_view(bytes, size), tooLong));
    // The number of the long line, counted from 1: the comment and the Spark line come before it.
    EXPECT_EQ(tooLong, 3u);
    // The two good lines ahead of the long one must not stay behind either; a refused load leaves
    // the table empty.
    EXPECT_EQ(table.GetLineCount(), 0u);
    EXPECT_TRUE(table.GetCommentLines().empty());
    EXPECT_EQ(table.GetSources().Count(), 0);
    EXPECT_EQ(table.GetSpellCount(0), 0);

    // One byte less is a line a string holds.
    bytes[before.size() + longLine - 1] = '\n';
    // The closing line moves up by one byte and overwrites the earlier \n, which would otherwise
    // stand as a blank line of its own.
    std::string("Tome|Glow|Light|2\n").copy(bytes + before.size() + longLine, 18);
    CSpellTable fits;
    // The view ends with the moved line; the last \n of its old copy lies one byte further on and
    // stays outside.
    EXPECT_TRUE(fits.Load(std::string_view(bytes, before.size() + longLine + 18), tooLong));
    EXPECT_EQ(fits.GetSpellCount(0), 1);
    EXPECT_EQ(fits.GetSpellCount(1), 1);
    // The long line now fits but has no separators after its mark, so it is ignored rather than
    // refused.
    EXPECT_EQ(fits.GetIgnoredLines().size(), 1u);
    munmap(memory, size);
}

}  // namespace
