// SPDX-License-Identifier: GPL-3.0-or-later
// Plain text and RTF without Qt: the exact bytes of a report written as a results document,
// and the text read back from RTF, paragraph by paragraph as the program shows it.
#include "rtf/rtfplaintext.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Compares whole strings in both directions between plain text and RTF. A write case gives only
// the body, and its test puts this header in front and the closing brace with CR LF behind; a read
// case gives the full RTF and the text expected from it. Both tables run as parameterized tests
// named after their cases. The last test joins the two directions by feeding what PlainTextToRtf
// writes to RtfToPlainText.
const std::string kHeader =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Sans Serif;}}\r\n{\\colortbl;}\r\n"
    "\\uc1\\pard\\plain\r\n";

struct WriteCase {
    // Ends up in the test's name through the lambda below, so it must be unique in the table and
    // hold only letters, digits and underscores.
    const char* name;
    std::string text;
    std::string body;  // between the header and the closing brace
};

// GoogleTest finds this by the argument's namespace, so it has to stay in the same one as
// WriteCase. Failures then show the case's name instead of a dump of its members.
void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }

class PlainTextToRtfWrites : public testing::TestWithParam<WriteCase> { };

TEST_P(PlainTextToRtfWrites, EachLineAsAParagraphInTheResultsFont)
{
    EXPECT_EQ(PlainTextToRtf(GetParam().text), kHeader + GetParam().body + "}\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlainTextToRtfWrites,
    testing::Values(
        WriteCase{"empty", "", "\\fs20\\par\r\n"},
        WriteCase{"report", "Level 1:\r\n  Spark (Type: Fire; Source: Tome, pg. 12)\r\n\r\n",
                  "\\fs20 Level 1:\\par\r\n  Spark (Type: Fire; Source: Tome, pg. 12)\\par\r\n\\par\r\n\\par\r\n"},
        WriteCase{"rtf_syntax", "a\\{b}", "\\fs20 a\\\\\\{b\\}\\par\r\n"},
        WriteCase{"windows_1252_fallback", "\xC3\xA9\xE2\x82\xAC", "\\fs20\\u233\\'e9\\u8364\\'80\\par\r\n"},
        WriteCase{"no_fallback", "\xE4\xB8\xAD", "\\fs20\\u20013?\\par\r\n"},
        WriteCase{"beyond_the_basic_plane", "\xF0\x9F\x98\x80", "\\fs20\\u-10179?\\u-8704?\\par\r\n"},
        WriteCase{"tab_then_digit", "\t1", "\\fs20\\tab 1\\par\r\n"},
        WriteCase{"control_character",
                  "a\x01"
                  "b",
                  "\\fs20 a\\u1?b\\par\r\n"},
        WriteCase{"lf_and_lone_cr_end_lines_too", "a\nb\rc", "\\fs20 a\\par\r\nb\\par\r\nc\\par\r\n"},
        // The CR LF goes first, and the CR LF it leaves behind ends one line.
        WriteCase{"cr_cr_lf", "a\r\r\nb", "\\fs20 a\\par\r\nb\\par\r\n"},
        WriteCase{"paragraph_separator",
                  "a\xE2\x80\xA9"
                  "b",
                  "\\fs20 a\\par\r\nb\\par\r\n"},
        WriteCase{"line_separator",
                  "a\xE2\x80\xA8"
                  "b",
                  "\\fs20 a\\line b\\par\r\n"}),
    [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

TEST(PlainTextToRtf, NamesTheFontAsGivenAndLeavesRtfsOwnSizeUnwritten)
{
    // \fs counts half points, so 11 becomes \fs22. A semicolon ends a font table entry, so the one
    // in the name must not appear as a second; the braces are escaped.
    EXPECT_EQ(PlainTextToRtf("x", {"Caf\xC3\xA9 {Sans};", 11}),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Caf\\u233? \\{Sans\\};}}\r\n"
              "{\\colortbl;}\r\n\\uc1\\pard\\plain\r\n\\fs22 x\\par\r\n}\r\n");
    // 12 points are 24 half points, the size RTF assumes after \plain, so no \fs is expected and
    // the text follows the header directly.
    EXPECT_EQ(PlainTextToRtf("x", {"Serif", 12}),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Serif;}}"
              "\r\n{\\colortbl;}\r\n\\uc1\\pard\\plain\r\nx\\par\r\n}\r\n");
}

struct ReadCase {
    const char* name;
    std::string rtf;
    std::string text;
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class RtfToPlainTextReads : public testing::TestWithParam<ReadCase> { };

TEST_P(RtfToPlainTextReads, TheTextTheProgramShows)
{
    // Both strings start out filled to show that a successful read replaces the text and empties
    // the error.
    std::string text = "left over";
    std::string error = "left over";
    ASSERT_TRUE(RtfToPlainText(GetParam().rtf, text, error));
    EXPECT_EQ(text, GetParam().text);
    EXPECT_EQ(error, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfToPlainTextReads,
    testing::Values(
        ReadCase{"paragraphs_end_in_lf_but_the_last", "{\\rtf1 a\\par b\\par}", "a\nb"},
        ReadCase{"an_empty_last_paragraph_counts", "{\\rtf1 a\\par\\par}", "a\n"}, ReadCase{"nothing", "{\\rtf1}", ""},
        ReadCase{"line_break", "{\\rtf1 a\\line b}", "a\nb"},
        ReadCase{"tab_and_no_break_space", "{\\rtf1 a\\tab b\\~c}", "a\tb c"},
        ReadCase{"picture_left_out", "{\\rtf1 a{\\pict\\pngblip 89504e470d0a1a0a}b}", "ab"},
        ReadCase{"table_row", "{\\rtf1 \\trowd\\cellx100 a\\cell b\\cell\\row c}", "a\tb\nc"},
        ReadCase{"page_break_between_paragraphs", "{\\rtf1 a\\par\\page b}", "a\nb"},
        ReadCase{"field_result_kept", "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt shown}}}", "shown"},
        ReadCase{"hidden_text_and_skipped_destination", "{\\rtf1 a{\\v b}{\\*\\unknown c}{\\stylesheet d}e}", "ae"},
        ReadCase{"code_page", "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0}", "\xD0\x9F\xD1\x80"},
        ReadCase{"unicode_and_its_fallback", "{\\rtf1 \\uc2\\u233\\'e9\\'e9x\\u8364?}", "\xC3\xA9x\xE2\x82\xAC"},
        ReadCase{"lone_surrogate", "{\\rtf1 \\u-10179?x}", "?x"},
        // A CR LF inserted as text in one format ends one paragraph, in two formats two.
        ReadCase{"cr_lf_in_one_run", "{\\rtf1 a\\u13?\\u10?b}", "a\nb"},
        ReadCase{"cr_lf_across_runs", "{\\rtf1 a\\u13?{\\b\\u10?}b}", "a\n\nb"},
        ReadCase{"byte_order_mark_and_blanks", "\xEF\xBB\xBF \r\n{\\rtf1 a}", "a"},
        ReadCase{"cut_short", "{\\rtf1 a\\par {\\b b", "a\nb"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(RtfToPlainText, RefusesWhatIsNotRtfAndLeavesTheTextAlone)
{
    // The signature must come first, whole and in lower case. Only a byte-order mark and blanks
    // may precede it, as a read case above shows; the x here may not.
    for (const std::string input : {"", "hello", "{\\rt", "x{\\rtf1 a}", "{\\RTF1 a}"}) {
        SCOPED_TRACE(input);
        std::string text = "kept";
        std::string error;
        EXPECT_FALSE(RtfToPlainText(input, text, error));
        EXPECT_EQ(error, "The file is not a Rich Text Format document.");
        EXPECT_EQ(text, "kept");
    }
}

TEST(RtfToPlainText, ReadsAWrittenReportBackWithLfLineEnds)
{
    // The five line ends are written as six paragraphs, and reading puts an LF between paragraphs
    // but none after the last, so five come back.
    const std::string report = "Level 1:\r\n  \xC3\x89vard \\{x} \xF0\x9F\x98\x80\t(Type: Ice)\r\n\r\nLevel 2:\r\n\r\n";
    std::string text;
    std::string error;
    ASSERT_TRUE(RtfToPlainText(PlainTextToRtf(report), text, error));
    EXPECT_EQ(text, "Level 1:\n  \xC3\x89vard \\{x} \xF0\x9F\x98\x80\t(Type: Ice)\n\nLevel 2:\n\n");
}

}  // namespace
