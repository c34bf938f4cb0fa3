// SPDX-License-Identifier: GPL-3.0-or-later
// LocalText: a text of the program with the values that fill its "%1" and "%2", kept
// apart so that the window can show it in the user's language while the tool prints
// the English as written.
#pragma once

#include <string>
#include <utility>

// Marks a literal for lupdate without Qt; spelt exactly as Qt defines it, so that a
// Qt header included later redefines it to the same.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

struct LocalText {
    LocalText() = default;
    LocalText(const char* text, std::string first = std::string(), std::string second = std::string())
        : text(text), first(std::move(first)), second(std::move(second))
    {
    }

    const char* text = "";  // English, marked with QT_TRANSLATE_NOOP
    std::string first;
    std::string second;

    // pattern (the text or its translation) with "%1" and "%2" filled in.
    std::string Filled(const std::string& pattern) const;
    std::string English() const { return Filled(text); }
};
