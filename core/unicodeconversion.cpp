// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 decoding to the ranges that well-formed UTF-8 allows, and encoding of UTF-16.
#include "core/unicodeconversion.h"

namespace {

// Converts text both ways between UTF-8 and UTF-16, replacing what is malformed instead of
// failing. Towards UTF-16, a byte that starts no well-formed sequence becomes U+FFFD; towards
// UTF-8, a surrogate without its partner becomes a question mark. Each sequence or pair is checked
// before it is decoded, since AppendUtf16 and AppendUtf8 check nothing themselves.
bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void AppendUtf16(std::u16string& out, char32_t character)
{
    if (character < 0x10000) {
        out += char16_t(character);
        return;
    }
    // The 20 bits left after the subtraction split into ten for each unit: U+1F600 leaves 0xF600,
    // which gives 0xD83D and 0xDE00.
    character -= 0x10000;
    out += char16_t(0xD800 + (character >> 10));
    out += char16_t(0xDC00 + (character & 0x3FF));
}

// The length of the well-formed sequence at p, or 0; the second byte's range rules out
// overlong forms, surrogates and values past U+10FFFF.
std::size_t SequenceLength(const unsigned char* p, const unsigned char* end)
{
    const unsigned char lead = *p;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length test comes first, so a sequence cut off by the end is refused before its second
    // byte is read.
    if (std::size_t(end - p) < length || p[1] < low || p[1] > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (p[i] < 0x80 || p[i] > 0xBF)
            return 0;
    }
    return length;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t character)
{
    if (character < 0x80) {
        out += char(character);
    } else if (character < 0x800) {
        out += char(0xC0 | (character >> 6));
        out += char(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        out += char(0xE0 | (character >> 12));
        out += char(0x80 | ((character >> 6) & 0x3F));
        out += char(0x80 | (character & 0x3F));
    } else {
        out += char(0xF0 | (character >> 18));
        out += char(0x80 | ((character >> 12) & 0x3F));
        out += char(0x80 | ((character >> 6) & 0x3F));
        out += char(0x80 | (character & 0x3F));
    }
}

std::u16string Utf8ToUtf16(std::string_view utf8)
{
    std::u16string out;
    // No sequence gives more units than it has bytes (four bytes give two), so this room is
    // enough.
    out.reserve(utf8.size());
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    while (p < end) {
        if (*p < 0x80) {
            out += char16_t(*p++);
            continue;
        }
        const std::size_t length = SequenceLength(p, end);
        if (length == 0) {
            // One byte is skipped, not the whole broken sequence, so that valid text right after
            // it survives: E2 82 41 gives two U+FFFD and then A.
            out += char16_t(0xFFFD);
            ++p;
            continue;
        }
        // The mask keeps the lead's payload bits, 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4: E2 82
        // AC starts from 2 and ends as 0x20AC.
        char32_t character = *p & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i)
            character = (character << 6) | (p[i] & 0x3F);
        AppendUtf16(out, character);
        p += length;
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[++i]) - 0xDC00));
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            out += '?';
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}
