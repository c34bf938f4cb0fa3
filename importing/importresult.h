// SPDX-License-Identifier: GPL-3.0-or-later
// What an import gives: the spell source lines it made, in the input's order,
// and each row it left out with the reason, or why the file could not be read.
#pragma once

#include <string>
#include <vector>

struct LeftOutRow {
    std::string where;   // "row 4" (CSV, the header is row 1) or "index 3" (JSON array)
    std::string name;    // the spell's name, when it has one
    std::string reason;
};

struct ImportResult {
    bool readable = false;  // false: error says why nothing could be taken
    std::string error;
    int rows = 0;  // rows or array items that name a spell or were left out
    std::vector<std::string> lines;
    std::vector<LeftOutRow> leftOut;
};
