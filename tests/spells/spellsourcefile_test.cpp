// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the lines of a spell source file into a list, writing the list back,
// and the UTF-8 test that picks how a loaded list is decoded.
#include "spells/spellsourcefile.h"

#include "core/textfile.h"
#include "spells/spelllist.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Runs bytes through SplitTextLines, LoadSpellLines and FormatSpellSourceFile and compares what
// comes out with a literal or with a second pass. Load empties the list it is given and leaves it
// filled, so that a test can go on to inspect it; Rewrite does the same on a list of its own where
// only the bytes matter. Two lists are compared through Dump, which turns their contents into one
// string. The last tests leave the list aside and check the UTF-8 decision, first on single
// strings and then on sets of lines.
std::string Load(CSpellList& list, std::string_view bytes)
{
    // LoadSpellLines adds to what the list already holds, so without the reset a second Load into
    // the same list would carry the earlier spells along.
    list.Reset();
    LoadSpellLines(list, SplitTextLines(bytes));
    return FormatSpellSourceFile(list);
}

std::string Rewrite(std::string_view bytes)
{
    CSpellList list;
    return Load(list, bytes);
}

std::string ReadData(const char* name)
{
    std::string bytes;
    // An ASSERT cannot stand here, because it returns without a value; after a failed read the
    // caller goes on with whatever bytes holds, and the test is already marked as failed.
    EXPECT_EQ(ReadFileBytes(std::string(ZELLOMIR_TEST_DATA) + "/" + name, bytes), FileResult::Ok) << name;
    return bytes;
}

// Every text of every spell, level by level, then the source and type lists;
// a rewritten file groups spells by level, so it may list them in another order.
enum class NameOrder { AsListed, Sorted };

// Levels are counted from 0 here and from 1 in the file: Tome|Spark|Fire|2 becomes an empty mark,
// Tome, Spark, Fire and an empty page, each closed by \x1F, and then "1". The separator keeps
// neighbouring fields apart, so that "ab", "c" and "a", "bc" give different dumps.
std::string Dump(CSpellList& list, NameOrder order = NameOrder::AsListed)
{
    std::string dump;
    for (int level = 0; level < CSpellList::levelCount; ++level) {
        for (int k = 0; k < list.GetSpellCount(level); ++k) {
            for (const CDynString& text : {list.GetSpecial(level, k), list.GetSource(level, k), list.GetName(level, k),
                                           list.GetType(level, k), list.GetPage(level, k)})
                dump += std::string(text.CStr()) + "\x1F";
            dump += std::to_string(level) + "\n";
        }
    }
    std::vector<std::string> names;
    for (int i = 0; i < list.GetSourceCount(); ++i)
        names.push_back(std::string("source ") + list.GetSourceName(i).CStr());
    for (int i = 0; i < list.GetTypeCount(); ++i)
        names.push_back(std::string("type ") + list.GetTypeName(i).CStr());
    // Only the source and type names are sorted, never the spells, whose order within a level has
    // to survive a save. The "source " and "type " prefixes keep the two kinds apart once they are
    // mixed.
    if (order == NameOrder::Sorted)
        std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        dump += name + "\n";
    return dump;
}

// The level 2 spell comes first in the input and last in the output, the blank line is gone, and
// each bare \n has become \r\n.
TEST(SpellSourceFile, SavingWhatWasLoadedGivesTheCanonicalFile)
{
    EXPECT_EQ(Rewrite("* my list\nTome|Spark|Fire|2\n\nTome|Glow|Light|1|7\n"),
              "* my list\r\nTome|Glow|Light|1|7\r\nTome|Spark|Fire|2\r\n");
}

TEST(SpellSourceFile, AnEmptyListWithoutCommentsGivesNoBytes)
{
    EXPECT_EQ(Rewrite(""), "");
    // None of the four lines makes a spell: two are blank, one has no separators, and 11 is one
    // past the highest level, 10. A list that met only such lines writes nothing, not even a line
    // end.
    EXPECT_EQ(Rewrite("\n\r\nnot a spell\nTome|Spark|Fire|11\n"), "");
}

struct CanonicalCase {
    const char* name;
    // A std::string rather than a pointer, so that a case can hold a NUL in the middle of its
    // text.
    std::string input;
    std::string output;
};

class CanonicalFormTest : public testing::TestWithParam<CanonicalCase> { };

TEST_P(CanonicalFormTest, Rewrites) { EXPECT_EQ(Rewrite(GetParam().input), GetParam().output); }

// A leading * makes a comment even of a line with all its separators, as in "* two|x|y|1". A level
// is read as far as its number goes, so " 3", "+4" and "2 (see notes)" give 3, 4 and 2, while an
// empty level, 0 and -2 drop the line. A fifth separator costs the spell its page as well as the
// rest: "3|12|x" is saved as "3". The NUL case passes its length of 23 bytes, since a plain
// literal would end at the NUL. The case names become test names, which allow only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    RoundTrip, CanonicalFormTest,
    testing::Values(
        CanonicalCase{"comments_move_to_the_top_in_order", "A|x|T|1\n* one\nA|y|T|1\n* two|x|y|1\n",
                      "* one\r\n* two|x|y|1\r\nA|x|T|1\r\nA|y|T|1\r\n"},
        CanonicalCase{"levels_ascending_order_kept_within_a_level", "A|c|T|10\nA|a|T|3\nA|b|T|1\nA|d|T|3\n",
                      "A|b|T|1\r\nA|a|T|3\r\nA|d|T|3\r\nA|c|T|10\r\n"},
        CanonicalCase{"level_with_leading_zero", "A|x|T|03\n", "A|x|T|3\r\n"},
        CanonicalCase{"level_with_leading_space_and_sign", "A|x|T| 3\nA|y|T|+4|9\n", "A|x|T|3\r\nA|y|T|4|9\r\n"},
        CanonicalCase{"level_with_trailing_text", "A|x|T|2 (see notes)\n", "A|x|T|2\r\n"},
        CanonicalCase{"empty_page_loses_its_separator", "A|x|T|1|\n", "A|x|T|1\r\n"},
        CanonicalCase{"fifth_separator_drops_the_rest", "Tome|Spark|Fire|3|12|x\n", "Tome|Spark|Fire|3\r\n"},
        CanonicalCase{"marks_and_empty_fields_kept", "!|Spark|Fire|1\n#Tome||Fire|2|p 4\n|||5\n",
                      "!|Spark|Fire|1\r\n#Tome||Fire|2|p 4\r\n|||5\r\n"},
        CanonicalCase{"spaces_belong_to_the_fields", " Tome | Spark |Fire |1| 12 \n",
                      " Tome | Spark |Fire |1| 12 \r\n"},
        CanonicalCase{"ignored_lines_are_dropped", "A|x\n\nA|x|T|\nA|x|T|0\nA|x|T|-2\nA|ok|T|1\n", "A|ok|T|1\r\n"},
        CanonicalCase{"same_line_twice_gives_two_spells", "A|x|T|1\nA|x|T|1\n", "A|x|T|1\r\nA|x|T|1\r\n"},
        CanonicalCase{"bytes_are_kept", "Caf\xE9|Na\xC3\xAFve|T|1|\xFF\n", "Caf\xE9|Na\xC3\xAFve|T|1|\xFF\r\n"},
        CanonicalCase{"a_nul_ends_the_line_for_the_parser", std::string("A|x|T|1\0junk|9\nB|y|T|2\n", 23),
                      "A|x|T|1\r\nB|y|T|2\r\n"}),
    [](const testing::TestParamInfo<CanonicalCase>& info) { return std::string(info.param.name); });

TEST(SpellSourceFile, LoadingAddsToTheListWithoutResetting)
{
    CSpellList list;
    list.Reset();
    LoadSpellLines(list, {"A|x|T|1"});
    // Source A is deselected between the loads and turns up again in the second one, so its flag
    // shows whether loading disturbs a choice already made. B is new in that load and comes in
    // selected.
    list.SetSourceSelected(CDynString("A"), 0);
    LoadSpellLines(list, {"A|y|T|1", "B|z|T|1"});
    EXPECT_EQ(list.GetSpellCount(0), 3);
    EXPECT_EQ(list.GetSourceSelected(0), 0);
    EXPECT_EQ(list.GetSourceSelected(1), 1);
    // Loading does not count as an edit, even into a list that already has spells.
    EXPECT_EQ(list.modified, 0);
}

TEST(SpellSourceFile, SavedFileLoadsToTheSameList)
{
    for (const char* name : {"open5e-excerpt.qvl", "pf1e-excerpt.qvl"}) {
        SCOPED_TRACE(name);
        CSpellList first;
        const std::string saved = Load(first, ReadData(name));
        CSpellList second;
        // The saved form is a fixed point: loading it and saving again changes no byte.
        EXPECT_EQ(Load(second, saved), saved);
        // Equal bytes alone would not show a field lost in the first save, because both saves
        // would lack it; the dump of the first list still has it.
        EXPECT_EQ(Dump(second, NameOrder::Sorted), Dump(first, NameOrder::Sorted));
        // Without a spell at level 1 the comparisons above could hold between two empty lists.
        EXPECT_GT(first.GetSpellCount(0), 0);
    }
}

// Windows editors save with CR LF and a byte-order mark; without the mend the
// first spell's source would differ from the same source on every other line.
TEST(SpellSourceFile, AWindowsSavedFileLoadsLikeTheOriginal)
{
    for (const char* name : {"open5e-excerpt.qvl", "pf1e-excerpt.qvl"}) {
        SCOPED_TRACE(name);
        const std::string plain = ReadData(name);
        std::string windows = "\xEF\xBB\xBF";
        for (const char c : plain) {
            // Turns "a\nb\n" into "a\r\nb\r\n"; the mark goes in once, ahead of the whole text.
            if (c == '\n')
                windows += '\r';
            windows += c;
        }
        CSpellList fromPlain;
        CSpellList fromWindows;
        EXPECT_EQ(Load(fromWindows, windows), Load(fromPlain, plain));
        // Both texts have the same lines in the same order, so the names must agree in order too
        // and no sorting is asked for.
        EXPECT_EQ(Dump(fromWindows), Dump(fromPlain));
    }
}

TEST(SpellSourceFile, AByteOrderMarkBeforeTheFirstSpellIsNotPartOfItsSource)
{
    CSpellList list;
    Load(list, "\xEF\xBB\xBFTome|Spark|Fire|1\r\nTome|Glow|Light|1\r\n");
    // Both lines name Tome. A mark left on the first line would make its source a different text,
    // and the count would be 2.
    EXPECT_EQ(list.GetSourceCount(), 1);
    EXPECT_TRUE(list.GetSource(0, 0) == "Tome");
}

// A source may itself begin with U+FEFF; when its spell comes first in the saved
// file, the reader must not take those bytes for the file's byte-order mark.
TEST(SpellSourceFile, AFirstSourceThatBeginsLikeAByteOrderMarkSurvivesASave)
{
    struct Case {
        const char* name;
        const char* source;
        const char* written;
    };
    // A reader strips one mark from the start of a file, so the writer puts an extra one in front
    // when the first source begins with a whole mark: the file then starts with EF BB BF twice,
    // and the second survives as part of the source. EF BB alone is not a mark and gets nothing in
    // front.
    const Case cases[] = {
        {"mark_then_text", "\xEF\xBB\xBFTome", "\xEF\xBB\xBF\xEF\xBB\xBFTome|Spark|Fire|1\r\nA|x|T|2\r\n"},
        {"only_the_mark", "\xEF\xBB\xBF", "\xEF\xBB\xBF\xEF\xBB\xBF|Spark|Fire|1\r\nA|x|T|2\r\n"},
        {"part_of_a_mark_needs_none", "\xEF\xBB", "\xEF\xBB|Spark|Fire|1\r\nA|x|T|2\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSpellList first;
        // This spell is added first but belongs to level 2, so the writer has to go by the first
        // line it writes, not by the first spell added.
        first.AddSpell(1, CDynString("x"), CDynString("A"), CDynString("T"), CDynString(""), CDynString(""));
        first.AddSpell(0, CDynString("Spark"), CDynString(c.source), CDynString("Fire"), CDynString(""),
                       CDynString(""));
        const std::string written = FormatSpellSourceFile(first);
        EXPECT_EQ(written, c.written);
        CSpellList second;
        // The extra mark is taken off on loading and put back on saving, so marks do not pile up
        // from one save to the next.
        EXPECT_EQ(Load(second, written), written);
        EXPECT_EQ(Dump(second, NameOrder::Sorted), Dump(first, NameOrder::Sorted));
    }
}

TEST(SpellSourceFile, EditedTextsAreWrittenAsTheyAre)
{
    CSpellList list;
    Load(list, "Tome|Spark|Fire|1|12\nTome|Glow|Light|2\n");
    // The mark text is written straight before the source with no separator, giving "!xNew Tome",
    // and the emptied page takes its separator with it.
    list.ChangeSpell(0, 0, CDynString("Big Spark"), CDynString("New Tome"), CDynString("Fire"), CDynString("!x"),
                     CDynString(""));
    list.RemoveSpell(1, 0);
    // Level index 9 is written as 10, the highest level a file can name.
    list.AddSpell(9, CDynString("Nova"), CDynString("Tome"), CDynString("Fire"), CDynString(""), CDynString("99"));
    EXPECT_EQ(FormatSpellSourceFile(list), "!xNew Tome|Big Spark|Fire|1\r\nTome|Nova|Fire|10|99\r\n");
}

struct Utf8Case {
    const char* name;
    std::string bytes;
    bool valid;
};

class Utf8Test : public testing::TestWithParam<Utf8Case> { };

TEST_P(Utf8Test, Decides) { EXPECT_EQ(IsValidUtf8(GetParam().bytes), GetParam().valid); }

// The cases sit on the edges of the encoding. F4 8F BF BF is U+10FFFF, the last code point, and F4
// 90 80 80 is the one after it. C0 AF, E0 80 AF and F0 80 80 AF all spell the slash, 2F, in more
// bytes than it needs, and ED A0 80 is the surrogate U+D800. In "Caf\xE9|" the E9 announces a
// three-byte sequence, but the | after it is no continuation byte.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8Test,
    testing::Values(Utf8Case{"empty", "", true}, Utf8Case{"ascii", "Tome|Spark|Fire|1\r\n", true},
                    Utf8Case{"two_bytes", "Na\xC3\xAFve", true}, Utf8Case{"three_bytes", "\xE2\x82\xAC 5", true},
                    Utf8Case{"four_bytes", "\xF0\x9F\x90\x89", true},
                    Utf8Case{"byte_order_mark", "\xEF\xBB\xBFx", true},
                    Utf8Case{"largest_code_point", "\xF4\x8F\xBF\xBF", true},
                    Utf8Case{"nul_is_ascii", std::string("a\0b", 3), true},
                    Utf8Case{"windows_1252_e_acute", "Caf\xE9|x|y|1", false},
                    Utf8Case{"lone_continuation", "\x80", false}, Utf8Case{"cut_two_bytes", "a\xC3", false},
                    Utf8Case{"cut_three_bytes", "\xE2\x82", false}, Utf8Case{"cut_four_bytes", "\xF0\x9F\x90", false},
                    Utf8Case{"bad_continuation", "\xE2\x28\xA1", false},
                    Utf8Case{"overlong_two_bytes", "\xC0\xAF", false}, Utf8Case{"overlong_c1", "\xC1\xBF", false},
                    Utf8Case{"overlong_three_bytes", "\xE0\x80\xAF", false},
                    Utf8Case{"overlong_four_bytes", "\xF0\x80\x80\xAF", false},
                    Utf8Case{"surrogate", "\xED\xA0\x80", false}, Utf8Case{"above_largest", "\xF4\x90\x80\x80", false},
                    Utf8Case{"f5_lead", "\xF5\x80\x80\x80", false}, Utf8Case{"ff_byte", "\xFF", false}),
    [](const testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });

// One bad line settles the answer for the whole list, and a list without lines counts as valid.
// Each line is judged alone, so a sequence cut at a line's end cannot be completed by the next
// line.
TEST(SpellSourceFileEncoding, ListIsUtf8OnlyWhenEveryLineIsValid)
{
    struct Row {
        const char* name;
        std::vector<std::string> lines;
        bool utf8;
    };
    // The overlong slash is written as two literals because b is a hex digit: in one literal,
    // \xAFb would be read as a single escape.
    const Row rows[] = {
        {"no lines", {}, true},
        {"ascii", {"Core|Sleep|MU|1", "*comment"}, true},
        {"utf8 name", {"Core|\xC3\x89vard\xE2\x80\x99s Tentacles|MU|4"}, true},
        {"windows-1252 quote", {"Core|\xC9vard\x92s Tentacles|MU|4"}, false},
        {"one bad line among good ones", {"ok", "caf\xE9", "ok"}, false},
        {"overlong slash",
         {"a\xC0\xAF"
          "b"},
         false},
        {"encoded surrogate", {"\xED\xA0\x80"}, false},
        {"sequence cut at line end", {"abc\xC3"}, false},
        {"beyond U+10FFFF", {"\xF4\x90\x80\x80"}, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(AllLinesValidUtf8(row.lines), row.utf8) << row.name;
}

}  // namespace
