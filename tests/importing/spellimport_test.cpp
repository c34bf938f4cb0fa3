// SPDX-License-Identifier: GPL-3.0-or-later
// Importing spell data: the fixtures in each shape, the rows that must be left
// out with their reasons, and the files that cannot be read at all.
#include "importing/spellimport.h"

#include "core/textfile.h"
#include "importing/bytesource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Feeds spell texts to ImportSpellData and compares the lines taken, the rows left out and the
// error message with values written out here. Three parameterized suites cover fixture files,
// single rows and unreadable inputs, and plain tests cover formats, report lines and the length
// bound. A taken line reads source|name|class|level, with |page added when there is a page. The
// row table and the unreadable table are used twice: the trickle test sends the same texts through
// the source-and-sink overload and compares the two outcomes, so a case added to either table is
// tested both ways.
struct Expected {
    std::string where;
    std::string reason;  // a piece of the reason
};

struct FixtureCase {
    const char* file;
    // Counts spells read, not lines given. In quoted-commas.csv three spells are taken and one is
    // left out, which makes 4 rows, while the spell with two classes brings the lines to 4 as
    // well.
    int rows;
    std::vector<std::string> lines;
    std::vector<Expected> leftOut;
};

class ImportFixtureTest : public testing::TestWithParam<FixtureCase> { };

TEST_P(ImportFixtureTest, TakesEverySpellItCanHoldAndReportsTheRest)
{
    const FixtureCase& fixture = GetParam();
    // The path adds its own slash after the macro, so the macro names the data directory itself.
    const std::string path = std::string(ZELLOMIR_TEST_DATA) + "/import/" + fixture.file;
    std::string bytes;
    // Stops here when the fixture cannot be read, so that a missing file shows up as its path and
    // not as a failed import.
    ASSERT_EQ(ReadFileBytes(path, bytes), FileResult::Ok) << path;

    // By its name and by its content alike.
    for (const ImportFormat format : {ImportFormatOfName(path), ImportFormat::Detect}) {
        const ImportResult result = ImportSpellData(bytes, format);
        ASSERT_TRUE(result.readable) << result.error;
        EXPECT_EQ(result.rows, fixture.rows);
        EXPECT_EQ(result.lines, fixture.lines);
        // The loop below indexes both lists with the same i, so a difference in length has to end
        // the test first.
        ASSERT_EQ(result.leftOut.size(), fixture.leftOut.size());
        for (size_t i = 0; i < fixture.leftOut.size(); ++i) {
            EXPECT_EQ(result.leftOut[i].where, fixture.leftOut[i].where);
            // The place must match in full, the reason only in part. CSV places count the header
            // as row 1, so "row 4" is the third row below it; JSON places count from 0, so "index
            // 3" is the last of four elements.
            EXPECT_NE(result.leftOut[i].reason.find(fixture.leftOut[i].reason), std::string::npos)
                << result.leftOut[i].reason;
        }
    }
}

// A spell with several classes gives one line for each, with the same source, level and page. One
// without a class still gives a line, its class field left empty, as in "Green Folio|Seed
// Song||1|8".
const FixtureCase fixtures[] = {
    {"quoted-commas.csv",
     4,
     {"Tome of Embers|Ember, Lesser|Wizard|1|12", "Tome of Embers|Ember, Lesser|Sorcerer|1|12",
      "Tome of Embers|Quiet Step|Rogue|2", "Psalter of Ash|Lantern \"Bright\" Ward|Cleric|3|44"},
     {{"row 4", "level 0 (a cantrip)"}}},
    {"semicolon.csv",
     4,
     {"Winter Codex|Frost Mote|Wizard|1|7", "Winter Codex|Hail Crown|Wizard|4", "Winter Codex|Hail Crown|Druid|4"},
     {{"row 5", "no name"}, {"row 6", "a \"|\" in the name"}}},
    {"results-object.json",
     4,
     {"Lantern Lore|Moth Lantern|Bard|1|211", "Lantern Lore|Moth Lantern|Wizard|1|211",
      "Lantern Lore|Veil of Ash|Cleric|5"},
     {{"index 1", "level 0 (a cantrip)"}, {"index 3", "the source begins with \"*\""}}},
    {"class-objects.json",
     3,
     {"Green Folio|Briar Snare|Druid|2|31", "Green Folio|Briar Snare|Ranger|2|31", "Green Folio|Seed Song||1|8"},
     {{"index 1", "level 11 is outside 1 to 10"}}},
    {"class-texts.json",
     3,
     {"Salt Almanac|Tide Word|Oracle|3", "Salt Almanac|Tide Word|Witch|3", "Salt Almanac|Brine Mark|Witch|6|102"},
     {{"index 1", "no name"}}},
};

INSTANTIATE_TEST_SUITE_P(Fixtures, ImportFixtureTest, testing::ValuesIn(fixtures),
                         [](const testing::TestParamInfo<FixtureCase>& info) {
                             std::string name = info.param.file;
                             // GoogleTest takes only letters, digits and underscores in a test
                             // name, so "quoted-commas.csv" becomes "quoted_commas_csv". Two files
                             // that differ only in punctuation would get the same name, which it
                             // refuses. The cast matters because std::isalnum is undefined for a
                             // negative char.
                             for (char& c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// One spell each, to show how a field is read or why the row is left out.
struct RowCase {
    // Used unchanged as the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    ImportFormat format;
    std::string text;
    // Empty when the row is left out; more than one entry when the spell has several classes.
    std::vector<std::string> lines;
    const char* reason;  // a piece of the reason; nullptr when the row is taken
};

class ImportRowTest : public testing::TestWithParam<RowCase> { };

TEST_P(ImportRowTest, ReadsTheRowAsExpected)
{
    const ImportResult result = ImportSpellData(GetParam().text, GetParam().format);
    ASSERT_TRUE(result.readable) << result.error;
    // A row that is left out counts too, so each text in the table must hold exactly one spell,
    // whatever becomes of it.
    EXPECT_EQ(result.rows, 1);
    EXPECT_EQ(result.lines, GetParam().lines);
    if (GetParam().reason == nullptr) {
        // The text after << is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(result.leftOut.empty()) << result.leftOut.front().reason;
        // Going on would hand the null reason to find(), which needs a real string.
        return;
    }
    ASSERT_EQ(result.leftOut.size(), 1u);
    EXPECT_NE(result.leftOut[0].reason.find(GetParam().reason), std::string::npos) << result.leftOut[0].reason;
}

constexpr ImportFormat csv = ImportFormat::Csv;
constexpr ImportFormat json = ImportFormat::Json;

// Levels are trimmed and may carry a suffix: "3rd" and " 03 " both give 3, and 2.0 gives 2 where
// 2.5 is refused. A level text without a number lets "spell_level" be tried next. The class field
// " Bard ,,Bard, Cleric" is split at commas and trimmed, then loses its empty piece and the second
// Bard, which leaves two lines. One bad class costs the whole row: "Bard, Wiz|ard" gives no line
// for Bard either. Name, source and page keep their blanks, and a source mark counts only as the
// first character.
const RowCase rows[] = {
    // Levels.
    {"csv_level_with_suffix", csv, "name,level\nSpark,3rd\n", {"|Spark||3"}, nullptr},
    {"csv_level_padded", csv, "name,level\nSpark, 03 \n", {"|Spark||3"}, nullptr},
    {"csv_level_ten", csv, "name,level\nSpark,10\n", {"|Spark||10"}, nullptr},
    {"csv_cantrip_word", csv, "name,level\nSpark,Cantrip\n", {}, "level 0 (a cantrip)"},
    {"csv_level_negative", csv, "name,level\nSpark,-2\n", {}, "level -2 is outside 1 to 10"},
    {"csv_level_huge", csv, "name,level\nSpark,99999999999999999999\n", {}, "is outside 1 to 10"},
    {"csv_level_word", csv, "name,level\nSpark,first\n", {}, "level \"first\" is not a number"},
    {"csv_level_empty", csv, "name,level\nSpark,\n", {}, "no level"},
    {"json_level_float_whole", json, R"([{"name":"Spark","level":2.0}])", {"|Spark||2"}, nullptr},
    {"json_level_fraction", json, R"([{"name":"Spark","level":2.5}])", {}, "level \"2.5\" is not a number"},
    {"json_level_text_then_number",
     json,
     R"([{"name":"Spark","level":"high","spell_level":4}])",
     {"|Spark||4"},
     nullptr},
    {"json_level_missing", json, R"([{"name":"Spark"}])", {}, "no level"},
    {"json_level_null", json, R"([{"name":"Spark","level":null}])", {}, "no level"},
    // Classes.
    {"csv_classes_split_trimmed_and_repeats_dropped",
     csv,
     "name,level,class\nSpark,1,\" Bard ,,Bard, Cleric\"\n",
     {"|Spark|Bard|1", "|Spark|Cleric|1"},
     nullptr},
    {"csv_first_matching_column_wins",
     csv,
     "name,level,classes,type\nSpark,1,Bard,Cleric\n",
     {"|Spark|Bard|1"},
     nullptr},
    {"json_type_key", json, R"([{"name":"Spark","level":1,"type":"Arcane"}])", {"|Spark|Arcane|1"}, nullptr},
    {"json_class_list_of_other_things",
     json,
     R"([{"name":"Spark","level":1,"classes":[3,{"id":2},"Bard"]}])",
     {"|Spark|Bard|1"},
     nullptr},
    {"csv_bar_in_a_class", csv, "name,level,class\nSpark,1,\"Bard, Wiz|ard\"\n", {}, "a \"|\" in the class"},
    // Other fields, taken as they stand.
    {"csv_fields_untrimmed", csv, "name,level,book,page\n Spark ,1, Tome , 12 \n", {" Tome | Spark ||1| 12 "}, nullptr},
    {"json_number_name_and_source", json, R"([{"name":42,"level":1,"source":7}])", {"7|42||1"}, nullptr},
    {"json_page_number", json, R"([{"name":"Spark","level":1,"page":12}])", {"|Spark||1|12"}, nullptr},
    {"json_page_text_without_number",
     json,
     R"([{"name":"Spark","level":1,"page":"see notes"}])",
     {"|Spark||1"},
     nullptr},
    {"csv_source_comment", csv, "name,level,source\nSpark,1,*Tome\n", {}, "begins with \"*\""},
    {"csv_source_always_mark", csv, "name,level,source\nSpark,1,!Tome\n", {}, "begins with \"!\""},
    {"csv_source_never_mark", csv, "name,level,source\nSpark,1,#Tome\n", {}, "begins with \"#\""},
    {"csv_mark_later_in_source", csv, "name,level,source\nSpark,1,Tome #2\n", {"Tome #2|Spark||1"}, nullptr},
    {"csv_bar_in_page", csv, "name,level,page\nSpark,1,3|4\n", {}, "a \"|\" in the page"},
    {"csv_line_break_in_name", csv, "name,level\n\"Spark\nTwo\",1\n", {}, "a line break in the name"},
    {"json_nul_in_name", json, R"([{"name":"Spa\u0000rk","level":1}])", {}, "a NUL byte in the name"},
    {"json_empty_name", json, R"([{"name":"","level":1}])", {}, "no name"},
    {"json_not_an_object", json, R"(["Spark"])", {}, "not an object"},
    {"json_array_element", json, R"([["Spark",1]])", {}, "not an object"},
    {"csv_short_row", csv, "name,level,source,page\nSpark,1\n", {"|Spark||1"}, nullptr},
    // Line ends, and the blank rows between spells that are skipped.
    {"csv_line_ends_lf", csv, "name,level\nSpark,1\n", {"|Spark||1"}, nullptr},
    {"csv_line_ends_crlf", csv, "name,level\r\nSpark,1\r\n", {"|Spark||1"}, nullptr},
    {"csv_line_ends_cr", csv, "name,level\rSpark,1\r", {"|Spark||1"}, nullptr},
    {"csv_blank_rows_of_separators", csv, "name,level,page\r\n,,\r\nSpark,1,\r\n,,\r\n\r\n", {"|Spark||1"}, nullptr},
    {"csv_blank_quoted_fields", csv, "name;level\n\"\";\"\"\nSpark;1\n", {"|Spark||1"}, nullptr},
    // Texts quoted in a reason stay short however long the field.
    {"csv_long_level_text_cut",
     csv,
     "name,level\nSpark,x" + std::string(100'000, 'y') + "\n",
     {},
     "level \"xyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy...\" is not a number"},
};

INSTANTIATE_TEST_SUITE_P(Rows, ImportRowTest, testing::ValuesIn(rows),
                         [](const testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

// There is no format here: every case goes in as Detect, so the kind of file has to be worked out
// from the text as well.
struct UnreadableCase {
    const char* name;
    // A std::string, because the UTF-16 and UTF-32 cases contain zero bytes. They pass their
    // length explicitly; built from the bare literal, the text would end at the first zero.
    std::string text;
    std::string error;  // a piece of the message
};

class ImportUnreadableTest : public testing::TestWithParam<UnreadableCase> { };

TEST_P(ImportUnreadableTest, TakesNothingAndSaysWhy)
{
    const ImportResult result = ImportSpellData(GetParam().text, ImportFormat::Detect);
    EXPECT_FALSE(result.readable);
    EXPECT_NE(result.error.find(GetParam().error), std::string::npos) << result.error;
    // Two of the inputs hold a token of 100,000 characters, so this fails if a message ever quotes
    // its token whole.
    EXPECT_LT(result.error.size(), 300u);
    // Nothing is kept from before the fault. In json_cut_short and quote_never_closed the first
    // spell is complete, and still no line may come back.
    EXPECT_TRUE(result.lines.empty());
    EXPECT_TRUE(result.leftOut.empty());
}

// The unclosed quote is reported at row 3 because the header is row 1 and Spark row 2. The
// little-endian UTF-32 mark starts with the same two bytes, FF FE, as the UTF-16 one, so its case
// makes sure the longer mark is told apart. Tokens in parser messages are cut to 80 characters:
// the long bad text shows its opening quote and 79 letters, then three dots.
const UnreadableCase unreadable[] = {
    {"empty", "", "no header row"},
    {"only_blank_lines", "\n\n", "no header row"},
    {"no_name_column", "title,level\nSpark,1\n", "no \"name\" column"},
    {"no_level_column", "name,page\nSpark,1\n", "no \"level\" column"},
    {"quote_never_closed", "name,level\nSpark,1\n\"Glow,2\n", "begins in row 3 is never closed"},
    {"json_cut_short", "[{\"name\": \"Spark\", \"level\": 1},\n {\"name\":", "parse error at line 2"},
    {"json_not_utf8", "[{\"name\": \"Sp\xE9rk\", \"level\": 1}]", "parse error"},
    {"json_object_without_results", R"({"spells": [{"name":"Spark","level":1}]})", "no array of spells"},
    {"json_results_not_an_array", R"({"results": {"name":"Spark","level":1}})", "no array of spells"},
    // No row at all is no import, whatever the reason.
    {"csv_only_a_header", "name,level\r\n", "no rows below the header row"},
    {"csv_only_blank_rows", "name,level\r,\r\r,\r", "no rows below the header row"},
    {"json_empty_array", "[ ]", "the array of spells is empty"},
    {"json_empty_results", R"({"results": []})", "the array of spells is empty"},
    // Wide encodings, with and without a byte-order mark.
    {"csv_utf16le_with_mark", std::string("\xFF\xFEn\0a\0m\0e\0,\0", 12), "the file is in UTF-16, not UTF-8"},
    {"csv_utf16be_without_mark", std::string("\0n\0a\0m\0e", 8), "the file is in UTF-16, not UTF-8"},
    {"json_utf16le_without_mark", std::string("[\0{\0}\0]\0", 8), "the file is in UTF-16, not UTF-8"},
    {"json_utf32le_with_mark", std::string("\xFF\xFE\0\0[\0\0\0]\0\0\0", 12), "the file is in UTF-32, not UTF-8"},
    {"json_utf32be_without_mark", std::string("\0\0\0[\0\0\0]", 8), "the file is in UTF-32, not UTF-8"},
    // The parser's message cuts the token it quotes.
    {"json_number_of_100000_digits", "[{\"name\":\"Spark\",\"level\":1" + std::string(100'000, '0') + "}]",
     "number overflow parsing '10000000000000000000000000000000000000000000000000000000000000000000000000000000...'"},
    {"json_long_bad_text", "[{\"name\":\"" + std::string(100'000, 'a') + "\x01\"}]",
     "last read: '\"" + std::string(79, 'a') + "...'"},
};

INSTANTIATE_TEST_SUITE_P(Files, ImportUnreadableTest, testing::ValuesIn(unreadable),
                         [](const testing::TestParamInfo<UnreadableCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(SpellImport, OnlyTheResultsArrayOfAnObjectIsRead)
{
    // Puts an array of spells before "results" and another "results" one level deeper. A reader
    // that took any array, or any key of that name at any depth, would also give Decoy or Deeper.
    const ImportResult result =
        ImportSpellData(R"({"before": [{"name":"Decoy","level":1}], "results": [{"name":"Spark","level":1}],)"
                        R"( "after": {"results": [{"name":"Deeper","level":2}]}})",
                        ImportFormat::Json);
    ASSERT_TRUE(result.readable) << result.error;
    EXPECT_EQ(result.lines, std::vector<std::string>{"|Spark||1"});
}

TEST(SpellImport, TheFormatFollowsTheNameAndElseTheContent)
{
    // Letter case in the extension does not matter.
    EXPECT_EQ(ImportFormatOfName("a/Spells.JSON"), ImportFormat::Json);
    EXPECT_EQ(ImportFormatOfName("spells.csv"), ImportFormat::Csv);
    EXPECT_EQ(ImportFormatOfName("spells.tsv"), ImportFormat::Csv);
    EXPECT_EQ(ImportFormatOfName("-"), ImportFormat::Detect);
    // Only the last extension decides, so a ".json" in the middle of the name leaves the choice to
    // the content.
    EXPECT_EQ(ImportFormatOfName("spells.json.txt"), ImportFormat::Detect);
    // A name that says CSV is read as CSV even when the text starts like JSON.
    EXPECT_FALSE(ImportSpellData("[1]\n", ImportFormat::Csv).readable);
    // The byte-order mark, the blank and the line break must all be passed over before the bracket
    // can mark the text as JSON.
    EXPECT_TRUE(ImportSpellData("\xEF\xBB\xBF \n[{\"name\":\"Spark\",\"level\":1}]", ImportFormat::Detect).readable);
}

TEST(SpellImport, TheReportLineNamesTheFileTheRowAndTheSpell)
{
    EXPECT_EQ(DescribeLeftOut("a.csv", {"row 4", "Glow", "no level"}), "a.csv: row 4: \"Glow\": no level");
    // With an empty name the quoted part is dropped, its separator included.
    EXPECT_EQ(DescribeLeftOut("a.json", {"index 0", "", "no name"}), "a.json: index 0: no name");
    // The carriage return and the line feed each become one space, hence the two spaces. The
    // report stays on one line whatever the name holds.
    EXPECT_EQ(DescribeLeftOut("a.csv", {"row 2", "Two\r\nLines", "a line break in the name"}),
              "a.csv: row 2: \"Two  Lines\": a line break in the name");
    // The cut is measured in bytes, not characters: 70 letters and five two-byte characters make
    // 80, so the sixth accented letter and the 1000 letters after it give way to the dots.
    EXPECT_EQ(DescribeLeftOut("a.csv",
                              {"row 3",
                               std::string(70, 'a') + "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9" + std::string(1000, 'b'),
                               "no level"}),
              "a.csv: row 3: \"" + std::string(70, 'a') + "\u00e9\u00e9\u00e9\u00e9\u00e9...\": no level");
}

// Hands its text over a byte at a time, so that every token crosses the ends of
// what the readers hold.
class CTrickleSource : public CByteSource {
public:
    // Keeps only a view, so the text handed in must outlive the source.
    explicit CTrickleSource(std::string_view text) : text(text) { }
    // Gives one byte however much is asked for, and 0 once the text is used up.
    size_t Read(char* buffer, size_t most) override
    {
        // Has to come before front(), which is undefined on an empty view.
        if (text.empty() || most == 0)
            return 0;
        buffer[0] = text.front();
        text.remove_prefix(1);
        return 1;
    }

private:
    std::string_view text;
};

class CKeepingSink : public IImportSink {
public:
    // Copies the line, since the view is not known to stay valid after the call, and puts the
    // level with a colon in front: level 3 gives "3:" and then the line.
    bool TakeLine(int level, std::string_view line) override
    {
        lines.push_back(std::to_string(level) + ":" + std::string(line));
        return true;
    }
    bool TakeLeftOut(const LeftOutRow& row) override
    {
        leftOut.push_back(row.where + ": " + row.reason);
        return true;
    }
    std::vector<std::string> lines;
    std::vector<std::string> leftOut;
};

TEST(SpellImport, ASourceThatTricklesGivesWhatTheTextGives)
{
    std::vector<std::pair<std::string, ImportFormat>> inputs;
    for (const RowCase& row : rows)
        inputs.emplace_back(row.text, row.format);
    for (const UnreadableCase& file : unreadable)
        inputs.emplace_back(file.text, ImportFormat::Detect);
    for (const auto& [text, format] : inputs) {
        // Cut short because some of the texts run to 100,000 bytes and would flood a failure
        // report.
        SCOPED_TRACE(text.substr(0, 80));
        const ImportResult whole = ImportSpellData(text, format);
        // The source looks into the string held by inputs, which lives until the loop is over.
        CTrickleSource trickle(text);
        CKeepingSink sink;
        // This overload returns only the counts and the error; the lines and left-out rows go to
        // the sink as they are found.
        const ImportSummary summary = ImportSpellData(trickle, format, sink);
        EXPECT_EQ(summary.readable, whole.readable);
        EXPECT_EQ(summary.error, whole.error);
        // For an unreadable text only the flag and the message are compared, not what the sink may
        // have been given before the fault was met.
        if (!whole.readable)
            continue;
        EXPECT_EQ(summary.rows, static_cast<size_t>(whole.rows));
        EXPECT_EQ(summary.lineCount, whole.lines.size());
        EXPECT_EQ(summary.leftOutCount, whole.leftOut.size());
        ASSERT_EQ(sink.lines.size(), whole.lines.size());
        // The first colon is the one that ends the level, so a colon inside the line itself does
        // not disturb the cut.
        for (size_t i = 0; i < whole.lines.size(); ++i)
            EXPECT_EQ(sink.lines[i].substr(sink.lines[i].find(':') + 1), whole.lines[i]);
    }
}

// A field is kept up to 1 MiB: past that a field a spell is read from leaves its
// row out, one nothing is read from is passed over, and no message quotes it whole.
TEST(SpellImport, AFieldPastTheBoundLeavesOnlyItsRowOut)
{
    // 2 to the power of 20 is the 1048576 that the messages below spell out, so the two must
    // change together. One text is a single byte past the bound and must be refused, the other
    // exactly on it and must be taken.
    const size_t bound = size_t(1) << 20;
    const std::string longText(bound + 1, 'x');
    const std::string fits(bound, 'x');
    // A text whose escapes make it short once read, though long as written.
    std::string escaped;
    // bound / 3 is 349525 escapes of six characters, or 2097150 bytes as written, but only 699050
    // bytes of UTF-8 once read. The row is still expected to be left out, so the length as written
    // is what counts.
    for (size_t i = 0; i < bound / 3; ++i)
        escaped += "\\u00e9";
    const struct {
        const char* name;
        ImportFormat format;
        std::string text;
        std::vector<std::string> lines;
        // Compared in full, unlike the reasons in the tables above.
        std::string reason;  // empty: every row taken
    } cases[] = {
        {"csv_long_name",
         ImportFormat::Csv,
         "name,level\n" + longText + ",1\nSpark,2\n",
         {"|Spark||2"},
         "the field \"name\" is longer than 1048576 bytes"},
        {"csv_name_at_the_bound", ImportFormat::Csv, "name,level\n" + fits + ",1\n", {"|" + fits + "||1"}, ""},
        {"csv_long_quoted_level",
         ImportFormat::Csv,
         "Name,Level\nSpark,\"1" + longText + "\"\n",
         {},
         "the field \"level\" is longer than 1048576 bytes"},
        {"csv_long_column_not_read",
         ImportFormat::Csv,
         "name,notes,level\nSpark,\"" + longText + "\",1\n",
         {"|Spark||1"},
         ""},
        {"json_long_name",
         ImportFormat::Json,
         R"([{"name":")" + longText + R"(","level":1},{"name":"Spark","level":2}])",
         {"|Spark||2"},
         "the field \"name\" is longer than 1048576 bytes"},
        {"json_long_escaped_name",
         ImportFormat::Json,
         R"([{"name":")" + escaped + R"(","level":1}])",
         {},
         "the field \"name\" is longer than 1048576 bytes"},
        {"json_long_member_not_read",
         ImportFormat::Json,
         R"([{"desc":")" + longText + R"(","name":"Spark","level":1}])",
         {"|Spark||1"},
         ""},
        {"json_long_key",
         ImportFormat::Json,
         R"([{")" + longText + R"(":1,"name":"Spark","level":1}])",
         {"|Spark||1"},
         ""},
        {"json_many_classes",
         ImportFormat::Json,
         [&] {
             // No class here is longer than six characters; the list as a whole is what must be
             // refused. Its text between the brackets comes to 618889 bytes, less than the bound,
             // so the expected refusal does not rest on the written length alone.
             std::string text = R"([{"name":"Spark","level":1,"classes":[)";
             for (int i = 0; i < 70000; ++i)
                 text += (i ? ",\"c" : "\"c") + std::to_string(i) + "\"";
             return text + "]}]";
         }(),
         {},
         "the field \"classes\" is longer than 1048576 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportResult result = ImportSpellData(c.text, c.format);
        // A field that is too long costs its own row and not the file: after the long names, Spark
        // at level 2 is still taken.
        ASSERT_TRUE(result.readable) << result.error;
        EXPECT_EQ(result.lines, c.lines);
        if (c.reason.empty()) {
            EXPECT_TRUE(result.leftOut.empty());
            continue;
        }
        ASSERT_EQ(result.leftOut.size(), 1u);
        EXPECT_EQ(result.leftOut[0].reason, c.reason);
        // The left-out row may carry a name, and the report line has to stay short even when the
        // field was over a mebibyte.
        EXPECT_LT(DescribeLeftOut("a", result.leftOut[0]).size(), 200u);
    }

    // A number past the bound ends the whole import, where a long string costs one row. The
    // 100,000 digits in the unreadable table stay below the bound and so fail as an overflow
    // instead.
    const ImportResult number =
        ImportSpellData("[{\"name\":\"Spark\",\"level\":" + std::string(bound + 1, '1') + "}]", ImportFormat::Json);
    EXPECT_FALSE(number.readable);
    EXPECT_EQ(number.error, "a number or word longer than 1048576 bytes");
}

}  // namespace
