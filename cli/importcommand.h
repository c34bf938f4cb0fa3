// SPDX-License-Identifier: GPL-3.0-or-later
// zellomir-cli import: CSV or JSON spell data as a spell source file in the form
// that Save Source File writes, with the report of what was left out.
#pragma once

#include <string>

struct ImportOutput {
    bool readable = false;  // false: error says why nothing was taken
    std::string error;
    std::string list;    // the spell source file's bytes
    std::string report;  // one line per left-out row, then a summary line
    bool leftOut = false;
};

// fileName chooses CSV or JSON by its extension ("-" and others: by content) and
// names the rows in the report.
ImportOutput ImportToSourceFile(const std::string& bytes, const std::string& fileName);
