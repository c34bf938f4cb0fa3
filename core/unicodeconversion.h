// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 and UTF-16 for the core: the text of RTF is UTF-16 units, files and the terminal
// take UTF-8. Both directions turn what cannot be converted into a replacement, never fail.
#pragma once

#include <string>
#include <string_view>

void AppendUtf8(std::string& out, char32_t character);

// Each byte that does not belong to a well-formed sequence (overlong forms, surrogates and
// values past U+10FFFF included) becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);

// A surrogate without its other half becomes '?', as the program's own conversion writes it,
// so that the command-line tool and the program give the same bytes.
std::string Utf16ToUtf8(std::u16string_view text);
