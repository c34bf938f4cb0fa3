// SPDX-License-Identifier: GPL-3.0-or-later
// zellomir-cli: each command's output, and every error: one line on standard
// error, status 2, nothing written and an existing OUT left whole.
#include "cli/clitool.h"
#include "generator/generation.h"

#include "core/textfile.h"
#include "generator/report.h"
#include "spells/spelllist.h"
#include "spells/spellsourcefile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The list SetUp writes for each test. Level 1 holds five spells and level 2 two. The expected
// reports show that a "!" row (Beacon) appears whenever its level is enabled, whatever source or
// type is chosen, and that the "#" row (Forbidden) stays out even where its source and type match.
// Glow and Blizzard have no page field, so their report lines lack "pg.". Many expected strings
// below spell these rows out, so a changed row must be changed there too.
const char* const testList =
    "* test list\n"
    "!Tome|Beacon|Light|1|4\n"
    "Tome|Spark|Fire|1|12\n"
    "Tome|Glow|Light|1\n"
    "Grimoire|Frost|Ice|1|7\n"
    "#Tome|Forbidden|Fire|1\n"
    "Tome|Quake|Earth|2|30\n"
    "Grimoire|Blizzard|Ice|2\n";

// What one in-process run gave back: the return value of RunCliTool, which the tests treat as the
// exit status, and the text put on each of the two streams.
struct Result {
    int status;
    std::string out;
    std::string err;
};

// Gives each test a fresh temporary folder with list.qvl in it. Run calls the tool inside the test
// process, so state such as the rand() sequence is shared between runs; tests that compare two
// draws pass a --seed to both.
class CliTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the trailing XXXXXX in place, so it needs a writable string that lives
        // on; the pattern then holds the name of the folder that was created.
        std::string pattern = (fs::temp_directory_path() / "zellomir-cli-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = Path("list.qvl");
        Write(file, testList);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Only builds the name inside the test's folder; nothing is created.
    std::string Path(const std::string& name) const { return (dir / name).string(); }

    static void Write(const std::string& path, const std::string& bytes)
    {
        // Replaces any earlier content. The temporary stream is closed at the end of the
        // statement, so the bytes are on disk before the tool is run. Binary mode keeps CR LF
        // pairs as given.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Reads the whole file as raw bytes, so tests compare line ends and encodings exactly. A gtest
    // ASSERT cannot stand in a function that returns a value, hence EXPECT: a failed read is
    // reported and the test goes on.
    static std::string Read(const std::string& path)
    {
        std::string bytes;
        EXPECT_EQ(ReadFileBytes(path, bytes), FileResult::Ok) << path;
        return bytes;
    }

    // The names in the test's folder. Directory iteration has no fixed order, so they are sorted;
    // without that, two listings of an unchanged folder could differ.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // {FILE}, {OUT} and {DIR} in an argument stand for this test's paths.
    std::string Expand(std::string arg) const
    {
        // Built anew on each call, so a test that assigns another path to the member file changes
        // what {FILE} means from then on.
        const std::pair<const char*, std::string> names[] = {
            {"{FILE}", file}, {"{OUT}", Path("out.txt")}, {"{DIR}", dir.string()}};
        for (const auto& [name, value] : names) {
            // Searches from the start until the placeholder is gone, so repeated ones are replaced
            // too. This ends because the paths put in do not themselves contain a placeholder.
            for (size_t at = arg.find(name); at != std::string::npos; at = arg.find(name))
                arg.replace(at, std::string(name).size(), value);
        }
        return arg;
    }

    // Calls the tool as main would: the program name comes first, placeholders are expanded, and
    // both streams are caught in strings. No shell is involved, so an argument with spaces, such
    // as "Ice ", or an empty one arrives as written.
    Result Run(const std::vector<std::string>& args) const
    {
        std::vector<std::string> expanded = {"zellomir-cli"};
        for (const std::string& arg : args)
            expanded.push_back(Expand(arg));
        // The pointers are taken only after the last push_back to expanded. Growing that vector
        // moves its strings, which would leave earlier pointers dangling. The strings must also
        // outlive the call.
        std::vector<char*> argv;
        for (std::string& arg : expanded)
            argv.push_back(arg.data());
        // Ends argv with a null pointer, as main's argv does. The count passed on comes from
        // expanded, so the null is not counted.
        argv.push_back(nullptr);
        std::ostringstream out;
        std::ostringstream err;
        const int status = RunCliTool(static_cast<int>(expanded.size()), argv.data(), out, err);
        return {status, out.str(), err.str()};
    }

    fs::path dir;
    // The list that {FILE} stands for. Tests of the bundled lists point it elsewhere; TearDown
    // removes only dir, so those files stay.
    std::string file;
};

// One refused command line. Both args and message may hold placeholders: the cases are built
// before any fixture exists, so the folder's name is not known until the test runs.
struct ErrorCase {
    // Becomes part of the gtest name, so it must be unique in the suite and hold only letters,
    // digits and underscores.
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> message;  // pieces the error line holds
};

class CliErrorTest : public CliTest, public testing::WithParamInterface<ErrorCase> { };

TEST_P(CliErrorTest, PrintsOneLineExitsTwoAndWritesNothing)
{
    const std::string old = "old OUT\n";
    // OUT exists before the run, so the test can tell a refusal that leaves it alone from one that
    // empties or deletes it first. The listing taken next also shows any stray file, such as a
    // temporary one, left in the folder.
    Write(Path("out.txt"), old);
    const std::vector<std::string> before = Entries();

    const Result result = Run(GetParam().args);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    // With a start position of 0, rfind can match only at the front, so this is a "starts with"
    // check.
    EXPECT_EQ(result.err.rfind("zellomir-cli: ", 0), 0u) << result.err;
    // One newline in all, together with the check that the last character is a newline, means
    // exactly one complete line.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_EQ(result.err.back(), '\n');
    for (const std::string& piece : GetParam().message)
        EXPECT_NE(result.err.find(Expand(piece)), std::string::npos) << result.err << "lacks: " << piece;
    EXPECT_EQ(Read(Path("out.txt")), old);
    EXPECT_EQ(Entries(), before);
}

// Builds the table of refusals: written-out cases first, then two loops that put many bad values
// through the same command. Most cases name {OUT} as the output, so that the test can see it left
// as it was.
std::vector<ErrorCase> ErrorCases()
{
    // Some cases depend on small differences. 'tome' is refused although Tome is in the list and
    // was accepted just before it, so names match by case; "Ice " fails for its trailing space.
    // keep_twice and setup_twice mix "--keep X" with "--keep=X", so both spellings count as the
    // same option. setup_not_json passes the spell list itself as the setup file.
    std::vector<ErrorCase> cases = {
        {"no_command", {}, {"no command given"}},
        {"unknown_command", {"make", "{FILE}"}, {"unknown command 'make'"}},
        {"no_file", {"generate", "--level", "1=1", "-o", "{OUT}"}, {"no FILE given to 'generate'"}},
        {"two_files", {"check", "{FILE}", "{FILE}"}, {"more than one FILE"}},
        {"missing_file",
         {"generate", "{DIR}/missing.qvl", "--level", "1=1", "-o", "{OUT}"},
         {"cannot open '{DIR}/missing.qvl'", "No such file or directory"}},
        {"file_is_a_folder", {"format", "{DIR}", "-o", "{OUT}"}, {"cannot open '{DIR}'", "Is a directory"}},
        {"unknown_source",
         {"generate", "{FILE}", "--level", "1=1", "--source", "Tome", "--source", "tome", "-o", "{OUT}"},
         {"unknown source 'tome'"}},
        {"unknown_type", {"generate", "{FILE}", "--type", "Ice ", "-o", "{OUT}"}, {"unknown type 'Ice '"}},
        {"seed_twice",
         {"generate", "{FILE}", "--seed", "1", "--seed", "2", "-o", "{OUT}"},
         {"--seed given more than once"}},
        {"unknown_option", {"generate", "{FILE}", "--count", "3", "-o", "{OUT}"}, {"unknown option '--count'"}},
        {"option_of_another_command", {"check", "{FILE}", "-o", "{OUT}"}, {"'-o' does not apply to 'check'"}},
        {"format_takes_no_level", {"format", "{FILE}", "--level", "1=1", "-o", "{OUT}"}, {"'--level' does not apply"}},
        {"value_missing", {"generate", "{FILE}", "-o", "{OUT}", "--level"}, {"'--level' needs a value"}},
        {"out_twice", {"format", "{FILE}", "-o", "{OUT}", "-o", "{OUT}"}, {"-o given more than once"}},
        {"out_empty", {"format", "{FILE}", "--output="}, {"-o needs a file name"}},
        {"out_folder_missing",
         {"format", "{FILE}", "-o", "{DIR}/no/such/out.txt"},
         {"cannot write '{DIR}/no/such/out.txt'", "No such file or directory"}},
        {"out_is_a_folder", {"generate", "{FILE}", "--level", "1=1", "-o", "{DIR}"}, {"cannot write '{DIR}'"}},
        {"document_folder_missing",
         {"generate", "{FILE}", "--level", "1=1", "-o", "{DIR}/no/such/out.qvn"},
         {"cannot write '{DIR}/no/such/out.qvn'", "No such file or directory"}},
        {"text_of_nothing", {"text"}, {"no FILE given to 'text'"}},
        {"text_missing_file", {"text", "{DIR}/missing.qvn"}, {"cannot open '{DIR}/missing.qvn'", "No such file"}},
        {"text_of_a_folder", {"text", "{DIR}"}, {"cannot open '{DIR}'", "Is a directory"}},
        {"text_of_a_spell_list",
         {"text", "{FILE}"},
         {"cannot read '{FILE}': The file is not a Rich Text Format document."}},
        {"text_takes_no_out", {"text", "{OUT}", "-o", "{OUT}"}, {"'-o' does not apply to 'text'"}},
        {"keep_missing",
         {"generate", "{FILE}", "--level", "1=1", "--keep", "{DIR}/missing.txt", "-o", "{OUT}"},
         {"cannot open '{DIR}/missing.txt'", "No such file or directory"}},
        {"keep_a_folder",
         {"generate", "{FILE}", "--keep", "{DIR}", "-o", "{OUT}"},
         {"cannot open '{DIR}'", "Is a directory"}},
        {"keep_twice",
         {"generate", "{FILE}", "--keep", "{OUT}", "--keep={OUT}", "-o", "{OUT}"},
         {"--keep given more than once"}},
        {"keep_empty", {"generate", "{FILE}", "--keep=", "-o", "{OUT}"}, {"--keep needs a file name"}},
        {"setup_missing",
         {"generate", "{FILE}", "--setup", "{DIR}/missing.json", "-o", "{OUT}"},
         {"Setup file {DIR}/missing.json cannot be read", "No such file"}},
        {"setup_not_json",
         {"generate", "{FILE}", "--setup", "{FILE}", "-o", "{OUT}"},
         {"Setup file {FILE} is not JSON"}},
        {"setup_twice",
         {"generate", "{FILE}", "--setup", "{FILE}", "--setup={FILE}", "-o", "{OUT}"},
         {"--setup given more than once"}},
        {"setup_empty", {"generate", "{FILE}", "--setup=", "-o", "{OUT}"}, {"--setup needs a file name"}},
        {"setup_of_format", {"format", "{FILE}", "--setup", "{FILE}"}, {"'--setup' does not apply to 'format'"}},
        {"one_per_name_of_check",
         {"check", "{FILE}", "--one-per-name"},
         {"'--one-per-name' does not apply to 'check'"}},
        {"keep_of_format",
         {"format", "{FILE}", "--keep", "{OUT}", "-o", "{OUT}"},
         {"'--keep' does not apply to 'format'"}},
    };
    // Values for --level, whose form is LEVEL=COUNT. Levels run from 1 to 10, so 0 and 11 are the
    // nearest ones outside. 99999999999 does not fit a 32-bit int. Spaces, a second "=", a
    // fraction, a die with one side and a die without a count are refused. A negative count is not
    // in this table because it is accepted: see negative_count below.
    const std::pair<const char*, const char*> levels[] = {
        {"level_without_count", "3"},  {"level_zero", "0=1"},
        {"level_eleven", "11=1"},      {"level_not_a_number", "x=1"},
        {"count_missing", "3="},       {"count_not_a_number", "3=two"},
        {"count_fraction", "3=1.5"},   {"count_too_big", "3=99999999999"},
        {"level_missing", "=2"},       {"level_with_space", " 3=1"},
        {"count_with_space", "3= 1"},  {"two_equals", "3=1=2"},
        {"dice_one_side", "3=1d1"},    {"dice_no_count", "3=d6"},
        {"dice_and_number", "3=2 1d4"}};
    // The bad value doubles as a message piece, so the error line has to quote it as the user
    // typed it.
    for (const auto& [name, value] : levels)
        cases.push_back({name, {"generate", "{FILE}", "--level", value, "-o", "{OUT}"}, {"malformed --level", value}});
    // A seed has to fit 32 unsigned bits: 4294967296 is 2^32, one more than the largest,
    // 4294967295. seed_empty passes an empty argument of its own, which is a value that is
    // malformed, not a missing one.
    const std::pair<const char*, const char*> seeds[] = {
        {"seed_negative", "-1"}, {"seed_not_a_number", "abc"}, {"seed_too_big", "4294967296"}, {"seed_empty", ""}};
    for (const auto& [name, value] : seeds)
        cases.push_back(
            {name, {"generate", "{FILE}", "--level", "1=1", "--seed", value, "-o", "{OUT}"}, {"malformed --seed"}});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Arguments, CliErrorTest, testing::ValuesIn(ErrorCases()),
                         [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

// Settings for generate and the exact report they give. The args hold only what follows "generate
// {FILE}", which the test puts in front.
struct GenerateCase {
    const char* name;
    std::vector<std::string> args;
    const char* report;
};

class CliGenerateTest : public CliTest, public testing::WithParamInterface<GenerateCase> { };

// Settings under which every eligible spell is drawn, so the report is known up
// to the order of drawn spells: tables list cases with at most one drawn per level.
TEST_P(CliGenerateTest, WritesTheReport)
{
    std::vector<std::string> args = {"generate", "{FILE}"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const Result result = Run(args);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, GetParam().report);
}

// Counts of 9 exceed what the list can offer, so all that match are drawn. For source_and_types,
// Tome with Fire or Earth leaves Spark on level 1 and Quake on level 2: types widen each other,
// while source and type must both match. A count of 0 or -4 draws nothing but still lists Beacon.
// Level 10 has no spells, so it gets no heading. Each printed level ends with an empty line.
INSTANTIATE_TEST_SUITE_P(
    Settings, CliGenerateTest,
    testing::Values(
        GenerateCase{"no_level_enabled", {}, ""},
        GenerateCase{"always_listed_only",
                     {"--level", "1=0"},
                     "Level 1:\r\n  Beacon (Type: Light; Source: Tome, pg. 4)\r\n\r\n"},
        GenerateCase{
            "negative_count", {"--level=1=-4"}, "Level 1:\r\n  Beacon (Type: Light; Source: Tome, pg. 4)\r\n\r\n"},
        GenerateCase{"one_source",
                     {"--level", "1=9", "--source", "Grimoire"},
                     "Level 1:\r\n  Beacon (Type: Light; Source: Tome, pg. 4)\r\n"
                     "  Frost (Type: Ice; Source: Grimoire, pg. 7)\r\n\r\n"},
        GenerateCase{"one_type_two_levels",
                     {"--level", "1=9", "--level", "2=9", "--type=Ice"},
                     "Level 1:\r\n  Beacon (Type: Light; Source: Tome, pg. 4)\r\n"
                     "  Frost (Type: Ice; Source: Grimoire, pg. 7)\r\n\r\n"
                     "Level 2:\r\n  Blizzard (Type: Ice; Source: Grimoire)\r\n\r\n"},
        GenerateCase{"source_and_types",
                     {"--source", "Tome", "--type", "Fire", "--type", "Earth", "--level", "1=9", "--level", "2=9"},
                     "Level 1:\r\n  Beacon (Type: Light; Source: Tome, pg. 4)\r\n"
                     "  Spark (Type: Fire; Source: Tome, pg. 12)\r\n\r\n"
                     "Level 2:\r\n  Quake (Type: Earth; Source: Tome, pg. 30)\r\n\r\n"},
        GenerateCase{"later_level_option_wins",
                     {"--level", "2=0", "--level", "2=5", "--source", "Tome"},
                     "Level 2:\r\n  Quake (Type: Earth; Source: Tome, pg. 30)\r\n\r\n"},
        GenerateCase{"level_ten_empty", {"--level", "10=3"}, ""}),
    [](const testing::TestParamInfo<GenerateCase>& info) { return std::string(info.param.name); });

// Draws once through the tool and once by calling the generator directly, and expects equal
// reports. That holds only while both make the same rand() calls in the same order after seeding.
TEST_F(CliTest, GenerateWithASeedGivesWhatTheProgramGivesAfterThatSeed)
{
    file = std::string(ZELLOMIR_TEST_DATA) + "/pf1e-excerpt.qvl";
    const std::vector<std::string> args = {"generate", "{FILE}", "--level", "1=5", "--level", "3=4", "--seed", "42"};
    const Result first = Run(args);
    ASSERT_EQ(first.status, 0) << first.err;

    std::vector<std::string> lines;
    ASSERT_EQ(ReadTextLines(file, lines), FileResult::Ok);
    CSpellList list;
    list.Reset();
    LoadSpellLines(list, lines);
    // Levels are counted from 0 in the list and from 1 on the command line, so index 0 with 5
    // stands for "1=5" and index 2 with 4 for "3=4".
    list.SetLevelEnabled(0, 1);
    list.SetRequestedCount(0, 5);
    list.SetLevelEnabled(2, 1);
    list.SetRequestedCount(2, 4);
    // Seeded directly before the draw: a rand() call in between would shift the sequence and give
    // other spells.
    std::srand(42);
    GenerateSpells(list);
    EXPECT_EQ(first.out, BuildReport(list));

    // The same arguments give the same bytes although the rand() state has moved on in between, so
    // each run has to seed again by itself.
    EXPECT_EQ(Run(args).out, first.out);
    std::vector<std::string> other = args;
    // The seed is the last argument, so back() replaces its value. The outputs can differ only
    // because the excerpt offers more spells than are drawn.
    other.back() = "43";
    EXPECT_NE(Run(other).out, first.out);
}

TEST_F(CliTest, GenerateToOutWritesTheSameBytesAndNothingToStandardOutput)
{
    // Several spells are drawn on level 1, so their order depends on the seed; passing the same
    // one to both runs makes the bytes comparable.
    const std::vector<std::string> args = {"generate", "{FILE}", "--level", "1=9", "--level", "2=9", "--seed", "5"};
    const Result toStdout = Run(args);
    std::vector<std::string> withOut = args;
    withOut.insert(withOut.end(), {"-o", "{OUT}"});
    const Result toFile = Run(withOut);
    EXPECT_EQ(toFile.status, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(Read(Path("out.txt")), toStdout.out);
    // Guards against an empty success: two empty outputs would also be equal.
    EXPECT_NE(toStdout.out.find("Level 2:\r\n"), std::string::npos);
}

// The results document: the report's lines as paragraphs in the results view's font.
TEST_F(CliTest, GenerateToADocumentWritesWhatSaveDocumentWrites)
{
    const Result result = Run({"generate", "{FILE}", "--level", "1=9", "--source", "Grimoire", "-o", "{DIR}/out.qvn"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(Read(Path("out.qvn")),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Sans Serif;}}\r\n{\\colortbl;}\r\n"
              "\\uc1\\pard\\plain\r\n"
              "\\fs20 Level 1:\\par\r\n"
              "  Beacon (Type: Light; Source: Tome, pg. 4)\\par\r\n"
              "  Frost (Type: Ice; Source: Grimoire, pg. 7)\\par\r\n"
              "\\par\r\n"
              "\\par\r\n"
              "}\r\n");
}

// Which OUT gets a document: the extension alone decides, in any case.
TEST_F(CliTest, TheNameOfOutChoosesBetweenDocumentAndReport)
{
    // A name that is nothing but ".qvn" counts as having that extension, unlike in
    // std::filesystem, where such a name has none. "aqvn" has no dot, and "a.qvn.txt" is judged by
    // its last part.
    const struct {
        const char* out;
        bool document;
    } cases[] = {{"a.qvn", true},      {"a.QVN", true}, {"a.rtf", true},  {"a.Rtf", true},  {".qvn", true},
                 {"a.qvn.txt", false}, {"aqvn", false}, {"a.txt", false}, {"a.rtf~", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out);
        const Result result = Run({"generate", "{FILE}", "--level", "1=0", "-o", "{DIR}/" + std::string(c.out)});
        EXPECT_EQ(result.status, 0) << result.err;
        const std::string bytes = Read(Path(c.out));
        // An RTF document opens with "{\rtf1", so its presence at position 0 tells the two formats
        // apart. Beacon must be in both, which rules out an empty file.
        EXPECT_EQ(bytes.rfind("{\\rtf1", 0) == 0, c.document) << bytes;
        EXPECT_NE(bytes.find("Beacon"), std::string::npos);
    }
}

// A list is text in UTF-8 when every line is, else in Windows-1252, as the program reads it.
TEST_F(CliTest, ADocumentSpellsTheListsCharactersWhateverItsEncoding)
{
    const struct {
        const char* name;
        std::string list;
        const char* spelled;
    } cases[] = {
        {"utf8", "Tome|Caf\xC3\xA9 \xE2\x82\xAC \xE4\xB8\xAD|Fire|1\n", "Caf\\u233\\'e9 \\u8364\\'80 \\u20013?"},
        {"windows_1252", "Tome|Caf\xE9 \x80 \x81|Fire|1\n", "Caf\\u233\\'e9 \\u8364\\'80 \\u129\\'81"},
        // One line that is not UTF-8 makes the whole file Windows-1252.
        {"mixed", "Tome|Caf\xC3\xA9|Fire|1\nTome|\xE9|Ice|2\n", "Caf\\u195\\'c3\\u169\\'a9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(file, c.list);
        // Each of these lists has a single spell on level 1, so a count of 1 leaves nothing to
        // chance.
        const Result result = Run({"generate", "{FILE}", "--level", "1=1", "-o", "{DIR}/out.qvn"});
        EXPECT_EQ(result.status, 0) << result.err;
        const std::string document = Read(Path("out.qvn"));
        EXPECT_NE(document.find(std::string("\\fs20 Level 1:\\par\r\n  ") + c.spelled +
                                " (Type: Fire; Source: Tome)\\par\r\n"),
                  std::string::npos)
            << document;
    }
}

TEST_F(CliTest, TextPrintsEachParagraphOfADocumentOnALine)
{
    const struct {
        const char* name;
        std::string rtf;
        const char* text;
    } cases[] = {
        {"nothing", "{\\rtf1}", ""},
        {"one_empty_paragraph", "{\\rtf1 \\par}", ""},
        {"last_paragraph_unended", "{\\rtf1 a\\par b}", "a\nb\n"},
        {"empty_paragraph_after_the_last_line", "{\\rtf1 a\\par b\\par\\par}", "a\nb\n"},
        {"empty_paragraphs_between", "{\\rtf1 a\\par\\par\\par b\\par}", "a\n\n\nb\n"},
        {"line_break_tab_and_unicode", "{\\rtf1 a\\line b\\tab\\u233?\\'80}", "a\nb\t\xC3\xA9\xE2\x82\xAC\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(Path("in.qvn"), c.rtf);
        const Result result = Run({"text", "{DIR}/in.qvn"});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, c.text);
    }
}

TEST_F(CliTest, TextReadsWhatAWordProcessorWroteAndWhatGenerateWrote)
{
    // A document not made by this program: tabs, accented letters, typographic quotes and Cyrillic
    // must come out as UTF-8, and the empty paragraph between the levels as an empty line.
    file = std::string(ZELLOMIR_TEST_DATA) + "/rtf/libreoffice_plain.rtf";
    const Result fixture = Run({"text", "{FILE}"});
    EXPECT_EQ(fixture.status, 0) << fixture.err;
    EXPECT_EQ(fixture.out,
              "Level 1:\nMagic Missile\tPHB\t12\n"
              "Caf\xC3\xA9 \xC2\xBD \xE2\x82\xAC \xE2\x80\x94 \xE2\x80\x9Cquoted\xE2\x80\x9D\n"
              "\xD0\x9A\xD0\xB8\xD1\x80\xD0\xB8\xD0\xBB\xD0\xBB\xD0\xB8\xD1\x86\xD0\xB0\n\nLevel 2:\nWeb\n");

    file = std::string(ZELLOMIR_TEST_DATA) + "/pf1e-excerpt.qvl";
    const std::vector<std::string> generate = {"generate", "{FILE}", "--level", "1=5", "--level", "3=4", "--seed", "9"};
    std::vector<std::string> toDocument = generate;
    toDocument.insert(toDocument.end(), {"-o", "{DIR}/report.qvn"});
    ASSERT_EQ(Run(toDocument).status, 0);
    std::string report = Run(generate).out;
    // Erasing the CR leaves the LF at the same position, so the search can go on from there. The
    // text command ends its lines with LF alone, and the report has to match that.
    for (size_t at = report.find("\r\n"); at != std::string::npos; at = report.find("\r\n", at))
        report.erase(at, 1);
    const Result text = Run({"text", "{DIR}/report.qvn"});
    EXPECT_EQ(text.status, 0) << text.err;
    // The report's closing empty line survives the round trip because the document ends in two
    // empty paragraphs and text leaves out just one of them.
    EXPECT_EQ(text.out, report);
}

TEST_F(CliTest, FormatWritesTheListAsSaveSourceFileDoes)
{
    // The input covers what format normalizes. The byte order mark and the empty line go, level 01
    // is written as 1, and the separator before Nova's empty page field is dropped. Spells come
    // out by level, so Glow moves ahead of Spark, and the comment stays on top.
    Write(file, "\xEF\xBB\xBF* my list\r\nTome|Spark|Fire|2\r\n\r\nTome|Glow|Light|01|7\r\nTome|Nova|Fire|3|\r\n");
    const Result result = Run({"format", "{FILE}"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "* my list\r\nTome|Glow|Light|1|7\r\nTome|Spark|Fire|2\r\nTome|Nova|Fire|3\r\n");
}

// --lf ends the lines of a report or a list with LF alone; a results document keeps its bytes.
TEST_F(CliTest, LfEndsTextLinesWithLfAloneAndLeavesDocumentsAlone)
{
    // Two spells are drawn from several, so the fixed seed is needed for the runs with and without
    // --lf to pick the same ones.
    const std::vector<std::string> draw = {"generate", "{FILE}", "--level", "1=2", "--seed", "3"};
    const Result crlf = Run(draw);
    std::vector<std::string> withLf = draw;
    withLf.push_back("--lf");
    const Result lf = Run(withLf);
    ASSERT_EQ(lf.status, 0) << lf.err;
    std::string expected = crlf.out;
    for (size_t at = expected.find("\r\n"); at != std::string::npos; at = expected.find("\r\n", at))
        expected.erase(at, 1);
    EXPECT_EQ(lf.out, expected);
    EXPECT_EQ(lf.out.find('\r'), std::string::npos);

    // 35 is the length of the two expected lines: 12 bytes for "* test list" and 23 for the Beacon
    // row, each counted with its LF.
    EXPECT_EQ(Run({"format", "--lf", "{FILE}"}).out.substr(0, 35), "* test list\n!Tome|Beacon|Light|1|4\n");

    withLf.insert(withLf.end(), {"-o", "{DIR}/a.qvn"});
    ASSERT_EQ(Run(withLf).status, 0);
    std::vector<std::string> document = draw;
    document.insert(document.end(), {"-o", "{DIR}/b.qvn"});
    ASSERT_EQ(Run(document).status, 0);
    // The same draw saved with and without --lf must be the same document, byte for byte.
    EXPECT_EQ(Read(Path("a.qvn")), Read(Path("b.qvn")));

    // The output of check already ends its lines with LF, and the option is refused there instead
    // of being ignored.
    const Result refused = Run({"check", "{FILE}", "--lf"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "zellomir-cli: option '--lf' does not apply to 'check'\n");
}

TEST_F(CliTest, FormatCanRewriteAFileInPlaceKeepingItsPermissions)
{
    // 0640 differs from the 0644 that a new file gets under the common umask of 022. So if the
    // list were replaced by a fresh file without its mode being carried over, the permission check
    // below would notice.
    chmod(file.c_str(), 0640);
    const Result result = Run({"format", "{FILE}", "--output={FILE}"});
    EXPECT_EQ(result.status, 0) << result.err;
    // The list is read in full before the same name is written, otherwise rows would be lost.
    // Within a level the rows keep their order, and the "!" and "#" marks stay in front.
    EXPECT_EQ(Read(file),
              "* test list\r\n!Tome|Beacon|Light|1|4\r\nTome|Spark|Fire|1|12\r\nTome|Glow|Light|1\r\n"
              "Grimoire|Frost|Ice|1|7\r\n#Tome|Forbidden|Fire|1\r\nTome|Quake|Earth|2|30\r\n"
              "Grimoire|Blizzard|Ice|2\r\n");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The folder holds the list alone, so no temporary or backup file is left after the rewrite.
    EXPECT_EQ(Entries(), std::vector<std::string>{"list.qvl"});
}

TEST_F(CliTest, FormatOfAnEmptyFileIsEmpty)
{
    Write(file, "");
    // The "--" ends the options; what follows it is taken as the FILE.
    const Result result = Run({"format", "--", "{FILE}"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
}

TEST_F(CliTest, CheckListsIgnoredLinesThenTheCounts)
{
    // The explicit length is needed because the text holds NUL bytes, at which a plain literal
    // would be cut off. 175 is the exact byte count of the pieces, so it must change with them.
    // The last line has no newline and still counts as a line.
    Write(file,
          std::string("* comment\n"
                      "Tome|Spark|Fire|1\r\n"
                      "\n"
                      "Tome|Spark\n"
                      "Tome|Spark|Fire|\n"
                      "Tome|Spark|Fire|x|3\n"
                      "Tome|Spark|Fire| 11 (late)\n"
                      "Tome|Spark|Fire|0|2\n"
                      "T\0o\0m\0e\0|\0\n"
                      "Grimoire|Frost|Ice|10\n"
                      "Tome|Glow|Light|1",
                      175));
    const Result result = Run({"check", "{FILE}"});
    // Status 1 reports lines that were ignored for more than being empty. That is a finding, not
    // an error, so it goes to standard output and standard error stays empty.
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "");
    // The counts add up: 3 spells, 1 comment line and 7 ignored lines make 11. An absent level and
    // "x" are both "no level", while " 11 (late)" is read as 11 and quoted with its leading space.
    // Sources are listed in the order they first appear, Tome before Grimoire, and only from rows
    // that count as spells. "1 spell" is singular and "0 spells" plural.
    EXPECT_EQ(result.out,
              Expand("{FILE}:3: empty line\n"
                     "{FILE}:4: fewer than three separators\n"
                     "{FILE}:5: no level\n"
                     "{FILE}:6: no level\n"
                     "{FILE}:7: level ' 11 (late)' outside 1..10\n"
                     "{FILE}:8: level '0' outside 1..10\n"
                     "{FILE}:9: NUL byte in the line, which ends it early (is the file UTF-16?)\n"
                     "{FILE}: 11 lines, 3 spells, 1 comment line, 7 ignored\n"
                     "level 1: 2 spells\n"
                     "level 2: 0 spells\n"
                     "level 3: 0 spells\n"
                     "level 4: 0 spells\n"
                     "level 5: 0 spells\n"
                     "level 6: 0 spells\n"
                     "level 7: 0 spells\n"
                     "level 8: 0 spells\n"
                     "level 9: 0 spells\n"
                     "level 10: 1 spell\n"
                     "source \"Tome\": 2 spells\n"
                     "source \"Grimoire\": 1 spell\n"
                     "type \"Fire\": 1 spell\n"
                     "type \"Ice\": 1 spell\n"
                     "type \"Light\": 1 spell\n"));
}

// Sources whose names' hashes are equal (of two lengths, and of one) are counted
// apart, each under its own name.
TEST_F(CliTest, CheckCountsSourcesWithCollidingHashesApart)
{
    // S113985 appears in two rows with other sources in between, so its count of 2 shows that a
    // later row finds the right entry again. The four sources add up to the 5 spells of type MU.
    Write(file,
          "S15260|Fireball|MU|3\r\nS113985|Sleep|MU|1\r\nS32781|Light|MU|2\r\nS60697|Dark|MU|2\r\n"
          "S113985|Haste|MU|3\r\n");
    const Result result = Run({"check", "{FILE}"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("source \"S15260\": 1 spell\nsource \"S113985\": 2 spells\nsource \"S32781\": 1 spell\n"
                              "source \"S60697\": 1 spell\ntype \"MU\": 5 spells\n"),
              std::string::npos)
        << result.out;
}

// A level past what an int holds is out of range, never wrapped into 1..10: the
// line is ignored, check says why, and format leaves it out.
TEST_F(CliTest, LevelsBeyondIntAreIgnoredAndCheckSaysWhy)
{
    // Cut to 32 bits, 4294967297 (2^32 + 1) and -4294967295 would both become 1 and pass as level
    // 1. 2147483648 is one more than the largest int, and the run of nines does not fit 64 bits
    // either. It also carries a page field.
    for (const char* level : {"4294967297", "2147483648", "-4294967295", "99999999999999999999|3"}) {
        SCOPED_TRACE(level);
        Write(file, std::string("Tome|Spark|Fire|") + level + "\nTome|Glow|Light|2\n");
        // The message quotes the level field alone, so a page after "|" is cut off. Without a "|",
        // find gives npos and substr keeps the whole string.
        const std::string field = std::string(level).substr(0, std::string(level).find('|'));
        const Result check = Run({"check", "{FILE}"});
        EXPECT_EQ(check.status, 1);
        EXPECT_EQ(check.out.substr(0, check.out.find("level 1:")),
                  Expand("{FILE}:1: level '" + field +
                         "' outside 1..10 (beyond what a number can hold)\n"
                         "{FILE}: 2 lines, 1 spell, 0 comment lines, 1 ignored\n"));
        const Result format = Run({"format", "{FILE}"});
        EXPECT_EQ(format.status, 0) << format.err;
        EXPECT_EQ(format.out, "Tome|Glow|Light|2\r\n");
    }
}

TEST_F(CliTest, CheckPassesAFileWhoseOnlyIgnoredLinesAreEmpty)
{
    // The line holding one space is what brings status 1 here; the empty lines around it would
    // not, as the second list shows.
    Write(file, "Tome|Spark|Fire|1\n\n \nTome|Glow|Light|2\n\n");
    Result result = Run({"check", "{FILE}"});
    EXPECT_EQ(result.status, 1) << "a line of one space is not empty";
    // A line of CR LF counts as empty too. The newline at the end of the last row starts no
    // further line, so this is 4 lines, not 5.
    Write(file, "Tome|Spark|Fire|1\n\r\n\nTome|Glow|Light|2\n");
    result = Run({"check", "{FILE}"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(
        result.out.substr(0, result.out.find("level 1")),
        Expand("{FILE}:2: empty line\n{FILE}:3: empty line\n{FILE}: 4 lines, 2 spells, 0 comment lines, 2 ignored\n"));
}

TEST_F(CliTest, CheckCountsEverySpellOfARealList)
{
    file = std::string(ZELLOMIR_TEST_DATA) + "/open5e-excerpt.qvl";
    const Result result = Run({"check", "{FILE}"});
    EXPECT_EQ(result.status, 0);
    // 152 spells and 5 comment lines make up all 157 lines, so nothing in the list is skipped.
    EXPECT_NE(result.out.find(": 157 lines, 152 spells, 5 comment lines, 0 ignored\n"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("source \"SRD 5.1\": 35 spells\n"), std::string::npos) << result.out;
}

TEST_F(CliTest, TheBundledSampleListLoadsWithoutAnIgnoredLine)
{
    file = std::string(ZELLOMIR_SOURCE_DIR) + "/examples/spellist.qvl";
    const Result check = Run({"check", "{FILE}"});
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_NE(check.out.find(": 154 lines, 150 spells, 4 comment lines, 0 ignored\n"), std::string::npos) << check.out;
    // Levels 1 to 9 must each have a spell. The colon in the searched text keeps "level 1" from
    // matching the line of level 10.
    for (int level = 1; level <= 9; ++level)
        EXPECT_EQ(check.out.find("level " + std::to_string(level) + ": 0 spells"), std::string::npos) << level;

    // A count of 0 draws nothing, so the report shows just the spells marked "!" and is known
    // without a seed.
    const Result listed = Run({"generate", "{FILE}", "--level", "1=0", "--level", "3=0", "--level", "6=0"});
    EXPECT_EQ(listed.out,
              "Level 1:\r\n  Spark of Recall (Type: Arcanist; Source: Amberlight Folio, pg. 10)\r\n\r\n"
              "Level 3:\r\n  Gathering Song (Type: Votary; Source: Brambleholt Psalter, pg. 44)\r\n\r\n"
              "Level 6:\r\n  Homeward Thread (Type: Votary; Source: Wayfarer's Ledger, pg. 109)\r\n\r\n");
}

// Only a regular file is read: a device or a FIFO is refused at once, in one line.
TEST_F(CliTest, ReadersRefuseWhatIsNotARegularFile)
{
    // No one ever writes to this FIFO, and /dev/zero never ends. A tool that opened the first in
    // the usual blocking way, or read the second to its end, would hang the test, so the kind of
    // file has to be checked before that.
    ASSERT_EQ(mkfifo(Path("fifo.qvl").c_str(), 0600), 0);
    // The link has an ordinary list name, so the refusal must rest on what it points to.
    fs::create_symlink("/dev/zero", dir / "zero.qvl");
    const std::string old = "old OUT\n";
    Write(Path("out.txt"), old);
    const std::vector<std::vector<std::string>> commands = {{"check", "{IN}"},
                                                            {"format", "{IN}", "-o", "{OUT}"},
                                                            {"generate", "{IN}", "--level", "1=1", "-o", "{OUT}"},
                                                            {"text", "{IN}"}};
    for (const std::string& in : {std::string("/dev/zero"), Path("fifo.qvl"), Path("zero.qvl")}) {
        // args is a copy, so the placeholder is still in commands for the next input. {IN} is
        // filled in here because Expand does not know it; std::replace swaps whole arguments only.
        for (std::vector<std::string> args : commands) {
            SCOPED_TRACE(args[0] + " " + in);
            std::replace(args.begin(), args.end(), std::string("{IN}"), in);
            const Result result = Run(args);
            EXPECT_EQ(result.status, 2);
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(result.err, "zellomir-cli: cannot open '" + in + "': not a regular file\n");
            EXPECT_EQ(Read(Path("out.txt")), old);
        }
    }
}

// An OUT that is a device or a FIFO is written as it is, never replaced by a file.
TEST_F(CliTest, AnOutThatIsADeviceOrAFifoIsWrittenThere)
{
    const std::string formatted =
        "* test list\r\n!Tome|Beacon|Light|1|4\r\nTome|Spark|Fire|1|12\r\nTome|Glow|Light|1\r\n"
        "Grimoire|Frost|Ice|1|7\r\n#Tome|Forbidden|Fire|1\r\nTome|Quake|Earth|2|30\r\n"
        "Grimoire|Blizzard|Ice|2\r\n";
    const Result toNull = Run({"format", "{FILE}", "-o", "/dev/null"});
    EXPECT_EQ(toNull.status, 0) << toNull.err;
    EXPECT_EQ(toNull.out, "");
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
    std::string received;
    // The reader needs a thread of its own: opening a FIFO blocks until the other end is opened
    // too, so reader and tool have to run side by side.
    std::thread reader([&] {
        std::ifstream in(Path("pipe"), std::ios::binary);
        received.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    });
    const Result toPipe = Run({"format", "{FILE}", "-o", "{DIR}/pipe"});
    // A reader still waiting for a writer that never came gets its end of file.
    close(open(Path("pipe").c_str(), O_WRONLY | O_NONBLOCK));
    // received belongs to the reader thread until this join; looking at it earlier would be a data
    // race.
    reader.join();
    EXPECT_EQ(toPipe.status, 0) << toPipe.err;
    EXPECT_EQ(received, formatted);
    EXPECT_TRUE(fs::is_fifo(Path("pipe")));

    // Each write to /dev/full fails with "No space left on device", so this shows that a failed
    // write is reported and not lost.
    const Result toFull = Run({"format", "{FILE}", "-o", "/dev/full"});
    EXPECT_EQ(toFull.status, 2);
    EXPECT_EQ(toFull.err, "zellomir-cli: cannot write '/dev/full': No space left on device\n");
}

TEST_F(CliTest, HelpAndVersion)
{
    // --help after a command wins over the missing FILE, which would otherwise be an error with
    // status 2.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"generate", "--help"}}) {
        const Result result = Run(args);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out.rfind("Usage:\n", 0), 0u);
        EXPECT_NE(result.out.find("zellomir-cli check FILE"), std::string::npos);
        EXPECT_NE(result.out.find("zellomir-cli text FILE"), std::string::npos);
        EXPECT_TRUE(result.out.ends_with("\nReport bugs at https://quorvane.org/\n")) << result.out;
    }
    const Result version = Run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out,
              "zellomir-cli " ZELLOMIR_VERSION
              "\n"
              "Copyright (C) 2026 The Quorvane developers\n"
              "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
              "This is free software: you are free to change and redistribute it.\n"
              "There is NO WARRANTY, to the extent permitted by law.\n");
}

// The real program: its own standard output, exit status and error stream.
class CliProgramTest : public CliTest {
protected:
    // The base SetUp goes first, since it makes the folder and the list. GTEST_SKIP then ends this
    // SetUp and keeps the test body from running, so a build without the program is skipped, not
    // failed.
    void SetUp() override
    {
        CliTest::SetUp();
        const char* cli = std::getenv("ZELLOMIR_CLI");
        if (cli == nullptr || !fs::exists(cli))
            GTEST_SKIP() << "ZELLOMIR_CLI does not name the built program";
        program = cli;
    }

    // Runs the built program through the shell and gives its exit status, or -1 if it did not exit
    // normally. Standard output goes to the given path and standard error to err.txt. Paths are
    // put in single quotes here, but callers must quote the placeholders in arguments themselves.
    int Shell(const std::string& arguments, const std::string& stdoutPath) const
    {
        const std::string command =
            "'" + program + "' " + Expand(arguments) + " >'" + stdoutPath + "' 2>'" + Path("err.txt") + "'";
        // std::system gives a wait status, not the exit code, so the code has to be taken out with
        // WEXITSTATUS.
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string program;
};

TEST_F(CliProgramTest, WritesTheReportBytesUnchangedToStandardOutput)
{
    // Level 1 with a count of 0 gives just Beacon, and level 2 has one Grimoire spell, so the
    // expected bytes need no seed.
    EXPECT_EQ(Shell("generate '{FILE}' --level 1=0 --level 2=9 --source Grimoire", Path("out.txt")), 0);
    EXPECT_EQ(Read(Path("out.txt")),
              "Level 1:\r\n  Beacon (Type: Light; Source: Tome, pg. 4)\r\n\r\n"
              "Level 2:\r\n  Blizzard (Type: Ice; Source: Grimoire)\r\n\r\n");
    EXPECT_EQ(Read(Path("err.txt")), "");
}

TEST_F(CliProgramTest, ExitStatusesOfErrorsAndOfCheck)
{
    EXPECT_EQ(Shell("generate '{DIR}/missing.qvl'", Path("out.txt")), 2);
    EXPECT_EQ(Read(Path("err.txt")).rfind("zellomir-cli: cannot open", 0), 0u);
    Write(file, "Tome|Spark\n");
    EXPECT_EQ(Shell("check '{FILE}'", Path("out.txt")), 1);
}

TEST_F(CliProgramTest, AStandardOutputThatCannotBeWrittenIsAnError)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    // Output to a file is usually buffered, so a full device may show only when the buffer is
    // flushed. The status of 2 depends on the program checking its output after that point.
    EXPECT_EQ(Shell("format '{FILE}'", "/dev/full"), 2);
    EXPECT_EQ(Read(Path("err.txt")), "zellomir-cli: cannot write to standard output\n");
}

// --keep: a report's pick lines stay, in their order after the "!" spells, and
// only what each level lacks is drawn; the rest of the report is not carried over.
TEST_F(CliTest, KeepDrawsOnlyWhatEachLevelLacks)
{
    file = std::string(ZELLOMIR_TEST_DATA) + "/pf1e-excerpt.qvl";
    const std::vector<std::string> generate = {"generate", "{FILE}", "--level", "1=5",
                                               "--level",  "3=4",    "--seed",  "11"};
    const std::vector<std::string> earlier = SplitTextLines(Run(generate).out);
    // Five picks and four make 13 lines: heading at 0, picks at 1 to 5, an empty line at 6,
    // heading at 7, picks at 8 to 11 and an empty line at 12. The indices below rely on this
    // layout.
    ASSERT_EQ(earlier.size(), 13u);
    ASSERT_EQ(earlier[0], "Level 1:");
    ASSERT_EQ(earlier[7], "Level 3:");

    // The user takes out two picks of level 1, edits one of level 3 and adds a note.
    std::vector<std::string> edited = earlier;
    // The order of these edits matters. The changed line and the two removed ones are addressed by
    // their old positions, so the higher index is erased first and the note is put in front last.
    // Picks 1, 3 and 5 of level 1 remain, and 8, 10 and 11 of level 3.
    edited[9] += " (edited)";
    edited.erase(edited.begin() + 4);
    edited.erase(edited.begin() + 2);
    edited.insert(edited.begin(), "my note");
    std::string report;
    for (const std::string& line : edited)
        report += line + "\r\n";
    Write(Path("kept.txt"), report);

    std::vector<std::string> keep = generate;
    // The seed value is still the last element here, so back() must be set before --keep is added.
    // Another seed means that the kept lines cannot come from repeating the first draw.
    keep.back() = "12";
    keep.insert(keep.end(), {"--keep", "{DIR}/kept.txt"});
    const Result result = Run(keep);
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = SplitTextLines(result.out);
    ASSERT_EQ(lines.size(), 13u) << result.out;
    EXPECT_EQ((std::vector<std::string>(lines.begin(), lines.begin() + 4)),
              (std::vector<std::string>{"Level 1:", earlier[1], earlier[3], earlier[5]}));
    // Two new picks of level 1, neither a kept one; the edited line of level 3 is no longer a pick.
    for (const std::string& line : {lines[4], lines[5]}) {
        EXPECT_EQ(line.rfind("  ", 0), 0u);
        for (const std::string& kept : {earlier[1], earlier[3], earlier[5]})
            EXPECT_NE(line, kept);
    }
    EXPECT_NE(lines[4], lines[5]);
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ((std::vector<std::string>(lines.begin() + 7, lines.begin() + 10)),
              (std::vector<std::string>{"Level 3:", earlier[8], earlier[10]}));
    EXPECT_EQ(lines[10], earlier[11]);
    for (const std::string& kept : {earlier[8], earlier[10], earlier[11]})
        EXPECT_NE(lines[11], kept);
    EXPECT_EQ(result.out.find("my note"), std::string::npos);
}

// A whole report kept gives itself back, from a text report or a results document,
// whatever the list's encoding: nothing is left to draw.
TEST_F(CliTest, KeepingAWholeReportGivesItBack)
{
    // Both levels have three spells to draw from and a count of 2, so a fresh draw could give
    // another report. The accented name is there because kept lines are matched with the list's
    // own spelling: UTF-8 in one, the single byte E9 in the other, and escapes in the document.
    const struct {
        const char* name;
        std::string list;
    } lists[] = {
        {"utf8",
         "!Tome|Beacon|Light|1|4\nTome|Caf\xC3\xA9|Fire|1\nTome|Spark|Fire|1|12\nTome|Glow|Light|1\n"
         "Tome|Quake|Earth|2|30\nCodex|Blizzard|Ice|2\nCodex|Hail|Ice|2\n"},
        {"windows_1252",
         "!Tome|Beacon|Light|1|4\nTome|Caf\xE9|Fire|1\nTome|Spark|Fire|1|12\nTome|Glow|Light|1\n"
         "Tome|Quake|Earth|2|30\nCodex|Blizzard|Ice|2\nCodex|Hail|Ice|2\n"},
    };
    for (const auto& list : lists) {
        Write(file, list.list);
        for (const char* out : {"earlier.txt", "earlier.qvn"}) {
            SCOPED_TRACE(std::string(list.name) + " " + out);
            std::vector<std::string> generate = {"generate", "{FILE}", "--level", "1=2",
                                                 "--level",  "2=2",    "--seed",  "3"};
            const std::string expected = Run(generate).out;
            generate.insert(generate.end(), {"-o", "{DIR}/" + std::string(out)});
            ASSERT_EQ(Run(generate).status, 0);

            // Drops "-o" and its value again, leaving the 8 arguments the command began with.
            // Index 7 is then the seed, and changing it shows that the kept report, not the seed,
            // decides the result.
            generate.resize(8);
            generate[7] = "4";
            generate.insert(generate.end(), {"--keep", "{DIR}/" + std::string(out)});
            const Result kept = Run(generate);
            EXPECT_EQ(kept.status, 0) << kept.err;
            EXPECT_EQ(kept.out, expected);
        }
    }
}

TEST_F(CliProgramTest, OutCanBeStandardOutputWhereverItGoes)
{
    const std::string formatted =
        "* test list\r\n!Tome|Beacon|Light|1|4\r\nTome|Spark|Fire|1|12\r\nTome|Glow|Light|1\r\n"
        "Grimoire|Frost|Ice|1|7\r\n#Tome|Forbidden|Fire|1\r\nTome|Quake|Earth|2|30\r\n"
        "Grimoire|Blizzard|Ice|2\r\n";
    // The shell has pointed standard output at out.txt, so /dev/stdout leads to that file, and its
    // content must be the same as without -o.
    EXPECT_EQ(Shell("format '{FILE}' -o /dev/stdout", Path("out.txt")), 0);
    EXPECT_EQ(Read(Path("out.txt")), formatted);
    EXPECT_EQ(Read(Path("err.txt")), "");
    // Through a pipe, whose /proc entry names no file.
    Shell("format '{FILE}' -o /dev/stdout 2>'{DIR}/first-err.txt' | cat", Path("piped.txt"));
    EXPECT_EQ(Read(Path("piped.txt")), formatted);
    EXPECT_EQ(Read(Path("first-err.txt")), "");
}

}  // namespace
