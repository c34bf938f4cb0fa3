// SPDX-License-Identifier: GPL-3.0-or-later
// The list's bytes shown as QString and written back: UTF-8 and Windows-1252.
#include "qtbridge/textconversion.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

namespace {

// Converts bytes to QString and back in UTF-8 and Windows-1252 and checks both directions against
// fixed values. This name is what the round-trip suite expects to see from either encoding: its
// first letter is C3 89 in one and C9 in the other, its apostrophe E2 80 99 or 92. The remaining
// tests cover the Windows-1252 table byte by byte, characters it cannot hold, absent strings, and
// the search for the first character that would be lost.
const QString tentacles = QString::fromUtf8("\xC3\x89vard\xE2\x80\x99s Tentacles");

struct EncodedName {
    const char* name;
    TextEncoding encoding;
    std::string bytes;
};

class TextConversionRoundTrip : public testing::TestWithParam<EncodedName> { };

TEST_P(TextConversionRoundTrip, ShowsTheNameAndGivesBackTheSameBytes)
{
    const EncodedName& row = GetParam();
    const QString shown = ToQString(row.bytes, row.encoding);
    // Checked against a fixed text before it is written back, since two conversions with matching
    // mistakes would still return the same bytes.
    EXPECT_EQ(shown, tentacles) << shown.toStdString();
    EXPECT_EQ(FromQString(shown, row.encoding), row.bytes);
    EXPECT_EQ(ToQString(CDynString(row.bytes.c_str()), row.encoding), tentacles);
}

INSTANTIATE_TEST_SUITE_P(Encodings, TextConversionRoundTrip,
                         testing::Values(EncodedName{"utf8", TextEncoding::Utf8, "\xC3\x89vard\xE2\x80\x99s Tentacles"},
                                         EncodedName{"windows1252", TextEncoding::Windows1252,
                                                     "\xC9vard\x92s Tentacles"}),
                         [](const testing::TestParamInfo<EncodedName>& info) { return info.param.name; });

TEST(TextConversion, EveryByteRoundTripsThroughWindows1252AsItsOwnCharacter)
{
    std::string all;
    // An int, because an unsigned char would wrap from 255 to 0 and the loop would not end.
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const QString text = ToQString(all, TextEncoding::Windows1252);
    // Byte 0 is part of the text, so 256 also shows that a zero does not end the conversion.
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(FromQString(text, TextEncoding::Windows1252), all);
    std::set<char16_t> distinct;
    for (QChar c : text)
        distinct.insert(c.unicode());
    EXPECT_EQ(distinct.size(), 256u);
}

TEST(TextConversion, Windows1252MapsItsHighControlRangeToTheCodePageCharacters)
{
    struct Row {
        unsigned char byte;
        char16_t shown;
    };
    // The code page leaves 81, 8D, 8F, 90 and 9D unassigned; they are shown as the control
    // characters of the same number, which lets them be written back. 7F, A0 and FF also keep
    // their number.
    const Row rows[] = {{0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090},
                        {0x92, 0x2019}, {0x9D, 0x009D}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xFF, 0x00FF}, {0x7F, 0x007F}};
    for (const Row& row : rows) {
        const QString text = ToQString(std::string(1, static_cast<char>(row.byte)), TextEncoding::Windows1252);
        ASSERT_EQ(text.size(), 1);
        // Cast so that the message prints the byte as a number and not as a raw character.
        EXPECT_EQ(text[0].unicode(), row.shown) << "byte " << int(row.byte);
    }
}

TEST(TextConversion, Windows1252WritesAQuestionMarkForEachCharacterItCannotHold)
{
    struct Row {
        const char* name;
        QString text;
        std::string bytes;
    };
    // The first literal is split before "b" because a hex escape would swallow that letter as
    // another digit. The second character lies beyond the basic plane and takes two QString units,
    // yet must give one question mark.
    const Row rows[] = {
        {"cjk",
         QString::fromUtf8("a\xE6\x97\xA5\xE6\x9C\xAC"
                           "b"),
         "a??b"},
        {"outside the basic plane is one character", QString::fromUtf8("x\xF0\x9F\x90\x89y"), "x?y"},
        {"a dash the code page has", QString::fromUtf8("\xE2\x80\x94"), "\x97"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(FromQString(row.text, TextEncoding::Windows1252), row.bytes) << row.name;
}

TEST(TextConversion, AbsentStringIsEmptyText)
{
    EXPECT_TRUE(ToQString(CDynString(), TextEncoding::Utf8).isEmpty());
    EXPECT_TRUE(ToQString(CDynString(), TextEncoding::Windows1252).isEmpty());
}

struct UnencodableCase {
    const char* name;
    const char* text;
    TextEncoding encoding;
    // Empty when nothing would be lost. A char32_t holds a whole code point, so U+1D11E is named
    // as itself and not as half of a surrogate pair.
    std::optional<char32_t> first;
};

class FirstUnencodable : public testing::TestWithParam<UnencodableCase> { };

TEST_P(FirstUnencodable, NamesTheFirstCharacterThatWouldBeLost)
{
    const UnencodableCase& row = GetParam();
    // The leading colons are needed: inside this test the plain name means the fixture class, not
    // the function.
    EXPECT_EQ(::FirstUnencodable(QString::fromUtf8(row.text), row.encoding), row.first);
}

INSTANTIATE_TEST_SUITE_P(
    , FirstUnencodable,
    testing::Values(
        UnencodableCase{"code_page_letters", "Caf\xC3\xA9 \xE2\x82\xAC\xE2\x80\x99", TextEncoding::Windows1252, {}},
        UnencodableCase{"cyrillic", "a\xD0\x96\xD0\xB0\xD1\x80", TextEncoding::Windows1252, U'\u0416'},
        UnencodableCase{"beyond_the_basic_plane", "x\xF0\x9D\x84\x9E\xD0\x96", TextEncoding::Windows1252,
                        U'\U0001D11E'},
        UnencodableCase{"utf8_holds_everything", "\xD0\x96\xF0\x9D\x84\x9E", TextEncoding::Utf8, {}}),
    [](const testing::TestParamInfo<UnencodableCase>& info) { return std::string(info.param.name); });

}  // namespace
