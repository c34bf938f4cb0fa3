// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing a spell line.
#include "spells/spelllineparser.h"

#include "core/dynstring.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

// The high bit of every byte of x that is zero, and of no other byte.
uint64_t ZeroBytes(uint64_t x)
{
    constexpr uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
    return ~(((x & low7) + low7) | x | low7);
}

// Where a line's text ends (its first NUL, or its end), the positions of its
// first four separators before that, and their count, stopped at 5. Eight bytes
// at a time where bytes are in memory order, since lines are mostly long runs
// without either byte.
struct Separators {
    size_t end;
    size_t p[4] = {0, 0, 0, 0};
    int count = 0;
};

Separators FindSeparators(std::string_view line)
{
    Separators found{line.size()};
    const auto take = [&found](size_t i, char c) {
        if (c == '\0') {
            found.end = i;
            return false;
        }
        if (found.count < 4)
            found.p[found.count] = i;
        if (found.count < 5)
            ++found.count;
        return true;
    };
    size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        constexpr uint64_t bars = 0x7C7C7C7C7C7C7C7Cull;
        // The hits of one word, from byte skip on; false once the text has ended.
        const auto scan = [&](size_t from, unsigned skip) {
            uint64_t word;
            std::memcpy(&word, line.data() + from, 8);
            uint64_t hits = (ZeroBytes(word ^ bars) | ZeroBytes(word)) & (~0ull << (8 * skip));
            for (; hits != 0; hits &= hits - 1) {
                const size_t at = from + static_cast<size_t>(std::countr_zero(hits) / 8);
                if (!take(at, line[at]))
                    return false;
            }
            return true;
        };
        for (; i + 8 <= line.size(); i += 8) {
            if (!scan(i, 0))
                return found;
        }
        // The last bytes as the end of a word that overlaps the one before.
        if (i < line.size() && line.size() >= 8) {
            scan(line.size() - 8, static_cast<unsigned>(i - (line.size() - 8)));
            return found;
        }
    }
    for (; i < line.size(); ++i) {
        if ((line[i] == '|' || line[i] == '\0') && !take(i, line[i]))
            return found;
    }
    return found;
}

}  // namespace

SpellLine ParseSpellLine(std::string_view line)
{
    const Separators found = FindSeparators(line);
    const size_t* p = found.p;
    line = line.substr(0, found.end);
    if (!line.empty() && line.front() == '*')
        return SpellLine{.kind = SpellLine::Kind::Comment, .text = line};
    if (found.count < 3)
        return SpellLine{.kind = SpellLine::Kind::TooFewSeparators, .text = line};

    const char mark = line.front() == '!' || line.front() == '#' ? line.front() : '\0';
    const size_t sourceStart = mark != '\0' ? 1 : 0;
    const bool hasPage = found.count == 4;
    const std::string_view levelField = hasPage ? line.substr(p[2] + 1, p[3] - p[2] - 1) : line.substr(p[2] + 1);
    const IntReading number = ReadInt(levelField);
    SpellLine::Kind kind = SpellLine::Kind::Spell;
    if (!number.hasDigits)
        kind = SpellLine::Kind::NoLevel;
    else if (number.beyondInt)
        kind = SpellLine::Kind::LevelBeyondInt;
    else if (number.value < 1 || number.value > spellLevelCount)
        kind = SpellLine::Kind::LevelOutOfRange;

    // Every field at once: the result is written once, not cleared first.
    return SpellLine{
        .kind = kind,
        .text = line,
        .mark = mark,
        // A separator right after the mark leaves the source empty.
        .source = line.substr(sourceStart, p[0] > sourceStart ? p[0] - sourceStart : 0),
        .name = line.substr(p[0] + 1, p[1] - p[0] - 1),
        .type = line.substr(p[1] + 1, p[2] - p[1] - 1),
        .levelField = levelField,
        .level = kind == SpellLine::Kind::Spell ? number.value - 1 : -1,
        .hasPage = hasPage,
        .page = hasPage ? line.substr(p[3] + 1) : std::string_view(),
    };
}

void AppendSpellLine(std::string& out, std::string_view mark, std::string_view source, std::string_view name,
                     std::string_view type, int level, std::string_view page)
{
    out += mark;
    out += source;
    out += '|';
    out += name;
    out += '|';
    out += type;
    out += '|';
    out += std::to_string(level + 1);
    if (!page.empty()) {
        out += '|';
        out += page;
    }
}
