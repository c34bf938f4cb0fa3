// SPDX-License-Identifier: GPL-3.0-or-later
// Cutting a quoted text short.
#include "importing/shorttext.h"

std::string ShortText(std::string_view text, size_t mostBytes)
{
    if (text.size() <= mostBytes)
        return std::string(text);
    size_t end = mostBytes;
    // Back to the start of a character: a UTF-8 continuation byte is 10xxxxxx,
    // and no character has more than three.
    for (int back = 0; back < 3 && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80; ++back)
        --end;
    return std::string(text.substr(0, end)) + "...";
}
