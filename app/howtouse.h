// SPDX-License-Identifier: GPL-3.0-or-later
// The How to Use help box's caption (English: the shell translates it in the "HowToUse"
// context) and its text in the user's language.
#pragma once

#include <string>

const char* HowToUseCaption();
std::string HowToUseText();
