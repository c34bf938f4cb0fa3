// SPDX-License-Identifier: GPL-3.0-or-later
// Single-byte Windows code pages: what the bytes 0x80..0xFF of an RTF `\'hh` escape, of raw RTF
// text or of a spell list that is not UTF-8 mean, and the Windows-1252 byte the RTF writer offers.
#pragma once

#include <array>
#include <string>
#include <string_view>

class CRtfCodePage {
public:
    // Windows-1252, the code page of RTF files that declare none.
    CRtfCodePage();
    // Any single-byte code page the system converter knows; Windows-1252 for the others.
    explicit CRtfCodePage(int codePage);

    char16_t Decode(unsigned char byte) const { return byte < 0x80 ? char16_t(byte) : high[byte - 0x80]; }
    // Text in this code page as UTF-8: every byte is one character.
    std::string ToUtf8(std::string_view bytes) const;

    // The Windows-1252 byte for a character, or -1 when that code page has none.
    static int EncodeWindows1252(char32_t character);

private:
    std::array<char16_t, 128> high;
};
