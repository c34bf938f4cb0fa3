// Single-byte Windows code pages for the RTF codec: what the bytes 0x80..0xFF of a
// `\'hh` escape or of raw text mean, and the Windows-1252 byte the writer offers as fallback.
#pragma once

#include <array>

class CRtfCodePage {
public:
    // Windows-1252, the code page of RTF files that declare none.
    CRtfCodePage();
    // Any single-byte code page the system converter knows; Windows-1252 for the others.
    explicit CRtfCodePage(int codePage);

    char16_t Decode(unsigned char byte) const { return byte < 0x80 ? char16_t(byte) : high[byte - 0x80]; }

    // The Windows-1252 byte for a character, or -1 when that code page has none.
    static int EncodeWindows1252(char32_t character);

private:
    std::array<char16_t, 128> high;
};
