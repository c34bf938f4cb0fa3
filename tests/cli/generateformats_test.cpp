// SPDX-License-Identifier: GPL-3.0-or-later
// generate --format: JSON and CSV carry exactly the picks of the text report,
// Markdown shows them as headings and list items, and OUT's name picks the
// format when --format does not.
#include "clirunner.h"

#include "importing/csvreader.h"

#include <nlohmann/json.hpp>

namespace {

// "!" spells with awkward names, so that a level's picks are known: with a
// count of 0 only they are listed, in list order.
const char* const awkwardList =
    "!Tome, Second|Spark \"Bright\"|Fire|1|12\n"
    "!Tome|*Star* [1]_x_ <b> #1|Light|1\n"
    "!Grimoire|Frost|Ice|3|7-8\n"
    "Tome|Glow|Light|1|3\n"
    "Grimoire|Blizzard|Ice|3\n"
    "Grimoire|Hail|Ice|3|40\n";

// A report's lines rebuilt from records, as the text report lays them out.
struct Record {
    int level;
    std::string name, type, source, page, mark;
};

// A heading is written whenever the level changes, so the records must come grouped by level; one
// that came back later would get a second heading. Levels 1, 1 and 3 give a heading, two items, an
// empty line, a heading, one item and a closing empty line. The mark is left out, as the text
// report does not show it.
std::string ReportOf(const std::vector<Record>& records)
{
    std::string report;
    int level = 0;
    for (const Record& r : records) {
        if (r.level != level) {
            report += (level ? "\r\n" : "") + std::string("Level ") + std::to_string(r.level) + ":\r\n";
            level = r.level;
        }
        report += "  " + r.name + " (Type: " + r.type + "; Source: " + r.source +
            (r.page.empty() ? "" : ", pg. " + r.page) + ")\r\n";
    }
    return records.empty() ? report : report + "\r\n";
}

class GenerateFormatTest : public CliFolderTest {
protected:
    void SetUp() override
    {
        CliFolderTest::SetUp();
        list = Path("list.qvl");
        Write(list, awkwardList);
    }

    // The fixed seed makes calls that differ in their format draw the same spells, so their
    // outputs can be compared. Marked spells do not use up a count: level 1 lists its two and
    // Glow, level 3 lists Frost and a draw between Blizzard and Hail.
    CliRun Generate(std::vector<std::string> extra) const
    {
        std::vector<std::string> args = {"generate", list, "--level", "1=1", "--level", "3=1", "--seed", "11"};
        args.insert(args.end(), extra.begin(), extra.end());
        return Run(args);
    }

    std::string list;
};

TEST_F(GenerateFormatTest, JsonParsedBackGivesExactlyThePicksOfTheTextReport)
{
    for (const std::string& data : {std::string(ZELLOMIR_TEST_DATA) + "/pf1e-excerpt.qvl", list}) {
        SCOPED_TRACE(data);
        // The small list has one unmarked spell of level 1 and none of level 2, so counts of 6 and
        // 3 also cover asking for more than there is.
        const std::vector<std::string> args = {"generate", data,      "--level", "1=6",    "--level",
                                               "2=3",      "--level", "3=2",     "--seed", "29"};
        const CliRun text = Run(args);
        std::vector<std::string> asJson = args;
        asJson.insert(asJson.end(), {"--format", "json"});
        const CliRun json = Run(asJson);
        ASSERT_EQ(json.status, 0) << json.err;

        // With false as the third argument, text that is not JSON gives a discarded value instead
        // of an exception; is_array is then false and the output is printed.
        const nlohmann::json parsed = nlohmann::json::parse(json.out, nullptr, false);
        ASSERT_TRUE(parsed.is_array()) << json.out;
        std::vector<Record> records;
        for (const nlohmann::json& pick : parsed) {
            // The size and the six at calls below, which throw for a missing name, together show
            // that a pick has these members and no others. A number would make get<std::string>
            // throw, so page has to be a string.
            ASSERT_EQ(pick.size(), 6u);
            records.push_back({pick.at("level").get<int>(), pick.at("name").get<std::string>(),
                               pick.at("type").get<std::string>(), pick.at("source").get<std::string>(),
                               pick.at("page").get<std::string>(), pick.at("mark").get<std::string>()});
            // ReportOf ignores the mark, so the comparison at the end would not notice a wrong
            // one.
            EXPECT_TRUE(records.back().mark.empty() || records.back().mark == "!");
        }
        // Without this, an empty array would match an empty report and the test would pass with
        // nothing compared.
        EXPECT_FALSE(records.empty());
        EXPECT_EQ(ReportOf(records), text.out);
    }
}

TEST_F(GenerateFormatTest, CsvParsedBackGivesExactlyThePicksOfTheTextReport)
{
    const CliRun text = Generate({});
    const CliRun csv = Generate({"--format", "csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    // Looked for in the raw text: a field that holds quotes is itself quoted, and each quote in it
    // is doubled.
    EXPECT_NE(csv.out.find("\"Spark \"\"Bright\"\"\""), std::string::npos) << csv.out;

    CCsvReader reader(csv.out);
    std::vector<std::string> fields;
    size_t row = 0;
    ASSERT_TRUE(reader.Next(fields, row));
    EXPECT_EQ(fields, (std::vector<std::string>{"level", "name", "type", "source", "page", "mark"}));
    std::vector<Record> records;
    while (reader.Next(fields, row)) {
        ASSERT_EQ(fields.size(), 6u) << row;
        records.push_back({std::stoi(fields[0]), fields[1], fields[2], fields[3], fields[4], fields[5]});
    }
    EXPECT_FALSE(reader.Failed());
    EXPECT_EQ(ReportOf(records), text.out);
    // What import makes of it again: the same spells, marks aside.
    const CliRun reimported = Run({"import", "-"}, csv.out);
    EXPECT_EQ(reimported.status, 0) << reimported.err;
    EXPECT_NE(reimported.out.find("Tome, Second|Spark \"Bright\"|Fire|1|12\r\n"), std::string::npos) << reimported.out;
}

TEST_F(GenerateFormatTest, MarkdownHasAHeadingPerLevelAndAnItemPerSpell)
{
    // Counts of 0 leave the three marked spells, so the whole text can be compared without a seed.
    // Level 2 was not asked for and gets no heading, and the spell without a page has no pg. part.
    const CliRun result = Run({"generate", list, "--level", "1=0", "--level", "3=0", "--format", "markdown"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              "## Level 1\n\n"
              "- Spark \"Bright\" (Type: Fire; Source: Tome, Second, pg. 12)\n"
              "- \\*Star\\* \\[1\\]\\_x\\_ \\<b\\> \\#1 (Type: Light; Source: Tome)\n"
              "\n## Level 3\n\n"
              "- Frost (Type: Ice; Source: Grimoire, pg. 7-8)\n");
}

TEST_F(GenerateFormatTest, NothingDrawnGivesAnEmptyRecordList)
{
    // Without --level even the marked spells stay out, unlike with a count of 0. JSON and CSV
    // still give something a reader can parse: an empty array and the header row.
    EXPECT_EQ(Run({"generate", list, "--format", "json"}).out, "[]\n");
    EXPECT_EQ(Run({"generate", list, "--format", "csv"}).out, "level,name,type,source,page,mark\r\n");
    EXPECT_EQ(Run({"generate", list, "--format", "markdown"}).out, "");
    EXPECT_EQ(Run({"generate", list, "--format", "text"}).out, "");
}

TEST_F(GenerateFormatTest, TheTextsOfAWindows1252ListComeOutInUtf8)
{
    // Replaces the list from SetUp. The single byte E9 is é in Windows-1252; followed by a | it is
    // not valid UTF-8, where the same letter takes the two bytes C3 A9.
    Write(list, "!Tome|Caf\xE9|Fire|1\n");
    const CliRun json = Run({"generate", list, "--level", "1=0", "--format", "json"});
    EXPECT_NE(json.out.find("\"name\": \"Caf\xC3\xA9\""), std::string::npos) << json.out;
    const CliRun markdown = Run({"generate", list, "--level", "1=0", "--format", "markdown"});
    EXPECT_NE(markdown.out.find("- Caf\xC3\xA9 (Type"), std::string::npos) << markdown.out;
    // The text report stays the list's own bytes.
    EXPECT_NE(Run({"generate", list, "--level", "1=0"}).out.find("Caf\xE9 (Type"), std::string::npos);
}

// The first bytes tell the formats apart.
TEST_F(GenerateFormatTest, OutsNameChoosesTheFormatUnlessFormatIsGiven)
{
    // An empty format leaves the choice to the name, whose case does not matter and whose last
    // extension counts, so a.md.txt is text. a.txt and a.json come twice with different formats,
    // so the second run must also replace the first one's file.
    const struct {
        const char* out;
        std::vector<std::string> format;
        const char* start;
    } cases[] = {
        {"a.md", {}, "## Level 1\n"},
        {"a.MARKDOWN", {}, "## Level 1\n"},
        {"a.json", {}, "[\n  {\n"},
        {"a.Csv", {}, "level,name,"},
        {"a.txt", {}, "Level 1:\r\n"},
        {"a.md.txt", {}, "Level 1:\r\n"},
        {"a.txt", {"--format", "csv"}, "level,name,"},
        {"a.json", {"--format=text"}, "Level 1:\r\n"},
        {"a.csv", {"--format", "markdown"}, "## Level 1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out);
        std::vector<std::string> extra = {"-o", Path(c.out)};
        extra.insert(extra.end(), c.format.begin(), c.format.end());
        const CliRun result = Generate(extra);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(Read(Path(c.out)).rfind(c.start, 0), 0u) << Read(Path(c.out));
    }
}

TEST_F(GenerateFormatTest, AFormatThatCannotBeUsedIsAnErrorBeforeAnythingIsWritten)
{
    // Format names, unlike the extensions of OUT, must match in case: JSON is refused although
    // a.Csv is taken.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--format", "html"}, "unknown --format 'html' (expected text, markdown, json or csv)"},
        {{"--format", "JSON"}, "unknown --format 'JSON'"},
        {{"--format", "json", "--format", "csv"}, "--format given more than once"},
        {{"--format", "json", "-o", "{OUT}.qvn"}, "--format does not go with a results document"},
        {{"--format", "text", "-o", "{OUT}.RTF"}, "--format does not go with a results document"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args;
        // Taken as a copy and tested for the placeholder: {OUT}.qvn loses its first five
        // characters and becomes the path of out.qvn in the test's folder.
        for (std::string arg : c.args)
            args.push_back(arg.rfind("{OUT}", 0) == 0 ? Path("out") + arg.substr(5) : arg);
        const CliRun result = Generate(args);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_FALSE(std::filesystem::exists(Path("out.qvn")) || std::filesystem::exists(Path("out.RTF")));
    }
    const CliRun other = Run({"format", list, "--format", "json"});
    EXPECT_EQ(other.status, 2);
    EXPECT_NE(other.err.find("'--format' does not apply to 'format'"), std::string::npos) << other.err;
}

}  // namespace
