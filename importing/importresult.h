// SPDX-License-Identifier: GPL-3.0-or-later
// What an import gives: the spell source lines it made, in the input's order,
// and each row it left out with the reason, or why the file could not be read.
#pragma once

#include "core/localtext.h"

#include <string>
#include <vector>

struct LeftOutRow {
    std::string where;  // "row 4" (CSV, the header is row 1) or "index 3" (JSON array)
    std::string name;   // the spell's name, when it has one
    std::string reason;
    // The same place and reason, for the window to say in the user's language.
    LocalText whereText{};
    LocalText reasonText{};
};

struct ImportResult {
    bool readable = false;  // false: error says why nothing could be taken
    std::string error;
    LocalText errorText;  // error, for the window to say in the user's language
    int rows = 0;         // rows or array items that name a spell or were left out
    std::vector<std::string> lines;
    std::vector<LeftOutRow> leftOut;
};

inline LeftOutRow LeftOut(const LocalText& where, const std::string& name, const LocalText& reason)
{
    return {where.English(), name, reason.English(), where, reason};
}

inline void SetError(ImportResult& result, const LocalText& error)
{
    result.error = error.English();
    result.errorText = error;
}
