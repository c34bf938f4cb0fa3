// SPDX-License-Identifier: GPL-3.0-or-later
// The spell source file as a whole: its lines into a spell list, the list back
// into the bytes of a file, and the test that decides how its text is decoded.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CSpellList;
class CSpellTable;

// Whether every line of a file read in pieces (ReadTextPieces) fits a CDynString.
// A file with a longer line is not loaded at all, so that no line of it is ever
// cut short.
bool EveryLineFits(const std::vector<std::string>& pieces);

// Hands every line to the parser in file order; the caller resets the list first.
void LoadSpellLines(CSpellList& list, const std::vector<std::string>& lines);
// The same for a file read in pieces, each freed once its lines are in, so that the
// file's bytes shrink as the list grows. After each piece goOn hears how much of the
// file is in (0 to 1); once it answers false the load stops there. Returns how many
// lines there were, or -1 when it stopped.
int LoadSpellPieces(CSpellList& list, std::vector<std::string>& pieces, const std::function<bool(double)>& goOn);

// The comment lines, then the spells of levels 1 to 10, each line ending in CR LF
// and nothing else: an empty list without comments gives no bytes at all. Only a
// first line that begins with the bytes of a UTF-8 byte-order mark gets a mark
// ahead of it, so that reading the file keeps the line whole.
std::string FormatSpellSourceFile(CSpellList& list);
std::string FormatSpellSourceFile(const CSpellTable& table);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view bytes);
// How a loaded list's text is read: as UTF-8 when every line is valid UTF-8 (no
// lines count as valid), else as Windows-1252.
bool AllLinesValidUtf8(const std::vector<std::string>& lines);
// The same for the lines of a file read in pieces.
bool AllPieceLinesValidUtf8(const std::vector<std::string>& pieces);
