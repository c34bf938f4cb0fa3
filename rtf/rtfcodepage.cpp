// SPDX-License-Identifier: GPL-3.0-or-later
// Code page tables: Windows-1252 is built in; other single-byte code pages come from the
// C library's converter, one byte at a time, so a missing converter only means 1252.
#include "rtf/rtfcodepage.h"

#include "core/unicodeconversion.h"

#include <iconv.h>

namespace {

// 0x80..0x9F of Windows-1252; its five unassigned bytes map to the C1 controls, as Windows does.
constexpr std::array<char16_t, 32> kWindows1252Low = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Double-byte code pages: their lead bytes mean nothing alone, so a byte table cannot hold them.
bool IsDoubleByte(int codePage)
{
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950 || codePage == 1361;
}

iconv_t OpenConverter(int codePage)
{
    const std::string number = std::to_string(codePage);
    const std::string names[] = {codePage == 10000 ? std::string("MACINTOSH") : "CP" + number, "WINDOWS-" + number,
                                 "IBM" + number};
    for (const std::string& name : names) {
        iconv_t converter = iconv_open("UTF-16LE", name.c_str());
        if (converter != iconv_t(-1))
            return converter;
    }
    return iconv_t(-1);
}

// One byte through the converter; U+FFFD when it yields no single UTF-16 unit.
char16_t ConvertByte(iconv_t converter, unsigned char byte)
{
    char in[1] = {char(byte)};
    char out[8] = {};
    char* inPointer = in;
    char* outPointer = out;
    size_t inLeft = 1;
    size_t outLeft = sizeof out;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    const size_t converted = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
    // Converters that combine characters hold the last one back until flushed.
    iconv(converter, nullptr, nullptr, &outPointer, &outLeft);
    if (converted == size_t(-1) || inLeft != 0 || sizeof out - outLeft != 2)
        return 0xFFFD;
    return char16_t((unsigned char)out[0] | ((unsigned char)out[1] << 8));
}

}  // namespace

CRtfCodePage::CRtfCodePage()
{
    for (int i = 0; i < 32; ++i)
        high[i] = kWindows1252Low[i];
    for (int i = 32; i < 128; ++i)
        high[i] = char16_t(0x80 + i);
}

CRtfCodePage::CRtfCodePage(int codePage) : CRtfCodePage()
{
    if (codePage == 1252 || codePage <= 0 || IsDoubleByte(codePage))
        return;
    iconv_t converter = OpenConverter(codePage);
    if (converter == iconv_t(-1))
        return;
    for (int i = 0; i < 128; ++i)
        high[i] = ConvertByte(converter, (unsigned char)(0x80 + i));
    iconv_close(converter);
}

std::string CRtfCodePage::ToUtf8(std::string_view bytes) const
{
    std::string utf8;
    utf8.reserve(bytes.size() + bytes.size() / 8);
    for (const char c : bytes)
        AppendUtf8(utf8, Decode((unsigned char)c));
    return utf8;
}

int CRtfCodePage::EncodeWindows1252(char32_t character)
{
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return int(character);
    for (int i = 0; i < 32; ++i) {
        if (kWindows1252Low[i] == character)
            return 0x80 + i;
    }
    return -1;
}
