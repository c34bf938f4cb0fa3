// SPDX-License-Identifier: GPL-3.0-or-later
// zellomir-cli import: CSV or JSON spell data as a spell source file in the form
// that Save Source File writes (level by level, in the input's order within a
// level), with the report of what was left out. The lines of each level and
// the report are kept in memory only up to a bound and beyond it in temporary
// files, so that neither stands in memory whole.
#pragma once

#include "importing/importresult.h"
#include "importing/spilledtext.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

class CImportedList : public IImportSink {
public:
    // fileName names the rows in the report; lineEnd ends every line of the list.
    CImportedList(std::string fileName, std::string lineEnd);

    bool TakeLine(int level, std::string_view line) override;
    bool TakeLeftOut(const LeftOutRow& row) override;
    std::string Error() const override { return error; }

    // The list's bytes, piece by piece.
    bool WriteList(const std::function<bool(std::string_view)>& put);
    // One line per left-out row, then the summary line.
    bool WriteReport(const ImportSummary& summary, const std::function<bool(std::string_view)>& put);

private:
    bool Failed(const CSpilledText& text);

    std::string fileName;
    std::string lineEnd;
    std::array<CSpilledText, 10> levels;
    std::array<bool, 10> firstLineMarked{};  // a level's first line begins with a byte-order mark
    CSpilledText report;
    std::string piece;
    std::string error;
};
