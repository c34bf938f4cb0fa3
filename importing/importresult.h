// SPDX-License-Identifier: GPL-3.0-or-later
// What an import gives: the spell source lines it made, in the input's order,
// and each row it left out with the reason, or why the file could not be read.
// A reader hands both to a sink as it makes them; ImportResult is the sink that
// keeps them all, for input that fits in memory anyway.
#pragma once

#include "core/localtext.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct LeftOutRow {
    std::string where;  // "row 4" (CSV, the header is row 1) or "index 3" (JSON array)
    std::string name;   // the spell's name, when it has one
    std::string reason;
    // The same place and reason, for the window to say in the user's language.
    LocalText whereText{};
    LocalText reasonText{};
};

class IImportSink {
public:
    virtual ~IImportSink() = default;
    // A spell line without its line end, of a level from 1 to 10; false when it
    // cannot be kept, which ends the import with the sink's Error().
    virtual bool TakeLine(int level, std::string_view line) = 0;
    virtual bool TakeLeftOut(const LeftOutRow& row) = 0;
    virtual std::string Error() const { return std::string(); }
};

struct ImportSummary {
    bool readable = false;  // false: error says why nothing could be taken
    std::string error;
    LocalText errorText;  // error, for the window to say in the user's language
    size_t rows = 0;      // rows or array items that name a spell or were left out
    size_t lineCount = 0;
    size_t leftOutCount = 0;
};

struct ImportResult {
    bool readable = false;
    std::string error;
    LocalText errorText;
    int rows = 0;
    std::vector<std::string> lines;
    std::vector<LeftOutRow> leftOut;
};

inline LeftOutRow LeftOut(const LocalText& where, const std::string& name, const LocalText& reason)
{
    return {where.English(), name, reason.English(), where, reason};
}

inline void SetError(ImportSummary& summary, const LocalText& error)
{
    summary.readable = false;
    summary.error = error.English();
    summary.errorText = error;
}
