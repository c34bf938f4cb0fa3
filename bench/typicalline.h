// SPDX-License-Identifier: GPL-3.0-or-later
// The typical spell line of the benchmarks: about 35 bytes, 100 sources, 10 types,
// every level (or the one given), pages on three lines in four.
#pragma once

#include <string>

// The line of level `level` (1 to 10), or of level i % 10 + 1 when none is given.
inline std::string TypicalLine(int i, int level = 0)
{
    std::string line = "Book ";
    line += std::to_string(i % 100);
    line += "|Spell of Art ";
    line += std::to_string(i);
    line += "|Type ";
    line += std::to_string(i % 10);
    line += '|';
    line += std::to_string(level > 0 ? level : i % 10 + 1);
    if (i % 4 != 0) {
        line += '|';
        line += std::to_string(i % 300 + 1);
    }
    return line;
}
