// SPDX-License-Identifier: GPL-3.0-or-later
// ShortText: a text quoted in a message, cut so that a message stays a line
// however long the text it quotes (a 100,000-digit number, a name of a
// gigabyte).
#pragma once

#include <string>
#include <string_view>

// At most mostBytes bytes of text, cut between UTF-8 characters, and "..." when cut.
std::string ShortText(std::string_view text, size_t mostBytes = 80);
