// SPDX-License-Identifier: GPL-3.0-or-later
// zellomir-cli import: the list it writes is clean for format and check, the
// report names every row it left out, and the exit status says whether any was.
#include "clirunner.h"
#include "importing/spellimport.h"
#include "spells/spelllist.h"
#include "spells/spellsourcefile.h"

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

namespace {

class CliImportTest : public CliFolderTest, public testing::WithParamInterface<const char*> { };

// Splits at line feeds and drops them; a last line without one still counts, and an empty text
// gives no lines.
std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

TEST_P(CliImportTest, WritesAListThatFormatKeepsAndCheckPasses)
{
    const std::string input = std::string(ZELLOMIR_TEST_DATA) + "/import/" + GetParam();
    const std::string list = Path("imported.qvl");
    const CliRun imported = Run({"import", input, "-o", list});
    // Every fixture holds a row that must be left out.
    EXPECT_EQ(imported.status, 1) << imported.err;
    EXPECT_EQ(imported.out, "");
    const std::vector<std::string> report = LinesOf(imported.err);
    // At least one line for a row left out and then the summary, which is why the loop below stops
    // one short of the end.
    ASSERT_GE(report.size(), 2u) << imported.err;
    for (size_t i = 0; i + 1 < report.size(); ++i)
        EXPECT_EQ(report[i].rfind(input + ": ", 0), 0u) << report[i];
    EXPECT_NE(report.back().find(" left out"), std::string::npos) << report.back();

    const std::string written = Read(list);
    EXPECT_NE(written, "");
    const CliRun formatted = Run({"format", list});
    EXPECT_EQ(formatted.status, 0) << formatted.err;
    // Without -o, format prints its result, so equal bytes mean that the import already wrote the
    // canonical form.
    EXPECT_EQ(formatted.out, written);
    const CliRun checked = Run({"check", list});
    EXPECT_EQ(checked.status, 0) << checked.out;
    EXPECT_NE(checked.out.find(", 0 ignored\n"), std::string::npos) << checked.out;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CliImportTest,
                         testing::Values("quoted-commas.csv", "semicolon.csv", "results-object.json",
                                         "class-objects.json", "class-texts.json"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // Names of test cases may hold just letters, digits and underscores,
                             // so quoted-commas.csv becomes quoted_commas_csv.
                             std::string name = info.param;
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });

TEST_F(CliFolderTest, ImportOfRowsThatAreAllTakenExitsZeroAndWritesTheListInCanonicalForm)
{
    // Columns are found by their headings, here in another order than the list's. Two classes give
    // two lines, so 2 rows make 3, and Quake goes last although it came first, because the list is
    // ordered by level. The line ends become CR LF.
    const CliRun result = Run({"import", "-", "-o", "-"},
                              "level\tname\tsource\tclasses\n2\tQuake\tTome\tEarth\n1\tSpark\tTome\tFire, Light\n");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "Tome|Spark|Fire|1\r\nTome|Spark|Light|1\r\nTome|Quake|Earth|2\r\n");
    EXPECT_EQ(result.err, "-: 2 rows, 3 spell lines, 0 left out\n");
}

TEST_F(CliFolderTest, ImportReportsEachLeftOutRowOnALineOfItsOwn)
{
    const std::string input = Path("spells.json");
    // Glow at index 0 has level 0 and the object at index 2 has no name, which leaves Spark: 3
    // rows, 1 line, 2 left out. Its missing source and type stay as empty fields, so the level
    // keeps its place in the line.
    Write(input, R"([{"name":"Glow","level":0},{"name":"Spark","level":1},{"level":2}])");
    const CliRun result = Run({"import", input});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "|Spark||1\r\n");
    EXPECT_EQ(result.err,
              input +
                  ": index 0: \"Glow\": level 0 (a cantrip) is outside 1 to 10; cantrips are not "
                  "renumbered\n" +
                  input + ": index 2: no name\n" + input + ": 3 rows, 1 spell line, 2 left out\n");
}

struct ErrorCase {
    const char* name;
    const char* input;  // written to in.json; nullptr: no such file
    std::vector<std::string> args;
    const char* message;
};

class CliImportErrorTest : public CliFolderTest, public testing::WithParamInterface<ErrorCase> { };

TEST_P(CliImportErrorTest, PrintsOneLineExitsTwoAndLeavesOutAlone)
{
    const ErrorCase& c = GetParam();
    if (c.input)
        Write(Path("in.json"), c.input);
    // An OUT from before the run, so that both emptying it and replacing it would show at the end.
    Write(Path("out.qvl"), "old\n");
    std::vector<std::string> args = {"import", Path("in.json"), "-o", Path("out.qvl")};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun result = Run(args);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_EQ(Read(Path("out.qvl")), "old\n");
}

INSTANTIATE_TEST_SUITE_P(
    Errors, CliImportErrorTest,
    testing::Values(ErrorCase{"malformed_json", "[{\"name\": \"Spark\",", {}, "cannot import '"},
                    ErrorCase{"no_spell_array", "{\"count\": 0}", {}, "no array of spells"},
                    ErrorCase{"missing_file", nullptr, {}, "cannot open '"},
                    ErrorCase{"option_of_generate", "[]", {"--seed", "1"}, "'--seed' does not apply to 'import'"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

// OUT is there; what fails is making the file that replaces it, and the message says so.
TEST_F(CliFolderTest, ImportToAFileOfAFolderThatTakesNoNewFileSaysWhatFailed)
{
    // On Linux this is an existing file in a folder where nothing can be created, not even by
    // root; elsewhere there is nothing to test with.
    if (access("/proc/version", F_OK) != 0)
        GTEST_SKIP() << "no /proc/version";
    Write(Path("in.csv"), "name,level\nSpark,1\n");
    const CliRun result = Run({"import", Path("in.csv"), "-o", "/proc/version"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err.rfind("zellomir-cli: cannot write '/proc/version': ", 0), 0u) << result.err;
    EXPECT_EQ(result.err.find("No such file"), std::string::npos) << result.err;
}

// A list too large for the lines of a level to stay in memory comes out as the
// program's own loading and saving of the same lines would write it, from a
// file and from standard input alike.
TEST_F(CliFolderTest, ALargeImportIsTheListThatSaveSourceFileWrites)
{
    std::string csv = "level;name;source;classes\r\n";
    unsigned seed = 7;
    for (int i = 0; i < 80000; ++i) {
        // A fixed sequence, the same in each run; the unsigned product wraps by definition. The
        // shift skips the low bits, which repeat soon in such a generator. The first step from 7
        // gives 3429651764, shifted 52332, so the first row has level 3. The levels come mixed,
        // and the import has to gather them.
        seed = seed * 1103515245u + 12345u;
        csv += std::to_string(1 + (seed >> 16) % 10) + ";Spell number " + std::to_string(i) + ";Tome " +
            std::to_string(i % 7) + ";\"Bard, Wizard\"\r\n";
    }
    // The header is row 1 and the 80000 spells are rows 2 to 80001, so this one is row 80002 in
    // the message. It makes the exit status 1, while the two classes of the others make 160000
    // lines.
    csv += "0;Light;Tome;Bard\r\n";
    // The expected text comes from loading the kept lines into a CSpellList and formatting that,
    // so it does not depend on how the command writes a large list.
    const ImportResult kept = ImportSpellData(csv, ImportFormat::Csv);
    ASSERT_TRUE(kept.readable);
    CSpellList list;
    list.Reset();
    LoadSpellLines(list, kept.lines);
    const std::string expected = FormatSpellSourceFile(list);
    ASSERT_GT(expected.size(), size_t(4) << 20) << "well past what the lines of a level keep in memory";

    Write(Path("spells.csv"), csv);
    const CliRun fromFile = Run({"import", Path("spells.csv"), "-o", Path("out.qvl")});
    EXPECT_EQ(fromFile.status, 1);
    // Compared inside EXPECT_TRUE, because EXPECT_EQ would print megabytes of text on a
    // difference.
    EXPECT_TRUE(Read(Path("out.qvl")) == expected);
    EXPECT_EQ(fromFile.err,
              Path("spells.csv") +
                  ": row 80002: \"Light\": level 0 (a cantrip) is outside 1 to 10; cantrips are not "
                  "renumbered\n" +
                  Path("spells.csv") + ": 80001 rows, 160000 spell lines, 1 left out\n");

    const CliRun fromInput = Run({"import", "-", "--lf"}, csv);
    EXPECT_EQ(fromInput.status, 1);
    // No field holds a CR, so removing them all changes just the line ends, into those that --lf
    // asks for.
    std::string lineFeeds = expected;
    lineFeeds.erase(std::remove(lineFeeds.begin(), lineFeeds.end(), '\r'), lineFeeds.end());
    EXPECT_TRUE(fromInput.out == lineFeeds);
}

// Where no temporary file can be made the import fails as a whole and OUT stays.
TEST_F(CliFolderTest, AnImportThatCannotSpillItsLinesWritesNothing)
{
    std::string csv = "name,level\n";
    // All the spells share level 3, so about 900,000 bytes of lines gather in that one level.
    for (int i = 0; i < 20000; ++i)
        csv += "A spell with a name of some length " + std::to_string(i) + ",3\n";
    Write(Path("in.csv"), csv);
    Write(Path("out.qvl"), "old\n");
    const char* const was = std::getenv("TMPDIR");
    // A copy, because setenv may invalidate the pointer from getenv. After that, the pointer is
    // just tested for null, to tell an unset variable from an empty one.
    const std::string saved = was ? was : "";
    setenv("TMPDIR", Path("no-such-folder").c_str(), 1);
    const CliRun result = Run({"import", Path("in.csv"), "-o", Path("out.qvl")});
    // Put back before the checks, since the environment belongs to the whole process and later
    // tests would use it too.
    if (was)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("cannot make a temporary file"), std::string::npos) << result.err;
    EXPECT_EQ(Read(Path("out.qvl")), "old\n");
}

}  // namespace
