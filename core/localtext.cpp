// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/localtext.h"

std::string LocalText::Filled(const std::string& pattern) const
{
    // One pass, so that a value holding "%2" stays as it is.
    std::string text;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
            text += pattern[i + 1] == '1' ? first : second;
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}
