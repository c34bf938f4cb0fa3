// SPDX-License-Identifier: GPL-3.0-or-later
// The reasons come from the parser's own reading, after the two that a reader of
// the file sees first: a NUL cuts the line short, and an empty line has nothing.
#include "cli/linecheck.h"

#include "spells/spelllineparser.h"

std::string IgnoredLineReason(std::string_view line)
{
    if (line.find('\0') != std::string_view::npos)
        return "NUL byte in the line, which ends it early (is the file UTF-16?)";
    if (line.empty())
        return "empty line";
    const SpellLine parsed = ParseSpellLine(line);
    const std::string level(parsed.levelField);
    switch (parsed.kind) {
    case SpellLine::Kind::TooFewSeparators: return "fewer than three separators";
    case SpellLine::Kind::NoLevel: return "no level";
    case SpellLine::Kind::LevelBeyondInt: return "level '" + level + "' outside 1..10 (beyond what a number can hold)";
    default: return "level '" + level + "' outside 1..10";
    }
}
