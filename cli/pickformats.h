// SPDX-License-Identifier: GPL-3.0-or-later
// The picks of a draw in the formats that other tools read: Markdown (a heading
// per level, a list item per spell), JSON and CSV (one record per pick with its
// level, name, type, source, page and mark). Texts come out in UTF-8, read from
// the list as the program reads it.
#pragma once

#include <string>

class CSpellTable;

enum class PickFormat { Text, Markdown, Json, Csv };

// The word of --format (text, markdown, json, csv); false for any other.
bool PickFormatOfWord(const std::string& word, PickFormat& format);
// By OUT's extension, in any case: .md or .markdown, .json, .csv; Text otherwise.
PickFormat PickFormatOfName(const std::string& fileName);

// The picks of the table's last draw in a format other than Text; listIsUtf8 says
// whether the list's bytes are UTF-8 (else they are Windows-1252).
std::string FormatPicks(const CSpellTable& table, PickFormat format, bool listIsUtf8);
