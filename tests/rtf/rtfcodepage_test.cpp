// SPDX-License-Identifier: GPL-3.0-or-later
// Code pages: Windows-1252 byte by byte in both directions, and another page from the system's
// converter, as the reader and the command-line tool decode text with them.
#include "rtf/rtfcodepage.h"

#include "core/unicodeconversion.h"

#include <gtest/gtest.h>

namespace {

TEST(RtfCodePage, Windows1252GivesEveryByteACharacterThatEncodesBackToIt)
{
    const CRtfCodePage page;
    for (int byte = 0; byte < 256; ++byte) {
        const char16_t character = page.Decode((unsigned char)byte);
        EXPECT_EQ(CRtfCodePage::EncodeWindows1252(character), byte) << byte;
    }
    EXPECT_EQ(page.Decode(0x80), 0x20AC);
    EXPECT_EQ(page.Decode(0x9F), 0x0178);
    EXPECT_EQ(page.Decode(0x81), 0x0081) << "an unassigned byte stands for its control character";
    EXPECT_EQ(page.Decode(0xE9), 0x00E9);
    EXPECT_EQ(CRtfCodePage::EncodeWindows1252(0x4E2D), -1);
}

TEST(RtfCodePage, TextInACodePageBecomesUtf8)
{
    EXPECT_EQ(CRtfCodePage().ToUtf8("caf\xE9 \x80\x81\x9Fz"), "caf\xC3\xA9 \xE2\x82\xAC\xC2\x81\xC5\xB8z");
    EXPECT_EQ(CRtfCodePage().ToUtf8(""), "");
    EXPECT_EQ(CRtfCodePage(1251).ToUtf8("\xCF\xF0\xE8"), "\xD0\x9F\xD1\x80\xD0\xB8");
    // A code page nobody knows reads as Windows-1252.
    EXPECT_EQ(CRtfCodePage(99999).ToUtf8("\xE9"), "\xC3\xA9");
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all += char(byte);
    EXPECT_EQ(Utf8ToUtf16(CRtfCodePage().ToUtf8(all)).size(), 256u) << "one character per byte";
}

}  // namespace
