// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 and UTF-16: every scalar value both ways, and what becomes of input that is not
// well formed.
#include "core/unicodeconversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace {

// The UTF-16 side is worked out here rather than by the library, so it is an independent
// reference. AppendUtf8 is checked by the total size and by decoding its output back to that
// reference.
TEST(UnicodeConversion, EveryScalarValueGoesThereAndBack)
{
    std::string utf8;
    std::u16string utf16;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // Surrogates are not scalar values. Encoded as three bytes they are ill formed, as the
        // encoded_surrogate row below shows, and would not survive the round trip.
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        AppendUtf8(utf8, c);
        if (c < 0x10000) {
            utf16 += char16_t(c);
        } else {
            // U+1F600 less 0x10000 is 0xF600: its top ten bits, 0x3D, give 0xD83D, and its low
            // ten, 0x200, give 0xDE00.
            utf16 += char16_t(0xD800 + ((c - 0x10000) >> 10));
            utf16 += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    // One, two, three (less the surrogates) and four bytes.
    EXPECT_EQ(utf8.size(), 0x80u + (0x800u - 0x80u) * 2 + (0x10000u - 0x800u - 0x800u) * 3 + 0x100000u * 4);
    const std::u16string decoded = Utf8ToUtf16(utf8);
    // This has to stop the test on a difference, because the three-iterator std::mismatch reads as
    // many units from utf16 as decoded holds.
    ASSERT_EQ(decoded.size(), utf16.size());
    const auto mismatch = std::mismatch(decoded.begin(), decoded.end(), utf16.begin());
    EXPECT_TRUE(mismatch.first == decoded.end()) << "first difference at unit " << (mismatch.first - decoded.begin());
    // Compared inside EXPECT_TRUE, so that a failure does not print strings of megabytes.
    EXPECT_TRUE(Utf16ToUtf8(utf16) == utf8);
}

// The strings carry their own length, which lets the nul_kept row hold a zero in the middle.
struct DecodeCase {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// members.
void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.name; }

class Utf8Decoding : public testing::TestWithParam<DecodeCase> { };

// Replacements are counted per byte, not per broken sequence: the cut-off E2 82 gives two U+FFFD,
// and the four bytes past 10FFFF give four.
TEST_P(Utf8Decoding, TurnsEachStrayByteIntoOneReplacement)
{
    EXPECT_EQ(Utf8ToUtf16(GetParam().utf8), GetParam().utf16);
}

INSTANTIATE_TEST_SUITE_P(Cases, Utf8Decoding,
                         testing::Values(DecodeCase{"one_to_four_bytes", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
                                                    u"a\u00E9\u20AC\U0001F600"},
                                         DecodeCase{"overlong_slash",
                                                    "\xC0\xAF"
                                                    "b",
                                                    u"\uFFFD\uFFFDb"},
                                         DecodeCase{"overlong_three_bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
                                         DecodeCase{"encoded_surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                                         DecodeCase{"past_10ffff", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                                         DecodeCase{"cut_short", "x\xE2\x82", u"x\uFFFD\uFFFD"},
                                         DecodeCase{"lone_continuation", "\x80y", u"\uFFFDy"},
                                         DecodeCase{"windows_1252_bytes", "caf\xE9!", u"caf\uFFFD!"},
                                         DecodeCase{"nul_kept", std::string("a\0b", 3), std::u16string(u"a\0b", 3)}),
                         [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

TEST(UnicodeConversion, ASurrogateWithoutItsOtherHalfBecomesAQuestionMark)
{
    EXPECT_EQ(Utf16ToUtf8(std::u16string{u'a', char16_t(0xD83D), u'b'}), "a?b");
    // Both halves are here but in the wrong order, so neither pairs up and each gives its own
    // question mark.
    EXPECT_EQ(Utf16ToUtf8(std::u16string{char16_t(0xDE00), char16_t(0xD83D)}), "??");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{char16_t(0xD83D)}), "?");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{char16_t(0xD83D), char16_t(0xDE00)}), "\xF0\x9F\x98\x80");
}

}  // namespace
