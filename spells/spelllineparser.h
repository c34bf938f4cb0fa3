// SPDX-License-Identifier: GPL-3.0-or-later
// The one reading of a spell line, on its bytes in place: "[mark]source|name|
// type|level[|page]", or a comment beginning with "*". AddSpellLine stores what
// it finds and the tool's table keeps views of it, so the two cannot differ;
// and the one writing of a spell as such a line.
#pragma once

#include <string>
#include <string_view>

// A spell's level is 1 to this in a line (an index one less in memory).
inline constexpr int spellLevelCount = 10;

struct SpellLine {
    enum class Kind {
        Spell,
        Comment,
        // An ignored line, by the first rule it fails:
        TooFewSeparators,  // no level field
        NoLevel,           // the level field starts with no number
        LevelOutOfRange,   // a number, but not 1..10
        LevelBeyondInt,    // digits past the range of int (so out of range too)
    };

    Kind kind = Kind::TooFewSeparators;
    // The whole line up to its first NUL byte, where zero-terminated text ends.
    std::string_view text;
    // For a spell (and the level field of any line with three separators); each
    // view lies inside text.
    char mark = '\0';  // '!' or '#', NUL for none
    std::string_view source{};
    std::string_view name{};
    std::string_view type{};
    std::string_view levelField{};
    int level = -1;           // index 0..9 of a spell
    bool hasPage = false;     // exactly four separators: the rest of the line is the page
    std::string_view page{};  // empty without one

    // The mark as the spell list stores it: "!", "#" or empty.
    std::string_view MarkText() const { return text.substr(0, mark != '\0' ? 1 : 0); }
};

SpellLine ParseSpellLine(std::string_view line);

// Appends the spell as one line of a spell source file, without a line end: the
// mark, the source, "|", the name, "|", the type, "|", the level number (index
// + 1), then "|" and the page only when there is a page. Reading the line gives
// the same spell back while no text holds a "|".
void AppendSpellLine(std::string& out, std::string_view mark, std::string_view source, std::string_view name,
                     std::string_view type, int level, std::string_view page);
