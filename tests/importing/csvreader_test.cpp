// SPDX-License-Identifier: GPL-3.0-or-later
// CSV records: RFC 4180 quoting, the separator the header uses, line ends and
// rows, and a quoted field that never closes.
#include "importing/csvreader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives CCsvReader over small texts and compares whole records, each a row number with its
// fields. ReadAll drains a reader through Next, and the parameterized test does so twice for every
// entry of the table, once with the text given whole and once through CTrickleSource, expecting
// equal results. Two further tests step Next by hand to look at what holds between records: the
// failure state, and the long-field, blank and kept-column answers.
struct Record {
    size_t row;
    std::vector<std::string> fields;
    bool operator==(const Record&) const = default;
};

// Stops at the first false from Next, which comes at the end of the text and also on a failure, so
// callers look at Failed() afterwards to tell the two apart.
std::vector<Record> ReadAll(CCsvReader& reader)
{
    std::vector<Record> records;
    std::vector<std::string> fields;
    size_t row = 0;
    while (reader.Next(fields, row))
        records.push_back({row, fields});
    return records;
}

// GoogleTest finds this by argument type when a comparison fails; the brackets make empty fields
// visible, as in "row 2: [] [] []".
void PrintTo(const Record& record, std::ostream* os)
{
    *os << "row " << record.row << ":";
    for (const std::string& field : record.fields)
        *os << " [" << field << "]";
}

struct Case {
    const char* name;
    const char* text;
    char separator;
    std::vector<Record> records;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class CsvReaderTest : public testing::TestWithParam<Case> { };

// Hands its text over a byte at a time, so that every record and field crosses
// the ends of what the reader holds.
class CTrickleSource : public CByteSource {
public:
    // Keeps a view and not a copy, so the text must outlive the source.
    explicit CTrickleSource(std::string_view text) : text(text) { }
    size_t Read(char* buffer, size_t most) override
    {
        if (text.empty() || most == 0)
            return 0;
        buffer[0] = text.front();
        text.remove_prefix(1);
        return 1;
    }

private:
    std::string_view text;
};

TEST_P(CsvReaderTest, ReadsEveryRecord)
{
    CCsvReader reader(GetParam().text);
    // Asked before the first Next, so the choice of separator must not wait for a record to be
    // read.
    EXPECT_EQ(reader.Separator(), GetParam().separator);
    EXPECT_EQ(ReadAll(reader), GetParam().records);
    EXPECT_FALSE(reader.Failed());

    CTrickleSource trickle(GetParam().text);
    CCsvReader trickled(trickle);
    EXPECT_EQ(trickled.Separator(), GetParam().separator);
    EXPECT_EQ(ReadAll(trickled), GetParam().records);
    EXPECT_FALSE(trickled.Failed());
}

// Row numbers count records and not lines: in a_row_spanning_lines_is_one_row the quoted break
// keeps 1 and 2 together in row 2, and b is row 3. Where the header holds several separators
// outside quotes the more frequent one is expected, with comma winning a tie: a;b;c,d has two
// semicolons to one comma, while a;b,c has one of each.
const Case cases[] = {
    {"plain", "a,b\n1,2\n", ',', {{1, {"a", "b"}}, {2, {"1", "2"}}}},
    {"last_line_without_break", "a,b\n1,2", ',', {{1, {"a", "b"}}, {2, {"1", "2"}}}},
    {"crlf", "a,b\r\n1,2\r\n", ',', {{1, {"a", "b"}}, {2, {"1", "2"}}}},
    {"cr_alone", "a;b\r1;2\r\r3;4", ';', {{1, {"a", "b"}}, {2, {"1", "2"}}, {3, {""}}, {4, {"3", "4"}}}},
    {"cr_alone_ends_the_header_for_the_separator", "a;b\r1,2,3,4\r", ';', {{1, {"a", "b"}}, {2, {"1,2,3,4"}}}},
    {"line_ends_mixed", "a\r\nb\rc\nd", ',', {{1, {"a"}}, {2, {"b"}}, {3, {"c"}}, {4, {"d"}}}},
    {"cr_inside_quotes_stays", "a\r\"x\ry\"\r", ',', {{1, {"a"}}, {2, {"x\ry"}}}},
    {"quoted_separator_quote_and_break",
     "a,b\n\"x, y\",\"say \"\"hi\"\"\r\nthen\"\n",
     ',',
     {{1, {"a", "b"}}, {2, {"x, y", "say \"hi\"\r\nthen"}}}},
    {"quote_inside_a_field_is_a_character",
     "a,b\n5\" nail,x\"y\"\n",
     ',',
     {{1, {"a", "b"}}, {2, {"5\" nail", "x\"y\""}}}},
    {"empty_fields", "a,b,c\n,,\n", ',', {{1, {"a", "b", "c"}}, {2, {"", "", ""}}}},
    {"blank_line_is_a_row", "a\n\nb\n", ',', {{1, {"a"}}, {2, {""}}, {3, {"b"}}}},
    {"a_row_spanning_lines_is_one_row", "a\n\"1\n2\"\nb\n", ',', {{1, {"a"}}, {2, {"1\n2"}}, {3, {"b"}}}},
    {"semicolon_from_the_header", "a;b;c,d\n1;2,3\n", ';', {{1, {"a", "b", "c,d"}}, {2, {"1", "2,3"}}}},
    {"a_tie_goes_to_comma", "a;b,c\n", ',', {{1, {"a;b", "c"}}}},
    {"tab_from_the_header", "a\tb\n1\t2\n", '\t', {{1, {"a", "b"}}, {2, {"1", "2"}}}},
    {"separators_inside_quotes_do_not_count", "\"a;b;c\",d\n", ',', {{1, {"a;b;c", "d"}}}},
    {"no_separator_means_comma", "name\nx;y\n", ',', {{1, {"name"}}, {2, {"x;y"}}}},
    {"byte_order_mark_skipped", "\xEF\xBB\xBFname;level\n", ';', {{1, {"name", "level"}}}},
    {"empty_text", "", ',', {}},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Texts, CsvReaderTest, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(CsvReader, AQuotedFieldThatNeverClosesFailsInTheRowWhereItBegan)
{
    CCsvReader reader("a,b\n1,2\n3,\"open\n4,5\n");
    std::vector<std::string> fields;
    size_t row = 0;
    ASSERT_TRUE(reader.Next(fields, row));
    ASSERT_TRUE(reader.Next(fields, row));
    EXPECT_FALSE(reader.Next(fields, row));
    EXPECT_TRUE(reader.Failed());
    // The quote opens in row 3 and swallows 4,5 as well, so row names the place where the field
    // began, and no part of the record comes back in fields.
    EXPECT_EQ(row, 3);
    EXPECT_TRUE(fields.empty());
    EXPECT_FALSE(reader.Next(fields, row));
}

// A field longer than the bound keeps its start and the record names it; the
// fields of columns not kept read as empty but still make a record not blank.
TEST(CsvReader, LongFieldsAreCutAndNamedAndOnlyKeptColumnsHoldText)
{
    // The bound of 4 counts the text after quotes are undone: in quoted_past_the_bound the kept
    // part is c, one quote, d and the line break. longFields holds the index of the first cut
    // field in each record, npos when nothing was cut.
    const struct {
        const char* name;
        const char* text;
        std::vector<std::vector<std::string>> records;
        std::vector<size_t> longFields;
        std::vector<bool> blanks;
    } cases[] = {
        {"within_the_bound", "abcd,ef\n", {{"abcd", "ef"}}, {std::string::npos}, {false}},
        {"unquoted_past_the_bound", "abcdefgh,ef\n", {{"abcd", "ef"}}, {0}, {false}},
        {"quoted_past_the_bound", "ab,\"c\"\"d\nefgh\"\n", {{"ab", "c\"d\n"}}, {1}, {false}},
        {"first_long_field_named",
         "a,bcdefg,hijklm\nx\n",
         {{"a", "bcde", "hijk"}, {"x"}},
         {1, std::string::npos},
         {false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CCsvReader reader(c.text, 4);
        std::vector<std::string> fields;
        size_t row = 0;
        for (size_t i = 0; i < c.records.size(); ++i) {
            ASSERT_TRUE(reader.Next(fields, row));
            EXPECT_EQ(fields, c.records[i]);
            EXPECT_EQ(reader.LongField(), c.longFields[i]);
            EXPECT_EQ(reader.Blank(), c.blanks[i]);
        }
        EXPECT_FALSE(reader.Next(fields, row));
    }

    CCsvReader reader("name,notes,level\nSpark,long notes here,1\n,x,\n,,\n", 4);
    std::vector<std::string> fields;
    size_t row = 0;
    ASSERT_TRUE(reader.Next(fields, row));
    reader.KeepOnly({true, false, true});
    ASSERT_TRUE(reader.Next(fields, row));
    EXPECT_EQ(fields, (std::vector<std::string>{"Spar", "", "1"}));
    EXPECT_EQ(reader.LongField(), 0u) << "a column that is not kept is never long";
    ASSERT_TRUE(reader.Next(fields, row));
    EXPECT_EQ(fields, (std::vector<std::string>{"", "", ""}));
    // The x sits in the column that is not kept, so all three fields look empty though the record
    // is not blank; the next record, with nothing but separators, is.
    EXPECT_FALSE(reader.Blank());
    ASSERT_TRUE(reader.Next(fields, row));
    EXPECT_TRUE(reader.Blank());
}

}  // namespace
